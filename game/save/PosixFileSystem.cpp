#include "game/save/PosixFileSystem.h"
#include "game/save/Interrupted.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

namespace quill::save {

const PosixCalls& PosixCalls::system() {
  static const PosixCalls calls{
      [](const char* path, int flags, mode_t mode) { return ::open(path, flags, mode); },
      ::read,
      ::write,
      ::fsync,
      ::close,
      [](const char* path, struct stat* st) { return ::stat(path, st); },
      [](const char* from, const char* to) { return std::rename(from, to); },
      ::unlink,
  };
  return calls;
}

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
    while (!bytes.empty()) {
      const ssize_t n = retryInterrupted([&] { return calls_.write(fd_, bytes.data(), bytes.size()); });
      if (n < 0) throwFileError(errno, "write", path_);
      if (n == 0) throwFileError(EIO, "write (no progress)", path_);
      bytes = bytes.subspan(std::size_t(n));
    }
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
  bool created = false;
  int fd = retryInterrupted([&] { return calls_.open(path.c_str(), O_WRONLY | O_CLOEXEC, 0); });
  if (fd < 0 && errno == ENOENT) {
    fd = retryInterrupted([&] { return calls_.open(path.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0644); });
    created = true;
  }
  if (fd < 0) throwFileError(errno, "open for writing", path);
  return std::make_unique<PosixWritableFile>(calls_, fd, path, created);
}

std::vector<std::uint8_t> PosixFileSystem::readAll(const std::string& path) {
  const int fd = retryInterrupted([&] { return calls_.open(path.c_str(), O_RDONLY | O_CLOEXEC, 0); });
  if (fd < 0) throwFileError(errno, "open for reading", path);
  std::vector<std::uint8_t> bytes;
  struct stat st {};
  if (::fstat(fd, &st) == 0 && st.st_size > 0) bytes.reserve(std::size_t(st.st_size));
  std::uint8_t buffer[16384];
  for (;;) {
    const ssize_t n = retryInterrupted([&] { return calls_.read(fd, buffer, sizeof buffer); });
    if (n < 0) {
      const int err = errno;
      calls_.close(fd);
      throwFileError(err, "read", path);
    }
    if (n == 0) break;
    bytes.insert(bytes.end(), buffer, buffer + n);
  }
  calls_.close(fd);
  return bytes;
}

bool PosixFileSystem::exists(const std::string& path) {
  struct stat st {};
  return retryInterrupted([&] { return calls_.stat(path.c_str(), &st); }) == 0;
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
