// The script language: every command's forms, comments and quoting, and the line and
// reason reported for each kind of malformed line.
#include "app/script/Script.h"

#include <gtest/gtest.h>

namespace quill::script {
namespace {

// Checks parseScript on its own: text goes in, and out comes either a list of numbered commands or
// one error with its line, never a part of each. No game is involved, so names are judged by their
// form and not by whether such an element exists. One test compares the command read from each
// valid line, one follows the line numbers through comments and blanks, and one pairs malformed
// scripts with the error they must give.
TEST(ScriptParse, ReadsEveryCommand) {
  // Some commands share a type and differ in a flag: tap and tap-if-shown both give Tap, and
  // expect-shown and expect-hidden both give ExpectShown. Comparing whole commands therefore
  // checks the flag as well as the name.
  const std::pair<const char*, Command> cases[] = {
      {"wait 1.5", Wait{1.5}},
      {"wait 0", Wait{0}},
      {"wait-until startButton shown", WaitUntil{"startButton", true, kDefaultTimeout}},
      {"wait-until Canvas/GamePage hidden 2.5", WaitUntil{"Canvas/GamePage", false, 2.5}},
      {"tap startButton", Tap{"startButton", false}},
      {"tap \"Main Camera\"", Tap{"Main Camera", false}},
      {"tap-if-shown rateUsPanel", Tap{"rateUsPanel", true}},
      {"tap 540 -20.5", TapAt{{540, -20.5f}}},
      {"drag 1 2 3 4 5 6", Drag{{{1, 2}, {3, 4}, {5, 6}}}},
      {"trace RAF", Trace{"RAF"}},
      {"trace İĞNE", Trace{"İĞNE"}},
      {"hold RA", Hold{"RA"}},
      {"lift", Lift{}},
      {"back", Back{}},
      {"background 121", Background{121}},
      {"advance-clock 0.5", AdvanceClock{0.5}},
      {"shot shots/home.PNG", Shot{"shots/home.PNG"}},
      {"shot \"with space.png\"", Shot{"with space.png"}},
      {"checkpoint after-level-7", Checkpoint{"after-level-7"}},
      {"checkpoint day_2.level.14", Checkpoint{"day_2.level.14"}},
      {"expect-shown settingsPanel", ExpectShown{"settingsPanel", true}},
      {"expect-hidden settingsPanel", ExpectShown{"settingsPanel", false}},
      {"expect-text levelText \"SEVİYE 12\"", ExpectText{"levelText", "SEVİYE 12"}},
      {"expect-text t \"say \\\"hi\\\" \\\\ # not a comment\\nnext\"", ExpectText{"t", "say \"hi\" \\ # not a comment\nnext"}},
      {"expect-text t \"\"", ExpectText{"t", ""}},
      {"expect-coins -5", ExpectCoins{-5}},
      {"expect-level 9", ExpectLevel{9}},
      {"quit", Quit{}},
      {"\t tap   startButton   # spaces, tabs and a comment", Tap{"startButton", false}},
  };
  for (const auto& [line, expected] : cases) {
    const ParsedScript parsed = parseScript(line);
    // Stops the test at once, because the checks below read the first line, and a failed parse has
    // none.
    ASSERT_TRUE(parsed.ok()) << line << ": " << parsed.error;
    ASSERT_EQ(parsed.lines.size(), 1u) << line;
    EXPECT_EQ(parsed.lines[0].command, expected) << line;
  }
}

TEST(ScriptParse, NumbersLinesSkippingCommentsAndBlanks) {
  const ParsedScript parsed = parseScript("\xEF\xBB\xBF# a play script\r\n\r\nwait 1\r\n   \n  # indented comment\nback\nquit");
  ASSERT_TRUE(parsed.ok()) << parsed.error;
  ASSERT_EQ(parsed.lines.size(), 3u);
  EXPECT_EQ(parsed.lines[0].number, 3);
  EXPECT_EQ(parsed.lines[1].number, 6);
  EXPECT_EQ(parsed.lines[2].number, 7);
  // An empty script is valid and simply has nothing to run; the same goes for one with only
  // comments.
  EXPECT_TRUE(parseScript("").ok());
  EXPECT_TRUE(parseScript("# only a comment\n").lines.empty());
}

TEST(ScriptParse, NamesTheLineAndWhatIsWrong) {
  struct Case {
    const char* script;
    int line;
    const char* message;
  };
  const Case cases[] = {
      {"wait 1\nwiat 2", 2, "unknown command \"wiat\""},
      {"wait", 1, "usage: wait SECONDS"},
      {"wait soon", 1, "wait needs SECONDS as a number from 0 to 86400, not \"soon\""},
      {"wait -1", 1, "from 0 to 86400"},
      {"wait 1e9", 1, "from 0 to 86400"},
      {"wait nan", 1, "not \"nan\""},
      {"wait 1 2", 1, "usage: wait SECONDS"},
      {"\n\nwait-until x visible", 3, "wait-until waits for \"shown\" or \"hidden\", not \"visible\""},
      {"wait-until x", 1, "usage: wait-until NAME shown|hidden [TIMEOUT]"},
      {"wait-until x shown later", 1, "TIMEOUT as a number"},
      {"tap", 1, "usage: tap NAME, or tap X Y"},
      {"tap 1 two", 1, "tap needs coordinates as numbers, not \"1\" \"two\""},
      {"tap a b c", 1, "usage: tap NAME, or tap X Y"},
      {"tap /Canvas", 1, "\"/Canvas\" is not a path of names"},
      {"tap Canvas//Page", 1, "not a path of names"},
      {"tap \"\"", 1, "tap needs an element name"},
      {"drag 1 2 3", 1, "usage: drag X1 Y1 X2 Y2"},
      {"drag 1 2", 1, "two points or more"},
      {"trace", 1, "usage: trace WORD"},
      {"trace A B", 1, "usage: trace WORD"},
      {"hold", 1, "usage: hold WORD"},
      {"lift now", 1, "lift takes nothing after it"},
      {"back now", 1, "back takes nothing after it"},
      {"background", 1, "usage: background SECONDS"},
      {"advance-clock -1", 1, "advance-clock needs DAYS as a number from 0"},
      {"shot home.jpg", 1, "shot writes a .png file, not \"home.jpg\""},
      {"shot .png", 1, "shot writes a .png file"},
      {"checkpoint", 1, "usage: checkpoint NAME"},
      {"checkpoint ../save", 1, "checkpoint needs a plain name"},
      {"checkpoint sub/level", 1, "checkpoint needs a plain name"},
      {"checkpoint .hidden", 1, "checkpoint needs a plain name"},
      {"checkpoint \"two words\"", 1, "checkpoint needs a plain name"},
      {"expect-text label Open", 1, "expect-text needs the text in double quotes"},
      {"expect-text label \"Open", 1, "a quoted text is not closed"},
      {"expect-text label \"a\\tb\"", 1, "unknown escape \\t"},
      {"expect-text label \"Open\"x", 1, "a quoted text must be followed by a space"},
      {"tap ab\"c\"", 1, "a quote inside a word"},
      {"\"tap\" x", 1, "a line starts with a command"},
      {"expect-coins 12.5", 1, "expect-coins needs a whole number, not \"12.5\""},
      {"expect-level 99999999999999999999", 1, "expect-level needs a whole number"},
      {"quit\nexpect-text x \"\xC3\x28\"", 2, "not valid UTF-8"},
  };
  for (const Case& c : cases) {
    const ParsedScript parsed = parseScript(c.script);
    EXPECT_FALSE(parsed.ok()) << c.script;
    // Good lines before the bad one are dropped too, as in "wait 1" followed by "wiat 2", so a
    // caller cannot run half of a broken script by mistake.
    EXPECT_TRUE(parsed.lines.empty()) << c.script;
    EXPECT_EQ(parsed.errorLine, c.line) << c.script;
    // Searches for a part of the message, which lets several cases give only the words that
    // matter.
    EXPECT_NE(parsed.error.find(c.message), std::string::npos) << c.script << "\n  got: " << parsed.error;
  }
}

}  // namespace
}  // namespace quill::script
