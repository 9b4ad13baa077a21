#pragma once
// The save file and its write probe in the app's data directory, the protected
// write of the whole graph, and the start-up load that never loses a save.
//
// Each save writes the graph (with its check trailer) into two copies, one after
// the other, each from byte 0 without truncation and synced to the device before
// the next step, so a power cut tears at most the copy being written. Normally
// the probe "Temp.dat" goes first; when the save file's last write did not
// complete (storage full, an error) the probe is the only good copy, so the save
// file is written first instead. The loader takes the newest complete copy.
//
// A copy that cannot be written for another reason than a full device (no
// permission, a directory in its place, an I/O error) never blocks the other: the
// save then goes into the other copy alone. Storage full on the first copy ends
// the save there, so the copy that holds the previous save is not touched.
//
// Start-up tells content failures (torn, undecodable: the save file is set aside
// and the game starts over) from read errors (retried; when they persist nothing
// is touched and start-up must stop).
//
// Only regular files of the game's own are copies: a symbolic link, a FIFO, a
// directory or a device under a copy's name, or a file larger than any save, is
// unusable (never followed, read whole or waited on); the other copy loads. Before a
// save writes a name that holds such a thing, the thing is kept under another name
// ("<name>.unusable-<yyyyMMdd-HHmmss>") and a new copy takes its place.
#include <chrono>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "engine/Clock.h"
#include "game/save/FileSystem.h"
#include "game/save/Records.h"
#include "game/save/SaveTrailer.h"

namespace quill::save {

inline constexpr std::string_view kSaveFileName = "Users_v1.dat";
inline constexpr std::string_view kProbeFileName = "Temp.dat";
// A save is a few kilobytes (39 player rows, a few saved levels and days); anything
// longer is not one, and is not read into memory.
inline constexpr std::size_t kMaxSaveFileBytes = 4u << 20;

enum class SaveResult {
  Saved,                  // both copies hold the graph
  SecondCopyStorageFull,  // the first copy holds the graph; the second ran out of space (the loader copes)
  OneCopyFailed,          // one copy holds the graph; the other could not be written (see lastError())
  StorageFull,            // no copy holds the graph: the device is full (the previous save is still there)
  Failed,                 // no copy holds the graph: neither could be written (see lastError())
  WritesDisabled,         // nothing was written: saving is off (disableWrites)
};
// The graph is on disk in at least one intact copy.
bool isOnDisk(SaveResult result);

// What one copy on disk holds, as the loader sees it. Unreadable: a read error
// (not ENOENT) that persisted. Unusable: not a regular file of the game's own, or
// larger than any save.
enum class CopyState { Missing, Intact, Legacy, Torn, Undecodable, Unreadable, Unusable };
std::string_view copyStateName(CopyState state);

struct CopyReport {
  std::string name;
  CopyState state = CopyState::Missing;
  std::uint64_t generation = 0;     // Intact only
  std::size_t payloadLength = 0;    // Intact only: the graph's bytes before the trailer
  std::string detail;
};

enum class StartupOutcome {
  Loaded,      // `database` holds the newest complete copy
  FirstStart,  // nothing to load: no save yet, or only copies whose content is broken
  CannotRead,  // a copy could not be read: nothing was touched and saving is off;
               // start-up shows `message` and stops
};

// The start-up decision: the graph to run with, a first start, or a stop.
struct StartupLoad {
  StartupOutcome outcome = StartupOutcome::FirstStart;
  std::optional<Database> database;  // Loaded only
  std::string loadedFrom;            // kSaveFileName or kProbeFileName; empty unless Loaded
  std::string keptUnreadableAs;      // file name the broken save file was moved to, if any
  std::string message;               // CannotRead: what to tell the player (names the file and the error)
  CopyReport saveFile;
  CopyReport probeFile;
};

// How often, and how far apart, start-up reads a copy whose read fails.
struct ReadRetry {
  int attempts = 3;
  std::chrono::milliseconds pause{100};
};

class SaveFile {
 public:
  SaveFile(FileSystem& fs, std::string directory);

  FileSystem& fileSystem() { return fs_; }
  std::string pathOf(std::string_view name) const;  // directory + "/" + name
  void setReadRetry(ReadRetry retry) { readRetry_ = retry; }

  bool exists(std::string_view name);
  void remove(std::string_view name);

  // The protected write. File errors are reported in the result (and logged), never thrown.
  SaveResult save(const Database& db);
  SaveResult saveEncoded(std::span<const std::uint8_t> payload);
  // What the last save that was not Saved ran into, for the log and the player.
  const std::string& lastError() const { return lastError_; }

  // From now on saves write nothing and report WritesDisabled: a second instance that
  // runs without saving, a start-up that could not read the saves.
  void disableWrites(std::string reason);
  bool writesDisabled() const { return !disabledReason_.empty(); }

  // Writes `payload` then `trailer` into one file: from byte 0, no truncation,
  // synced, closed in every case. Throws std::system_error.
  void writeCopy(std::string_view name, std::span<const std::uint8_t> payload,
                 std::span<const std::uint8_t> trailer = {});

  // Reads and checks one file. A missing or unreadable file throws std::system_error;
  // a torn or undecodable one logs "Error deserializing data: " and the reason and yields nothing.
  std::optional<Database> load(std::string_view name);

  // Start-up: the newest complete copy, else (when neither copy can stand in)
  // keeps the broken save file as "Users_v1.dat.unreadable-<yyyyMMdd-HHmmss>"
  // and reports a first start. A read error is retried (setReadRetry); when it
  // persists the outcome is CannotRead. Logs what it found. Sets up the write
  // order and generation for the saves that follow.
  StartupLoad loadOrRecover(const LocalDateTime& now);

  std::uint64_t generation() const { return generation_; }
  bool writesSaveFileFirst() const { return saveFileFirst_; }

 private:
  // Writes one copy; a failure is returned (and kept in lastError_), not thrown. A name
  // holding something not ours is moved aside first and the copy made anew.
  std::optional<std::system_error> tryWriteCopy(std::string_view name, std::span<const std::uint8_t> payload,
                                                std::span<const std::uint8_t> trailer);

  FileSystem& fs_;
  std::string directory_;
  std::string saveFilePath_;
  std::string probePath_;
  std::uint64_t generation_ = 0;  // of the last save written or loaded
  bool saveFileFirst_ = false;  // the save file's last write did not complete, or it is older than the probe
  std::string lastError_;
  std::string disabledReason_;
  ReadRetry readRetry_;
};

// For one file's bytes: the copy's state without decoding (Intact means the
// trailer verified; Missing-trailer files report Legacy and still need a decode).
CopyReport inspectCopy(std::string_view name, std::span<const std::uint8_t> bytes);

// Index (0: save file, 1: probe) of the copies whose trailer verified, newest
// generation first; on equal generations the save file first.
std::vector<int> intactCopiesNewestFirst(const CopyReport& saveFile, const CopyReport& probeFile);

}  // namespace quill::save
