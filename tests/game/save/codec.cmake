# Database codec tests.
add_library(quill_codec_fixtures STATIC
  ${CMAKE_CURRENT_LIST_DIR}/CodecFixtures.cpp ${CMAKE_CURRENT_LIST_DIR}/CodecPrint.cpp)
target_include_directories(quill_codec_fixtures PUBLIC ${CMAKE_SOURCE_DIR})
target_link_libraries(quill_codec_fixtures PUBLIC fmt::fmt PRIVATE quill_flags)

quill_add_test(codec_test
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/CodecRoundTripTest.cpp ${CMAKE_CURRENT_LIST_DIR}/CodecMappingTest.cpp
          ${CMAKE_CURRENT_LIST_DIR}/CodecFastPathTest.cpp
  DEPS quill_save_codec quill_codec_fixtures)

quill_add_test(codec_mono_test
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/CodecMonoTest.cpp
  DEPS quill_save_codec quill_codec_fixtures)
quill_use_mono_harness(codec_mono_test)
