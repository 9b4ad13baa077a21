// The callback pump: later, on the main thread, in play time, and never for a dead owner.
#include <gtest/gtest.h>

#include <stdexcept>
#include <thread>

#include "engine/Log.h"
#include "sdk/MainThreadQueue.h"

namespace quill::sdk {
namespace {

constexpr float kFrame = 1.0f / 60;

class MainThreadQueueTest : public ::testing::Test {
 protected:
  Engine engine;
  MainThreadQueue& queue = engine.service<MainThreadQueue>();
  Liveness owner = makeLiveness();
};

// A component that posts from its update, as game code does.
class Poster : public ComponentOf<Poster> {
 public:
  MainThreadQueue* queue = nullptr;
  std::vector<std::int64_t>* ranIn = nullptr;
  bool posted = false;
  void update(float) override {
    if (posted) return;
    posted = true;
    queue->post({}, [this] { ranIn->push_back(engine().frameCount()); });
  }
};

TEST_F(MainThreadQueueTest, NeverRunsInsideTheCallOrTheFrameThatPosted) {
  std::vector<std::int64_t> ranIn;
  queue.post(owner, [&] { ranIn.push_back(engine.frameCount()); });
  EXPECT_TRUE(ranIn.empty());  // between frames: not inside the call
  engine.tick(kFrame);
  EXPECT_EQ(ranIn, (std::vector<std::int64_t>{1}));

  ranIn.clear();
  auto* poster = engine.createRoot("P")->add<Poster>();
  poster->queue = &queue;
  poster->ranIn = &ranIn;
  engine.tick(kFrame);  // frame 2 posts during its update, the pump runs after updates
  EXPECT_TRUE(ranIn.empty());
  engine.tick(kFrame);
  EXPECT_EQ(ranIn, (std::vector<std::int64_t>{3}));
}

TEST_F(MainThreadQueueTest, DelaysCountInPlayTimeAndKeepPostingOrder) {
  std::vector<std::string> ran;
  queue.post(owner, 0.5, [&] { ran.push_back("half " + std::to_string(engine.frameCount())); });
  queue.post(owner, 0.1, [&] { ran.push_back("a " + std::to_string(engine.frameCount())); });
  queue.post(owner, 0.1, [&] { ran.push_back("b " + std::to_string(engine.frameCount())); });
  queue.post(owner, -3, [&] { ran.push_back("now " + std::to_string(engine.frameCount())); });
  for (int i = 0; i < 40; ++i) engine.tick(kFrame);
  // 0.1 s at 60 fps: the first frame whose play time reaches it is frame 6; 0.5 s frame 30.
  EXPECT_EQ(ran, (std::vector<std::string>{"now 1", "a 6", "b 6", "half 30"}));

  // A stalled frame (dt 0) delivers nothing that needs time to pass.
  ran.clear();
  queue.post(owner, 0.2, [&] { ran.push_back("late"); });
  for (int i = 0; i < 30; ++i) engine.tick(0);
  EXPECT_TRUE(ran.empty());
  engine.tick(0.25f);
  EXPECT_EQ(ran, (std::vector<std::string>{"late"}));
}

TEST_F(MainThreadQueueTest, CallbacksOfADeadOwnerAreDropped) {
  int ran = 0;
  queue.post(owner, [&] { ++ran; });
  queue.post(std::weak_ptr<const void>(), [&] { ran += 10; });  // no owner: always runs
  owner.reset();
  engine.tick(kFrame);
  EXPECT_EQ(ran, 10);
  EXPECT_EQ(queue.pendingCount(), 0u);
}

TEST_F(MainThreadQueueTest, WorkerThreadsPostThroughTheInbox) {
  std::vector<std::thread::id> ranOn;
  auto inbox = queue.inbox();
  std::thread worker([&] {
    for (int i = 0; i < 3; ++i) inbox->post(owner, [&] { ranOn.push_back(std::this_thread::get_id()); });
  });
  worker.join();
  EXPECT_TRUE(ranOn.empty());
  engine.tick(kFrame);
  ASSERT_EQ(ranOn.size(), 3u);
  for (const auto id : ranOn) EXPECT_EQ(id, std::this_thread::get_id());
}

TEST_F(MainThreadQueueTest, AThrowingCallbackIsLoggedAndTheOthersRun) {
  log::Capture capture;
  int ran = 0;
  queue.post(owner, [] { throw std::runtime_error("bad answer"); });
  queue.post(owner, [&] { ++ran; });
  engine.tick(kFrame);
  EXPECT_EQ(ran, 1);
  EXPECT_TRUE(capture.contains("bad answer"));
}

TEST(MainThreadQueueLifetime, AnInboxOutlivesItsQueue) {
  std::shared_ptr<MainThreadQueue::Inbox> inbox;
  int ran = 0;
  {
    Engine engine;
    inbox = engine.service<MainThreadQueue>().inbox();
  }
  inbox->post({}, [&] { ++ran; });  // a worker finishing after shutdown
  EXPECT_EQ(ran, 0);
}

}  // namespace
}  // namespace quill::sdk
