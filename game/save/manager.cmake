# quill_save: the save file's write protocol and the save manager.
pkg_check_modules(XXHASH REQUIRED IMPORTED_TARGET libxxhash)  # checksum of the check trailer
quill_add_library(quill_save
  SOURCES DateText.cpp LanguageTable.cpp FirstStart.cpp EventText.cpp
          FileSystem.cpp PosixFileSystem.cpp MemoryFileSystem.cpp DataDirectoryLock.cpp
          SaveTrailer.cpp SaveFile.cpp SaveManager.cpp SaveProgress.cpp
  DEPS quill_save_codec quill_log quill_clock fmt::fmt PkgConfig::XXHASH)
if(EMSCRIPTEN)
  target_sources(quill_save PRIVATE BrowserFileSystem.cpp)  # the save in the browser's storage
endif()
