#pragma once
// LetterWheel: the circle of letters the player drags over to spell a word. It turns
// pointer events into a selection (with back-up onto the letter before), draws the line
// through the selected letters, reports each change of the selection and, when the
// finger lifts, the word. It knows nothing of words, the board or the page: what it needs of
// them it is given (whether a level is in play, the shuffle button, the sounds).
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Component.h"
#include "engine/Input.h"
#include "engine/Math.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "game/input/LetterUI.h"
#include "game/input/ObjectPool.h"
#include "game/input/UILine.h"

namespace quill::input {

class LetterWheel : public ComponentOf<LetterWheel>,
                    public IPointerDownHandler,
                    public IDragHandler,
                    public IPointerUpHandler,
                    public IPointerCancelHandler {
 public:
  enum class State { Idle = 0, Selecting = 1 };

  // One row of the size table.
  struct ScaleInfo {
    int letterCount = 0;
    float letterScale = 1;
    float wheelSize = 0;  // side of the square wheel area
  };

  // The line and the selection discs.
  static constexpr Color kPackColor{0.4627451f, 0.7176471f, 0.11372549f, 1.0f};
  static constexpr int kPoolInitialCount = 3;
  static constexpr float kShuffleSeconds = 0.35f;
  static constexpr float kShuffleButtonFadeSeconds = 0.4f;

  LetterWheel() = default;
  // A copy takes the scene values only; it is initialised on its own.
  LetterWheel(const LetterWheel& o);

  // --- scene values ---
  Ref<game::UILine> uiLine;
  Ref<LetterUI> letterUITemplate;
  float selectThreshold = 60;  // pick-up and back-up radius, in wheel units
  bool lineFollowsFinger = true;
  Color normalTextColor = Color::black();
  Color selectedTextColor = Color::white();
  std::vector<ScaleInfo> scaleInfos;

  // --- state ---
  std::unique_ptr<ObjectPool> letterUIPool;
  std::vector<Ref<LetterUI>> letterUIs;          // word order; never reordered
  std::vector<Ref<LetterUI>> selectedLetterUIs;  // selection order
  State state = State::Idle;
  bool isAnimatingLetters = false;
  // The canvas the wheel is drawn on; screen points map to its world one to one, so
  // converting a finger needs nothing more than the wheel's own transform.
  Ref<Canvas> screenspaceCamera;

  std::function<void(const std::string&)> OnWordSelected;
  std::function<void(const std::string&)> OnSelectedLettersUpdated;
  // A selection that ended without a word (its press was cancelled).
  std::function<void()> OnSelectionCancelled;

  // What the wheel asks of the page it sits on, set by the page before Initialize: the
  // app-wide generator (the page sits above the wheel in the scene, so it outlives it),
  // whether a level is in play and unfinished, the shuffle button that fades while a word is
  // drawn, and the sounds of a letter added and taken back.
  std::mt19937* random = nullptr;
  std::function<bool()> levelInPlay;
  Ref<Button> shuffleButton;
  std::function<void(int selected)> letterSound;
  std::function<void()> backSound;

  void Initialize();
  // A fresh wheel for `word` (one letter per code point).
  void Setup(const std::string& word);
  void Scramble() { Scramble(true); }
  void Scramble(bool animated);
  const std::vector<Ref<LetterUI>>& GetLetterUI() const { return letterUIs; }

  // Points on the circle: position 0 straight above the centre, then counter-clockwise.
  std::vector<Vec2> GetLetterPositions(int n) const;
  std::string GetSelectedWord() const;
  const ScaleInfo* GetScaleInfo(int letterCount) const;

  // Typing (play by keyboard): the same selection a drag makes, with its line, strip,
  // sounds and word, without a finger. Refused (false) while a finger draws or the letters
  // move, once the level is over, and for a letter the wheel has no free disc for.
  // A letter takes the first disc showing it that is not selected yet.
  bool TypeLetter(std::string_view letter);
  // The last typed letter goes; the last of all ends the selection without a word.
  bool DropLastLetter();
  // The typed word, reported as a finger-up reports a traced one.
  bool SubmitTyped();
  bool typing() const { return state == State::Selecting && pointerId_ == kTypingPointer; }

  void onPointerDown(const PointerEvent& event) override;
  void onDrag(const PointerEvent& event) override;
  void onPointerUp(const PointerEvent& event) override;
  // The press ended without a lift (the wheel was hidden, or the scene left): the
  // selection ends and no word is reported.
  void onPointerCancel(const PointerEvent& event) override;

  void onDestroy() override;

 private:
  static constexpr int kTypingPointer = -2;  // the selection's owner while typing

  bool levelUnfinished() const;
  void finishSelection();
  void endWithoutWord();
  void handleDrag(Vec2 screen);
  void AddSelectedLetter(LetterUI& letter);
  void removeLastSelected();
  void drawLine(const Vec2* finger);
  void clearSelection();
  void fadeShuffleButton(float alpha);
  std::vector<Vec2> PickRandomPositionsForLetters();
  int randomIndex(int below);
  Routine AnimateLettersToPositions(std::vector<Vec2> targets);
  void cancelShuffle();

  RoutineHandle shuffle_;
  int pointerId_ = -1;  // the finger that holds the selection
  std::vector<Vec2> linePoints_;  // kept to spare an allocation per drag event
};

}  // namespace quill::input
