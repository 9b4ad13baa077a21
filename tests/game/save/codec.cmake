# Database codec tests.
quill_add_test(codec_test
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/codec_roundtrip_test.cpp ${CMAKE_CURRENT_LIST_DIR}/codec_fixtures.cpp
  DEPS quill_save_codec)
