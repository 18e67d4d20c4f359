# BrlAPI: its header gives the client library's declarations; the library
# itself is loaded at run time, so the editor runs without it.
find_path(TAVO_BRLAPI_INCLUDE brlapi.h)
if(TAVO_BRLAPI_INCLUDE)
  set_source_files_properties(${CMAKE_CURRENT_LIST_DIR}/brlapi_display.cpp PROPERTIES
                              COMPILE_DEFINITIONS TAVO_HAVE_BRLAPI
                              INCLUDE_DIRECTORIES ${TAVO_BRLAPI_INCLUDE})
else()
  message(STATUS "brlapi.h not found: building without BrlAPI support")
endif()
target_link_libraries(tavo_lib PUBLIC ${CMAKE_DL_LIBS})
