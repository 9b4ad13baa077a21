#pragma once
// KeyboardPlay: the level played by keyboard, as well as by finger. Typed letters pick the
// wheel's letters (the system's text input, so a Turkish layout types İ, Ş, Ğ, Ç, Ö, Ü and
// ı; upper case by the player's language), Backspace drops the last letter, Enter tries
// the word as a finger-up does, Space shuffles, and 1, 2 and 3 press the search, arrow and
// bucket buttons. A key does what a tap would do where a tap could reach: the wheel and
// each button answer only while nothing lies over them (a panel, an overlay, an advert),
// so the keyboard never plays behind a panel, and does play in the tutorial, whose
// overlay lifts the wheel above it. Escape is the back key (the page's frame duties).
#include "engine/Ref.h"

namespace quill {
class Button;
class Element;
}  // namespace quill
namespace quill::game {
class GamePage;
}

namespace quill::play {

class KeyboardPlay {
 public:
  explicit KeyboardPlay(game::GamePage& page);
  // Carries out this frame's keys and typed characters, in order.
  void frameStep();

  // The digits that press the hint buttons.
  static constexpr char32_t kSearchKey = U'1', kArrowKey = U'2', kBucketKey = U'3';

 private:
  // A tap at the element's centre would reach it (nothing drawn over it takes the tap).
  bool reachable(Element& e) const;
  void press(const Ref<Button>& button);
  void typed(char32_t c);

  game::GamePage& page_;
};

}  // namespace quill::play
