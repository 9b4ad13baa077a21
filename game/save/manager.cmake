# quill_save: the save file's write protocol and the save manager.
pkg_check_modules(XXHASH REQUIRED IMPORTED_TARGET libxxhash)  # checksum of the check trailer
quill_add_library(quill_save
  SOURCES DateText.cpp LanguageTable.cpp FirstStart.cpp EventText.cpp
          FileSystem.cpp PosixFileSystem.cpp MemoryFileSystem.cpp DataDirectoryLock.cpp
          SaveTrailer.cpp SaveFile.cpp SaveManager.cpp SaveProgress.cpp ContentGeneration.cpp
  DEPS quill_save_codec quill_log quill_clock quill_safe_file fmt::fmt PkgConfig::XXHASH)
if(EMSCRIPTEN)
  target_sources(quill_save PRIVATE BrowserFileSystem.cpp)  # the save in the browser's storage
endif()
