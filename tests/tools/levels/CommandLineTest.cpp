#include <gtest/gtest.h>

#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "tests/tools/levels/TempDir.h"
#include "tools/levels/LevelFile.h"

namespace quill::levels {
namespace {

struct ToolRun {
  int exitCode = -1;
  std::string output;
};

// Paths here are our own temporary files, quoted; nothing comes from outside the test.
ToolRun runTool(const std::string& arguments) {
  std::string command = std::string("'") + QUILL_LEVELS_TOOL + "' " + arguments + " 2>&1";
  ToolRun run;
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return run;
  std::array<char, 4096> buffer{};
  while (std::fgets(buffer.data(), static_cast<int>(buffer.size()), pipe)) run.output += buffer.data();
  int status = pclose(pipe);
  run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return run;
}

class CommandLine : public TempDirTest {
 protected:
  // Quoted for the shell; the path is our own temporary file.
  std::string write(const std::string& name, const std::string& text) { return "'" + writeFile(name, text) + "'"; }
};

TEST_F(CommandLine, CheckPrintsEachDefectWithItsLevelAndFails) {
  std::vector<LevelRecord> levels = {{"RAF" "00A" "00R", {"RAF", "FAR"}, 3, 3, "FAR", 1},
                                     {"NOW" "00O" "00N", {"NOW", "WON"}, 3, 3, "WON", 2},
                                     {"CAT" "O00" "W00", {"CAT", "COW", "ACT"}, 3, 3, "TOCAW", 3}};
  auto list = write("list.json", formatLevelList(levels));
  auto dict = write("dict.json", formatDictionary({"RAF", "FAR", "NOW", "WON", "CAT", "COW", "ACT"}));
  ToolRun run = runTool("check " + list + " --dict " + dict);
  EXPECT_EQ(run.exitCode, 1) << run.output;
  EXPECT_NE(run.output.find("level 3: word \"ACT\" lies nowhere on the grid"), std::string::npos) << run.output;
  EXPECT_NE(run.output.find("3 levels, 1 defects, 0 daily puzzles"), std::string::npos) << run.output;

  levels[2].words.pop_back();
  auto cleanList = write("clean.json", formatLevelList(levels));
  ToolRun clean = runTool("check " + cleanList + " --dict " + dict);
  EXPECT_EQ(clean.exitCode, 0) << clean.output;

  // With the pool's ranks, a rare word of the first levels fails the check; the tutorial's
  // named RAF and FAR do not.
  auto pool = write("pool.tsv", "NOW\t0\nWON\t1\nCAT\t2\nRAF\t2600\nFAR\t3600\nCOW\t4000\n");
  ToolRun rare = runTool("check " + cleanList + " --pool " + pool + " --lang tr");
  EXPECT_EQ(rare.exitCode, 1) << rare.output;
  EXPECT_NE(rare.output.find("level 3: word \"COW\" is beyond the 2000 most common words (rank 4001)"), std::string::npos)
      << rare.output;
  EXPECT_NE(rare.output.find("levels 1-100: 1 board words beyond the 2000 most common, besides the tutorial's 2 named ones"),
            std::string::npos) << rare.output;
}

TEST_F(CommandLine, UnreadableOrMalformedFilesExitWithTwo) {
  ToolRun missing = runTool("check '" + (dir_ / "none.json").string() + "'");
  EXPECT_EQ(missing.exitCode, 2);
  EXPECT_NE(missing.output.find("cannot read"), std::string::npos) << missing.output;
  ToolRun malformed = runTool("check " + write("bad.json", "{\"logosarray\": [{\"row\": []}]}"));
  EXPECT_EQ(malformed.exitCode, 2);
  EXPECT_NE(malformed.output.find("record 1: \"row\" must be a 32-bit integer"), std::string::npos) << malformed.output;
  ToolRun usage = runTool("gen --lang xx --pool p --count 3 --out o");
  EXPECT_EQ(usage.exitCode, 2);
  EXPECT_NE(usage.output.find("unknown language"), std::string::npos) << usage.output;
}

TEST_F(CommandLine, GenWritesACheckedReproducibleList) {
  std::string pool = std::string("'") + QUILL_SOURCE_DIR + "/tools/levels/pools/tr.tsv'";
  auto out1 = (dir_ / "a.json").string(), out2 = (dir_ / "b.json").string();
  ToolRun a = runTool("gen --lang tr --pool " + pool + " --count 12 --seed 4 --out '" + out1 + "'");
  ToolRun b = runTool("gen --lang tr --pool " + pool + " --count 12 --seed 4 --out '" + out2 + "'");
  ASSERT_EQ(a.exitCode, 0) << a.output;
  ASSERT_EQ(b.exitCode, 0) << b.output;
  auto slurp = [](const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  };
  EXPECT_EQ(slurp(out1), slurp(out2));
  EXPECT_EQ(readLevelList(out1).front().words, (std::vector<std::string>{"RAF", "FAR"}));
  EXPECT_EQ(runTool("check '" + out1 + "'").exitCode, 0);
}

}  // namespace
}  // namespace quill::levels
