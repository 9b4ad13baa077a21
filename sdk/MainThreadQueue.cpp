#include "sdk/MainThreadQueue.h"

#include <algorithm>
#include <limits>
#include <utility>

#include "engine/Log.h"

namespace quill::sdk {

void MainThreadQueue::Inbox::post(std::weak_ptr<const void> owner, std::function<void()> fn) {
  const std::lock_guard lock(mutex_);
  if (closed_ || !fn) return;
  const bool owned = !owner.expired();
  items_.push_back({owned, std::move(owner), std::move(fn)});
}

MainThreadQueue::MainThreadQueue(Engine& engine) : engine_(engine) {
  hook_ = engine_.addPhaseHook(Phase::Update, [this](float) { pump(); });
  // A frame loop that sleeps wakes for the earliest callback; worker posts are picked up
  // at its idle pace.
  wake_ = engine_.addWakeSource([this] {
    return items_.empty() ? std::numeric_limits<double>::infinity() : items_.front().due;
  });
}

MainThreadQueue::~MainThreadQueue() {
  engine_.removePhaseHook(hook_);
  engine_.removeWakeSource(wake_);
  const std::lock_guard lock(inbox_->mutex_);
  inbox_->closed_ = true;
  inbox_->items_.clear();
}

void MainThreadQueue::post(std::weak_ptr<const void> owner, double delaySeconds, std::function<void()> fn) {
  if (!fn) return;
  if (!(delaySeconds > 0)) delaySeconds = 0;
  const bool owned = !owner.expired();
  Item item{engine_.time() + delaySeconds, nextSequence_++, engine_.frameCount(), owned, std::move(owner), std::move(fn)};
  const auto at = std::upper_bound(items_.begin(), items_.end(), item, [](const Item& a, const Item& b) {
    return a.due < b.due || (a.due == b.due && a.sequence < b.sequence);
  });
  items_.insert(at, std::move(item));
}

std::size_t MainThreadQueue::pendingCount() const {
  const std::lock_guard lock(inbox_->mutex_);
  return items_.size() + inbox_->items_.size();
}

void MainThreadQueue::pump() {
  {
    const std::lock_guard lock(inbox_->mutex_);
    if (!inbox_->items_.empty()) std::swap(fromWorkers_, inbox_->items_);
  }
  const double now = engine_.time();
  const std::int64_t frame = engine_.frameCount();
  // What is due is a prefix: an item posted in this frame is due no earlier than now and
  // sorts after every older item due at the same time. Take it out first, since a callback
  // may post more (for a later frame).
  std::size_t due = 0;
  while (due < items_.size() && items_[due].due <= now && items_[due].postedFrame < frame) ++due;
  running_.clear();
  std::move(items_.begin(), items_.begin() + static_cast<std::ptrdiff_t>(due), std::back_inserter(running_));
  items_.erase(items_.begin(), items_.begin() + static_cast<std::ptrdiff_t>(due));

  auto run = [](std::function<void()>& fn) {
    try {
      fn();
    } catch (const std::exception& e) {
      log::error("sdk callback threw: {}", e.what());
    }
  };
  for (auto& entry : fromWorkers_)
    if (!entry.owned || !entry.owner.expired()) run(entry.fn);
  fromWorkers_.clear();
  for (Item& item : running_)
    if (!item.owned || !item.owner.expired()) run(item.fn);
  running_.clear();
}

}  // namespace quill::sdk
