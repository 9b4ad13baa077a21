#pragma once
// The save graph as JSON for people: the 25 root members in file order, rows as
// objects with their members in file order, lists as arrays, a text that was
// never set as null. fromJson accepts exactly that shape.
#include <stdexcept>
#include <string>
#include <string_view>

#include "game/save/Records.h"

namespace quill::save::tool {

// Bad JSON for a save graph; the message names the member path ("userTable[3].coin").
class JsonError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

std::string toJson(const Database& db);
Database fromJson(std::string_view json);

// `text` as a JSON string literal, quotes included.
std::string jsonString(std::string_view text);

}  // namespace quill::save::tool
