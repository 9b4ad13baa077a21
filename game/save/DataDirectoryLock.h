#pragma once
// One process owns a data directory at a time. Two copies of the game on the same
// directory would each number their saves from their own counter and interleave their
// writes; whichever started first and saved last would win on the next start.
//
// The owner holds an exclusive lock (flock) on "quillmere.lock" in the directory for
// as long as the lock object lives (for the game: the whole run). The file holds the
// owner's process id, so a second copy can say who has it. The lock goes when the
// process ends, however it ends; the file itself stays.
//
//   auto lock = DataDirectoryLock::acquire(dir);
//   if (lock.status() == DataDirectoryLock::Status::HeldByAnother) { show lock.message(); exit; }
#include <optional>
#include <string>
#include <string_view>
#include <sys/types.h>

namespace quill::save {

inline constexpr std::string_view kLockFileName = "quillmere.lock";

class DataDirectoryLock {
 public:
  enum class Status {
    Owned,          // this process owns the directory
    HeldByAnother,  // another process owns it (holderPid() when it could be read)
    Failed,         // the lock file could not be made or locked (message() says why)
  };

  // Takes the lock without waiting.
  static DataDirectoryLock acquire(const std::string& directory);

  DataDirectoryLock(DataDirectoryLock&& other) noexcept;
  DataDirectoryLock& operator=(DataDirectoryLock&& other) noexcept;
  DataDirectoryLock(const DataDirectoryLock&) = delete;
  DataDirectoryLock& operator=(const DataDirectoryLock&) = delete;
  ~DataDirectoryLock();  // releases the lock

  Status status() const { return status_; }
  bool owned() const { return status_ == Status::Owned; }
  // For the player and the log: who holds the directory, or what failed. Empty when owned.
  const std::string& message() const { return message_; }
  std::optional<pid_t> holderPid() const { return holder_; }

 private:
  DataDirectoryLock() = default;
  int fd_ = -1;
  Status status_ = Status::Failed;
  std::string message_;
  std::optional<pid_t> holder_;
};

}  // namespace quill::save
