/*
 * Finds the points a finger must pass to spell a word on the letter wheel. The word is taken one
 * code point at a time, and each takes the first free letter, or the search ends with a reason
 * that lists the whole wheel.
 */
#include "app/script/ScriptProbe.h"

#include <fmt/format.h>
#include <utf8.h>

#include <algorithm>

namespace quill::script {

ProbeResult<std::vector<Vec2>> spellFromLetters(std::span<const WheelLetter> letters, std::string_view word) {
  using Result = ProbeResult<std::vector<Vec2>>;
  if (!utf8::is_valid(word.begin(), word.end())) return Result::none("the word is not valid UTF-8");
  std::string wheel;
  for (const WheelLetter& l : letters) wheel += (wheel.empty() ? "" : " ") + l.letter;
  if (letters.empty()) return Result::none("the wheel has no letters");
  // Marks letters by position, not by text, so equal letters stay apart: on the wheel A B A, "AA"
  // takes positions 0 and 2, and a third A gives "no more" instead of "no".
  std::vector<bool> used(letters.size(), false);
  std::vector<Vec2> path;
  const char* end = word.data() + word.size();
  for (const char* it = word.data(); it != end;) {
    const char* start = it;
    // The unchecked step relies on the validity test at the top; on a broken sequence it could run
    // past `end`.
    utf8::unchecked::next(it);
    const std::string_view letter(start, static_cast<std::size_t>(it - start));
    std::size_t i = 0;
    while (i < letters.size() && (used[i] || letters[i].letter != letter)) ++i;
    if (i == letters.size()) {
      const bool onWheel = std::any_of(letters.begin(), letters.end(), [&](const WheelLetter& l) { return l.letter == letter; });
      return Result::none(fmt::format("{} \"{}\" {} (the wheel: {})", onWheel ? "no more" : "no", letter,
                                      onWheel ? "left" : "on it", wheel));
    }
    used[i] = true;
    path.push_back(letters[i].centre);
  }
  if (path.empty()) return Result::none("the word is empty");
  return Result::of(std::move(path));
}

}  // namespace quill::script
