#pragma once
// A small level list and dictionary of the test's own, written where a GameSession reads
// its content from: levels shaped for what a test shows (a crossing, six words for the
// praise, a record the game must refuse).
#include <filesystem>
#include <string>
#include <vector>

namespace quill::testing {

struct TestLevel {
  std::vector<std::string> rows;  // the grid, one text per row, "0" for no cell
  std::vector<std::string> words;
  std::string wheel;
  int level = 0;       // the record's own number (0: its place in the list)
  int rowCount = -1;   // -1: the number of rows; set to write a size that does not match
  int columnCount = -1;
};

// Plain levels to fill a list with: two words over a three-letter wheel.
TestLevel plainLevel(int variant);
// Two 2-letter words across and two down over a 2 x 2 grid: the second word across
// completes both words down.
TestLevel squareLevel();
// Six separate 2-letter words over the wheel ABCDEF.
TestLevel sixWordLevel();
// Twelve separate words, level number above 500: the first daily puzzle (1 January).
TestLevel dailyLevel();

class TestContent {
 public:
  TestContent();
  ~TestContent();
  TestContent(const TestContent&) = delete;
  TestContent& operator=(const TestContent&) = delete;

  // The level list and dictionary of `language` (Turkish, the language of a first start,
  // unless told).
  void write(const std::vector<TestLevel>& levels, const std::vector<std::string>& dictionary,
             const std::string& language = "tr");
  // `count` levels: plain ones, with the given ones at their places (1-based).
  static std::vector<TestLevel> list(int count, const std::vector<std::pair<int, TestLevel>>& special = {});

  const std::filesystem::path& root() const { return root_; }

 private:
  std::filesystem::path root_;
};

}  // namespace quill::testing
