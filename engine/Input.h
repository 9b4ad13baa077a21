#pragma once
// Input: pointer, back-key and app focus events, queued by the backend or a test and
// delivered in the input phase of the next frame.
//
// Routing: a pointer-down goes to the topmost hit-testable graphic under the point (walking
// the tree in reverse draw order). Hit-testable: element active, an enabled Graphic with
// raycastTarget set, the point inside its rectangle, and no CanvasGroup on the way up with
// blocksRaycasts off (the walk up stops at a group with ignoreParentGroups, as for alpha
// and interactable). Alpha does not matter. From the hit, the event bubbles up to the first
// element with a component implementing the handler. Drag and up events go to the handlers
// found at the down. A click fires when the up lands on the same click handler as the down
// (Buttons only when interactable and every CanvasGroup above allows interaction).
//
// Capture: each pointer holds the handlers it pressed until its up. A handler held by one
// pointer is not given to another: a second finger on a held wheel goes nowhere. When a
// handler that holds a press is disabled, deactivated or destroyed (or the same pointer is
// pressed again without an up), the press ends: the IPointerCancelHandler found at the down
// gets onPointerCancel (before the disabling hook runs), and that press gets no more drags,
// up or click.
//
// Keyboard: typed text (UTF-8) and the editing keys go to every active, enabled component
// that implements IKeyboardHandler, in the input phase, in tree order; no focus, no hit test.
//
// Screen coordinates are pixels, origin at the bottom-left corner, y up.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Math.h"
#include "engine/Ref.h"

namespace quill {

class Element;
class Engine;
class Component;

struct PointerEvent {
  int pointerId = 0;
  Vec2 screenPosition;   // pixels, bottom-left origin
  Vec3 worldPosition;    // the same point in world space (equal to the screen point for a screen canvas)
  Vec2 canvasPosition;   // in canvas units from the centre of the target's root canvas (screen point without one)
  Vec2 delta;            // movement since the previous event of this pointer
  Element* pressElement = nullptr;  // element whose handler got the pointer-down (may be null)
  Element* hitElement = nullptr;    // topmost hit graphic's element at this event (may be null)
};

class IPointerDownHandler {
 public:
  virtual ~IPointerDownHandler() = default;
  virtual void onPointerDown(const PointerEvent& event) = 0;
};
class IDragHandler {
 public:
  virtual ~IDragHandler() = default;
  virtual void onDrag(const PointerEvent& event) = 0;
};
class IPointerUpHandler {
 public:
  virtual ~IPointerUpHandler() = default;
  virtual void onPointerUp(const PointerEvent& event) = 0;
};
class IPointerClickHandler {
 public:
  virtual ~IPointerClickHandler() = default;
  virtual void onPointerClick(const PointerEvent& event) = 0;
};
// The press ended without an up (see Capture above); event.screenPosition is the last one seen.
class IPointerCancelHandler {
 public:
  virtual ~IPointerCancelHandler() = default;
  virtual void onPointerCancel(const PointerEvent& event) = 0;
};

// The keys that edit typed text; letters arrive as text.
enum class Key : std::uint8_t { Enter, Backspace };

class IKeyboardHandler {
 public:
  virtual ~IKeyboardHandler() = default;
  virtual void onTextTyped(std::string_view utf8) = 0;
  virtual void onKeyPressed(Key key) = 0;
};

class Input {
 public:
  explicit Input(Engine& engine) : engine_(engine) {}

  // --- injection (backend, tests) ---
  void pointerDown(float x, float y, int pointerId = 0);
  // Movement of a pointer; a drag while it is pressed.
  void pointerMove(float x, float y, int pointerId = 0);
  void pointerUp(float x, float y, int pointerId = 0);
  void pressBack();
  void typeText(std::string_view utf8);
  void pressKey(Key key);
  void applicationPause(bool paused);
  void applicationFocus(bool focused);

  // Events wait for the next frame's input phase.
  bool hasQueued() const { return !queue_.empty(); }

  // --- reading during the frame ---
  // The back key went down this frame (GetKeyDown(Escape)).
  bool backKeyDown() const { return backDown_; }
  bool isPressed(int pointerId = 0) const;
  bool anyPressed() const;
  Vec2 pointerPosition(int pointerId = 0) const;

  // Topmost hit-testable element under a screen point, or null.
  Element* raycast(Vec2 screen) const;

  // Called by the engine in the input phase.
  void deliver();
  // Called by the engine: ends the presses that `handler` (a component about to be
  // disabled or destroyed) takes part in, or that are held inside `subtree`.
  void cancelPressesHeldBy(const Component& handler);
  void cancelPressesWithin(const Element& subtree);

 private:
  enum class Kind : std::uint8_t { Down, Move, Up, Back, Pause, Focus, Text, Key };
  struct Event {
    Kind kind;
    int pointerId;  // the key, for Key
    float x, y;
    bool flag;
    std::string text = {};
  };
  struct Pointer {
    int id = 0;
    bool pressed = false;
    Vec2 position;
    Ref<Element> pressElement;
    Ref<Element> dragTarget, upTarget, clickTarget, cancelTarget;
    bool holds(const Element* e) const;
    bool holdsAny() const;
    void release();
  };
  Pointer& pointer(int id);
  const Pointer* findPointer(int id) const;
  void down(Pointer& p, Vec2 at);
  void move(Pointer& p, Vec2 at);
  void up(Pointer& p, Vec2 at);
  void cancel(Pointer& p);
  bool heldByAnother(const Element* e, const Pointer& p) const;
  void broadcast(Kind kind, bool flag);
  void deliverKeyboard(const Event& event);
  PointerEvent makeEvent(const Pointer& p, Vec2 at, Vec2 delta, Element* hit) const;

  Engine& engine_;
  std::vector<Event> queue_;
  std::vector<Event> delivering_;
  std::vector<Pointer> pointers_;
  bool backDown_ = false;
};

}  // namespace quill
