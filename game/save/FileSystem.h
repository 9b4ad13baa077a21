#pragma once
// The file operations the save file needs, behind an interface so tests can make
// storage run full, fail, or cut a write short as a power cut would, and so other
// platforms (a browser's storage) can keep the same two copies.
// Every failure throws std::system_error whose message names the operation and the
// path. Its code is an errno value in the generic category, or a safefile::Refusal
// (engine/SafeFile.h) when the name holds something that is not a file of the game's
// own (a symbolic link, a FIFO, a directory...) or a file too large for what it holds.
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

namespace quill::save {

class WritableFile {
 public:
  virtual ~WritableFile() = default;  // closes the file if close() was not reached, ignoring errors
  // Writes all of `bytes` at the current position (the first write starts at byte 0).
  virtual void write(std::span<const std::uint8_t> bytes) = 0;
  // Flushes the file's data (and a new file's directory entry) to the device.
  virtual void sync() = 0;
  virtual void close() = 0;
};

class FileSystem {
 public:
  virtual ~FileSystem() = default;
  // Opens for writing at byte 0, creating the file when missing; never truncates.
  virtual std::unique_ptr<WritableFile> openForWrite(const std::string& path) = 0;
  // The whole file, at most `maxBytes` (longer: Refusal::TooLarge); a missing file is an
  // error (ENOENT).
  virtual std::vector<std::uint8_t> readAll(const std::string& path, std::size_t maxBytes) = 0;
  // Whether anything has that name (a link or a directory too).
  virtual bool exists(const std::string& path) = 0;
  // Renames the name itself (a link, not what it points to).
  virtual void rename(const std::string& from, const std::string& to) = 0;
  // Removes the file; a missing file is not an error.
  virtual void remove(const std::string& path) = 0;
};

[[noreturn]] void throwFileError(int errnoValue, std::string_view operation, const std::string& path);
[[noreturn]] void throwFileError(std::error_code error, std::string_view operation, const std::string& path);

// Storage full: ENOSPC (device full) or EDQUOT (quota exhausted).
bool isStorageFull(const std::system_error& error);

}  // namespace quill::save
