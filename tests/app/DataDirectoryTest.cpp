// Odd files in the data directory, met by the real game: for every name the game reads or
// writes there, a link to a file outside, a FIFO, a link to /dev/zero, a 3 GB file, a
// directory or damaged bytes in its place. quillmere starts (never waiting on a FIFO, never reading the
// 3 GB), plays level 1 or the saved level, keeps its save, keeps the odd thing (in place
// or under another name) and never writes the file outside.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "game/save/FirstStart.h"
#include "game/save/PosixFileSystem.h"
#include "game/save/SaveFile.h"
#include "tests/support/Process.h"

namespace quill::test {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

constexpr LocalDateTime kStart{2027, 3, 8, 10, 0, 0};
constexpr const char* kStartText = "2027-03-08T10:00:00";

// The binary under test; QUILL_TEST_QUILLMERE runs another build (an older one, to see
// a fault this test stands for).
std::string quillmere() {
  const char* other = std::getenv("QUILL_TEST_QUILLMERE");
  return other && *other ? other : QUILLMERE_BINARY;
}

std::string readText(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

// Level 1 as a first start plays it: both lessons, the level complete, level 2 saved.
constexpr const char* kFirstStartScript = R"(wait-until gamePagePanel shown 10
wait-until arrowSwipePanel shown 5
wait-until tutorialHandImage shown 6
trace RAF
wait 1.2
wait-until tutorialHandImage shown 6
trace FAR
wait-until levelSuccessPanel shown 6
wait 2.2
expect-level 2
)";
// A player on level 5: the home page and the saved level.
constexpr const char* kSavedScript = R"(wait-until homePagePanel shown 10
expect-level 5
tap startButton
wait-until gamePagePanel shown 5
wait 1
)";

enum class Kind { LinkOutside, Fifo, LinkToDevZero, Huge, Directory, Damaged };
constexpr Kind kKinds[] = {Kind::LinkOutside, Kind::Fifo,      Kind::LinkToDevZero,
                           Kind::Huge,        Kind::Directory, Kind::Damaged};
// Bytes no file of the game holds: NULs, invalid UTF-8, half a JSON object, half a line.
const std::string kDamaged = std::string("{\"id\":\"a\",\"na\0\xff\xfe\x80garbage\n\x01\x02", 27);

std::string kindName(Kind k) {
  switch (k) {
    case Kind::LinkOutside: return "LinkOutside";
    case Kind::Fifo: return "Fifo";
    case Kind::LinkToDevZero: return "LinkToDevZero";
    case Kind::Huge: return "Huge";
    case Kind::Directory: return "Directory";
    case Kind::Damaged: return "Damaged";
  }
  return "?";
}

// Every name the game reads or writes in its data directory.
const char* const kNames[] = {"Users_v1.dat",       "Temp.dat",      "quillmere.lock",    "quillmere.log",
                              "events.jsonl",       "outbox.jsonl",  "outbox.jsonl.tmp",  "remote-config.json",
                              "remote-config.json.tmp", "reminders.json", "reminders.json.tmp", "crash-report.txt",
                              "crashes",            "services.json", "config.json"};

struct Case {
  std::string name;
  Kind kind;
  bool withSave;  // a good save at level 5 in Users_v1.dat beside the odd Temp.dat
};

// Files the game replaces whole (a new file renamed over the name) may take the odd
// thing's name; the lock's content is only its owner's process id.
bool oddThingStays(const Case& c) {
  if (c.name.ends_with(".tmp") || c.name == "remote-config.json" || c.name == "reminders.json") return false;
  // Damaged lines of the queue are dropped, a damaged lock holds no one's process id, and
  // a damaged probe is what every save writes over.
  if (c.kind == Kind::Damaged && (c.name == "outbox.jsonl" || c.name == "quillmere.lock" || c.name == "Temp.dat"))
    return false;
  return !(c.name == "quillmere.lock" && c.kind == Kind::Huge);
}

void PrintTo(const Case& c, std::ostream* out) { *out << c.name << " " << kindName(c.kind) << (c.withSave ? " beside a save" : ""); }

std::string caseName(const ::testing::TestParamInfo<Case>& info) {
  std::string n = info.param.name + "_" + kindName(info.param.kind) + (info.param.withSave ? "_BesideASave" : "");
  for (char& c : n)
    if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
  return n;
}

std::vector<Case> cases() {
  std::vector<Case> out;
  for (const char* name : kNames)
    for (Kind k : kKinds) out.push_back({name, k, false});
  for (Kind k : kKinds) out.push_back({"Temp.dat", k, true});
  return out;
}

class OddDataFile : public ::testing::TestWithParam<Case> {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "quill-odd-data-XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    root = pattern;
    data = root / "data";
    fs::create_directories(data);
    fs::create_directories(root / "outside");
    std::ofstream(victim()) << "VICTIM";
  }
  void TearDown() override {
    if (!HasFailure()) fs::remove_all(root);
  }

  fs::path victim() const { return root / "outside" / "victim"; }

  void plant(const fs::path& at, Kind kind) {
    switch (kind) {
      case Kind::LinkOutside: fs::create_symlink(victim(), at); break;
      case Kind::Fifo: ASSERT_EQ(::mkfifo(at.c_str(), 0600), 0); break;
      case Kind::LinkToDevZero: fs::create_symlink("/dev/zero", at); break;
      case Kind::Huge:
        std::ofstream(at).close();
        fs::resize_file(at, 3ull << 30);  // sparse: costs no space
        break;
      case Kind::Directory: fs::create_directories(at / "inside"); break;
      case Kind::Damaged: std::ofstream(at, std::ios::binary) << kDamaged; break;
    }
  }

  // How many entries of the data directory (and its crashes/) are the planted thing.
  int plantedThingsLeft(Kind kind) const {
    int n = 0;
    for (const auto& e : fs::recursive_directory_iterator(data, fs::directory_options::none)) {
      const fs::file_status s = fs::symlink_status(e.path());
      switch (kind) {
        case Kind::LinkOutside: n += fs::is_symlink(s) && fs::read_symlink(e.path()) == victim(); break;
        case Kind::Fifo: n += fs::is_fifo(s); break;
        case Kind::LinkToDevZero: n += fs::is_symlink(s) && fs::read_symlink(e.path()) == "/dev/zero"; break;
        case Kind::Huge: n += fs::is_regular_file(s) && fs::file_size(e.path()) >= (3ull << 30); break;
        case Kind::Directory: n += e.path().filename() == "inside"; break;
        case Kind::Damaged: n += fs::is_regular_file(s) && readText(e.path()).starts_with(kDamaged); break;
      }
    }
    return n;
  }

  fs::path root, data;
};

TEST_P(OddDataFile, TheGameStartsPlaysKeepsItsSaveAndWritesNothingOutside) {
  const Case& c = GetParam();
  if (c.name != "services.json")
    std::ofstream(data / "services.json") << R"({"collector": "http://127.0.0.1:9/events", "remoteConfig": {"file": "config.json"}})";
  if (c.name != "config.json") std::ofstream(data / "config.json") << R"({"database_easy": 0})";
  if (c.withSave) {
    save::Database db = save::makeFirstStartDatabase(kStart);
    db.userTable.at(0).level = 5;
    save::PosixFileSystem files;
    save::SaveFile file(files, data.string());
    ASSERT_TRUE(save::isOnDisk(file.save(db)));
    fs::remove(data / "Temp.dat");
  }
  plant(data / c.name, c.kind);
  const fs::path script = root / "play.play";
  std::ofstream(script) << (c.withSave ? kSavedScript : kFirstStartScript);

  const auto started = std::chrono::steady_clock::now();
  const Finished run = runProcess({quillmere(), "--headless", "--data-dir", data.string(), "--now", kStartText,
                                   "--seed", "3", "--script", script.string()},
                                  {}, 30s);
  const auto seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  ASSERT_EQ(run.status, 0) << "after " << seconds << " s (-1: killed, it hung)\n" << run.out << run.err;

  EXPECT_EQ(readText(victim()), "VICTIM") << "the file outside was written";
  if (oddThingStays(c)) {
    EXPECT_EQ(plantedThingsLeft(c.kind), 1) << "the odd thing is kept, in place or under another name";
  }
  const fs::file_status saveStatus = fs::symlink_status(data / "Users_v1.dat");
  ASSERT_TRUE(fs::is_regular_file(saveStatus)) << "a save of the game's own";
  save::PosixFileSystem files;
  const auto saved = save::SaveFile(files, data.string()).load(save::kSaveFileName);
  ASSERT_TRUE(saved);
  EXPECT_EQ(saved->userTable.at(0).level, c.withSave ? 5 : 2);
  const fs::path logFile = data / "quillmere.log";
  ASSERT_TRUE(fs::is_regular_file(fs::symlink_status(logFile))) << "a log of the game's own";
  if (fs::file_size(logFile) < (1u << 20)) {
    const std::string log = readText(logFile);
    EXPECT_EQ(log.find("exception"), std::string::npos) << log;
  }
}

INSTANTIATE_TEST_SUITE_P(EveryName, OddDataFile, ::testing::ValuesIn(cases()), caseName);

}  // namespace
}  // namespace quill::test
