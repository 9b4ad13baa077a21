// quillmere-save against the stock .NET serializer as Mono runs it: `dump` of a
// file Mono wrote is exactly Mono's own JSON print of what it read from it, and
// Mono reads back exactly what `from-json` wrote. The harness
// (tests/nrbf/mono/SaveHarness.cs) prints in the dump format, so the two sides
// are compared as text.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "tests/support/MonoHarness.h"

namespace {

namespace fs = std::filesystem;

struct ProcessRun {
  int exitCode = -1;
  std::string out;
  std::string err;
};

std::string readText(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

void writeText(const fs::path& p, const std::string& text) { std::ofstream(p, std::ios::binary) << text; }

// A document in the dump format, written by hand: Turkish and astral text, the
// escapes, null and empty texts, empty and non-empty lists, saved levels and
// days, the extremes of the integers.
constexpr const char* kVariedJson = R"({
  "userTable": [
    {"id": 1, "coin": 200, "level": 41, "free_search": 2, "free_arrow": 0, "bucket": 0, "language": "tr"},
    {"id": 2, "coin": -2147483648, "level": 2147483647, "free_search": -1, "free_arrow": 3, "bucket": 9, "language": null},
    {"id": 3, "coin": 0, "level": 1, "free_search": 2, "free_arrow": 2, "bucket": 0, "language": "İĞŞÇÖÜıöçşğü"},
    {"id": 4, "coin": 7, "level": 2, "free_search": 0, "free_arrow": 0, "bucket": 0, "language": ""}
  ],
  "saveLevelTable": [
    {"hintids": [0, 7, 2147483647, -2147483648], "found_words": ["KALEM", "ŞİİR", "İĞNE", "ŞİİR"], "bucket_words": ["ÇAĞLAR"], "level": 41, "language": "tr"},
    {"hintids": [], "found_words": [], "bucket_words": [], "level": 0, "language": null},
    {"hintids": [5], "found_words": ["Q\"uote", "back\\slash", "tab\there", "nl\nx", "cr\r", "\b\f", "\u0001\u001f", "nul\u0000x", "😀 ay 🌙", ""], "bucket_words": [], "level": 42, "language": "en"}
  ],
  "saveDailyTable": [
    {"hintids": [4, 9], "found_words": ["GÖZ", "SÜT"], "bucket_words": ["DAĞLAR", "ÖYKÜLER"], "level": 31, "language": "tr"}
  ],
  "dailyPuzzleTable": [
    {"day": 1, "month": 12, "language": "tr"},
    {"day": 2, "month": 0, "language": "tr"},
    {"day": 31, "month": 12, "language": null}
  ],
  "lastPlayedDate": "2026-12-23",
  "userLanguage": "tr",
  "sound": 1,
  "music": 0,
  "notification": 1,
  "rateus": 1,
  "premium": 0,
  "lastRewardedWatchedDate": null,
  "watchedRewardedCount": 2,
  "bucketactive": true,
  "gameStartDate": -9223372036854775808,
  "feature1": -2147483648,
  "feature2": 0,
  "feature3": 3,
  "feature4": 0,
  "feature5": 2147483647,
  "strFeature1": null,
  "strFeature2": "",
  "strFeature3": "2026-12-20x1x500",
  "strFeature4": "2026-12-21x0x0",
  "strFeature5": "İstanbul'da \"gece\" 🌙"
}
)";

// Files the harness writes with BinaryFormatter (modes "write" and
// "write-varied"); the *_over_* and stale_tail files hold a short graph
// written over a longer one without truncation.
const std::vector<std::string> kMonoFiles = {"typical", "turkish", "stale_tail", "varied", "small",
                                             "small_over_varied"};
bool hasStaleTail(const std::string& name) { return name == "stale_tail" || name == "small_over_varied"; }

class SaveToolMono : public ::testing::Test {
 protected:
  void SetUp() override {
    QUILL_REQUIRE_MONO();
    dir = fs::temp_directory_path() /
          ("quillmere-save-mono-" + std::to_string(::getpid()) + "-" +
           ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir);
    fs::create_directories(dir);
  }
  void TearDown() override {
    if (!dir.empty()) fs::remove_all(dir);
  }

  // Runs argv without a shell, its output captured in files of the scratch directory.
  ProcessRun spawn(std::vector<std::string> argv) {
    const std::string out = path("stdout"), err = path("stderr");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&actions, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    std::vector<char*> args;
    for (std::string& a : argv) args.push_back(a.data());
    args.push_back(nullptr);
    pid_t pid = 0;
    ProcessRun run;
    if (posix_spawn(&pid, args[0], &actions, nullptr, args.data(), environ) == 0) {
      int status = 0;
      if (waitpid(pid, &status, 0) == pid && WIFEXITED(status)) run.exitCode = WEXITSTATUS(status);
    }
    posix_spawn_file_actions_destroy(&actions);
    run.out = readText(out);
    run.err = readText(err);
    return run;
  }
  ProcessRun tool(std::vector<std::string> args) {
    args.insert(args.begin(), QUILL_SAVE_TOOL);
    return spawn(std::move(args));
  }
  ProcessRun mono(std::vector<std::string> args) {
    args.insert(args.begin(), {QUILL_MONO, QUILL_MONO_HARNESS});
    return spawn(std::move(args));
  }
  // Mono's JSON print of each file, read in one harness run.
  std::vector<std::string> monoJson(const std::vector<std::string>& datFiles) {
    std::vector<std::string> args = {"json"};
    for (std::size_t i = 0; i < datFiles.size(); ++i) {
      args.push_back(datFiles[i]);
      args.push_back(path("mono-" + std::to_string(i) + ".json"));
    }
    const ProcessRun r = mono(args);
    EXPECT_EQ(r.exitCode, 0) << "Mono could not deserialize the files:\n" << r.err;
    std::vector<std::string> json;
    for (std::size_t i = 0; i < datFiles.size(); ++i) json.push_back(readText(path("mono-" + std::to_string(i) + ".json")));
    return json;
  }
  void writeMonoFiles() {
    const ProcessRun fixtures = mono({"write", dir.string()});
    ASSERT_EQ(fixtures.exitCode, 0) << fixtures.err;
    const ProcessRun varied = mono({"write-varied", dir.string()});
    ASSERT_EQ(varied.exitCode, 0) << varied.err;
  }
  std::string dump(const std::string& file) {
    const ProcessRun r = tool({"dump", file});
    EXPECT_EQ(r.exitCode, 0) << file << ": " << r.err;
    EXPECT_EQ(r.err, "") << file;
    return r.out;
  }
  std::string path(const std::string& name) const { return (dir / name).string(); }
  std::string dat(const std::string& name) const { return path(name + ".dat"); }

  fs::path dir;
};

TEST_F(SaveToolMono, DumpShowsExactlyWhatMonoReads) {
  ASSERT_NO_FATAL_FAILURE(writeMonoFiles());
  std::vector<std::string> files;
  for (const std::string& name : kMonoFiles) files.push_back(dat(name));
  const auto expected = monoJson(files);
  ASSERT_EQ(expected.size(), files.size());
  for (std::size_t i = 0; i < files.size(); ++i) {
    ASSERT_FALSE(expected[i].empty()) << kMonoFiles[i];
    EXPECT_EQ(dump(files[i]), expected[i]) << kMonoFiles[i];
  }
}

// A null list and a null entry in a list of texts have no place in the game's
// records: they read as an empty list and an empty text, and dump shows that.
TEST_F(SaveToolMono, NullListsAndNullListEntriesDumpAsEmpty) {
  ASSERT_NO_FATAL_FAILURE(writeMonoFiles());
  const auto mono = monoJson({dat("nulls"), dat("lossy")});
  ASSERT_EQ(mono.size(), 2u);
  auto replaced = [](std::string s, const std::vector<std::pair<std::string, std::string>>& edits) {
    for (const auto& [from, to] : edits) {
      const auto at = s.find(from);
      EXPECT_NE(at, std::string::npos) << "Mono's print lacks " << from << ":\n" << s;
      if (at != std::string::npos) s.replace(at, from.size(), to);
    }
    return s;
  };
  EXPECT_EQ(dump(dat("nulls")), replaced(mono[0], {{"\"userTable\": null", "\"userTable\": []"},
                                                   {"\"saveLevelTable\": null", "\"saveLevelTable\": []"},
                                                   {"\"saveDailyTable\": null", "\"saveDailyTable\": []"},
                                                   {"\"dailyPuzzleTable\": null", "\"dailyPuzzleTable\": []"}}));
  EXPECT_EQ(dump(dat("lossy")), replaced(mono[1], {{"\"hintids\": null", "\"hintids\": []"},
                                                   {"[\"A\", null, \"B\"]", "[\"A\", \"\", \"B\"]"},
                                                   {"\"bucket_words\": null", "\"bucket_words\": []"}}));
}

// A null row has no reading at all: dump and check refuse the file rather
// than show something Mono does not read.
TEST_F(SaveToolMono, ANullRowIsRefusedNotGuessed) {
  ASSERT_NO_FATAL_FAILURE(writeMonoFiles());
  ASSERT_FALSE(monoJson({dat("null_row")})[0].empty());
  const ProcessRun d = tool({"dump", dat("null_row")});
  EXPECT_EQ(d.exitCode, 1);
  EXPECT_EQ(d.out, "");
  EXPECT_NE(d.err.find("does not decode: userTable"), std::string::npos) << d.err;
  const ProcessRun c = tool({"check", dat("null_row")});
  EXPECT_EQ(c.exitCode, 1);
  EXPECT_NE(c.out.find("does not decode"), std::string::npos) << c.out;
}

// The same graph spelled differently (compact, \u escapes, a surrogate pair,
// an escaped solidus): Mono reads back the text the escapes stand for.
TEST_F(SaveToolMono, FromJsonReadsEscapesAsTheTextTheyStandFor) {
  std::string json = kVariedJson;
  auto edit = [&json](std::string_view from, std::string_view to) {
    for (auto at = json.find(from); at != std::string::npos; at = json.find(from, at + to.size()))
      json.replace(at, from.size(), to);
  };
  edit(R"(\n)", R"(\u000A)");  // the escape, before the layout's newlines go
  edit("\n", "");
  edit("  ", "");  // no text of the document holds two spaces, ", " or ": "
  edit(", ", ",");
  edit(": ", ":");
  edit("ÇAĞLAR", R"(\u00c7A\u011eLAR)");
  edit("😀", R"(\ud83d\ude00)");
  edit("2026-12-20x1x500", R"(2026\/12\/20x1x500)");
  ASSERT_EQ(json.find('\n'), std::string::npos);
  writeText(path("in.json"), json);
  const ProcessRun r = tool({"from-json", path("in.json"), dat("out")});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  std::string expected = kVariedJson;
  expected.replace(expected.find("2026-12-20x1x500"), 16, "2026/12/20x1x500");
  EXPECT_EQ(monoJson({dat("out")})[0], expected);
}

TEST_F(SaveToolMono, MonoReadsExactlyWhatFromJsonWrote) {
  ASSERT_NO_FATAL_FAILURE(writeMonoFiles());
  ASSERT_EQ(tool({"new", dat("new"), "--date", "2026-02-28"}).exitCode, 0);
  struct Case {
    std::string name;
    std::string json;
  };
  std::vector<Case> cases = {{"literal", kVariedJson}, {"new", dump(dat("new"))}};
  for (const std::string& name : kMonoFiles) cases.push_back({"dump of Mono's " + name, dump(dat(name))});

  std::vector<std::string> written;
  for (std::size_t i = 0; i < cases.size(); ++i) {
    const std::string json = path("in-" + std::to_string(i) + ".json"), out = dat("out-" + std::to_string(i));
    writeText(json, cases[i].json);
    const ProcessRun r = tool({"from-json", json, out});
    ASSERT_EQ(r.exitCode, 0) << cases[i].name << ": " << r.err;
    written.push_back(out);
  }
  // The game's own write path: a shorter graph over a longer file, the tail left behind.
  writeText(path("small.json"), dump(dat("small")));
  writeText(path("varied.json"), dump(dat("varied")));
  ASSERT_EQ(tool({"from-json", path("varied.json"), dat("over")}).exitCode, 0);
  ASSERT_EQ(tool({"from-json", path("small.json"), dat("over")}).exitCode, 0);
  ASSERT_EQ(tool({"from-json", path("small.json"), dat("fresh")}).exitCode, 0);
  ASSERT_GT(fs::file_size(dat("over")), fs::file_size(dat("fresh"))) << "no stale tail behind the short graph";
  cases.push_back({"small over varied", readText(path("small.json"))});
  written.push_back(dat("over"));
  // And the file `new` wrote, read by Mono as it stands.
  cases.push_back({"new, as written", cases[1].json});
  written.push_back(dat("new"));

  const auto mono = monoJson(written);
  ASSERT_EQ(mono.size(), cases.size());
  for (std::size_t i = 0; i < cases.size(); ++i) EXPECT_EQ(mono[i], cases[i].json) << cases[i].name;
  // The hand-written document is in the dump format itself.
  EXPECT_EQ(dump(written[0]), kVariedJson);
}

TEST_F(SaveToolMono, CheckSaysMonoFilesDecode) {
  ASSERT_NO_FATAL_FAILURE(writeMonoFiles());
  for (const std::string& name : kMonoFiles) {
    const ProcessRun r = tool({"check", dat(name)});
    EXPECT_EQ(r.exitCode, 0) << name << ": " << r.out << r.err;
    EXPECT_NE(r.out.find(": decodes ("), std::string::npos) << name << ": " << r.out;
    EXPECT_NE(r.out.find("no check trailer"), std::string::npos) << name << ": " << r.out;
    EXPECT_EQ(r.out.find(", 0 bytes after it)") == std::string::npos, hasStaleTail(name)) << name << ": " << r.out;
  }
}

}  // namespace
