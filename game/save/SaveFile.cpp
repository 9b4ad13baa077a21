#include "game/save/SaveFile.h"

#include <fmt/format.h>

#include <array>
#include <cerrno>
#include <thread>

#include "engine/Log.h"
#include "engine/SafeFile.h"
#include "game/save/DatabaseCodec.h"

namespace quill::save {

std::string_view copyStateName(CopyState state) {
  switch (state) {
    case CopyState::Missing: return "missing";
    case CopyState::Intact: return "intact";
    case CopyState::Legacy: return "without check trailer";
    case CopyState::Torn: return "torn";
    case CopyState::Undecodable: return "undecodable";
    case CopyState::Unreadable: return "unreadable";
    case CopyState::Unusable: return "unusable";
  }
  return "?";
}

bool isOnDisk(SaveResult result) {
  return result == SaveResult::Saved || result == SaveResult::SecondCopyStorageFull ||
         result == SaveResult::OneCopyFailed;
}

SaveFile::SaveFile(FileSystem& fs, std::string directory)
    : fs_(fs),
      directory_(std::move(directory)),
      saveFilePath_(directory_ + "/" + std::string(kSaveFileName)),
      probePath_(directory_ + "/" + std::string(kProbeFileName)) {}

std::string SaveFile::pathOf(std::string_view name) const {
  if (name == kSaveFileName) return saveFilePath_;
  if (name == kProbeFileName) return probePath_;
  return directory_ + "/" + std::string(name);
}

bool SaveFile::exists(std::string_view name) { return fs_.exists(pathOf(name)); }

void SaveFile::remove(std::string_view name) { fs_.remove(pathOf(name)); }

void SaveFile::writeCopy(std::string_view name, std::span<const std::uint8_t> payload,
                         std::span<const std::uint8_t> trailer) {
  auto file = fs_.openForWrite(pathOf(name));
  // The file's destructor closes it on every failure path.
  file->write(payload);
  if (!trailer.empty()) file->write(trailer);
  file->sync();
  file->close();
}

SaveResult SaveFile::save(const Database& db) {
  const std::vector<std::uint8_t> payload = encodeDatabase(db);
  return saveEncoded(payload);
}

void SaveFile::disableWrites(std::string reason) {
  disabledReason_ = reason.empty() ? "saving is off" : std::move(reason);
  log::warning("save: saving is off: {}", disabledReason_);
}

namespace {

// "<name>.<kind>-yyyyMMdd-HHmmss", with "-2", "-3"... while that name is taken.
std::string freeAsideName(FileSystem& fs, const SaveFile& file, std::string_view name, std::string_view kind,
                          const LocalDateTime& now) {
  const std::string base = fmt::format("{}.{}-{:04}{:02}{:02}-{:02}{:02}{:02}", name, kind, now.year, now.month, now.day,
                                       now.hour, now.minute, now.second);
  std::string candidate = base;
  for (int n = 2; fs.exists(file.pathOf(candidate)); ++n) candidate = fmt::format("{}-{}", base, n);
  return candidate;
}

bool isRefused(const std::system_error& e) { return safefile::isRefusal(e.code()); }

}  // namespace

std::optional<std::system_error> SaveFile::tryWriteCopy(std::string_view name, std::span<const std::uint8_t> payload,
                                                        std::span<const std::uint8_t> trailer) {
  try {
    try {
      writeCopy(name, payload, trailer);
    } catch (const std::system_error& e) {
      if (!isRefused(e)) throw;
      // Something not ours has the copy's name (a link, a FIFO, a directory): it is kept
      // under another name, never written through, and the copy is made anew.
      const std::string aside = freeAsideName(fs_, *this, name, "unusable", wallClock().nowLocal());
      fs_.rename(pathOf(name), pathOf(aside));
      log::warning("save: {} {}; kept it as {} and writing a new {}", name, e.code().message(), aside, name);
      writeCopy(name, payload, trailer);
    }
  } catch (const std::system_error& e) {
    // The save file may now be torn or stale: until it is whole again the probe is
    // the good copy and must not be written first.
    if (name == kSaveFileName) saveFileFirst_ = true;
    lastError_ = e.what();
    return e;
  }
  if (name == kSaveFileName) saveFileFirst_ = false;
  return std::nullopt;
}

SaveResult SaveFile::saveEncoded(std::span<const std::uint8_t> payload) {
  if (writesDisabled()) {
    lastError_ = disabledReason_;
    return SaveResult::WritesDisabled;
  }
  if (payload.size() + kTrailerSize > kMaxSaveFileBytes) {
    // The loader would refuse it: writing it could only replace a good copy with a bad one.
    lastError_ = fmt::format("the save is {} bytes, more than the {} a save file may hold", payload.size(),
                             kMaxSaveFileBytes);
    log::error("save: {}; nothing written", lastError_);
    return SaveResult::Failed;
  }
  const auto trailer = makeTrailer(payload, ++generation_);
  const std::string_view first = saveFileFirst_ ? kSaveFileName : kProbeFileName;
  const std::string_view second = saveFileFirst_ ? kProbeFileName : kSaveFileName;

  if (const auto firstError = tryWriteCopy(first, payload, trailer)) {
    if (isStorageFull(*firstError)) {
      log::warning("save: storage full writing {}; the change stays in memory only ({})", first, firstError->what());
      return SaveResult::StorageFull;
    }
    // Not a full device: the other copy is the only place left for this save. It is
    // written in place as always; with no second copy a power cut during this write
    // can tear it, which is still better than losing every save from now on.
    log::error("save: cannot write {} ({}); saving into {} alone", first, firstError->what(), second);
    if (const auto secondError = tryWriteCopy(second, payload, trailer)) {
      log::error("save: cannot write {} either ({}); the change is not on disk", second, secondError->what());
      lastError_ = fmt::format("{}; {}", firstError->what(), secondError->what());
      return isStorageFull(*secondError) ? SaveResult::StorageFull : SaveResult::Failed;
    }
    lastError_ = firstError->what();
    return SaveResult::OneCopyFailed;
  }

  if (const auto secondError = tryWriteCopy(second, payload, trailer)) {
    if (isStorageFull(*secondError)) {
      log::info("save: storage full writing {}; {} holds the save ({})", second, first, secondError->what());
      return SaveResult::SecondCopyStorageFull;
    }
    log::error("save: cannot write {} ({}); {} holds the save", second, secondError->what(), first);
    return SaveResult::OneCopyFailed;
  }
  return SaveResult::Saved;
}

namespace {

struct Candidate {
  CopyReport report;
  std::vector<std::uint8_t> bytes;
};

// Decodes a copy the trailer check let through; nullopt (and the report updated) when it does not decode.
std::optional<Database> decodeCopy(Candidate& c) {
  auto result = decodeDatabase(c.bytes);
  if (auto* error = std::get_if<DecodeError>(&result)) {
    c.report.state = CopyState::Undecodable;
    c.report.detail = error->message;
    return std::nullopt;
  }
  auto& decoded = std::get<Decoded>(result);
  if (c.report.state == CopyState::Intact && decoded.bytesRead != c.report.payloadLength) {
    c.report.state = CopyState::Undecodable;
    c.report.detail = fmt::format("graph ends at byte {}, its check trailer at byte {}", decoded.bytesRead,
                                  c.report.payloadLength);
    return std::nullopt;
  }
  return std::move(decoded.db);
}

// A read error is no statement about the content: it is tried again, and if it
// persists the copy is Unreadable (never Torn, which would let start-up set it aside).
Candidate readCandidate(FileSystem& fs, const std::string& path, std::string_view name, const ReadRetry& retry) {
  Candidate c;
  c.report.name = std::string(name);
  const int attempts = std::max(1, retry.attempts);
  for (int attempt = 1;; ++attempt) {
    try {
      c.bytes = fs.readAll(path, kMaxSaveFileBytes);
      break;
    } catch (const std::system_error& e) {
      if (isRefused(e)) {
        // Content, in effect: nothing a save could be read from, whatever happens next.
        c.report.state = CopyState::Unusable;
        c.report.detail = e.what();
        return c;
      }
      if (e.code() == std::errc::no_such_file_or_directory) {
        c.report.state = CopyState::Missing;
        c.report.detail = e.what();
        return c;
      }
      if (attempt >= attempts) {
        c.report.state = CopyState::Unreadable;
        c.report.detail = e.what();
        return c;
      }
      log::warning("save: {} (attempt {} of {}); reading it again", e.what(), attempt, attempts);
      if (retry.pause.count() > 0) std::this_thread::sleep_for(retry.pause);
    }
  }
  c.report = inspectCopy(name, c.bytes);
  return c;
}

}  // namespace

CopyReport inspectCopy(std::string_view name, std::span<const std::uint8_t> bytes) {
  CopyReport report;
  report.name = std::string(name);
  const TrailerCheck check = checkTrailer(bytes);
  switch (check.kind) {
    case TrailerCheck::Kind::Verified:
      report.state = CopyState::Intact;
      report.generation = check.generation;
      report.payloadLength = check.payloadLength;
      break;
    case TrailerCheck::Kind::Missing:
      report.state = CopyState::Legacy;
      if (carriesOwnMark(bytes)) {
        report.detail = "written by this game but cut off before its check trailer";
        return report;
      }
      break;
    case TrailerCheck::Kind::Mismatch:
      report.state = CopyState::Torn;
      break;
  }
  report.detail = check.detail;
  return report;
}

std::vector<int> intactCopiesNewestFirst(const CopyReport& saveFile, const CopyReport& probeFile) {
  std::vector<int> order;
  const bool a = saveFile.state == CopyState::Intact;
  const bool b = probeFile.state == CopyState::Intact;
  if (a && b) {
    if (probeFile.generation > saveFile.generation) order = {1, 0};
    else order = {0, 1};
  } else if (a) {
    order = {0};
  } else if (b) {
    order = {1};
  }
  return order;
}

std::optional<Database> SaveFile::load(std::string_view name) {
  Candidate c;
  c.bytes = fs_.readAll(pathOf(name), kMaxSaveFileBytes);
  c.report = inspectCopy(name, c.bytes);
  if (c.report.state == CopyState::Torn) {
    log::error("Error deserializing data: {} is torn: {}", name, c.report.detail);
    return std::nullopt;
  }
  auto db = decodeCopy(c);
  if (!db) log::error("Error deserializing data: {}", c.report.detail);
  return db;
}

StartupLoad SaveFile::loadOrRecover(const LocalDateTime& now) {
  std::array<Candidate, 2> copies = {readCandidate(fs_, pathOf(kSaveFileName), kSaveFileName, readRetry_),
                                     readCandidate(fs_, pathOf(kProbeFileName), kProbeFileName, readRetry_)};
  StartupLoad out;
  out.saveFile = copies[0].report;
  out.probeFile = copies[1].report;
  // Either copy may hold the newest save, so neither is chosen, set aside or
  // overwritten while one cannot be read.
  for (const Candidate& c : copies) {
    if (c.report.state != CopyState::Unreadable) continue;
    out.outcome = StartupOutcome::CannotRead;
    out.message = fmt::format(
        "The saved game cannot be read: {}. Nothing was changed. Check the storage and the file's permissions, "
        "then start the game again.",
        c.report.detail);
    log::error("save: {} cannot be read ({}); stopping without touching the saves", c.report.name, c.report.detail);
    disableWrites(fmt::format("{} cannot be read", c.report.name));
    return out;
  }
  for (const Candidate& c : copies)
    if (c.report.state == CopyState::Intact) generation_ = std::max(generation_, c.report.generation);

  int chosen = -1;
  std::optional<Database> db;
  for (int i : intactCopiesNewestFirst(copies[0].report, copies[1].report)) {
    if ((db = decodeCopy(copies[i]))) {
      chosen = i;
      break;
    }
  }
  // Files without a trailer come from the .NET/Mono serializer or an older build.
  // They count only when no copy of ours is complete; a probe without one only
  // stands in for a save file that is there but unusable.
  if (chosen < 0 && copies[0].report.state == CopyState::Legacy && (db = decodeCopy(copies[0]))) chosen = 0;
  if (chosen < 0 && copies[0].report.state != CopyState::Missing && copies[1].report.state == CopyState::Legacy &&
      (db = decodeCopy(copies[1])))
    chosen = 1;

  // A copy that is not a file of the game's own, or far too long to be a save, is kept
  // under another name now (written in place, a too-long file would stay too long). The
  // save file that nothing can replace is kept by the rescue below instead.
  auto setAsideUnusable = [&](Candidate& c) {
    if (writesDisabled() || c.report.state != CopyState::Unusable) return;
    const std::string aside = freeAsideName(fs_, *this, c.report.name, "unusable", now);
    try {
      fs_.rename(pathOf(c.report.name), pathOf(aside));
      log::warning("save: {} is unusable ({}); kept it as {}", c.report.name, c.report.detail, aside);
    } catch (const std::system_error& e) {
      log::error("save: {} is unusable ({}) and cannot be moved aside: {}", c.report.name, c.report.detail, e.what());
    }
  };
  setAsideUnusable(copies[1]);
  if (chosen >= 0) setAsideUnusable(copies[0]);

  out.saveFile = copies[0].report;
  out.probeFile = copies[1].report;
  const CopyReport& saveFile = copies[0].report;

  if (chosen >= 0) {
    out.outcome = StartupOutcome::Loaded;
    out.database = std::move(db);
    out.loadedFrom = copies[chosen].report.name;
    // Unless the save file is the copy just loaded, the loaded copy is the only
    // good one: the next save must write the save file first.
    saveFileFirst_ = chosen != 0;
    if (chosen == 1) {
      if (saveFile.state == CopyState::Intact)
        log::warning("save: {} holds an older save (generation {}); loaded the newer {} (generation {})",
                     kSaveFileName, saveFile.generation, kProbeFileName, copies[1].report.generation);
      else
        log::warning("save: {} is {} ({}); loaded {}", kSaveFileName, copyStateName(saveFile.state), saveFile.detail,
                     kProbeFileName);
    }
    return out;
  }

  saveFileFirst_ = false;
  if (saveFile.state == CopyState::Missing) {
    log::info("save: no {}; first start", kSaveFileName);
    return out;
  }
  if (writesDisabled()) {
    // Not ours to move (another copy of the game owns the directory): leave it as it is.
    log::error("save: {} is {} ({}); starting over without touching it ({})", kSaveFileName,
               copyStateName(saveFile.state), saveFile.detail, disabledReason_);
    return out;
  }
  // Never overwrite a save that could not be read: keep it for whoever can repair it.
  const std::string kept = freeAsideName(fs_, *this, kSaveFileName, "unreadable", now);
  fs_.rename(pathOf(kSaveFileName), pathOf(kept));
  out.keptUnreadableAs = kept;
  log::error("save: {} is {} ({}) and {} is {}; kept it as {} and starting over", kSaveFileName,
             copyStateName(saveFile.state), saveFile.detail, kProbeFileName, copyStateName(copies[1].report.state),
             kept);
  return out;
}

}  // namespace quill::save
