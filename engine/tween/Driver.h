#pragma once
// What a tween drives: it reads its start when the tween starts (after the delay) and
// writes the value for a point in the pass.
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "engine/tween/CatmullRomPath.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Keyframes.h"
#include "engine/tween/Values.h"

namespace quill::tween {

class Driver {
 public:
  virtual ~Driver() = default;
  // Reads the start value(s).
  virtual void start() = 0;
  // t: linear fraction of the pass in [0, 1], already mirrored on a yoyo's backward
  // passes. increments: completed passes of an incremental loop (0 otherwise).
  virtual void apply(float t, const EaseSpec& ease, int increments) = 0;
  // The driver's default ease (keyframe tracks differ from the usual out-quad).
  virtual Ease defaultEase() const { return Ease::OutQuad; }
};

// start + (end − start) × eased, each pass of an incremental loop adding the change again.
template <typename T>
class LerpDriver final : public Driver {
 public:
  LerpDriver(std::function<T()> get, std::function<void(const T&)> set, T end)
      : get_(std::move(get)), set_(std::move(set)), end_(end) {}
  void start() override {
    start_ = get_();
    change_ = end_ - start_;
  }
  void apply(float t, const EaseSpec& ease, int increments) override {
    set_(start_ + change_ * (ease(t) + static_cast<float>(increments)));
  }

 private:
  std::function<T()> get_;
  std::function<void(const T&)> set_;
  T end_;
  T start_{};
  T change_{};
};

// Punch or shake: start value plus a keyframe track built when the tween starts.
class KeyframeDriver final : public Driver {
 public:
  using Builder = std::function<KeyframeTrack()>;
  KeyframeDriver(std::function<Vec3()> get, std::function<void(const Vec3&)> set, Builder build, Ease ease)
      : get_(std::move(get)), set_(std::move(set)), build_(std::move(build)), ease_(ease) {}
  void start() override {
    start_ = get_();
    track_ = build_();
    duration_ = track_.totalDuration();
  }
  void apply(float t, const EaseSpec& ease, int) override { set_(start_ + track_.sample(t * duration_, ease)); }
  Ease defaultEase() const override { return ease_; }

 private:
  std::function<Vec3()> get_;
  std::function<void(const Vec3&)> set_;
  Builder build_;
  Ease ease_;
  Vec3 start_{};
  KeyframeTrack track_;
  float duration_ = 0.f;
};

// Constant-speed Catmull-Rom path from the current position through waypoints.
class PathDriver final : public Driver {
 public:
  PathDriver(std::function<Vec3()> get, std::function<void(const Vec3&)> set, std::vector<Vec3> waypoints,
             int resolution)
      : get_(std::move(get)), set_(std::move(set)), waypoints_(std::move(waypoints)), resolution_(resolution) {}
  void start() override { path_ = std::make_unique<CatmullRomPath>(get_(), waypoints_, resolution_); }
  void apply(float t, const EaseSpec& ease, int) override { set_(path_->pointAtDistance(ease(t))); }

 private:
  std::function<Vec3()> get_;
  std::function<void(const Vec3&)> set_;
  std::vector<Vec3> waypoints_;
  int resolution_;
  std::unique_ptr<CatmullRomPath> path_;
};

}  // namespace quill::tween
