# The Database <-> MS-NRBF codec.
quill_add_library(quill_save_codec
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/DatabaseCodec.cpp
  DEPS quill_nrbf fmt::fmt)
