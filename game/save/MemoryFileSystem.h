#pragma once
// An in-memory file layer for tests and tools: files are byte vectors, and
// failures can be injected. What a file holds at any moment is what a device
// would hold after a power cut at that moment.
#include <cstddef>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/SafeFile.h"
#include "game/save/FileSystem.h"

namespace quill::save {

class MemoryFileSystem final : public FileSystem {
 public:
  using Files = std::map<std::string, std::vector<std::uint8_t>, std::less<>>;

  Files& files() { return files_; }
  const Files& files() const { return files_; }

  // The next write that reaches `path` stores at most `keepBytes` more bytes of
  // that file and then fails with `errnoValue` (ENOSPC, EDQUOT, EIO...). One-shot.
  void failWriteTo(std::string path, int errnoValue, std::size_t keepBytes = 0);
  // The next sync of `path` fails with `errnoValue`. One-shot.
  void failSyncOf(std::string path, int errnoValue);
  // Every open of `path` for writing fails with `errnoValue` (EACCES, EISDIR, EROFS...)
  // until disarm(): a name that cannot be written at all.
  void denyWritesTo(std::string path, int errnoValue);
  // The next `times` reads of `path` fail with `errnoValue` (EIO, EACCES, ENOMEM...).
  void failReadOf(std::string path, int errnoValue, int times = 1);
  // Something that is not a file of the game's own now has the name `path` (a link, a
  // FIFO, a directory...): reads and writes of it are refused with `why`, it can be
  // renamed (the mark goes with it) or removed, and it is not in files().
  void plant(std::string path, safefile::Refusal why);
  bool planted(const std::string& path) const { return planted_.contains(path); }
  std::vector<std::string> plantedNames() const {
    std::vector<std::string> names;
    for (const auto& [path, why] : planted_) names.push_back(path);
    return names;
  }
  // Power cut: the device keeps `bytes` more bytes written in total, then stops;
  // every later change (writes, new files, renames, removals) is lost. The
  // program sees no error, as it would not live to see one.
  void cutPowerAfterBytes(std::size_t bytes);
  bool poweredOff() const { return poweredOff_; }
  // Power back on, injected failures (all of them) cleared.
  void disarm();

  // "open P", "write P N", "sync P", "close P", "rename A B", "remove P", when enabled.
  void recordJournal(bool on) { journalOn_ = on; }
  const std::vector<std::string>& journal() const { return journal_; }
  void clearJournal() { journal_.clear(); }

  std::unique_ptr<WritableFile> openForWrite(const std::string& path) override;
  std::vector<std::uint8_t> readAll(const std::string& path, std::size_t maxBytes) override;
  bool exists(const std::string& path) override;
  void rename(const std::string& from, const std::string& to) override;
  void remove(const std::string& path) override;

 private:
  friend class MemoryWritableFile;
  struct WriteFailure {
    std::string path;
    int errnoValue;
    std::size_t keepBytes;
  };
  struct SyncFailure {
    std::string path;
    int errnoValue;
  };
  struct ReadFailure {
    int errnoValue;
    int times;
  };
  void note(std::string entry);
  void writeAt(const std::string& path, std::size_t& position, std::span<const std::uint8_t> bytes);
  void sync(const std::string& path);

  Files files_;
  std::optional<WriteFailure> writeFailure_;
  std::optional<SyncFailure> syncFailure_;
  std::map<std::string, int, std::less<>> deniedWrites_;
  std::map<std::string, ReadFailure, std::less<>> readFailures_;
  std::map<std::string, safefile::Refusal, std::less<>> planted_;
  std::optional<std::size_t> powerBudget_;
  bool poweredOff_ = false;
  bool journalOn_ = false;
  std::vector<std::string> journal_;
};

}  // namespace quill::save
