#pragma once
// The languages the game plays, one row each: its string table, how its text is cased,
// where its content lives, where its month and weekday names come from, the words its
// lesson starts with and the letters its words use. The settings panel offers the rows in
// order; the string tables, casing, content loading and the content tool read them.
//
// Adding a language is a row here (Languages.cpp), its string table (StringsXX.cpp) and its
// content files. Its code must be one of the save file's language codes.
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "game/text/StringTable.h"

namespace quill::text {

struct Language {
  std::string code;  // "tr"
  std::string name;  // as the settings panel shows it, in the language itself: "Türkçe"
  StringTable strings;
  // The code whose table answers a key this one lacks (followed on from there); empty: none.
  std::string fallback;
  std::string casingLocale;  // the ICU locale of upper case ("tr": i -> İ, ı -> I)
  // Asset paths without extension. The easy list is the remote switch's choice; empty: none.
  std::string levelList, dictionary, easyLevelList;
  // The ICU locale of the calendar's weekday names, and of month names the table lacks.
  std::string namesLocale;
  // Level 1's words in the order its lesson asks for them (the lesson's texts name them).
  std::vector<std::string> tutorialWords;
  // The upper-case letters the language's words use, in alphabet order.
  std::string alphabet;
};

class Languages {
 public:
  // The row of `code`; null for a code the game does not play.
  static const Language* find(std::string_view code);
  // Every row, in the order the settings panel offers them.
  static std::vector<const Language*> all();
  // Registers a row at run time (before the scenes are built), or replaces the row of its
  // code. Rows are never moved: what find() gave stays valid.
  static const Language& add(Language row);
  // Drops a row added at run time (tests); the built-in rows stay.
  static void remove(std::string_view code);

  // The language of a code without a row: the international default.
  static constexpr std::string_view kDefault = "en";
  // The game's own language: a first start's, and what a save that cannot be played plays.
  static constexpr std::string_view kOwn = "tr";
};

}  // namespace quill::text
