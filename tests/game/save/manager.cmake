quill_add_test(save_manager_tests
  SOURCES HelpersTest.cpp SaveManagerTest.cpp SaveFileTest.cpp CrashTest.cpp PosixFileSystemTest.cpp
  DEPS quill_save)

# Files of the stock serializer, written by the Mono harness of tests/nrbf.
quill_add_test(save_mono_legacy_tests SOURCES MonoLegacyTest.cpp DEPS quill_save)
target_compile_definitions(save_mono_legacy_tests PRIVATE QUILL_MONO="${QUILL_MONO_RUNTIME}"
                           QUILL_MONO_HARNESS="${QUILL_MONO_HARNESS}")
if(TARGET quill_mono_harness)
  add_dependencies(save_mono_legacy_tests quill_mono_harness)
endif()
