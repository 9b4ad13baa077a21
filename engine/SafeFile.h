#pragma once
// The game's own files in its data directory, opened so that nothing else found under
// their names can redirect, stall or swell them: a symbolic link is never followed, a
// FIFO, device, socket or directory is never written or waited on, a file with other
// names (hard links) or of another user is never written, and every read is capped to
// what the file can hold. Every writer in the data directory goes through here: the save
// copies, the lock, the log, the event log and outbox, the reminders, the remote
// configuration's cache, the crash report.
//
// Failures are std::error_code values: errno values in the generic category, and the
// refusals below in their own category (`isRefusal`), so a caller can tell "something
// that is not ours sits there" from a failing device.
#include <sys/stat.h>
#include <sys/types.h>

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

namespace quill::safefile {

// Why a name is not one of the game's own files.
enum class Refusal {
  SymbolicLink = 1,  // a symbolic link: never followed
  NotRegular,        // a FIFO, device, socket or directory
  OtherNames,        // a regular file with hard links: writing would change its other names too
  OtherOwner,        // a regular file of another user
  TooLarge,          // longer than anything the file can hold
};
const std::error_category& refusalCategory();
std::error_code make_error_code(Refusal refusal);
bool isRefusal(const std::error_code& error);

// The system calls made here, replaceable so tests can interrupt or fail them.
struct Calls {
  int (*open)(const char* path, int flags, mode_t mode);
  ssize_t (*read)(int fd, void* buffer, std::size_t count);
  ssize_t (*write)(int fd, const void* buffer, std::size_t count);
  int (*fsync)(int fd);
  int (*close)(int fd);
  int (*fstat)(int fd, struct stat* st);
  int (*lstat)(const char* path, struct stat* st);
  int (*rename)(const char* from, const char* to);
  int (*unlink)(const char* path);

  static const Calls& system();
};

enum class WriteMode {
  InPlace,    // from byte 0, keeping what lies beyond what is written (no truncation)
  Append,     // every write at the end (O_APPEND)
  Truncate,   // emptied once it is known to be ours
  ReadWrite,  // read and write, from byte 0, no truncation
};

// An open descriptor, or why there is none.
struct Opened {
  int fd = -1;
  bool created = false;  // the file did not exist: its directory entry is new
  std::error_code error;
  explicit operator bool() const { return fd >= 0; }
};

// Opens `path` for writing, creating it with `mode` when missing. Refused: a symbolic
// link, anything but a regular file, a regular file with other names or of another user.
// The caller closes the descriptor.
Opened openForWrite(const std::string& path, WriteMode how, mode_t mode = 0600, const Calls& calls = Calls::system());
// Whether a read may go through a symbolic link: never for the game's own files; yes for
// settings a person wrote and may keep elsewhere (what it reaches must still be a regular
// file within the size cap).
enum class Links { Refuse, Follow };

// Opens `path` for reading: a regular file only (never waited on), at most `maxBytes` long.
Opened openForRead(const std::string& path, std::size_t maxBytes, Links links = Links::Refuse,
                   const Calls& calls = Calls::system());

// The whole file, at most `maxBytes` (a longer one is refused as TooLarge, also when it
// grows while being read). A missing file is ENOENT.
std::error_code readFile(const std::string& path, std::size_t maxBytes, std::vector<std::uint8_t>& out,
                         Links links = Links::Refuse, const Calls& calls = Calls::system());
std::error_code readFile(const std::string& path, std::size_t maxBytes, std::string& out, Links links = Links::Refuse,
                         const Calls& calls = Calls::system());

// Writes all of `bytes` at the descriptor's position (interruptions and short writes retried).
std::error_code writeAll(int fd, std::span<const std::uint8_t> bytes, const Calls& calls = Calls::system());
std::error_code writeAll(int fd, std::string_view bytes, const Calls& calls = Calls::system());

// Appends `bytes` to the file in one write, creating it when missing.
std::error_code appendToFile(const std::string& path, std::string_view bytes, mode_t mode = 0600,
                             const Calls& calls = Calls::system());

// Replaces the file's content as one step: the bytes go into a new "<path>.tmp" (whatever
// had that name before is removed, never followed), are synced, and the temporary file is
// renamed over `path` (a symbolic link there is replaced, its target untouched).
std::error_code replaceFile(const std::string& path, std::string_view bytes, mode_t mode = 0600,
                            const Calls& calls = Calls::system());

// A directory at `path`, made when missing; a symbolic link or anything else in its place
// is refused.
std::error_code makeDirectory(const std::string& path, mode_t mode = 0700, const Calls& calls = Calls::system());

// A name's kind without following it: true when nothing has that name.
bool isMissing(const std::string& path, const Calls& calls = Calls::system());

// Renames whatever has the name `path` (a link itself, not its target) to a free name
// "<path>.<tag>", "<path>.<tag>-2", ..., so a file of the game's own can take its place
// and nothing is lost. Sets `movedTo` to the new name.
std::error_code moveAside(const std::string& path, std::string_view tag, std::string& movedTo,
                          const Calls& calls = Calls::system());

// "unusable-yyyyMMdd-HHmmss" of the machine's local time: the tag of what is moved aside.
std::string asideTag(std::string_view what);

}  // namespace quill::safefile

template <>
struct std::is_error_code_enum<quill::safefile::Refusal> : std::true_type {};
