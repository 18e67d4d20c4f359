# The real program printing in tmux: to the printer port as a FIFO, and to a
# private CUPS server (skipped, exit 77, without cupsd or root).
add_test(NAME e2e.print_fifo COMMAND ${CMAKE_CURRENT_LIST_DIR}/print_fifo_e2e.sh $<TARGET_FILE:tavo>)
set_tests_properties(e2e.print_fifo PROPERTIES TIMEOUT 60)
add_test(NAME e2e.print_cups COMMAND ${CMAKE_CURRENT_LIST_DIR}/print_cups_e2e.sh $<TARGET_FILE:tavo>)
set_tests_properties(e2e.print_cups PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT 90)
