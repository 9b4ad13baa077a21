/*
 * Prints a Database as one line of JSON by appending to a single string, with fixed member order
 * and no spaces. printDatabase writes the outer object and passes the tables to list, whose
 * callback prints one item; texts go through text and str, which handle null and escapes. The Mono
 * tests compare the result byte for byte, so names, order, escapes and the final newline must
 * match the harness.
 */
#include "tests/game/save/CodecPrint.h"

#include <fmt/format.h>

namespace quill::save::testing {
namespace {

void str(std::string& out, const std::string& s) {
  out += '"';
  for (char c : s) {
    if (c == '"') {
      out += "\\\"";
    } else if (c == '\\') {
      out += "\\\\";
    } else if (static_cast<unsigned char>(c) < 0x20) {
      out += fmt::format("\\u{:04x}", static_cast<int>(c));
    } else {
      out += c;
    }
  }
  out += '"';
}

// Null is printed without quotes, which keeps it apart from an empty text, printed as "".
void text(std::string& out, const Text& t) {
  if (t) {
    str(out, *t);
  } else {
    out += "null";
  }
}

// The comma goes before an item, except the first, so an empty list gives [] and no comma trails.
template <class T, class F>
void list(std::string& out, const std::vector<T>& items, F&& item) {
  out += '[';
  for (std::size_t i = 0; i < items.size(); ++i) {
    if (i > 0) out += ',';
    item(items[i]);
  }
  out += ']';
}

// A template because SaveLevel and SaveDaily are separate types with the same member names.
template <class P>
void progress(std::string& out, const P& p) {
  out += "{\"hintids\":";
  list(out, p.hintids, [&](int v) { out += std::to_string(v); });
  out += ",\"found_words\":";
  list(out, p.found_words, [&](const std::string& s) { str(out, s); });
  out += ",\"bucket_words\":";
  list(out, p.bucket_words, [&](const std::string& s) { str(out, s); });
  out += fmt::format(",\"level\":{},\"language\":", p.level);
  text(out, p.language);
  out += '}';
}

}  // namespace

std::string printDatabase(const Database& db) {
  std::string out = "{\"userTable\":";
  list(out, db.userTable, [&](const User& u) {
    // Doubled braces stand for one literal brace in a fmt string. The format stops after the
    // language key because the value may be null or need escapes, which text decides.
    out += fmt::format(R"({{"id":{},"coin":{},"level":{},"free_search":{},"free_arrow":{},"bucket":{},"language":)",
                       u.id, u.coin, u.level, u.free_search, u.free_arrow, u.bucket);
    text(out, u.language);
    out += '}';
  });
  out += ",\"saveLevelTable\":";
  list(out, db.saveLevelTable, [&](const SaveLevel& s) { progress(out, s); });
  out += ",\"saveDailyTable\":";
  list(out, db.saveDailyTable, [&](const SaveDaily& s) { progress(out, s); });
  out += ",\"dailyPuzzleTable\":";
  list(out, db.dailyPuzzleTable, [&](const DailyPuzzle& d) {
    out += fmt::format(R"({{"day":{},"month":{},"language":)", d.day, d.month);
    text(out, d.language);
    out += '}';
  });
  out += ",\"lastPlayedDate\":";
  text(out, db.lastPlayedDate);
  out += ",\"userLanguage\":";
  text(out, db.userLanguage);
  out += fmt::format(R"(,"sound":{},"music":{},"notification":{},"rateus":{},"premium":{})", db.sound, db.music,
                     db.notification, db.rateus, db.premium);
  out += ",\"lastRewardedWatchedDate\":";
  text(out, db.lastRewardedWatchedDate);
  out += fmt::format(R"(,"watchedRewardedCount":{},"bucketactive":{},"gameStartDate":{})", db.watchedRewardedCount,
                     db.bucketactive ? "true" : "false", db.gameStartDate);
  out += fmt::format(R"(,"feature1":{},"feature2":{},"feature3":{},"feature4":{},"feature5":{})", db.feature1,
                     db.feature2, db.feature3, db.feature4, db.feature5);
  // The order here sets the printed number: index 0 is written as strFeature1.
  const Text* strs[] = {&db.strFeature1, &db.strFeature2, &db.strFeature3, &db.strFeature4, &db.strFeature5};
  for (int i = 0; i < 5; ++i) {
    out += fmt::format(",\"strFeature{}\":", i + 1);
    text(out, *strs[i]);
  }
  out += "}\n";
  return out;
}

}  // namespace quill::save::testing
