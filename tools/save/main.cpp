// quillmere-save: create, inspect, dump and rebuild save files.
#include <fmt/format.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "engine/Clock.h"
#include "game/save/DatabaseCodec.h"
#include "game/save/DateText.h"
#include "game/save/FirstStart.h"
#include "game/save/PosixFileSystem.h"
#include "game/save/SaveFile.h"
#include "game/save/SaveTrailer.h"
#include "tools/save/DatabaseJson.h"

namespace {

using namespace quill;
using namespace quill::save;

constexpr int kOk = 0;
constexpr int kFailed = 1;  // the file or the JSON is bad, or a write failed
constexpr int kUsage = 2;

constexpr const char* kUsageText = R"(usage: quillmere-save COMMAND ...

  new FILE [--date yyyy-MM-dd]   write the database of a first start (today, or that
                                 day at 00:00)
  dump FILE                      print the save graph as JSON (a text never set is null)
  from-json JSON FILE            write the graph that JSON describes (as printed by dump)
  check FILE                     say whether FILE loads, and whether its check trailer
                                 is intact
  --help                         this text

Files are written as the game writes each copy: from the first byte without
truncation, with a check trailer, synced. Writing "Users_v1.dat" numbers the save
past the "Temp.dat" beside it, so the game loads the written file rather than its
older copy.

Exit codes: 0 done, 1 bad file, bad JSON or failed write, 2 bad command line.
)";

struct UsageError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

std::vector<std::uint8_t> readFile(const std::string& path, std::size_t maxBytes = kMaxSaveFileBytes) {
  PosixFileSystem fs;
  return fs.readAll(path, maxBytes);
}

std::string readText(const std::string& path) {
  // A save's JSON is a few times larger than the save.
  const auto bytes = readFile(path, 4 * kMaxSaveFileBytes);
  return std::string(bytes.begin(), bytes.end());
}

std::string dirOf(const std::string& path) {
  const auto slash = path.find_last_of('/');
  return slash == std::string::npos ? "." : path.substr(0, slash == 0 ? 1 : slash);
}

std::string baseOf(const std::string& path) {
  const auto slash = path.find_last_of('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The generation of a copy's verified trailer, 0 when there is none.
std::uint64_t generationOf(PosixFileSystem& fs, const std::string& path) {
  if (!fs.exists(path)) return 0;
  const TrailerCheck check = checkTrailer(fs.readAll(path, kMaxSaveFileBytes));
  return check.kind == TrailerCheck::Kind::Verified ? check.generation : 0;
}

void writeDatabase(const Database& db, const std::string& path) {
  PosixFileSystem fs;
  std::uint64_t generation = generationOf(fs, path);
  if (baseOf(path) == kSaveFileName)
    generation = std::max(generation, generationOf(fs, dirOf(path) + "/" + std::string(kProbeFileName)));
  SaveFile file(fs, dirOf(path));
  const auto payload = encodeDatabase(db);
  file.writeCopy(baseOf(path), payload, makeTrailer(payload, generation + 1));
}

Database decodeOrThrow(const std::vector<std::uint8_t>& bytes, const std::string& path) {
  auto result = decodeDatabase(bytes);
  if (auto* error = std::get_if<DecodeError>(&result))
    throw std::runtime_error(fmt::format("{} does not decode: {}", path, error->message));
  return std::move(std::get<Decoded>(result).db);
}

int cmdNew(const std::vector<std::string>& args) {
  std::optional<std::string> file, date;
  for (std::size_t i = 0; i < args.size(); ++i) {
    if (args[i] == "--date") {
      if (i + 1 >= args.size()) throw UsageError("--date needs a date (yyyy-MM-dd)");
      date = args[++i];
    } else if (!file && !args[i].starts_with("--")) {
      file = args[i];
    } else {
      throw UsageError(fmt::format("new: unexpected argument \"{}\"", args[i]));
    }
  }
  if (!file) throw UsageError("new: missing FILE");
  LocalDateTime now = wallClock().nowLocal();
  if (date) {
    try {
      const auto d = parseDate(*date);
      now = {int(d.year()), int(unsigned(d.month())), int(unsigned(d.day())), 0, 0, 0};
    } catch (const FormatError& e) {
      throw UsageError(fmt::format("--date: {}", e.what()));
    }
  }
  writeDatabase(makeFirstStartDatabase(now), *file);
  return kOk;
}

int cmdDump(const std::vector<std::string>& args) {
  if (args.size() != 1) throw UsageError("dump: expected FILE");
  const auto bytes = readFile(args[0]);
  const Database db = decodeOrThrow(bytes, args[0]);
  if (checkTrailer(bytes).kind == TrailerCheck::Kind::Mismatch)
    fmt::print(stderr, "warning: {} is torn (its check trailer does not match): the graph may mix two saves\n",
               args[0]);
  fmt::print("{}", tool::toJson(db));
  return kOk;
}

int cmdFromJson(const std::vector<std::string>& args) {
  if (args.size() != 2) throw UsageError("from-json: expected JSON FILE");
  Database db;
  try {
    db = tool::fromJson(readText(args[0]));
  } catch (const tool::JsonError& e) {
    throw std::runtime_error(fmt::format("{}: {}", args[0], e.what()));
  }
  writeDatabase(db, args[1]);
  return kOk;
}

int cmdCheck(const std::vector<std::string>& args) {
  if (args.size() != 1) throw UsageError("check: expected FILE");
  const std::string& path = args[0];
  const auto bytes = readFile(path);
  const TrailerCheck trailer = checkTrailer(bytes);
  auto result = decodeDatabase(bytes);
  if (auto* error = std::get_if<DecodeError>(&result)) {
    fmt::print("{}: does not decode: {}\n", path, error->message);
    return kFailed;
  }
  const std::size_t graph = std::get<Decoded>(result).bytesRead;
  fmt::print("{}: decodes ({} bytes of graph, {} bytes after it)\n", path, graph, bytes.size() - graph);
  switch (trailer.kind) {
    case TrailerCheck::Kind::Verified:
      if (trailer.payloadLength != graph) {
        fmt::print("{}: check trailer intact but at byte {}, not at the end of the graph: not loadable\n", path,
                   trailer.payloadLength);
        return kFailed;
      }
      fmt::print("{}: check trailer intact (save number {}): loadable\n", path, trailer.generation);
      return kOk;
    case TrailerCheck::Kind::Missing:
      if (carriesOwnMark(bytes)) {
        fmt::print("{}: written by this game but cut off before its check trailer (the graph itself is whole): "
                   "loadable when no copy with an intact trailer is there\n",
                   path);
        return kOk;
      }
      fmt::print("{}: no check trailer (written by another serializer or an older build): loadable\n", path);
      return kOk;
    case TrailerCheck::Kind::Mismatch:
      fmt::print("{}: torn: {}; the graph may mix two saves: not loadable\n", path, trailer.detail);
      return kFailed;
  }
  return kFailed;
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string> all(argv + 1, argv + argc);
  if (all.empty()) {
    fmt::print(stderr, "{}", kUsageText);
    return kUsage;
  }
  if (all[0] == "help" || std::ranges::any_of(all, [](const std::string& a) { return a == "--help" || a == "-h"; })) {
    fmt::print("{}", kUsageText);
    return kOk;
  }
  const std::vector<std::string> args(all.begin() + 1, all.end());
  try {
    if (all[0] == "new") return cmdNew(args);
    if (all[0] == "dump") return cmdDump(args);
    if (all[0] == "from-json") return cmdFromJson(args);
    if (all[0] == "check") return cmdCheck(args);
    throw UsageError(fmt::format("unknown command \"{}\"", all[0]));
  } catch (const UsageError& e) {
    fmt::print(stderr, "quillmere-save: {}\n(see quillmere-save --help)\n", e.what());
    return kUsage;
  } catch (const std::exception& e) {
    fmt::print(stderr, "quillmere-save: {}\n", e.what());
    return kFailed;
  }
}
