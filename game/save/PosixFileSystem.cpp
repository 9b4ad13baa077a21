#include "game/save/PosixFileSystem.h"
#include "game/save/Interrupted.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

namespace quill::save {

namespace {

std::string parentDirectory(const std::string& path) {
  const auto slash = path.find_last_of('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

// A new file's name lives in its directory; without this a power cut can keep
// the data but lose the name.
void syncDirectoryOf(const PosixCalls& calls, const std::string& path) {
  const std::string dir = parentDirectory(path);
  const int fd = retryInterrupted([&] { return calls.open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC, 0); });
  if (fd < 0) throwFileError(errno, "open directory", dir);
  const int rc = retryInterrupted([&] { return calls.fsync(fd); });
  const int err = errno;
  calls.close(fd);
  // Some file systems cannot sync a directory; that is not a failed save.
  if (rc != 0 && err != EINVAL && err != EROFS) throwFileError(err, "sync directory", dir);
}

class PosixWritableFile final : public WritableFile {
 public:
  PosixWritableFile(const PosixCalls& calls, int fd, std::string path, bool created)
      : calls_(calls), fd_(fd), path_(std::move(path)), created_(created) {}
  ~PosixWritableFile() override {
    if (fd_ >= 0) calls_.close(fd_);
  }

  void write(std::span<const std::uint8_t> bytes) override {
    if (const std::error_code error = safefile::writeAll(fd_, bytes, calls_)) throwFileError(error, "write", path_);
  }

  void sync() override {
    if (retryInterrupted([&] { return calls_.fsync(fd_); }) != 0) throwFileError(errno, "sync", path_);
    if (created_) {
      syncDirectoryOf(calls_, path_);
      created_ = false;
    }
  }

  void close() override {
    const int fd = fd_;
    fd_ = -1;
    // Retrying close after EINTR may close a descriptor another thread just got.
    if (calls_.close(fd) != 0 && errno != EINTR) throwFileError(errno, "close", path_);
  }

 private:
  PosixCalls calls_;
  int fd_;
  std::string path_;
  bool created_;
};

}  // namespace

std::unique_ptr<WritableFile> PosixFileSystem::openForWrite(const std::string& path) {
  const safefile::Opened opened = safefile::openForWrite(path, safefile::WriteMode::InPlace, 0644, calls_);
  if (!opened) throwFileError(opened.error, "open for writing", path);
  return std::make_unique<PosixWritableFile>(calls_, opened.fd, path, opened.created);
}

std::vector<std::uint8_t> PosixFileSystem::readAll(const std::string& path, std::size_t maxBytes) {
  std::vector<std::uint8_t> bytes;
  if (const std::error_code error = safefile::readFile(path, maxBytes, bytes, safefile::Links::Refuse, calls_)) throwFileError(error, "read", path);
  return bytes;
}

bool PosixFileSystem::exists(const std::string& path) {
  struct stat st {};
  return retryInterrupted([&] { return calls_.lstat(path.c_str(), &st); }) == 0;
}

void PosixFileSystem::rename(const std::string& from, const std::string& to) {
  if (retryInterrupted([&] { return calls_.rename(from.c_str(), to.c_str()); }) != 0)
    throwFileError(errno, "rename", from + "\" -> \"" + to);
  syncDirectoryOf(calls_, to);
}

void PosixFileSystem::remove(const std::string& path) {
  if (retryInterrupted([&] { return calls_.unlink(path.c_str()); }) != 0 && errno != ENOENT)
    throwFileError(errno, "remove", path);
}

}  // namespace quill::save
