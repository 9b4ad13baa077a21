#pragma once
// MainThreadQueue: the one pump through which every outside service hands its callbacks
// to the game. Callbacks run on the main thread inside Engine::tick (after the update
// phase's components), never inside the call that caused them: something posted during
// frame N runs in frame N + 1 at the earliest, and a delay counts in play time, so the
// fake clock of tests decides the timing exactly.
//
// Worker threads (HTTP, notifications) post through an Inbox, which outlives the queue
// and the engine: posting after shutdown is harmless and does nothing.
//
// engine.service<sdk::MainThreadQueue>() creates it and hooks it into the frame loop.
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/Engine.h"

namespace quill::sdk {

class MainThreadQueue {
 public:
  // Thread-safe mailbox for worker threads.
  class Inbox {
   public:
    // Runs `fn` in the next frame's pump unless `owner` has expired by then (as post()).
    void post(std::weak_ptr<const void> owner, std::function<void()> fn);

   private:
    friend class MainThreadQueue;
    struct Entry {
      bool owned;
      std::weak_ptr<const void> owner;
      std::function<void()> fn;
    };
    std::mutex mutex_;
    std::vector<Entry> items_;
    bool closed_ = false;
  };

  explicit MainThreadQueue(Engine& engine);
  ~MainThreadQueue();
  MainThreadQueue(const MainThreadQueue&) = delete;
  MainThreadQueue& operator=(const MainThreadQueue&) = delete;

  // Main thread only. Runs `fn` in the first frame after this one whose play time is at
  // least now + delaySeconds. When `owner` has expired by then, nothing runs (so a
  // service can die with callbacks still queued); an empty owner always runs.
  void post(std::weak_ptr<const void> owner, double delaySeconds, std::function<void()> fn);
  void post(std::weak_ptr<const void> owner, std::function<void()> fn) { post(std::move(owner), 0, std::move(fn)); }

  // For worker threads: what they post runs in the next frame's pump.
  std::shared_ptr<Inbox> inbox() const { return inbox_; }

  Engine& engine() const { return engine_; }
  // Callbacks waiting (tests).
  std::size_t pendingCount() const;
  // Runs what is due now; the engine calls it every frame (tests driving frames never need it).
  void pump();

 private:
  struct Item {
    double due;
    std::uint64_t sequence;
    std::int64_t postedFrame;
    bool owned;
    std::weak_ptr<const void> owner;
    std::function<void()> fn;
  };

  Engine& engine_;
  Engine::HookId hook_ = 0;
  Engine::HookId wake_ = 0;
  std::shared_ptr<Inbox> inbox_ = std::make_shared<Inbox>();
  std::vector<Item> items_;    // ordered by due time, then sequence
  std::vector<Item> running_;  // reused buffer: nothing allocates on an empty pump
  std::vector<Inbox::Entry> fromWorkers_;
  std::uint64_t nextSequence_ = 0;
};

// A liveness token for services that post callbacks: callbacks die with their service.
using Liveness = std::shared_ptr<const void>;
inline Liveness makeLiveness() { return std::make_shared<int>(0); }

}  // namespace quill::sdk
