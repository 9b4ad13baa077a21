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
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Clock.h"
#include "game/save/FileSystem.h"
#include "game/save/Records.h"
#include "game/save/SaveTrailer.h"

namespace quill::save {

inline constexpr std::string_view kSaveFileName = "Users_v1.dat";
inline constexpr std::string_view kProbeFileName = "Temp.dat";

enum class SaveResult {
  Saved,                  // both copies hold the graph
  StorageFull,            // the first copy ran out of space: this change is not on disk, the previous save is
  SecondCopyStorageFull,  // the first copy holds the graph; the second ran out of space (the loader copes)
};

// What one copy on disk holds, as the loader sees it.
enum class CopyState { Missing, Intact, Legacy, Torn, Undecodable, Unreadable };
std::string_view copyStateName(CopyState state);

struct CopyReport {
  std::string name;
  CopyState state = CopyState::Missing;
  std::uint64_t generation = 0;     // Intact only
  std::size_t payloadLength = 0;    // Intact only: the graph's bytes before the trailer
  std::string detail;
};

// The start-up decision: the graph to run with, or a first start.
struct StartupLoad {
  std::optional<Database> database;  // empty: first start
  std::string loadedFrom;            // kSaveFileName or kProbeFileName; empty on a first start
  std::string keptUnreadableAs;      // file name the unreadable save file was moved to, if any
  CopyReport saveFile;
  CopyReport probeFile;
};

class SaveFile {
 public:
  SaveFile(FileSystem& fs, std::string directory);

  FileSystem& fileSystem() { return fs_; }
  std::string pathOf(std::string_view name) const;  // directory + "/" + name

  bool exists(std::string_view name);
  void remove(std::string_view name);

  // The protected write. Storage-full failures are reported in the result; any
  // other failure throws std::system_error (the copy written before stays good).
  SaveResult save(const Database& db);
  SaveResult saveEncoded(std::span<const std::uint8_t> payload);

  // Writes `payload` then `trailer` into one file: from byte 0, no truncation,
  // synced, closed in every case.
  void writeCopy(std::string_view name, std::span<const std::uint8_t> payload,
                 std::span<const std::uint8_t> trailer = {});

  // Reads and checks one file. A missing or unreadable file throws std::system_error;
  // a torn or undecodable one logs "Error deserializing data: " and the reason and yields nothing.
  std::optional<Database> load(std::string_view name);

  // Start-up: the newest complete copy, else (when neither copy can stand in)
  // keeps the unreadable save file as "Users_v1.dat.unreadable-<yyyyMMdd-HHmmss>"
  // and reports a first start. Logs what it found. Sets up the write order and
  // generation for the saves that follow.
  StartupLoad loadOrRecover(const LocalDateTime& now);

  std::uint64_t generation() const { return generation_; }
  bool writesSaveFileFirst() const { return saveFileFirst_; }

 private:
  FileSystem& fs_;
  std::string directory_;
  std::string saveFilePath_;
  std::string probePath_;
  std::uint64_t generation_ = 0;  // of the last save written or loaded
  bool saveFileFirst_ = false;  // the save file's last write did not complete, or it is older than the probe
};

// For one file's bytes: the copy's state without decoding (Intact means the
// trailer verified; Missing-trailer files report Legacy and still need a decode).
CopyReport inspectCopy(std::string_view name, std::span<const std::uint8_t> bytes);

// Index (0: save file, 1: probe) of the copies whose trailer verified, newest
// generation first; on equal generations the save file first.
std::vector<int> intactCopiesNewestFirst(const CopyReport& saveFile, const CopyReport& probeFile);

}  // namespace quill::save
