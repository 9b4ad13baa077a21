#pragma once
// The real file layer: POSIX calls with EINTR and short writes handled, through the
// safe opening of engine/SafeFile (never a link followed, never anything but a regular
// file of the game's own written, every read capped).
#include <sys/stat.h>
#include <sys/types.h>

#include "engine/SafeFile.h"
#include "game/save/FileSystem.h"

namespace quill::save {

// The system calls the file layer makes, so tests can interrupt or fail them.
using PosixCalls = safefile::Calls;

class PosixFileSystem final : public FileSystem {
 public:
  PosixFileSystem() : PosixFileSystem(PosixCalls::system()) {}
  explicit PosixFileSystem(const PosixCalls& calls) : calls_(calls) {}

  std::unique_ptr<WritableFile> openForWrite(const std::string& path) override;
  std::vector<std::uint8_t> readAll(const std::string& path, std::size_t maxBytes) override;
  bool exists(const std::string& path) override;
  void rename(const std::string& from, const std::string& to) override;
  void remove(const std::string& path) override;

 private:
  PosixCalls calls_;
};

}  // namespace quill::save
