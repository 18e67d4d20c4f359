# The CUPS client library for printing to a queue. Without it the program
# builds and a CUPS target reports that it is not available.
find_path(TAVO_CUPS_INCLUDE cups/cups.h)
find_library(TAVO_CUPS_LIBRARY cups)
if(TAVO_CUPS_INCLUDE AND TAVO_CUPS_LIBRARY)
  set_source_files_properties(${CMAKE_CURRENT_LIST_DIR}/cups_sink.cpp PROPERTIES
                              COMPILE_DEFINITIONS TAVO_HAVE_CUPS
                              INCLUDE_DIRECTORIES ${TAVO_CUPS_INCLUDE})
  target_link_libraries(tavo_lib PUBLIC ${TAVO_CUPS_LIBRARY})
else()
  message(STATUS "cups/cups.h or libcups not found: building without CUPS printing")
endif()
