#pragma once
// The real file layer: POSIX calls with EINTR and short writes handled.
#include "game/save/FileSystem.h"

namespace quill::save {

class PosixFileSystem final : public FileSystem {
 public:
  std::unique_ptr<WritableFile> openForWrite(const std::string& path) override;
  std::vector<std::uint8_t> readAll(const std::string& path) override;
  bool exists(const std::string& path) override;
  void rename(const std::string& from, const std::string& to) override;
  void remove(const std::string& path) override;
};

}  // namespace quill::save
