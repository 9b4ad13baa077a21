#pragma once
// Tweens advanced by an explicit time step. Timing rules:
// - update(dt) with dt ≤ 0 advances nothing.
// - A tween created outside update() advances in the next update() (with that update's
//   whole dt); one created inside update() (from a callback) first advances in the
//   update after. So a tween started during a frame's component updates moves in that
//   same frame's tween phase, and a tween chained from a completion callback starts
//   moving in the next frame.
// - The delay runs once, before the first pass; time left over after it is applied in
//   the same update. Start values are read when the delay ends (for no delay: at the
//   first update).
// - Loops carry leftover time into the next pass; a large step may end several passes.
// - Completion fires exactly once, after the end value is written, also for zero
//   duration and when one step runs past the end.
// - A tween whose liveness token has expired is killed: it writes nothing and fires
//   none of its callbacks but the end callback (with Killed), in the next update.
// - The end callback fires exactly once however the tween ends: completed (after the
//   completion callback; also kill(true)) or killed (kill, kill by target, killAll, its
//   target gone, its getter or setter threw). Not when the manager itself is destroyed.
// - Killing and creating tweens from inside callbacks is safe; killed tweens are
//   removed once the current update has finished.
// - A callback, getter or setter that throws is logged. A callback's exception ends that
//   call only; a getter's or setter's ends its tween (as killed).
// - A step that is not finite is refused with a log line; a duration that is not a
//   finite, non-negative number counts as 0 (the tween goes to its end at once).
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/tween/Driver.h"
#include "engine/tween/Ease.h"

namespace quill::tween {

enum class LoopType {
  Restart,      // every pass runs start → end
  Yoyo,         // odd passes run the same curve backwards in time
  Incremental,  // each pass adds the whole change again
};

inline constexpr int kLoopForever = -1;

// How a tween ended, for the end callback.
enum class TweenEnd { Completed, Killed };

class TweenManager;

// A small handle to a tween. Stays safe to use after the tween has ended (its
// operations then do nothing); it must not outlive its manager.
class TweenHandle {
 public:
  TweenHandle() = default;

  TweenHandle& delay(float seconds);
  TweenHandle& ease(Ease ease, float overshootOrAmplitude = kDefaultOvershoot, float period = 0.f);
  TweenHandle& ease(std::function<float(float)> curve);
  // count passes; kLoopForever loops until killed. Values below 1 other than -1 mean one pass.
  TweenHandle& loops(int count, LoopType type = LoopType::Restart);
  TweenHandle& onStart(std::function<void()> callback);
  TweenHandle& onUpdate(std::function<void()> callback);
  TweenHandle& onComplete(std::function<void()> callback);
  // Always fires once when the tween ends, saying how (see the rules above).
  TweenHandle& onEnd(std::function<void(TweenEnd)> callback);
  // Key for kill-by-target (normally the element the tween moves).
  TweenHandle& target(const void* key);
  // The tween does nothing once this expires.
  TweenHandle& liveness(std::weak_ptr<void> token);
  TweenHandle& pause();
  TweenHandle& play();

  // Ends the tween. With complete, first writes its end value and fires its completion.
  void kill(bool complete = false);

  bool isActive() const;   // not yet ended or killed
  bool isPlaying() const;  // active and not paused
  explicit operator bool() const { return isActive(); }

 private:
  friend class TweenManager;
  TweenHandle(TweenManager* manager, uint32_t index, uint32_t generation)
      : manager_(manager), index_(index), generation_(generation) {}
  struct Tween* get() const;

  TweenManager* manager_ = nullptr;
  uint32_t index_ = 0;
  uint32_t generation_ = 0;
};

struct Tween {
  std::unique_ptr<Driver> driver;
  EaseSpec ease;
  float duration = 0.f;
  float delay = 0.f;
  float delayElapsed = 0.f;
  float position = 0.f;  // seconds into the current pass
  int loops = 1;
  int completedPasses = 0;
  LoopType loopType = LoopType::Restart;
  const void* target = nullptr;
  std::weak_ptr<void> liveness;
  bool tracked = false;  // liveness was set
  bool started = false;
  bool paused = false;
  bool ended = false;  // completed or killed; removed after the current update
  uint32_t generation = 1;
  std::function<void()> onStart;
  std::function<void()> onUpdate;
  std::function<void()> onComplete;
  std::function<void(TweenEnd)> onEnd;

  bool targetGone() const { return tracked && liveness.expired(); }
};

class TweenManager {
 public:
  TweenManager();
  ~TweenManager();
  TweenManager(const TweenManager&) = delete;
  TweenManager& operator=(const TweenManager&) = delete;

  // Generic creators over getter/setter closures.
  TweenHandle to(std::function<float()> get, std::function<void(const float&)> set, float end, float duration);
  TweenHandle to(std::function<Vec2()> get, std::function<void(const Vec2&)> set, Vec2 end, float duration);
  TweenHandle to(std::function<Vec3()> get, std::function<void(const Vec3&)> set, Vec3 end, float duration);
  TweenHandle to(std::function<Color()> get, std::function<void(const Color&)> set, Color end, float duration);
  TweenHandle punch(std::function<Vec3()> get, std::function<void(const Vec3&)> set, Vec3 strength, float duration,
                    int vibrato = 10, float elasticity = 1.f);
  TweenHandle shake(std::function<Vec3()> get, std::function<void(const Vec3&)> set, Vec3 strength, float duration,
                    int vibrato = 10, float randomness = 90.f, bool fadeOut = true);
  TweenHandle shake(std::function<Vec3()> get, std::function<void(const Vec3&)> set, float strength, float duration,
                    int vibrato = 10, float randomness = 90.f, bool fadeOut = true);
  TweenHandle path(std::function<Vec3()> get, std::function<void(const Vec3&)> set, std::vector<Vec3> waypoints,
                   float duration, int resolution = CatmullRomPath::kDefaultResolution);
  // Calls `fn` once `delay` seconds have passed (a tween that drives nothing; keyed and
  // killed like any other).
  TweenHandle delayedCall(float delay, std::function<void()> fn);
  // Any driver; its default ease applies.
  TweenHandle add(std::unique_ptr<Driver> driver, float duration);

  void update(float dt);
  // Seconds until a live tween next has work: 0 while one runs (or must end because its
  // target went), the rest of the shortest delay while all wait in theirs, +infinity when
  // none is live or all are paused. A frame loop sleeps that long when nothing else is due.
  double secondsUntilDue() const;

  // Kills every tween keyed to `target`; returns how many.
  int kill(const void* target, bool complete = false);
  void killAll(bool complete = false);
  bool isTweening(const void* target) const;
  size_t activeCount() const;

  // The random source shakes draw from (default: a seeded Mersenne Twister).
  void setRandom(RandomSource random);
  float random(float lo, float hi) const { return random_(lo, hi); }

 private:
  friend class TweenHandle;
  Tween* find(uint32_t index, uint32_t generation) const;
  void step(Tween& tween, float dt);
  void applyCurrent(Tween& tween);
  void end(Tween& tween, bool complete);
  // Marks the tween ended (killed) and fires its end callback; inside update() only.
  void endInUpdate(Tween& tween, TweenEnd how);
  void collect();

  std::vector<std::unique_ptr<Tween>> slots_;  // stable addresses; reused after removal
  std::vector<uint32_t> free_;
  std::vector<uint32_t> running_;
  std::vector<uint32_t> born_;  // created during update(); join running_ after it
  bool updating_ = false;
  bool needsCollect_ = false;
  bool collecting_ = false;
  std::vector<Tween> graveyard_;
  RandomSource random_;
};

}  // namespace quill::tween
