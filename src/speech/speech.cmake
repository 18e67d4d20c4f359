# Speech-dispatcher: its header gives the client library's declarations; the
# library itself is loaded at run time, so the program runs without it.
find_package(PkgConfig QUIET)
if(PkgConfig_FOUND)
  pkg_check_modules(SPEECHD QUIET speech-dispatcher)
endif()
find_path(TAVO_SPEECHD_INCLUDE libspeechd.h
          HINTS ${SPEECHD_INCLUDE_DIRS} PATH_SUFFIXES speech-dispatcher)
if(TAVO_SPEECHD_INCLUDE)
  set_source_files_properties(${CMAKE_CURRENT_LIST_DIR}/speechd_service.cpp PROPERTIES
                              COMPILE_DEFINITIONS TAVO_HAVE_SPEECHD
                              INCLUDE_DIRECTORIES ${TAVO_SPEECHD_INCLUDE})
else()
  message(STATUS "libspeechd.h not found: building without speech-dispatcher support")
endif()
target_link_libraries(tavo_lib PUBLIC ${CMAKE_DL_LIBS})
