#include "game/save/DataDirectoryLock.h"

#include <fmt/format.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <utility>

#include "engine/Log.h"
#include "engine/SafeFile.h"
#include "game/save/Interrupted.h"

namespace quill::save {
namespace {

std::optional<pid_t> readPid(int fd) {
  char text[32] = {};
  const ssize_t n = retryInterrupted([&] { return ::pread(fd, text, sizeof text - 1, 0); });
  if (n <= 0) return std::nullopt;
  char* end = nullptr;
  const long pid = std::strtol(text, &end, 10);
  if (end == text || pid <= 0) return std::nullopt;
  return pid_t(pid);
}

}  // namespace

DataDirectoryLock DataDirectoryLock::acquire(const std::string& directory) {
  DataDirectoryLock lock;
  const std::string path = directory + "/" + std::string(kLockFileName);
  safefile::Opened opened = safefile::openForWrite(path, safefile::WriteMode::ReadWrite, 0644);
  std::string movedTo;
  // Something not ours under the lock's name (a link, a FIFO) is kept aside, never written.
  if (!opened && safefile::isRefusal(opened.error) &&
      !safefile::moveAside(path, safefile::asideTag("unusable"), movedTo)) {
    log::warning("the lock file \"{}\" {}; it was kept as \"{}\"", path, opened.error.message(), movedTo);
    opened = safefile::openForWrite(path, safefile::WriteMode::ReadWrite, 0644);
  }
  const int fd = opened.fd;
  if (fd < 0) {
    lock.message_ = fmt::format("cannot open the lock file \"{}\": {}", path, opened.error.message());
    return lock;
  }
  if (retryInterrupted([&] { return ::flock(fd, LOCK_EX | LOCK_NB); }) != 0) {
    const int err = errno;
    if (err == EWOULDBLOCK) {
      lock.status_ = Status::HeldByAnother;
      lock.holder_ = readPid(fd);
      lock.message_ =
          lock.holder_
              ? fmt::format("Another copy of the game (process {}) is already using \"{}\".", *lock.holder_, directory)
              : fmt::format("Another copy of the game is already using \"{}\".", directory);
    } else {
      lock.message_ = fmt::format("cannot lock \"{}\": {}", path, std::strerror(err));
    }
    ::close(fd);
    return lock;
  }
  lock.fd_ = fd;
  lock.status_ = Status::Owned;
  // Who owns it, for the next one to ask; the lock holds even if this fails.
  const std::string pid = fmt::format("{}\n", ::getpid());
  if (::ftruncate(fd, 0) == 0) (void)retryInterrupted([&] { return ::pwrite(fd, pid.data(), pid.size(), 0); });
  return lock;
}

DataDirectoryLock::DataDirectoryLock(DataDirectoryLock&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)),
      status_(other.status_),
      message_(std::move(other.message_)),
      holder_(other.holder_) {
  other.status_ = Status::Failed;
}

DataDirectoryLock& DataDirectoryLock::operator=(DataDirectoryLock&& other) noexcept {
  if (this != &other) {
    if (fd_ >= 0) ::close(fd_);
    fd_ = std::exchange(other.fd_, -1);
    status_ = std::exchange(other.status_, Status::Failed);
    message_ = std::move(other.message_);
    holder_ = other.holder_;
  }
  return *this;
}

DataDirectoryLock::~DataDirectoryLock() {
  if (fd_ >= 0) ::close(fd_);  // closing the last descriptor releases the flock
}

}  // namespace quill::save
