#pragma once
// The real file layer: POSIX calls with EINTR and short writes handled.
#include <sys/stat.h>
#include <sys/types.h>

#include "game/save/FileSystem.h"

namespace quill::save {

// The system calls the file layer makes, so tests can interrupt or fail them.
struct PosixCalls {
  int (*open)(const char* path, int flags, mode_t mode);
  ssize_t (*read)(int fd, void* buffer, std::size_t count);
  ssize_t (*write)(int fd, const void* buffer, std::size_t count);
  int (*fsync)(int fd);
  int (*close)(int fd);
  int (*stat)(const char* path, struct stat* st);
  int (*rename)(const char* from, const char* to);
  int (*unlink)(const char* path);

  static const PosixCalls& system();
};

class PosixFileSystem final : public FileSystem {
 public:
  PosixFileSystem() : PosixFileSystem(PosixCalls::system()) {}
  explicit PosixFileSystem(const PosixCalls& calls) : calls_(calls) {}

  std::unique_ptr<WritableFile> openForWrite(const std::string& path) override;
  std::vector<std::uint8_t> readAll(const std::string& path) override;
  bool exists(const std::string& path) override;
  void rename(const std::string& from, const std::string& to) override;
  void remove(const std::string& path) override;

 private:
  PosixCalls calls_;
};

}  // namespace quill::save
