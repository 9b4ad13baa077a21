#include "game/play/KeyboardPlay.h"

#include "engine/Engine.h"
#include "engine/Input.h"
#include "engine/ui/Button.h"
#include "game/input/LetterWheel.h"
#include "game/input/TypedLetter.h"
#include "game/shell/GamePage.h"
#include "game/shell/Screen.h"

namespace quill::play {

KeyboardPlay::KeyboardPlay(game::GamePage& page) : page_(page) {}

bool KeyboardPlay::reachable(Element& e) const {
  if (!e.activeInHierarchy()) return false;
  const auto corners = e.worldCorners();
  const Vec2 centre{(corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2};
  const Element* hit = page_.engine().input().raycast(centre);
  return hit && (hit == &e || hit->isChildOf(e));
}

void KeyboardPlay::press(const Ref<Button>& button) {
  if (button && button->isInteractable() && reachable(button->element())) button->click();
}

void KeyboardPlay::typed(char32_t c) {
  switch (c) {
    case kSearchKey: press(page_.ui.hints.searchButton); return;
    case kArrowKey: press(page_.ui.hints.arrowButton); return;
    case kBucketKey: press(page_.ui.hints.hintBucketButton); return;
    default: break;
  }
  input::LetterWheel* wheel = page_.ui.board.letterWheel.get();
  if (!wheel || !page_.screen().boardTakesInput() || !reachable(wheel->element())) return;
  const std::string letter = input::wheelLetterFor(c, page_.st.user_language);
  if (!letter.empty()) wheel->TypeLetter(letter);  // a letter the wheel lacks does nothing
}

void KeyboardPlay::frameStep() {
  const auto keys = page_.engine().input().keyEvents();
  if (keys.empty()) return;
  input::LetterWheel* wheel = page_.ui.board.letterWheel.get();
  for (const KeyEvent& key : keys) {
    if (key.kind == KeyEvent::Kind::Text) {
      typed(key.character);
      continue;
    }
    switch (key.key) {
      case Key::Backspace:
        if (wheel) wheel->DropLastLetter();
        break;
      case Key::Enter:
        if (wheel && !key.repeat) wheel->SubmitTyped();
        break;
      case Key::Space:
        if (!key.repeat && !(wheel && wheel->typing())) press(page_.ui.hints.shuffleButton);
        break;
      default: break;  // a key the game has no use for
    }
  }
}

}  // namespace quill::play
