# MeCab: its header gives the C library's declarations; the library itself
# is loaded at run time, so the conversion program can say what is missing.
find_path(TAVO_MECAB_INCLUDE mecab.h)
if(TAVO_MECAB_INCLUDE)
  set_source_files_properties(${CMAKE_CURRENT_LIST_DIR}/analyzer.cpp PROPERTIES
                              COMPILE_DEFINITIONS TAVO_HAVE_MECAB
                              INCLUDE_DIRECTORIES ${TAVO_MECAB_INCLUDE})
else()
  message(STATUS "mecab.h not found: the conversion program is built without MeCab (libmecab-dev was missing)")
endif()
target_link_libraries(tavo_lib PUBLIC ${CMAKE_DL_LIBS})
