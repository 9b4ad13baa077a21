quill_add_test(save_manager_tests
  SOURCES HelpersTest.cpp SaveManagerTest.cpp SaveFileTest.cpp CrashTest.cpp PosixFileSystemTest.cpp
          DataDirectoryLockTest.cpp
  DEPS quill_save)

# Files of the stock serializer, written by the Mono harness of tests/nrbf.
quill_add_test(save_mono_legacy_tests SOURCES MonoLegacyTest.cpp DEPS quill_save)
quill_use_mono_harness(save_mono_legacy_tests)
