# The Database <-> MS-NRBF codec.
quill_add_library(quill_save_codec
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/DatabaseCodec.cpp ${CMAKE_CURRENT_LIST_DIR}/DatabaseLayout.cpp
          ${CMAKE_CURRENT_LIST_DIR}/DatabaseWriter.cpp ${CMAKE_CURRENT_LIST_DIR}/DatabaseReader.cpp
  DEPS quill_nrbf fmt::fmt utf8cpp)
