// quillmere-save end to end: each test runs the executable in a scratch directory.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "game/save/DatabaseCodec.h"
#include "game/save/FirstStart.h"
#include "game/save/PosixFileSystem.h"
#include "game/save/SaveFile.h"
#include "game/save/SaveTrailer.h"

namespace quill::save {
namespace {

namespace fs = std::filesystem;

struct ToolRun {
  int exitCode;
  std::string out;
  std::string err;
};

class SaveToolTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = fs::temp_directory_path() /
          ("quillmere-save-test-" + std::to_string(::getpid()) + "-" +
           ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir);
    fs::create_directories(dir);
  }
  void TearDown() override { fs::remove_all(dir); }

  // Arguments are paths this test made and fixed words, quoted for the shell.
  ToolRun run(const std::vector<std::string>& args) {
    std::string command = std::string("'") + QUILL_SAVE_TOOL + "'";
    for (const std::string& a : args) command += " '" + a + "'";
    const std::string out = (dir / "stdout").string(), err = (dir / "stderr").string();
    const int status = std::system((command + " >'" + out + "' 2>'" + err + "'").c_str());
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, read(out), read(err)};
  }
  std::string path(const std::string& name) const { return (dir / name).string(); }
  static std::string read(const std::string& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  static void write(const std::string& p, std::string_view text) {
    std::ofstream(p, std::ios::binary) << text;
  }
  static void writeBytes(const std::string& p, const std::vector<std::uint8_t>& bytes) {
    std::ofstream(p, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
  }
  static Database decodeFile(const std::string& p) {
    PosixFileSystem posix;
    auto result = decodeDatabase(posix.readAll(p, kMaxSaveFileBytes));
    if (auto* e = std::get_if<DecodeError>(&result)) throw std::runtime_error(e->message);
    return std::get<Decoded>(result).db;
  }

  fs::path dir;
};

Database variedDatabase() {
  Database db = makeFirstStartDatabase({2026, 3, 7, 9, 5, 0});
  db.userTable[3].coin = -10;
  db.userTable[3].language.reset();
  db.saveLevelTable.push_back(SaveLevel{{1, 2, 3}, {"KALEM", "ŞİİR"}, {}, 12, std::string("tr")});
  db.saveDailyTable.push_back(SaveDaily{{}, {"Q\"uote", "back\\slash", "tab\there", "nl\nx", std::string("\x01", 1)},
                                        {"ĞÜŞ"}, 4, std::nullopt});
  db.dailyPuzzleTable = {{3, 0, std::string("tr")}, {4, 6, std::string("tr")}};
  db.bucketactive = true;
  db.gameStartDate = 9'123'456'789'012LL;
  db.strFeature4 = "2026-03-02x1x0";
  db.strFeature2 = "";
  return db;
}

TEST_F(SaveToolTest, HelpAndCommandLineErrors) {
  const ToolRun help = run({"--help"});
  EXPECT_EQ(help.exitCode, 0);
  EXPECT_NE(help.out.find("from-json JSON FILE"), std::string::npos);
  EXPECT_EQ(run({"new", "--help"}).out, help.out);
  for (const auto& args : std::vector<std::vector<std::string>>{
           {}, {"frobnicate"}, {"new"}, {"dump"}, {"dump", "a", "b"}, {"from-json", "x.json"}, {"check"},
           {"new", path("n.dat"), "--date"}, {"new", path("n.dat"), "--date", "07.03.2026"},
           {"new", path("n.dat"), "--colour"}}) {
    const ToolRun r = run(args);
    EXPECT_EQ(r.exitCode, 2) << (args.empty() ? "(none)" : args[0]);
    EXPECT_FALSE(r.err.empty());
  }
  EXPECT_FALSE(fs::exists(path("n.dat")));
  EXPECT_NE(run({"new", path("n.dat"), "--date", "2026-02-30"}).err.find("\"2026-02-30\" is not a calendar date"),
            std::string::npos);
}

TEST_F(SaveToolTest, NewWritesAFirstStartDatabase) {
  ASSERT_EQ(run({"new", path("Users_v1.dat"), "--date", "2026-03-07"}).exitCode, 0);
  EXPECT_EQ(decodeFile(path("Users_v1.dat")), makeFirstStartDatabase({2026, 3, 7, 0, 0, 0}));
  const ToolRun check = run({"check", path("Users_v1.dat")});
  EXPECT_EQ(check.exitCode, 0);
  EXPECT_NE(check.out.find("check trailer intact"), std::string::npos) << check.out;

  const ToolRun dump = run({"dump", path("Users_v1.dat")});
  ASSERT_EQ(dump.exitCode, 0) << dump.err;
  EXPECT_NE(dump.out.find(R"({"id": 28, "coin": 200, "level": 1, "free_search": 2, "free_arrow": 2, "bucket": 0, "language": "pp"})"),
            std::string::npos);
  EXPECT_NE(dump.out.find("\"gameStartDate\": 2603070000,"), std::string::npos);
  EXPECT_NE(dump.out.find("\"strFeature5\": null\n}"), std::string::npos);

  ASSERT_EQ(run({"new", path("today.dat")}).exitCode, 0);  // no --date: now
  EXPECT_EQ(decodeFile(path("today.dat")).userTable.size(), 39u);
}

TEST_F(SaveToolTest, DumpFromJsonDumpIsTheIdentity) {
  const Database db = variedDatabase();
  writeBytes(path("a.dat"), withTrailer(encodeDatabase(db), 1));
  const ToolRun first = run({"dump", path("a.dat")});
  ASSERT_EQ(first.exitCode, 0) << first.err;
  EXPECT_NE(first.out.find(R"(["Q\"uote", "back\\slash", "tab\there", "nl\nx", "\u0001"])"), std::string::npos)
      << first.out;
  EXPECT_NE(first.out.find("\"strFeature2\": \"\","), std::string::npos);
  EXPECT_NE(first.out.find("\"language\": null}"), std::string::npos);
  write(path("a.json"), first.out);
  ASSERT_EQ(run({"from-json", path("a.json"), path("b.dat")}).exitCode, 0);
  EXPECT_EQ(decodeFile(path("b.dat")), db);
  EXPECT_EQ(run({"dump", path("b.dat")}).out, first.out);
}

TEST_F(SaveToolTest, FromJsonRejectsBadDocumentsNamingTheMember) {
  writeBytes(path("a.dat"), withTrailer(encodeDatabase(variedDatabase()), 1));
  const std::string good = run({"dump", path("a.dat")}).out;
  auto replaced = [&](std::string_view from, std::string_view to) {
    std::string s = good;
    const auto at = s.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    return s.replace(at, from.size(), to);
  };
  struct Case {
    std::string json;
    std::string message;
  };
  const std::vector<Case> cases = {
      {"{", "not valid JSON"},
      {"[]", "the document: expected an object, found an array"},
      {replaced("\"premium\": 0,", "\"premium\": 0, \"colour\": 1,"), "the document: unknown member \"colour\""},
      {replaced("\"premium\": 0,", ""), "the document: missing member \"premium\""},
      {replaced("\"coin\": -10", "\"coin\": \"-10\""), "userTable[3].coin: expected an integer, found a string"},
      {replaced("\"coin\": -10", "\"coin\": 1.5"), "userTable[3].coin: expected an integer, found a fractional number"},
      {replaced("\"coin\": -10", "\"coin\": 2147483648"), "userTable[3].coin: 2147483648 is out of range"},
      {replaced("\"coin\": -10", "\"coin\": 18446744073709551615"), "userTable[3].coin: 18446744073709551615 is out of range"},
      {replaced("\"coin\": -10,", ""), "userTable[3]: missing member \"coin\""},
      {replaced("\"bucketactive\": true", "\"bucketactive\": 1"), "bucketactive: expected true or false, found an integer"},
      {replaced("\"hintids\": [1, 2, 3]", "\"hintids\": [1, null]"), "saveLevelTable[0].hintids[1]: expected an integer, found null"},
      {replaced("\"found_words\": [\"KALEM\"", "\"found_words\": [7"), "saveLevelTable[0].found_words[0]: expected a string, found an integer"},
      {replaced("\"userLanguage\": \"tr\"", "\"userLanguage\": 5"), "userLanguage: expected a string or null, found an integer"},
      {replaced("\"dailyPuzzleTable\": [", "\"dailyPuzzleTable\": [{\"day\": 1, \"month\": 2, \"language\": \"tr\", \"day\": 3},"),
       "dailyPuzzleTable[0]: member \"day\" appears twice"},
      {replaced("\"saveDailyTable\": [", "\"saveDailyTable\": [1, "), "saveDailyTable[0]: expected an object, found an integer"},
  };
  for (const Case& c : cases) {
    write(path("bad.json"), c.json);
    const ToolRun r = run({"from-json", path("bad.json"), path("out.dat")});
    EXPECT_EQ(r.exitCode, 1) << c.message;
    EXPECT_NE(r.err.find(c.message), std::string::npos) << "want: " << c.message << "\ngot: " << r.err;
    EXPECT_FALSE(fs::exists(path("out.dat")));
  }
  const ToolRun missing = run({"from-json", path("none.json"), path("out.dat")});
  EXPECT_EQ(missing.exitCode, 1);
  EXPECT_NE(missing.err.find("none.json"), std::string::npos);
}

// A copy of ours whose trailer is gone is told from a file of the other serializer by the
// mark our writer puts in the stream's header.
TEST_F(SaveToolTest, CheckTellsIntactLegacyTornAndUndecodableFiles) {
  const Database small = makeFirstStartDatabase({2026, 3, 7, 9, 5, 0});
  const Database big = variedDatabase();
  std::vector<std::uint8_t> cutOff = encodeDatabase(big);
  cutOff.push_back(0x42);
  writeBytes(path("cut.dat"), cutOff);
  const std::string mono = std::string(QUILL_SOURCE_DIR) + "/tests/game/save/mono_files/typical.dat";
  std::vector<std::uint8_t> torn = encodeDatabase(small);
  const auto stale = withTrailer(encodeDatabase(big), 3);
  if (torn.size() < stale.size()) torn.insert(torn.end(), stale.begin() + long(torn.size()), stale.end());
  writeBytes(path("torn.dat"), torn);
  writeBytes(path("junk.dat"), {0x00, 0x01, 0x02, 0x03});

  struct Case {
    std::string file;
    int exitCode;
    std::string says;
  };
  for (const Case& c : {Case{path("cut.dat"), 0, "written by this game but cut off before its check trailer"},
                        Case{mono, 0, "no check trailer (written by another serializer"},
                        Case{path("torn.dat"), 1, "torn"}, Case{path("junk.dat"), 1, "does not decode"}}) {
    const ToolRun r = run({"check", c.file});
    EXPECT_EQ(r.exitCode, c.exitCode) << c.file << r.out;
    EXPECT_NE(r.out.find(c.says), std::string::npos) << c.file << ": " << r.out;
  }
  const ToolRun tornDump = run({"dump", path("torn.dat")});
  EXPECT_EQ(tornDump.exitCode, 0);
  EXPECT_NE(tornDump.err.find("is torn"), std::string::npos);
  EXPECT_EQ(run({"dump", path("junk.dat")}).exitCode, 1);
  const ToolRun missing = run({"check", path("none.dat")});
  EXPECT_EQ(missing.exitCode, 1);
  EXPECT_NE(missing.err.find("none.dat"), std::string::npos);
}

TEST_F(SaveToolTest, WritingTheSaveFileNumbersItPastTheProbeSoTheGameLoadsIt) {
  PosixFileSystem posix;
  SaveFile game{posix, dir.string()};
  for (int i = 0; i < 3; ++i) game.save(makeFirstStartDatabase({2026, 3, 7, 9, 5, 0}));
  Database edited = variedDatabase();
  writeBytes(path("edit.dat"), withTrailer(encodeDatabase(edited), 1));
  write(path("edit.json"), run({"dump", path("edit.dat")}).out);
  ASSERT_EQ(run({"from-json", path("edit.json"), path("Users_v1.dat")}).exitCode, 0);
  SaveFile next{posix, dir.string()};
  const StartupLoad load = next.loadOrRecover({2026, 3, 8, 0, 0, 0});
  ASSERT_TRUE(load.database);
  EXPECT_EQ(load.loadedFrom, kSaveFileName);
  EXPECT_EQ(*load.database, edited);
}

}  // namespace
}  // namespace quill::save
