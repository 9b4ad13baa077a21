quill_add_test(save_manager_tests
  SOURCES HelpersTest.cpp SaveManagerTest.cpp SaveFileTest.cpp CrashTest.cpp
  DEPS quill_save)
