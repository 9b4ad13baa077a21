#include "game/save/PosixFileSystem.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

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
void syncDirectoryOf(const std::string& path) {
  const std::string dir = parentDirectory(path);
  const int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) throwFileError(errno, "open directory", dir);
  const int rc = ::fsync(fd);
  const int err = errno;
  ::close(fd);
  // Some file systems cannot sync a directory; that is not a failed save.
  if (rc != 0 && err != EINVAL && err != EROFS) throwFileError(err, "sync directory", dir);
}

class PosixWritableFile final : public WritableFile {
 public:
  PosixWritableFile(int fd, std::string path, bool created) : fd_(fd), path_(std::move(path)), created_(created) {}
  ~PosixWritableFile() override {
    if (fd_ >= 0) ::close(fd_);
  }

  void write(std::span<const std::uint8_t> bytes) override {
    while (!bytes.empty()) {
      const ssize_t n = ::write(fd_, bytes.data(), bytes.size());
      if (n < 0) {
        if (errno == EINTR) continue;
        throwFileError(errno, "write", path_);
      }
      if (n == 0) throwFileError(EIO, "write (no progress)", path_);
      bytes = bytes.subspan(std::size_t(n));
    }
  }

  void sync() override {
    while (::fsync(fd_) != 0) {
      if (errno != EINTR) throwFileError(errno, "sync", path_);
    }
    if (created_) {
      syncDirectoryOf(path_);
      created_ = false;
    }
  }

  void close() override {
    const int fd = fd_;
    fd_ = -1;
    // Retrying close after EINTR may close a descriptor another thread just got.
    if (::close(fd) != 0 && errno != EINTR) throwFileError(errno, "close", path_);
  }

 private:
  int fd_;
  std::string path_;
  bool created_;
};

}  // namespace

std::unique_ptr<WritableFile> PosixFileSystem::openForWrite(const std::string& path) {
  bool created = false;
  int fd;
  do {
    fd = ::open(path.c_str(), O_WRONLY | O_CLOEXEC);
  } while (fd < 0 && errno == EINTR);
  if (fd < 0 && errno == ENOENT) {
    do {
      fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
    } while (fd < 0 && errno == EINTR);
    created = true;
  }
  if (fd < 0) throwFileError(errno, "open for writing", path);
  return std::make_unique<PosixWritableFile>(fd, path, created);
}

std::vector<std::uint8_t> PosixFileSystem::readAll(const std::string& path) {
  int fd;
  do {
    fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  } while (fd < 0 && errno == EINTR);
  if (fd < 0) throwFileError(errno, "open for reading", path);
  std::vector<std::uint8_t> bytes;
  struct stat st {};
  if (::fstat(fd, &st) == 0 && st.st_size > 0) bytes.reserve(std::size_t(st.st_size));
  std::uint8_t buffer[16384];
  for (;;) {
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n < 0) {
      if (errno == EINTR) continue;
      const int err = errno;
      ::close(fd);
      throwFileError(err, "read", path);
    }
    if (n == 0) break;
    bytes.insert(bytes.end(), buffer, buffer + n);
  }
  ::close(fd);
  return bytes;
}

bool PosixFileSystem::exists(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0;
}

void PosixFileSystem::rename(const std::string& from, const std::string& to) {
  if (std::rename(from.c_str(), to.c_str()) != 0) throwFileError(errno, "rename", from + "\" -> \"" + to);
  syncDirectoryOf(to);
}

void PosixFileSystem::remove(const std::string& path) {
  if (::unlink(path.c_str()) != 0 && errno != ENOENT) throwFileError(errno, "remove", path);
}

}  // namespace quill::save
