#pragma once
// SelectedLetters: the strip above the wheel that shows the letters being traced and,
// when the finger lifts, the verdict: a shake for a wrong word, a fade for a word found
// before, the letters flying onto the board or into the bucket for an accepted one.
#include <cstdint>
#include <string>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"

namespace quill::game {
class GamePage;
}

namespace quill::input {

class SelectedLetters : public ComponentOf<SelectedLetters> {
 public:
  static constexpr float ShakeAmount = 10;
  static constexpr float ShakeAnimDuration = 0.05f;
  static constexpr float FadeAnimDuration = 0.25f;

  // --- scene values ---
  Ref<Element> container;        // the strip; its canvas group shows or hides it, its x carries the shake
  Ref<Element> effectContainer;  // scratch row the flying copies are laid out in
  Ref<Image> backgroundImage;
  Ref<TextLabel> selectedLettersText;
  Ref<Element> DupTextTemplate;  // one flying letter

  // The page the flights reach (board tiles, bucket button); set by the page, which sits
  // above the strip in the scene and outlives it.
  game::GamePage* page = nullptr;

  void SetSelectedLetters(const std::string& selectedLetters);
  void SetWrong();
  void SetAlreadyFound();
  void CloneAndMoveTheWord();
  void CloneAndMoveTheWordForBucket();
  void FadeOutContainer();

  // Counts the selections shown; a flight that started before a new selection leaves
  // the strip to it.
  std::uint64_t selectionSerial() const { return selectionSerial_; }
  // The strip shows `word` and no selection has started since.
  bool showing(const std::string& word) const;

 private:
  Routine ShakeRoutine();
  void shakeTo(float x);

  std::uint64_t selectionSerial_ = 0;
};

}  // namespace quill::input
