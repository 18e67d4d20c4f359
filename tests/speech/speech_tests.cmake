# The speech-dispatcher check against a private server (skipped, exit 77,
# where speech-dispatcher is not installed).
add_test(NAME speechd_e2e
         COMMAND ${CMAKE_CURRENT_LIST_DIR}/speechd_e2e.sh $<TARGET_FILE:tavo_tests> $<TARGET_FILE:tavo>
                 ${CMAKE_SOURCE_DIR}/samples/sample.TVO)
set_tests_properties(speechd_e2e PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT 120)
