#pragma once
// The level list and dictionary files the game reads, written one record (or word) a line
// so that regenerated content gives readable diffs.
#include <string>
#include <vector>

namespace quill::levels {

// One record of a level list, with the file's own field names.
struct LevelRecord {
  std::string generated_set;  // row × column code points, "0" for no cell
  std::vector<std::string> words;
  int row = 0;
  int column = 0;
  std::string wheelword;
  int level = 0;
};

std::string formatLevelList(const std::vector<LevelRecord>& levels);
std::string formatDictionary(const std::vector<std::string>& words);

// Each throws std::runtime_error with the path and what is wrong (unreadable file, invalid
// JSON, a missing root key, a field of the wrong type, with the record's position).
std::vector<LevelRecord> readLevelList(const std::string& path);
std::vector<std::string> readDictionary(const std::string& path);

void writeFile(const std::string& path, const std::string& text);

// A level drawn for a reader: a header line, then one line per grid row with "." for no
// cell. Throws std::runtime_error when the grid is not row × column valid UTF-8 cells.
std::string drawLevel(const LevelRecord& level);

}  // namespace quill::levels
