#include "engine/SafeFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <ctime>

namespace quill::safefile {

namespace {

class RefusalCategory final : public std::error_category {
 public:
  const char* name() const noexcept override { return "own file"; }
  std::string message(int value) const override {
    switch (static_cast<Refusal>(value)) {
      case Refusal::SymbolicLink: return "is a symbolic link, not a file of the game's own";
      case Refusal::NotRegular: return "is not a regular file (a FIFO, device, socket or directory)";
      case Refusal::OtherNames: return "has other names (hard links), so it is not the game's own";
      case Refusal::OtherOwner: return "belongs to another user";
      case Refusal::TooLarge: return "is larger than anything the game keeps there";
    }
    return "is not a file of the game's own";
  }
};

template <typename Call>
auto retryInterrupted(Call&& call) {
  for (;;) {
    const auto rc = call();
    if (rc >= 0 || errno != EINTR) return rc;
  }
}

std::error_code errnoCode(int value) { return {value, std::generic_category()}; }

// What an open that failed ran into, told apart with a look at the name itself: O_NOFOLLOW
// says ELOOP for a link, a FIFO without a reader says ENXIO, a directory EISDIR.
std::error_code explainOpenFailure(const std::string& path, int err, const Calls& calls) {
  if (err == ELOOP || err == ENXIO || err == EISDIR || err == ENODEV || err == EOPNOTSUPP) {
    struct stat st {};
    if (calls.lstat(path.c_str(), &st) == 0) {
      if (S_ISLNK(st.st_mode)) return Refusal::SymbolicLink;
      if (!S_ISREG(st.st_mode)) return Refusal::NotRegular;
    }
  }
  return errnoCode(err);
}

Opened fail(Opened o, std::error_code error, const Calls& calls) {
  if (o.fd >= 0) calls.close(o.fd);
  o.fd = -1;
  o.error = error;
  return o;
}

}  // namespace

const std::error_category& refusalCategory() {
  static const RefusalCategory category;
  return category;
}

std::error_code make_error_code(Refusal refusal) { return {static_cast<int>(refusal), refusalCategory()}; }

bool isRefusal(const std::error_code& error) { return error.category() == refusalCategory(); }

const Calls& Calls::system() {
  static const Calls calls{
      [](const char* path, int flags, mode_t mode) { return ::open(path, flags, mode); },
      ::read,
      ::write,
      ::fsync,
      ::close,
      [](int fd, struct stat* st) { return ::fstat(fd, st); },
      [](const char* path, struct stat* st) { return ::lstat(path, st); },
      [](const char* from, const char* to) { return std::rename(from, to); },
      ::unlink,
  };
  return calls;
}

Opened openForWrite(const std::string& path, WriteMode how, mode_t mode, const Calls& calls) {
  // O_NONBLOCK: a FIFO must not hold the open until a reader comes. Never O_TRUNC in the
  // open itself: the file is emptied only once it is known to be ours.
  int flags = (how == WriteMode::ReadWrite ? O_RDWR : O_WRONLY) | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK;
  if (how == WriteMode::Append) flags |= O_APPEND;
  Opened o;
  for (int attempt = 0; attempt < 2 && o.fd < 0; ++attempt) {
    o.fd = retryInterrupted([&] { return calls.open(path.c_str(), flags, 0); });
    if (o.fd >= 0 || errno != ENOENT) break;
    // O_EXCL: a name that appeared meanwhile (a link among them) is not taken over.
    o.fd = retryInterrupted([&] { return calls.open(path.c_str(), flags | O_CREAT | O_EXCL, mode); });
    o.created = o.fd >= 0;
    if (o.fd < 0 && errno != EEXIST) break;
  }
  if (o.fd < 0) return fail(o, explainOpenFailure(path, errno, calls), calls);
  struct stat st {};
  if (calls.fstat(o.fd, &st) != 0) return fail(o, errnoCode(errno), calls);
  if (!S_ISREG(st.st_mode)) return fail(o, Refusal::NotRegular, calls);
  if (st.st_nlink > 1) return fail(o, Refusal::OtherNames, calls);
  if (st.st_uid != ::geteuid()) return fail(o, Refusal::OtherOwner, calls);
  const int fdFlags = ::fcntl(o.fd, F_GETFL);
  if (fdFlags >= 0) ::fcntl(o.fd, F_SETFL, fdFlags & ~O_NONBLOCK);
  if (how == WriteMode::Truncate && ::ftruncate(o.fd, 0) != 0) return fail(o, errnoCode(errno), calls);
  return o;
}

Opened openForRead(const std::string& path, std::size_t maxBytes, Links links, const Calls& calls) {
  Opened o;
  const int flags = O_RDONLY | O_CLOEXEC | O_NONBLOCK | (links == Links::Refuse ? O_NOFOLLOW : 0);
  o.fd = retryInterrupted([&] { return calls.open(path.c_str(), flags, 0); });
  if (o.fd < 0) return fail(o, explainOpenFailure(path, errno, calls), calls);
  struct stat st {};
  if (calls.fstat(o.fd, &st) != 0) return fail(o, errnoCode(errno), calls);
  if (!S_ISREG(st.st_mode)) return fail(o, Refusal::NotRegular, calls);
  if (st.st_size < 0 || static_cast<std::uint64_t>(st.st_size) > maxBytes) return fail(o, Refusal::TooLarge, calls);
  return o;
}

namespace {

template <typename Buffer>
std::error_code readInto(const std::string& path, std::size_t maxBytes, Buffer& out, Links links, const Calls& calls) {
  out.clear();
  Opened o = openForRead(path, maxBytes, links, calls);
  if (!o) return o.error;
  struct stat st {};
  if (calls.fstat(o.fd, &st) == 0 && st.st_size > 0) out.reserve(static_cast<std::size_t>(st.st_size));
  char buffer[16384];
  std::error_code error;
  for (;;) {
    const ssize_t n = retryInterrupted([&] { return calls.read(o.fd, buffer, sizeof buffer); });
    if (n < 0) {
      error = errnoCode(errno);
      break;
    }
    if (n == 0) break;
    if (out.size() + static_cast<std::size_t>(n) > maxBytes) {
      error = Refusal::TooLarge;  // it grew after the size was looked at
      break;
    }
    out.insert(out.end(), buffer, buffer + n);
  }
  calls.close(o.fd);
  if (error) out.clear();
  return error;
}

}  // namespace

std::error_code readFile(const std::string& path, std::size_t maxBytes, std::vector<std::uint8_t>& out, Links links,
                         const Calls& calls) {
  return readInto(path, maxBytes, out, links, calls);
}

std::error_code readFile(const std::string& path, std::size_t maxBytes, std::string& out, Links links,
                         const Calls& calls) {
  return readInto(path, maxBytes, out, links, calls);
}

std::error_code writeAll(int fd, std::span<const std::uint8_t> bytes, const Calls& calls) {
  while (!bytes.empty()) {
    const ssize_t n = retryInterrupted([&] { return calls.write(fd, bytes.data(), bytes.size()); });
    if (n < 0) return errnoCode(errno);
    if (n == 0) return errnoCode(EIO);
    bytes = bytes.subspan(static_cast<std::size_t>(n));
  }
  return {};
}

std::error_code writeAll(int fd, std::string_view bytes, const Calls& calls) {
  return writeAll(fd, std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()), calls);
}

std::error_code appendToFile(const std::string& path, std::string_view bytes, mode_t mode, const Calls& calls) {
  Opened o = openForWrite(path, WriteMode::Append, mode, calls);
  if (!o) return o.error;
  std::error_code error = writeAll(o.fd, bytes, calls);
  if (calls.close(o.fd) != 0 && !error && errno != EINTR) error = errnoCode(errno);
  return error;
}

std::error_code replaceFile(const std::string& path, std::string_view bytes, mode_t mode, const Calls& calls) {
  const std::string temp = path + ".tmp";
  // A leftover of a crash, or something planted: the name is freed, nothing it points to
  // is touched (unlink removes a link itself).
  if (retryInterrupted([&] { return calls.unlink(temp.c_str()); }) != 0 && errno != ENOENT) {
    struct stat st {};
    if (calls.lstat(temp.c_str(), &st) == 0) return S_ISDIR(st.st_mode) ? Refusal::NotRegular : errnoCode(errno);
  }
  Opened o = openForWrite(temp, WriteMode::Truncate, mode, calls);
  if (!o) return o.error;
  std::error_code error = writeAll(o.fd, bytes, calls);
  if (!error && retryInterrupted([&] { return calls.fsync(o.fd); }) != 0) error = errnoCode(errno);
  if (calls.close(o.fd) != 0 && !error && errno != EINTR) error = errnoCode(errno);
  if (!error && retryInterrupted([&] { return calls.rename(temp.c_str(), path.c_str()); }) != 0) {
    error = errno == EISDIR || errno == ENOTEMPTY || errno == EEXIST ? std::error_code(Refusal::NotRegular)
                                                                     : errnoCode(errno);
  }
  if (error) calls.unlink(temp.c_str());
  return error;
}

std::error_code makeDirectory(const std::string& path, mode_t mode, const Calls& calls) {
  if (::mkdir(path.c_str(), mode) != 0 && errno != EEXIST) return errnoCode(errno);
  struct stat st {};
  if (calls.lstat(path.c_str(), &st) != 0) return errnoCode(errno);
  if (S_ISLNK(st.st_mode)) return Refusal::SymbolicLink;
  if (!S_ISDIR(st.st_mode)) return Refusal::NotRegular;
  return {};
}

bool isMissing(const std::string& path, const Calls& calls) {
  struct stat st {};
  return retryInterrupted([&] { return calls.lstat(path.c_str(), &st); }) != 0 && errno == ENOENT;
}

std::error_code moveAside(const std::string& path, std::string_view tag, std::string& movedTo, const Calls& calls) {
  std::string target = path + "." + std::string(tag);
  for (int n = 2; !isMissing(target, calls); ++n) {
    if (n > 1000) return errnoCode(EEXIST);
    target = path + "." + std::string(tag) + "-" + std::to_string(n);
  }
  if (retryInterrupted([&] { return calls.rename(path.c_str(), target.c_str()); }) != 0) return errnoCode(errno);
  movedTo = target;
  return {};
}

std::string asideTag(std::string_view what) {
  const std::time_t now = std::time(nullptr);
  std::tm tm{};
  localtime_r(&now, &tm);
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &tm);
  return std::string(what) + "-" + stamp;
}

}  // namespace quill::safefile
