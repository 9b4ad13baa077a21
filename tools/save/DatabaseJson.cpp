/*
 * Turns a save Database into JSON text and back. Writing builds strings from the inside out: small
 * helpers format single values, the row overloads make one-line objects, table stacks them, and
 * toJson joins the root members in a fixed order. Reading parses the whole text into a simdjson
 * DOM, then walks it with functions that take an element plus its path, so that an error can say
 * where the value sits. Members checks an object's names before a value is fetched from it. Both
 * directions spell out the member names separately, so a field added to one must be added to the
 * other for a dump to load again.
 */
#include "tools/save/DatabaseJson.h"

#include "engine/JsonText.h"

#include <fmt/format.h>
#include <simdjson.h>
#include <utf8.h>

#include <initializer_list>
#include <limits>
#include <map>
#include <set>

namespace quill::save::tool {

// --- writing -----------------------------------------------------------------

std::string jsonString(std::string_view text) { return json::quote(text); }

namespace {

// An unset text becomes a bare null, while a set but empty one becomes a quoted empty string, so
// the two stay distinct when read back.
std::string text(const Text& t) { return t ? jsonString(*t) : "null"; }

std::string intList(const std::vector<std::int32_t>& v) { return fmt::format("[{}]", fmt::join(v, ", ")); }

std::string stringList(const std::vector<std::string>& v) {
  std::string out = "[";
  // The separator goes before each item but the first: two items a and b give ["a", "b"], and an
  // empty list gives [].
  for (std::size_t i = 0; i < v.size(); ++i) out += (i ? ", " : "") + jsonString(v[i]);
  return out + "]";
}

std::string row(const User& u) {
  // Doubled braces are fmt's escape for a literal brace; the single pairs are filled by position,
  // so the arguments must keep the order of the names in the string.
  return fmt::format(
      R"({{"id": {}, "coin": {}, "level": {}, "free_search": {}, "free_arrow": {}, "bucket": {}, "language": {}}})",
      u.id, u.coin, u.level, u.free_search, u.free_arrow, u.bucket, text(u.language));
}

// Serves both SaveLevel and SaveDaily, which share these fields. For User and DailyPuzzle the
// plain overloads win, because overload resolution prefers a non-template on an equal match.
template <typename Progress>
std::string row(const Progress& p) {
  return fmt::format(R"({{"hintids": {}, "found_words": {}, "bucket_words": {}, "level": {}, "language": {}}})",
                     intList(p.hintids), stringList(p.found_words), stringList(p.bucket_words), p.level,
                     text(p.language));
}

std::string row(const DailyPuzzle& d) {
  return fmt::format(R"({{"day": {}, "month": {}, "language": {}}})", d.day, d.month, text(d.language));
}

// Picks the row overload from the element type, so a new kind of row needs its own overload or the
// fields the template reads.
template <typename Row>
std::string table(const std::vector<Row>& rows) {
  // Without this an empty table would be spread over two lines as an opening and a closing
  // bracket.
  if (rows.empty()) return "[]";
  std::string out = "[\n";
  // The last row gets a newline without a comma, since JSON allows no trailing comma.
  for (std::size_t i = 0; i < rows.size(); ++i) out += "    " + row(rows[i]) + (i + 1 < rows.size() ? ",\n" : "\n");
  return out + "  ]";
}

}  // namespace

std::string toJson(const Database& db) {
  std::string out = "{\n";
  // Appends one root member to out. The name goes in unescaped, so it has to be a plain literal,
  // and the value must already be valid JSON text.
  auto member = [&out](std::string_view name, const std::string& value, bool last = false) {
    fmt::format_to(std::back_inserter(out), "  \"{}\": {}{}\n", name, value, last ? "" : ",");
  };
  member("userTable", table(db.userTable));
  member("saveLevelTable", table(db.saveLevelTable));
  member("saveDailyTable", table(db.saveDailyTable));
  member("dailyPuzzleTable", table(db.dailyPuzzleTable));
  member("lastPlayedDate", text(db.lastPlayedDate));
  member("userLanguage", text(db.userLanguage));
  member("sound", std::to_string(db.sound));
  member("music", std::to_string(db.music));
  member("notification", std::to_string(db.notification));
  member("rateus", std::to_string(db.rateus));
  member("premium", std::to_string(db.premium));
  member("lastRewardedWatchedDate", text(db.lastRewardedWatchedDate));
  member("watchedRewardedCount", std::to_string(db.watchedRewardedCount));
  // Written as a JSON boolean, unlike sound or music, which are numbers; the reader insists on the
  // same distinction.
  member("bucketactive", db.bucketactive ? "true" : "false");
  member("gameStartDate", std::to_string(db.gameStartDate));
  member("feature1", std::to_string(db.feature1));
  member("feature2", std::to_string(db.feature2));
  member("feature3", std::to_string(db.feature3));
  member("feature4", std::to_string(db.feature4));
  member("feature5", std::to_string(db.feature5));
  member("strFeature1", text(db.strFeature1));
  member("strFeature2", text(db.strFeature2));
  member("strFeature3", text(db.strFeature3));
  member("strFeature4", text(db.strFeature4));
  // The true drops the comma. A member added after this one has to take the flag over, or the
  // output stops being valid JSON.
  member("strFeature5", text(db.strFeature5), true);
  return out + "}\n";
}

// --- reading -----------------------------------------------------------------

namespace {

using simdjson::dom::element;
using simdjson::dom::element_type;

std::string_view typeName(element_type t) {
  switch (t) {
    case element_type::ARRAY: return "an array";
    case element_type::OBJECT: return "an object";
    // simdjson reports integers above the signed 64-bit maximum as UINT64; for a person reading
    // the message both are just integers.
    case element_type::INT64:
    case element_type::UINT64: return "an integer";
    case element_type::DOUBLE: return "a fractional number";
    case element_type::STRING: return "a string";
    case element_type::BOOL: return "a boolean";
    case element_type::NULL_VALUE: return "null";
  }
  return "a value";
}

// Being noreturn, it lets the callers go straight on to an unchecked read after their type test.
[[noreturn]] void wrongType(const std::string& path, std::string_view expected, element e) {
  throw JsonError(fmt::format("{}: expected {}, found {}", path, expected, typeName(e.type())));
}

// Converts without rounding or wrapping. With a 32-bit Int, 3000000000 arrives as INT64, exceeds
// 2147483647 and is refused with its path; 1.0 is refused too, because simdjson types it as a
// double.
template <typename Int>
Int integer(element e, const std::string& path) {
  std::int64_t v = 0;
  if (e.type() == element_type::INT64) {
    v = e.get_int64().value_unsafe();
  } else if (e.type() == element_type::UINT64) {
    // Such a value starts at 9223372036854775808, which is too large even for the 64-bit instance,
    // so no narrower test is needed.
    throw JsonError(fmt::format("{}: {} is out of range", path, e.get_uint64().value_unsafe()));
  } else {
    wrongType(path, "an integer", e);
  }
  // Can only fail for types narrower than 64 bits; for std::int64_t the limits cover whatever v
  // holds.
  if (v < std::numeric_limits<Int>::min() || v > std::numeric_limits<Int>::max())
    throw JsonError(fmt::format("{}: {} is out of range for a {}-bit integer", path, v, sizeof(Int) * 8));
  return Int(v);
}

// The strict counterpart of text: null is an error here, as list items have no unset state. The
// result is a copy because the view points into memory owned by the parser.
std::string string(element e, const std::string& path) {
  if (e.type() != element_type::STRING) wrongType(path, "a string", e);
  return std::string(e.get_string().value_unsafe());
}

Text text(element e, const std::string& path) {
  if (e.type() == element_type::NULL_VALUE) return std::nullopt;
  if (e.type() != element_type::STRING) wrongType(path, "a string or null", e);
  return std::string(e.get_string().value_unsafe());
}

bool boolean(element e, const std::string& path) {
  if (e.type() != element_type::BOOL) wrongType(path, "true or false", e);
  return e.get_bool().value_unsafe();
}

// Calls f on the items in array order with an indexed path, so the fourth row of userTable is
// named "userTable[3]". An exception from f ends the walk at the first bad item.
template <typename F>
void forEach(element e, const std::string& path, F&& f) {
  if (e.type() != element_type::ARRAY) wrongType(path, "an array", e);
  std::size_t i = 0;
  const simdjson::dom::array items = e.get_array().value_unsafe();
  for (element item : items) f(item, fmt::format("{}[{}]", path, i++));
}

// An object whose members must be exactly `names` (any order, each once).
class Members {
 public:
  // The parameter path has been moved from by the time the body runs, so the body must use path_.
  Members(element e, std::string path, std::initializer_list<std::string_view> names) : path_(std::move(path)) {
    if (e.type() != element_type::OBJECT) wrongType(path_.empty() ? "the document" : path_, "an object", e);
    const std::set<std::string_view> expected(names);
    const simdjson::dom::object members = e.get_object().value_unsafe();
    for (auto [key, value] : members) {
      if (!expected.contains(key))
        throw JsonError(fmt::format("{}: unknown member \"{}\"", where(), std::string(key)));
      // emplace leaves an existing entry alone and returns false, which turns a repeated name into
      // an error instead of a silent choice between two values.
      if (!seen_.emplace(std::string(key), value).second)
        throw JsonError(fmt::format("{}: member \"{}\" appears twice", where(), std::string(key)));
    }
    std::vector<std::string> missing;
    // Walks names rather than the sorted set, so the message lists the absent members in file
    // order, and gathers them so that one run reports them together.
    for (std::string_view n : names)
      if (!seen_.contains(std::string(n))) missing.push_back(fmt::format("\"{}\"", n));
    if (!missing.empty())
      throw JsonError(fmt::format("{}: missing member{} {}", where(), missing.size() > 1 ? "s" : "",
                                  fmt::join(missing, ", ")));
  }
  // The name must be one of those given to the constructor, which guarantees an entry. Any other
  // name makes at throw std::out_of_range, not JsonError.
  element operator[](std::string_view name) const { return seen_.at(std::string(name)); }
  // At the root, where path_ is empty, "sound" stays "sound"; inside a row "coin" becomes
  // "userTable[3].coin".
  std::string path(std::string_view name) const { return path_.empty() ? std::string(name) : path_ + "." + std::string(name); }

 private:
  std::string where() const { return path_.empty() ? "the document" : path_; }
  std::string path_;
  // The elements are handles into the parser's document, so a Members object must not be used
  // after that parser is gone or has parsed again.
  std::map<std::string, element> seen_;
};

std::vector<std::int32_t> intList(element e, const std::string& path) {
  std::vector<std::int32_t> out;
  forEach(e, path, [&](element item, const std::string& p) { out.push_back(integer<std::int32_t>(item, p)); });
  return out;
}

std::vector<std::string> stringList(element e, const std::string& path) {
  std::vector<std::string> out;
  forEach(e, path, [&](element item, const std::string& p) { out.push_back(string(item, p)); });
  return out;
}

// The values are passed by position and six of them have the same type, so a swapped pair would
// compile; keep the order in step with User's fields.
User user(element e, const std::string& path) {
  const Members m(e, path, {"id", "coin", "level", "free_search", "free_arrow", "bucket", "language"});
  auto i32 = [&](std::string_view n) { return integer<std::int32_t>(m[n], m.path(n)); };
  return User{i32("id"),         i32("coin"),   i32("level"),
              i32("free_search"), i32("free_arrow"), i32("bucket"),
              text(m["language"], m.path("language"))};
}

// Progress appears only in the return type, so callers have to name it, as in progress<SaveLevel>.
template <typename Progress>
Progress progress(element e, const std::string& path) {
  const Members m(e, path, {"hintids", "found_words", "bucket_words", "level", "language"});
  return Progress{intList(m["hintids"], m.path("hintids")), stringList(m["found_words"], m.path("found_words")),
                  stringList(m["bucket_words"], m.path("bucket_words")),
                  integer<std::int32_t>(m["level"], m.path("level")), text(m["language"], m.path("language"))};
}

DailyPuzzle dailyPuzzle(element e, const std::string& path) {
  const Members m(e, path, {"day", "month", "language"});
  return DailyPuzzle{integer<std::int32_t>(m["day"], m.path("day")), integer<std::int32_t>(m["month"], m.path("month")),
                     text(m["language"], m.path("language"))};
}

// Row must likewise be named by the caller, while Read is deduced from the reader passed in.
template <typename Row, typename Read>
std::vector<Row> rows(element e, const std::string& path, Read read) {
  std::vector<Row> out;
  forEach(e, path, [&](element item, const std::string& p) { out.push_back(read(item, p)); });
  return out;
}

}  // namespace

Database fromJson(std::string_view json) {
  // Owns the parsed document that root and the elements below point into, so it has to live until
  // db is filled. The returned Database holds its own copies.
  simdjson::dom::parser parser;
  // Copies the input and adds the spare bytes that simdjson may read past the end of the text.
  const simdjson::padded_string padded(json);
  element root;
  if (const auto error = parser.parse(padded).get(root))
    throw JsonError(fmt::format("not valid JSON: {}", simdjson::error_message(error)));

  // The empty path marks the root. Names are settled here, before any value is converted, so an
  // unknown or missing member is reported ahead of a wrong type.
  const Members m(root, "",
                  {"userTable", "saveLevelTable", "saveDailyTable", "dailyPuzzleTable", "lastPlayedDate",
                   "userLanguage", "sound", "music", "notification", "rateus", "premium", "lastRewardedWatchedDate",
                   "watchedRewardedCount", "bucketactive", "gameStartDate", "feature1", "feature2", "feature3",
                   "feature4", "feature5", "strFeature1", "strFeature2", "strFeature3", "strFeature4", "strFeature5"});
  auto i32 = [&](std::string_view n) { return integer<std::int32_t>(m[n], m.path(n)); };
  auto txt = [&](std::string_view n) { return text(m[n], m.path(n)); };
  Database db;
  db.userTable = rows<User>(m["userTable"], "userTable", user);
  db.saveLevelTable = rows<SaveLevel>(m["saveLevelTable"], "saveLevelTable", progress<SaveLevel>);
  db.saveDailyTable = rows<SaveDaily>(m["saveDailyTable"], "saveDailyTable", progress<SaveDaily>);
  db.dailyPuzzleTable = rows<DailyPuzzle>(m["dailyPuzzleTable"], "dailyPuzzleTable", dailyPuzzle);
  db.lastPlayedDate = txt("lastPlayedDate");
  db.userLanguage = txt("userLanguage");
  db.sound = i32("sound");
  db.music = i32("music");
  db.notification = i32("notification");
  db.rateus = i32("rateus");
  db.premium = i32("premium");
  db.lastRewardedWatchedDate = txt("lastRewardedWatchedDate");
  db.watchedRewardedCount = i32("watchedRewardedCount");
  db.bucketactive = boolean(m["bucketactive"], "bucketactive");
  // Read as 64 bits directly, because i32 would refuse values beyond the 32-bit range.
  db.gameStartDate = integer<std::int64_t>(m["gameStartDate"], "gameStartDate");
  db.feature1 = i32("feature1");
  db.feature2 = i32("feature2");
  db.feature3 = i32("feature3");
  db.feature4 = i32("feature4");
  db.feature5 = i32("feature5");
  db.strFeature1 = txt("strFeature1");
  db.strFeature2 = txt("strFeature2");
  db.strFeature3 = txt("strFeature3");
  db.strFeature4 = txt("strFeature4");
  db.strFeature5 = txt("strFeature5");
  // Reached only when each conversion above succeeded; a failure throws, so the caller never
  // receives a half-filled graph.
  return db;
}

}  // namespace quill::save::tool
