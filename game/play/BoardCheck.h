#pragma once
// Checks a level record before it is played. A record that cannot be played (no words,
// a grid that does not match its size, a word that lies nowhere or twice) is refused;
// one whose wheel cannot spell some board word still plays (hints can fill it) and is
// only reported.
#include <optional>
#include <string>
#include <vector>

#include "game/content/Logo.h"

namespace quill::play {

inline constexpr int kMaxGridSide = 64;  // far beyond any screen; keeps a garbled size from costing memory

// Why the record cannot be played, or none when it can.
std::optional<std::string> recordProblem(const content::Logo& logo);

// Board words the wheel word cannot spell (each wheel letter used at most once).
std::vector<std::string> unspellableWords(const content::Logo& logo);

}  // namespace quill::play
