#pragma once
// Input: pointer, key, typed-text, back-key and app focus events, queued by the backend or
// a test and delivered in the input phase of the next frame.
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
// Keyboard: the keys that mean the same in every layout arrive as keys (Key); everything a
// player types (letters, digits, symbols, in the system's layout and input method) arrives
// as text, one code point an event. A frame's keyboard events are read in order from
// keyEvents() during that frame; nothing is routed: whoever needs them reads them.
//
// Screen coordinates are pixels, origin at the bottom-left corner, y up.
#include <cstdint>
#include <span>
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

// Keys that are not typed text. The back key (Escape, Android's back) is pressBack().
enum class Key : std::uint8_t { Enter, Backspace, Space, Tab, Delete, Left, Right, Up, Down };

struct KeyEvent {
  enum class Kind : std::uint8_t { Key, Text };
  Kind kind = Kind::Key;
  Key key = Key::Enter;       // Kind::Key
  bool repeat = false;        // Kind::Key: the key is held (the system's auto-repeat)
  char32_t character = 0;     // Kind::Text: one typed code point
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
  void keyDown(Key key, bool repeat = false);
  // Typed text (UTF-8): one text event per code point; bytes that are not UTF-8 are dropped.
  void typeText(std::string_view utf8);
  void applicationPause(bool paused);
  void applicationFocus(bool focused);

  // Events wait for the next frame's input phase.
  bool hasQueued() const { return !queue_.empty() || !keyQueue_.empty(); }

  // --- reading during the frame ---
  // The back key went down this frame (GetKeyDown(Escape)).
  bool backKeyDown() const { return backDown_; }
  // This frame's keys and typed characters, in the order they came.
  std::span<const KeyEvent> keyEvents() const { return keys_; }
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
  enum class Kind : std::uint8_t { Down, Move, Up, Back, Pause, Focus };
  struct Event {
    Kind kind;
    int pointerId;
    float x, y;
    bool flag;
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
  PointerEvent makeEvent(const Pointer& p, Vec2 at, Vec2 delta, Element* hit) const;

  Engine& engine_;
  std::vector<Event> queue_;
  std::vector<Event> delivering_;
  std::vector<Pointer> pointers_;
  std::vector<KeyEvent> keyQueue_, keys_;
  bool backDown_ = false;
};

}  // namespace quill
