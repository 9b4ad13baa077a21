#include "tests/support/TestContent.h"

#include <cctype>
#include <fstream>
#include <random>
#include <stdexcept>

namespace quill::testing {

namespace {

std::string quote(const std::string& s) { return "\"" + s + "\""; }

std::string joined(const std::vector<std::string>& items) {
  std::string out;
  for (std::size_t i = 0; i < items.size(); ++i) out += (i ? "," : "") + quote(items[i]);
  return out;
}

void writeFile(const std::filesystem::path& file, const std::string& text) {
  std::filesystem::create_directories(file.parent_path());
  std::ofstream out(file, std::ios::binary);
  out << text;
  if (!out) throw std::runtime_error("cannot write " + file.string());
}

}  // namespace

TestLevel plainLevel(int variant) {
  // The shipped first levels' shapes: one word across, one down, crossing in a corner.
  switch (variant % 3) {
    case 0: return {{"F00", "A00", "RAF"}, {"RAF", "FAR"}, "RFA"};
    case 1: return {{"KAT", "00A", "00K"}, {"KAT", "TAK"}, "ATK"};
    default: return {{"00A", "KAŞ", "00K"}, {"AŞK", "KAŞ"}, "AKŞ"};
  }
}

TestLevel squareLevel() { return {{"AB", "CD"}, {"AB", "CD", "AC", "BD"}, "ABCD"}; }

TestLevel sixWordLevel() { return {{"AB0CD0EF", "00000000", "BA0DC0FE"}, {"AB", "CD", "EF", "BA", "DC", "FE"}, "ABCDEF"}; }

TestLevel dailyLevel() {
  TestLevel l{{"AB0CD0EF", "00000000", "BA0DC0FE", "00000000", "AC0CA0BD", "00000000", "DB0CE0EC"},
              {"AB", "CD", "EF", "BA", "DC", "FE", "AC", "CA", "BD", "DB", "CE", "EC"},
              "ABCDEF"};
  l.level = 501;
  return l;
}

TestContent::TestContent() {
  std::random_device rd;
  root_ = std::filesystem::temp_directory_path() / ("quill-content-" + std::to_string(rd()) + "-" + std::to_string(rd()));
  std::filesystem::create_directories(root_);
}

TestContent::~TestContent() {
  std::error_code ec;
  std::filesystem::remove_all(root_, ec);
}

std::vector<TestLevel> TestContent::list(int count, const std::vector<std::pair<int, TestLevel>>& special) {
  std::vector<TestLevel> out;
  for (int i = 1; i <= count; ++i) {
    TestLevel l = plainLevel(i - 1);
    for (const auto& [at, level] : special)
      if (at == i) l = level;
    out.push_back(l);
  }
  return out;
}

void TestContent::write(const std::vector<TestLevel>& levels, const std::vector<std::string>& dictionary,
                        const std::string& language) {
  std::string list = "{\"logosarray\":[";
  for (std::size_t i = 0; i < levels.size(); ++i) {
    const TestLevel& l = levels[i];
    std::string grid;
    for (const std::string& row : l.rows) grid += row;
    const int rows = l.rowCount >= 0 ? l.rowCount : static_cast<int>(l.rows.size());
    // Columns in code points: a Turkish letter takes two bytes.
    int columns = l.columnCount;
    if (columns < 0) {
      columns = 0;
      if (!l.rows.empty())
        for (unsigned char c : l.rows.front()) columns += (c & 0xC0) != 0x80;
    }
    const int number = l.level > 0 ? l.level : static_cast<int>(i + 1);
    list += (i ? "," : "") + std::string("{\"generated_set\":") + quote(grid) + ",\"words\":[" + joined(l.words) +
            "],\"row\":" + std::to_string(rows) + ",\"column\":" + std::to_string(columns) +
            ",\"wheelword\":" + quote(l.wheel) + ",\"level\":" + std::to_string(number) + "}";
  }
  list += "]}";
  std::string suffix = language;
  for (char& c : suffix) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  writeFile(root_ / "database" / ("LogoList" + suffix + ".json"), list);
  writeFile(root_ / "wordlists" / (language + ".json"), "{\"wordsarray\":[" + joined(dictionary) + "]}");
}

}  // namespace quill::testing
