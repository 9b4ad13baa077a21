#pragma once
// A typed character as the wheel letter it stands for: upper case by the player's
// language's casing (its row in the language registry), as the level content is written
// (Turkish i → İ and ı → I; elsewhere i → I).
#include <string>
#include <string_view>

namespace quill::input {

// UTF-8 of the letter; empty for a character that is no letter (a digit, a space, a
// control character, a code point that is not a character).
std::string wheelLetterFor(char32_t typed, std::string_view language);

}  // namespace quill::input
