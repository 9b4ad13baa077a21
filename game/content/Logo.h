#pragma once
// One puzzle record and the ordered collections of records the game keeps.
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

namespace quill::content {

// The board words of a puzzle. Read-only and shared: a daily copy of a record holds the
// very same list object as the record it was derived from (sharesListWith tells), so the
// derivation copies no words. Reads like a const std::vector<std::string>.
class SharedWords {
 public:
  using List = std::vector<std::string>;

  SharedWords();
  SharedWords(List words);  // implicit: a word list is a SharedWords
  SharedWords(std::initializer_list<std::string> words) : SharedWords(List(words)) {}
  // Copy only: a moved-from record must still read as a valid (shared) list.
  SharedWords(const SharedWords&) = default;
  SharedWords& operator=(const SharedWords&) = default;

  const List& list() const { return *list_; }
  operator const List&() const { return *list_; }

  std::size_t size() const { return list_->size(); }
  bool empty() const { return list_->empty(); }
  const std::string& operator[](std::size_t i) const { return (*list_)[i]; }
  const std::string& at(std::size_t i) const { return list_->at(i); }
  List::const_iterator begin() const { return list_->begin(); }
  List::const_iterator end() const { return list_->end(); }

  bool sharesListWith(const SharedWords& other) const { return list_ == other.list_; }

  friend bool operator==(const SharedWords& a, const SharedWords& b) { return a.list() == b.list(); }

 private:
  std::shared_ptr<const List> list_;
};

// `Logo`: one puzzle. Fields in declaration order as the level list stores them; a key
// missing from the file leaves its field empty (empty text, empty list, 0).
struct Logo {
  std::string generated_set;  // row x column characters, top-left first; "0" = no cell
  SharedWords words;          // board words; order matters (tutorial words, reveal, daily rule)
  std::int32_t row = 0;
  std::int32_t column = 0;
  std::string wheelword;      // one character per wheel letter
  std::int32_t level = 0;     // as authored; daily copies carry a date number instead

  Logo() = default;
  Logo(std::string generated_set, SharedWords words, std::int32_t row, std::int32_t column, std::string wheelword,
       std::int32_t level);
};

using LogoPtr = std::shared_ptr<const Logo>;

// A level list or daily puzzle list in file order. Records are shared and immutable, and
// two records are the same puzzle only when they are the same object (compare the
// pointers): equal fields do not make equal puzzles.
using LogoList = std::vector<LogoPtr>;

}  // namespace quill::content
