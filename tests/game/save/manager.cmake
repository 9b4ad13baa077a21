quill_add_test(save_manager_tests
  SOURCES HelpersTest.cpp SaveManagerTest.cpp SaveFileTest.cpp CrashTest.cpp PosixFileSystemTest.cpp
  DEPS quill_save)
