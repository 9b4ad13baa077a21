#pragma once
// A small scene for the scripted driver's tests: a pad that logs pointer events, a button
// that opens a settings panel (closed again by its own button or the back key; the back
// key quits when nothing is open), a panel that appears after 2 s, hidden elements of
// every kind, a copy made at run time, and a fake letter wheel that selects the letters
// under a dragged pointer and reports the word.
#include <chrono>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "app/script/ScriptProbe.h"
#include "engine/Component.h"
#include "engine/Engine.h"
#include "engine/Input.h"

namespace quill {
class TextLabel;
}

namespace quill::script::testing {

inline constexpr int kScreenWidth = 540, kScreenHeight = 1170;  // half the canvas: 1 unit = 0.5 px

struct PointerRecord {
  char kind;  // 'd'own, 'm'ove, 'u'p
  std::int64_t frame;
  Vec2 canvas;  // canvas units from the bottom-left corner
};

class PointerLog : public ComponentOf<PointerLog>, public IPointerDownHandler, public IDragHandler, public IPointerUpHandler {
 public:
  std::vector<PointerRecord> events;
  void onPointerDown(const PointerEvent& e) override { record('d', e); }
  void onDrag(const PointerEvent& e) override { record('m', e); }
  void onPointerUp(const PointerEvent& e) override { record('u', e); }

 private:
  void record(char kind, const PointerEvent& e);
};

struct AppRecord {
  std::string what;  // "blur", "pause", "resume", "focus"
  std::int64_t frame;
  std::chrono::system_clock::time_point wallClock;
};

class AppEventLog : public ComponentOf<AppEventLog> {
 public:
  std::vector<AppRecord> events;
  void onApplicationPause(bool paused) override { record(paused ? "pause" : "resume"); }
  void onApplicationFocus(bool focused) override { record(focused ? "focus" : "blur"); }

 private:
  void record(std::string what) { events.push_back({std::move(what), engine().frameCount(), engine().clock().nowUtc()}); }
};

class FakeWheel : public ComponentOf<FakeWheel>, public IPointerDownHandler, public IDragHandler, public IPointerUpHandler {
 public:
  struct Letter {
    std::string text;
    Ref<Element> element;
  };
  std::vector<Letter> letters;
  Ref<TextLabel> wordLabel;
  std::vector<std::string> words;  // one per finger lift
  float reach = 70;                // canvas units around a letter's centre

  void onPointerDown(const PointerEvent& e) override;
  void onDrag(const PointerEvent& e) override { pick(e.screenPosition); }
  void onPointerUp(const PointerEvent& e) override;

 private:
  void pick(Vec2 screen);
  std::vector<std::size_t> selected_;
};

class TestProbe final : public ScriptProbe {
 public:
  explicit TestProbe(Engine& engine) : engine_(engine) {}
  ProbeResult<std::vector<Vec2>> wheelPath(std::string_view word) override;
  ProbeResult<std::int64_t> coins() override { return ProbeResult<std::int64_t>::of(coinCount); }
  ProbeResult<std::int64_t> level() override { return ProbeResult<std::int64_t>::of(levelNumber); }
  std::vector<std::string> declaredNames() const override { return declared; }

  std::int64_t coinCount = 250;
  std::int64_t levelNumber = 3;
  std::vector<std::string> declared;

 private:
  Engine& engine_;
};

// An engine with a 540 × 1170 screen and the scene loaded (no frame run yet).
struct TestGame {
  Engine engine;
  TestProbe probe{engine};
  TestGame();
  PointerLog& pointerLog(std::string_view path);  // "Canvas/pad", "Canvas/letterWheel"
  FakeWheel& wheel();
  AppEventLog& appEvents();
};

}  // namespace quill::script::testing
