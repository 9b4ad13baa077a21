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
target_compile_definitions(codec_mono_test PRIVATE QUILL_MONO="${QUILL_MONO_RUNTIME}"
                           QUILL_MONO_HARNESS="${QUILL_MONO_HARNESS}")
if(TARGET quill_mono_harness)
  add_dependencies(codec_mono_test quill_mono_harness)
endif()
