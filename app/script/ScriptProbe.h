#pragma once
// What a scripted session asks the game that the scene tree does not show plainly: where
// the wheel's letters are, and the player's values in the save. The game implements it
// over its own components; a build without the game answers "not available".
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/Math.h"

namespace quill::script {

// A value, or why there is none (shown to the script's author as it is).
template <typename T>
struct ProbeResult {
  std::optional<T> value;
  std::string whyNot;

  static ProbeResult of(T v) { return {std::move(v), {}}; }
  static ProbeResult none(std::string why) { return {std::nullopt, std::move(why)}; }
  bool ok() const { return value.has_value(); }
};

class ScriptProbe {
 public:
  virtual ~ScriptProbe() = default;

  // The world positions (screen pixels, origin bottom-left) of the wheel letters that
  // spell `word`, first letter first, each letter of the wheel used at most once; or why
  // the wheel cannot spell it now (no wheel on screen, a letter missing). `word` is the
  // script's text, one wheel letter per code point. spellFromLetters does the matching.
  virtual ProbeResult<std::vector<Vec2>> wheelPath(std::string_view word) = 0;
  // The player's coins and level as the save manager holds them.
  virtual ProbeResult<std::int64_t> coins() = 0;
  virtual ProbeResult<std::int64_t> level() = 0;

  // Every element name the game's scenes can contain (its field names). When given, a
  // script naming anything else is refused before it runs; empty: names are checked as
  // the script reaches them.
  virtual std::vector<std::string> declaredNames() const { return {}; }
};

// For a scene with nothing behind it that answers: every question is "not available".
class NoGameProbe final : public ScriptProbe {
 public:
  ProbeResult<std::vector<Vec2>> wheelPath(std::string_view) override { return ProbeResult<std::vector<Vec2>>::none(kWhy); }
  ProbeResult<std::int64_t> coins() override { return ProbeResult<std::int64_t>::none(kWhy); }
  ProbeResult<std::int64_t> level() override { return ProbeResult<std::int64_t>::none(kWhy); }

 private:
  static constexpr const char* kWhy = "not available: no script probe is wired for the scene loaded";
};

// One letter on the wheel: its text (one code point) and its centre in world space.
struct WheelLetter {
  std::string letter;
  Vec2 centre;
};

// Picks, for each code point of `word` in turn, the first wheel letter with that text not
// yet used. Letters compare byte for byte: the game passes them in the case it shows.
ProbeResult<std::vector<Vec2>> spellFromLetters(std::span<const WheelLetter> letters, std::string_view word);

}  // namespace quill::script
