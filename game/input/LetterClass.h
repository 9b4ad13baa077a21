#pragma once
// LetterClass: one board tile, a letter over one of two backgrounds. The tile has no
// behaviour of its own; the units that own the board give it its looks through the
// helpers below, so they agree on what each look is.
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"

namespace quill::input {

class LetterClass : public ComponentOf<LetterClass> {
 public:
  Ref<TextLabel> LetterLabel;  // empty while the cell is unsolved and unrevealed
  Ref<Image> LetterNormal;     // background of an unsolved cell
  Ref<Image> LetterRight;      // background of a solved cell
  Ref<Button> LetterButton;    // the tile as a button (arrow-hint tiles)
  int Buttonid = 0;            // the cell index

  CanvasGroup* group() const { return get<CanvasGroup>(); }
  // Whether the cell shows a letter (revealed or solved).
  bool shown() const { return LetterLabel && !LetterLabel->text().empty(); }

  // The looks, set at once.
  void setNoCell();                 // an invisible spacer for a grid position without a cell
  void setEmptyLook();              // unsolved: normal background, no letter, dark label
  void setSolvedLook(std::string letter);  // solved: the other background, the letter in white
  void setRevealedLook(std::string letter);  // a hint letter, in the dark colour
};

// RGB (26, 26, 26): the letter of an unsolved (revealed) cell.
inline constexpr Color kTileLetterDark{26.0f / 255.0f, 26.0f / 255.0f, 26.0f / 255.0f, 1.0f};

}  // namespace quill::input
