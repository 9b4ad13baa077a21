/*
 * Runs tweens kept in reusable slots, which handles address by index and generation. A creator
 * wraps its closures in a driver and passes it to add(), which lists the slot in running_, or in
 * born_ while update() is looping. update() steps the running_ tweens, then merges born_ and lets
 * collect() recycle what has ended. step() turns time into a pass count and a position, and
 * applyCurrent() turns those into the fraction the driver applies. A tween is first only marked as
 * ended and recycled later, because callbacks may kill or create tweens while the lists are being
 * walked.
 */
#include "engine/tween/TweenManager.h"

#include <algorithm>
#include <limits>
#include <cmath>
#include <random>

#include "engine/Contain.h"
#include "engine/Log.h"

namespace quill::tween {

namespace {
// Pass counts of forever loops stop growing here; the parity (yoyo) is kept.
constexpr double kMaxPasses = double(1 << 30);

// An infinite duration would hold the fraction position / duration at 0 and the tween would never
// finish, so it becomes 0, as NaN does. Negative values become 0 too, without a log line.
float usableDuration(float duration) {
  if (std::isfinite(duration)) return std::max(0.f, duration);
  log::warning("tween duration {} is not finite; the tween goes to its end at once", duration);
  return 0.f;
}

// Drops the result of contain(), so a throwing callback does not end its tween the way a failing
// step does in update().
template <typename Fn>
void callback(Fn&& fn, const char* what) {
  contain(std::forward<Fn>(fn), what);
}
}  // namespace

// ---- TweenHandle ----------------------------------------------------------------

Tween* TweenHandle::get() const {
  if (!manager_) return nullptr;
  Tween* t = manager_->find(index_, generation_);
  // An ended tween counts as absent even before its slot is recycled, so a handle used inside the
  // tween's own completion or end callback already does nothing.
  return t && !t->ended ? t : nullptr;
}

TweenHandle& TweenHandle::delay(float seconds) {
  // Matters only until the tween starts, since step() does not look at the delay afterwards. Time
  // already waited still counts: raising a delay from 1 to 2 after 0.5 seconds leaves 1.5.
  if (Tween* t = get()) t->delay = std::max(0.f, seconds);
  return *this;
}

TweenHandle& TweenHandle::ease(Ease ease, float overshootOrAmplitude, float period) {
  if (Tween* t = get()) {
    // Drops a curve set through the other overload, so the last ease() call decides.
    t->ease.custom = nullptr;
    t->ease.ease = ease;
    t->ease.params.overshoot = overshootOrAmplitude;
    t->ease.params.period = period;
  }
  return *this;
}

TweenHandle& TweenHandle::ease(std::function<float(float)> curve) {
  if (Tween* t = get()) t->ease.custom = std::move(curve);
  return *this;
}

TweenHandle& TweenHandle::loops(int count, LoopType type) {
  if (Tween* t = get()) {
    // applyCurrent() takes loops - 1 as the last pass, so a finite count must be at least 1.
    t->loops = count == kLoopForever ? kLoopForever : std::max(1, count);
    t->loopType = type;
  }
  return *this;
}

TweenHandle& TweenHandle::onStart(std::function<void()> callback) {
  if (Tween* t = get()) t->onStart = std::move(callback);
  return *this;
}

TweenHandle& TweenHandle::onUpdate(std::function<void()> callback) {
  if (Tween* t = get()) t->onUpdate = std::move(callback);
  return *this;
}

TweenHandle& TweenHandle::onComplete(std::function<void()> callback) {
  if (Tween* t = get()) t->onComplete = std::move(callback);
  return *this;
}

TweenHandle& TweenHandle::onEnd(std::function<void(TweenEnd)> callback) {
  if (Tween* t = get()) t->onEnd = std::move(callback);
  return *this;
}

TweenHandle& TweenHandle::target(const void* key) {
  if (Tween* t = get()) t->target = key;
  return *this;
}

TweenHandle& TweenHandle::liveness(std::weak_ptr<void> token) {
  if (Tween* t = get()) {
    t->liveness = std::move(token);
    // An empty weak_ptr also reports itself expired; without this flag every tween that was never
    // given a token would count as gone.
    t->tracked = true;
  }
  return *this;
}

TweenHandle& TweenHandle::pause() {
  if (Tween* t = get()) t->paused = true;
  return *this;
}

TweenHandle& TweenHandle::play() {
  if (Tween* t = get()) t->paused = false;
  return *this;
}

void TweenHandle::kill(bool complete) {
  if (Tween* t = get()) manager_->end(*t, complete);
}

bool TweenHandle::isActive() const { return get() != nullptr; }

bool TweenHandle::isPlaying() const {
  const Tween* t = get();
  return t && !t->paused;
}

// ---- TweenManager ---------------------------------------------------------------

TweenManager::TweenManager() {
  // Installs the default source, so random_ can be called from the start.
  setRandom(nullptr);
}

TweenManager::~TweenManager() = default;

void TweenManager::setRandom(RandomSource random) {
  if (random) {
    random_ = std::move(random);
    return;
  }
  // Fixed seed: runs are reproducible, and shakes still differ from one another.
  random_ = [engine = std::mt19937(0x5eedu)](float lo, float hi) mutable {
    // Equal, reversed or NaN bounds give lo, because the distribution requires lo <= hi.
    if (!(hi > lo)) return lo;
    return std::uniform_real_distribution<float>(lo, hi)(engine);
  };
}

// Slots are recycled but never removed, so an old index stays in range and only the generation
// tells a former tween from the present one. The pointer survives growth of slots_, as each Tween
// has its own allocation.
Tween* TweenManager::find(uint32_t index, uint32_t generation) const {
  if (index >= slots_.size()) return nullptr;
  Tween* t = slots_[index].get();
  return t->generation == generation ? t : nullptr;
}

// Prefers the slot freed last. collect() has already reset it and raised its generation, so only
// the fields that differ from a fresh Tween are set here.
TweenHandle TweenManager::add(std::unique_ptr<Driver> driver, float duration) {
  uint32_t index;
  if (!free_.empty()) {
    index = free_.back();
    free_.pop_back();
  } else {
    index = static_cast<uint32_t>(slots_.size());
    slots_.push_back(std::make_unique<Tween>());
  }
  Tween& t = *slots_[index];
  t.ease.ease = driver->defaultEase();
  t.driver = std::move(driver);
  t.duration = usableDuration(duration);
  t.ease.params.duration = t.duration;
  (updating_ ? born_ : running_).push_back(index);
  return TweenHandle(this, index, t.generation);
}

TweenHandle TweenManager::to(std::function<float()> get, std::function<void(const float&)> set, float end,
                             float duration) {
  return add(std::make_unique<LerpDriver<float>>(std::move(get), std::move(set), end), duration);
}
TweenHandle TweenManager::to(std::function<Vec2()> get, std::function<void(const Vec2&)> set, Vec2 end,
                             float duration) {
  return add(std::make_unique<LerpDriver<Vec2>>(std::move(get), std::move(set), end), duration);
}
TweenHandle TweenManager::to(std::function<Vec3()> get, std::function<void(const Vec3&)> set, Vec3 end,
                             float duration) {
  return add(std::make_unique<LerpDriver<Vec3>>(std::move(get), std::move(set), end), duration);
}
TweenHandle TweenManager::to(std::function<Color()> get, std::function<void(const Color&)> set, Color end,
                             float duration) {
  return add(std::make_unique<LerpDriver<Color>>(std::move(get), std::move(set), end), duration);
}

TweenHandle TweenManager::punch(std::function<Vec3()> get, std::function<void(const Vec3&)> set, Vec3 strength,
                                float duration, int vibrato, float elasticity) {
  // Cleaned before the closure captures it, so the keyframes are built for the same length the
  // tween runs. add() cleans it again, which changes nothing and logs nothing more.
  duration = usableDuration(duration);
  auto build = [=] { return punchKeyframes(strength, duration, vibrato, elasticity); };
  return add(std::make_unique<KeyframeDriver>(std::move(get), std::move(set), build, Ease::OutQuad), duration);
}

TweenHandle TweenManager::shake(std::function<Vec3()> get, std::function<void(const Vec3&)> set, Vec3 strength,
                                float duration, int vibrato, float randomness, bool fadeOut) {
  duration = usableDuration(duration);
  // Reaches random_ through this when build runs rather than copying it now, so a source set with
  // setRandom() in between is the one used.
  auto build = [=, this] {
    return shakeKeyframes(strength, duration, vibrato, randomness, fadeOut, random_);
  };
  return add(std::make_unique<KeyframeDriver>(std::move(get), std::move(set), build, Ease::Linear), duration);
}

TweenHandle TweenManager::shake(std::function<Vec3()> get, std::function<void(const Vec3&)> set, float strength,
                                float duration, int vibrato, float randomness, bool fadeOut) {
  duration = usableDuration(duration);
  auto build = [=, this] {
    return shakeKeyframes(strength, duration, vibrato, randomness, fadeOut, random_);
  };
  return add(std::make_unique<KeyframeDriver>(std::move(get), std::move(set), build, Ease::Linear), duration);
}

TweenHandle TweenManager::path(std::function<Vec3()> get, std::function<void(const Vec3&)> set,
                               std::vector<Vec3> waypoints, float duration, int resolution) {
  return add(std::make_unique<PathDriver>(std::move(get), std::move(set), std::move(waypoints), resolution),
             duration);
}

namespace {
class NothingDriver final : public Driver {
 public:
  void start() override {}
  void apply(float, const EaseSpec&, int) override {}
};
}  // namespace

TweenHandle TweenManager::delayedCall(float delay, std::function<void()> fn) {
  return add(std::make_unique<NothingDriver>(), 0.f).delay(delay).onComplete(std::move(fn));
}

void TweenManager::update(float dt) {
  // The negated test refuses NaN as well, so only positive infinity gets as far as the log line. A
  // nested call from a callback returns here and its dt is not made up later.
  if (!(dt > 0.f) || updating_) return;
  if (!std::isfinite(dt)) {
    log::warning("tween step {} is not finite; ignored", dt);
    return;
  }
  // Clears the flag on every way out of the block; left set, it would make each later update()
  // return at once.
  struct Guard {
    bool& flag;
    explicit Guard(bool& f) : flag(f) { flag = true; }
    ~Guard() { flag = false; }
  };
  {
    Guard guard(updating_);
    // running_ does not change inside the loop: tweens created by callbacks go to born_.
    for (size_t i = 0; i < running_.size(); ++i) {
      // The reference holds while callbacks create tweens: slots_ may reallocate, but the Tween
      // objects stay where they are.
      Tween& t = *slots_[running_[i]];
      if (t.ended) continue;
      // Tested before the pause, so a paused tween whose target has gone still ends.
      if (t.targetGone()) {
        endInUpdate(t, TweenEnd::Killed);
        continue;
      }
      if (t.paused) continue;
      // A getter or setter that throws leaves the tween unable to go on.
      if (!contain([&] { step(t, dt); }, "a tween's getter or setter") && !t.ended) endInUpdate(t, TweenEnd::Killed);
    }
  }
  running_.insert(running_.end(), born_.begin(), born_.end());
  born_.clear();
  if (needsCollect_) collect();
}

double TweenManager::secondsUntilDue() const {
  double due = std::numeric_limits<double>::infinity();
  for (const std::vector<uint32_t>* list : {&running_, &born_})
    for (uint32_t index : *list) {
      const Tween& t = *slots_[index];
      if (t.ended) continue;
      if (t.targetGone()) return 0;
      if (t.paused) continue;
      // A remainder within float rounding of the delay is due now.
      if (t.started || t.delay - t.delayElapsed <= 1e-4f) return 0;
      // With 0.8 and 0.3 seconds left on two waiting tweens the result is 0.3; a started, unpaused
      // tween returns 0 above.
      due = std::min(due, static_cast<double>(t.delay - t.delayElapsed));
    }
  return due;
}

void TweenManager::step(Tween& t, float dt) {
  if (!t.started) {
    t.delayElapsed += dt;
    if (t.delayElapsed < t.delay) return;
    // Only the time beyond the delay goes into the first pass: a delay of 0.5 with 0.4 already
    // waited and a dt of 0.25 leaves 0.15.
    dt = t.delayElapsed - t.delay;
    t.started = true;
    t.driver->start();
    if (t.onStart) callback(t.onStart, "a tween's start callback");
    // The start callback may have killed the tween or released its target, and then nothing more
    // may be written.
    if (t.ended || t.targetGone()) return;
  }

  const bool finite = t.loops != kLoopForever;
  bool complete = false;
  if (t.duration <= 0.f) {
    // Every pass ends at once: a finite tween completes, a forever tween ends one pass a step.
    if (finite) {
      t.completedPasses = t.loops;
      complete = true;
    } else {
      ++t.completedPasses;
    }
  } else {
    // In double: a huge finite step must not overflow the position either.
    const double position = static_cast<double>(t.position) + static_cast<double>(dt);
    // With a duration of 2, position 1.5 and dt 3 give 4.5: two passes end and the next stands at
    // 0.5. If loops is 2, the tween completes instead and the rest of the time is dropped.
    if (position >= t.duration) {
      // Capped so a huge step cannot overflow the pass count; parity (yoyo) is kept.
      double passes = std::floor(position / t.duration);
      // 1e6 is even, so adding the remainder keeps odd counts odd: 1000003 becomes 1000001.
      if (passes > 1e6) passes = 1e6 + std::fmod(passes, 2.0);
      double total = static_cast<double>(t.completedPasses) + passes;
      if (finite && total >= t.loops) {
        t.completedPasses = t.loops;
        t.position = t.duration;
        complete = true;
      } else {
        // The cap is even as well and lies far enough below the int limit for the cast that
        // follows.
        if (total > kMaxPasses) total = kMaxPasses + std::fmod(total, 2.0);
        t.completedPasses = static_cast<int>(total);
        t.position = std::max(0.f, static_cast<float>(std::fmod(position, t.duration)));
      }
    } else {
      t.position = static_cast<float>(position);
    }
  }

  applyCurrent(t);
  if (t.onUpdate) callback(t.onUpdate, "a tween's update callback");
  // If the setter or the update callback killed the tween, end() has already fired its end
  // callback; going on would fire it twice.
  if (!complete || t.ended) return;
  t.ended = true;
  needsCollect_ = true;
  // Asked again because the update callback may have released the target. The completion is then
  // skipped and the end callback reports Killed.
  const bool reached = !t.targetGone();
  if (t.onComplete && reached) callback(t.onComplete, "a tween's completion callback");
  if (t.onEnd) {
    const TweenEnd how = reached ? TweenEnd::Completed : TweenEnd::Killed;
    callback([&] { t.onEnd(how); }, "a tween's end callback");
  }
}

void TweenManager::endInUpdate(Tween& t, TweenEnd how) {
  t.ended = true;
  needsCollect_ = true;
  // In place: nothing collects while update() runs, so the slot stays as it is.
  if (t.onEnd) callback([&] { t.onEnd(how); }, "a tween's end callback");
}

// Works out which pass to show and how far into it, from completedPasses and position alone, so
// step() and end() only have to set those two before calling it.
void TweenManager::applyCurrent(Tween& t) {
  const bool finite = t.loops != kLoopForever;
  int pass;
  float f;
  if (finite && t.completedPasses >= t.loops) {
    // All passes are done, so this shows the end of the last one rather than the start of one
    // more. Two Yoyo passes give pass 1, whose fraction 1 is flipped to 0 below: the tween rests
    // at its start.
    pass = t.loops - 1;
    f = 1.f;
  } else if (t.duration <= 0.f) {
    // step() has already counted the pass being shown, so a count of 1 means pass 0. The max
    // covers a forever tween completed by kill(true) before its first step, when the count is
    // still 0.
    pass = std::max(0, t.completedPasses - 1);
    f = 1.f;
  } else {
    pass = t.completedPasses;
    f = std::clamp(t.position / t.duration, 0.f, 1.f);
  }
  if (t.loopType == LoopType::Yoyo && pass % 2 == 1) f = 1.f - f;
  // Whole changes added by earlier passes: the third pass is pass 2 and sends 2.
  const int increments = t.loopType == LoopType::Incremental ? pass : 0;
  t.driver->apply(f, t.ease, increments);
}

void TweenManager::end(Tween& t, bool complete) {
  if (t.ended) return;
  // Set before any user code runs, so a kill from a setter or callback below finds the tween
  // already ended.
  t.ended = true;
  needsCollect_ = true;
  // Moved out: a callback may end the update that owns this slot's reuse.
  auto completion = std::move(t.onComplete);
  auto ending = std::move(t.onEnd);
  TweenEnd how = TweenEnd::Killed;
  if (complete && !t.targetGone()) {
    const bool written = contain(
        [&] {
          // A tween still in its delay has not read its start values, so the driver must start
          // before it can apply the end. The start callback is not fired.
          if (!t.started) {
            t.started = true;
            t.driver->start();
          }
          // A forever tween has no last pass, so completing it finishes the current one.
          if (t.loops != kLoopForever) t.completedPasses = t.loops;
          else t.position = t.duration;
          applyCurrent(t);
        },
        "a tween's getter or setter");
    if (written) {
      how = TweenEnd::Completed;
      if (completion) callback(completion, "a tween's completion callback");
    }
  }
  if (ending) callback([&] { ending(how); }, "a tween's end callback");
  // During update() the collecting waits until its loop is over, since erasing from running_ would
  // shift entries under the loop index. Otherwise t's slot is recycled here, so t must not be used
  // after this call.
  if (!updating_) collect();
}

int TweenManager::kill(const void* target, bool complete) {
  int count = 0;
  // Indices first: completion callbacks may create tweens and grow the lists.
  std::vector<TweenHandle> matches;
  for (const auto* list : {&running_, &born_})
    for (uint32_t index : *list) {
      const Tween& t = *slots_[index];
      // A null target matches the tweens that were never given a key.
      if (!t.ended && t.target == target) matches.push_back(TweenHandle(this, index, t.generation));
    }
  for (TweenHandle& h : matches) {
    // A callback run for an earlier match may have ended this one; it is then not counted.
    if (!h.isActive()) continue;
    h.kill(complete);
    ++count;
  }
  return count;
}

void TweenManager::killAll(bool complete) {
  std::vector<TweenHandle> all;
  for (const auto* list : {&running_, &born_})
    for (uint32_t index : *list) all.push_back(TweenHandle(this, index, slots_[index]->generation));
  // Tweens created by callbacks along the way survive: they are not in the list, and if one takes
  // over a freed slot, the old handle's generation no longer fits.
  for (TweenHandle& h : all) h.kill(complete);
}

bool TweenManager::isTweening(const void* target) const {
  for (const auto* list : {&running_, &born_})
    for (uint32_t index : *list) {
      const Tween& t = *slots_[index];
      if (!t.ended && t.target == target && !t.targetGone()) return true;
    }
  return false;
}

// Includes paused and waiting tweens, and also those whose target has gone until update() ends
// them, which isTweening() leaves out.
size_t TweenManager::activeCount() const {
  size_t count = 0;
  for (const auto* list : {&running_, &born_})
    for (uint32_t index : *list)
      if (!slots_[index]->ended) ++count;
  return count;
}

void TweenManager::collect() {
  // Destroying closures below can lead back here through kill(). The nested call only leaves a
  // request, which the last line of the outer call picks up.
  if (collecting_) {
    needsCollect_ = true;
    return;
  }
  collecting_ = true;
  needsCollect_ = false;
  auto release = [this](std::vector<uint32_t>& list) {
    std::erase_if(list, [this](uint32_t index) {
      Tween& t = *slots_[index];
      if (!t.ended) return false;
      // Saved before the reset, which would put the generation back to 1. A slot released at
      // generation 4 returns as 5, so old handles miss in find().
      const uint32_t next = t.generation + 1;
      graveyard_.push_back(std::move(t));
      t = Tween{};
      t.generation = next;
      free_.push_back(index);
      return true;
    });
  };
  release(running_);
  release(born_);
  // Closures die here, outside the list walk: their destructors may kill or create tweens.
  graveyard_.clear();
  collecting_ = false;
  if (needsCollect_ && !updating_) collect();
}

}  // namespace quill::tween
