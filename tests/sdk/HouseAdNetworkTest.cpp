// The desktop house-ad network under the fake clock: every callback path, per-unit state,
// the overlay's adverts, and the settings file.
#include <gtest/gtest.h>

#include <fstream>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"
#include "sdk/desktop/HouseAdNetwork.h"
#include "tests/sdk/TempDir.h"

namespace quill::sdk {
namespace {

// run() turns seconds into frames at this same rate, so frame numbers in the journal can be worked
// out from the delays.
constexpr float kFrame = 1.0f / 60;
const AdUnits kUnits{"bbbbbbbbbbbbbbbb", "iiiiiiiiiiiiiiii", "aaaaaaaaaaaaaaaa", "rrrrrrrrrrrrrrrr"};
const std::string kKey = "sdk_key_for_tests_only";

// What arrived, in order, with the frame it arrived in.
struct Journal {
  std::vector<std::string> lines;
  // Set by the fixture's constructor; add() reads it without a check, so it must be set before the
  // first event arrives.
  Engine* engine = nullptr;
  void add(const std::string& what) { lines.push_back(what + " @" + std::to_string(engine->frameCount())); }
  // Matches the start of a line, so a test can leave out the frame number, or pass just "app-open"
  // to ask whether that unit reported anything at all.
  bool has(const std::string& prefix) const {
    for (const auto& l : lines)
      if (l.rfind(prefix, 0) == 0) return true;
    return false;
  }
  int count(const std::string& prefix) const {
    int n = 0;
    for (const auto& l : lines) n += l.rfind(prefix, 0) == 0;
    return n;
  }
};

// Connects a HouseAdNetwork to a real engine and writes its callbacks to the journal. A test calls
// make(), then initialise(), then loads and shows adverts. Time moves only through run() and
// frame(), so a test can check that nothing arrives inside a call and then step to the frame where
// it should.
class HouseAdNetworkTest : public ::testing::Test {
 protected:
  HouseAdNetworkTest() { journal.engine = &engine; }

  // A network with quick, certain answers unless the test changes the settings.
  void make(AdNetworkSettings s = quick()) {
    // The new network is built before the assignment destroys the old one. Listeners belong to one
    // network, so they have to be added again after each replacement.
    network = std::make_unique<HouseAdNetwork>(queue, kUnits, std::move(s));
    subscribe();
  }
  // Fixed latencies let a test stop just short of an answer and then step past it: 1 s for banner,
  // interstitial and app-open, 2 s for rewarded.
  static AdNetworkSettings quick() {
    AdNetworkSettings s;
    s.initDelay = 0.5;
    s.interstitial.latency = s.appOpen.latency = 1;
    s.rewarded.latency = 2;
    s.rewarded.duration = 5;
    s.banner.latency = 1;
    s.banner.refresh = 0;
    return s;
  }
  void subscribe() {
    for (const std::string& unit : {kUnits.interstitial, kUnits.appOpen}) {
      auto& c = network->interstitial(unit);
      // The listeners capture the tag by value, because this string is gone after each pass of the
      // loop while they live on.
      const std::string tag = unit == kUnits.interstitial ? "level-end " : "app-open ";
      c.loaded.addListener([this, tag](const AdInfo& a) { journal.add(tag + "loaded " + a.placement); });
      c.loadFailed.addListener([this, tag](const std::string&, const AdError& e) { journal.add(tag + "load failed " + std::string(toString(e.code))); });
      c.displayed.addListener([this, tag](const AdInfo&) { journal.add(tag + "displayed"); });
      c.displayFailed.addListener([this, tag](const AdInfo&, const AdError& e) { journal.add(tag + "display failed " + std::string(toString(e.code))); });
      c.clicked.addListener([this, tag](const AdInfo&) { journal.add(tag + "clicked"); });
      c.hidden.addListener([this, tag](const AdInfo&) { journal.add(tag + "hidden"); });
      c.revenuePaid.addListener([this, tag](const AdInfo& a) {
        // Keeps the whole AdInfo, since the journal line says only that revenue arrived and not
        // how much or for which unit.
        revenues.push_back(a);
        journal.add(tag + "revenue");
      });
    }
    auto& r = network->rewarded(kUnits.rewarded);
    r.loaded.addListener([this](const AdInfo&) { journal.add("rewarded loaded"); });
    r.loadFailed.addListener([this](const std::string&, const AdError& e) { journal.add("rewarded load failed " + std::string(toString(e.code))); });
    r.displayed.addListener([this](const AdInfo&) { journal.add("rewarded displayed"); });
    r.displayFailed.addListener([this](const AdInfo&, const AdError& e) { journal.add("rewarded display failed " + std::string(toString(e.code))); });
    r.hidden.addListener([this](const AdInfo&) { journal.add("rewarded hidden"); });
    r.rewardReceived.addListener([this](const AdInfo&) { journal.add("rewarded reward"); });
    r.revenuePaid.addListener([this](const AdInfo& a) {
      revenues.push_back(a);
      journal.add("rewarded revenue");
    });
    auto& b = network->banner(kUnits.banner);
    b.loaded.addListener([this](const AdInfo&) { journal.add("banner loaded"); });
    b.revenuePaid.addListener([this](const AdInfo& a) {
      revenues.push_back(a);
      journal.add("banner revenue");
    });
  }
  void initialise() {
    network->setSdkKey(kKey);
    network->initialize([this] { journal.add("initialised"); });
    // 36 frames, just past the 0.5 s delay that quick() sets. Tests that expect exact frame
    // numbers count on from here.
    run(0.6);
    // A failed ASSERT returns from this helper only, so the calling test carries on with an
    // uncleared journal.
    ASSERT_TRUE(network->initialised());
    journal.lines.clear();
  }
  void run(double seconds) {
    // Adding 0.5 rounds to the nearest frame, so an inexact product does not lose one: 1.05 s
    // gives 63 frames and 0.95 s gives 57.
    const int frames = static_cast<int>(seconds * 60 + 0.5);
    for (int i = 0; i < frames; ++i) engine.tick(kFrame);
  }
  // One tick is enough for a callback that a call has put off to the next frame.
  void frame() { engine.tick(kFrame); }

  // Members are destroyed in reverse order, so the network goes before the engine whose queue it
  // was given. Keep the engine declared first.
  Engine engine;
  MainThreadQueue& queue = engine.service<MainThreadQueue>();
  std::unique_ptr<HouseAdNetwork> network;
  Journal journal;
  std::vector<AdInfo> revenues;
};

TEST_F(HouseAdNetworkTest, InitialisesLaterAndOnlyWithAKey) {
  make();
  // Starts before the first initialize(), so the final loop can check that no entry logged during
  // the whole test contains the key.
  log::Capture capture;
  network->initialize([&] { journal.add("initialised"); });
  run(2);
  EXPECT_TRUE(journal.lines.empty());
  EXPECT_TRUE(capture.contains("without an SDK key"));

  network->setSdkKey(kKey);
  network->initialize([&] { journal.add("initialised"); });
  EXPECT_TRUE(journal.lines.empty());  // never inside the call
  // 0.4 s and then 0.2 s more put the checks on either side of the 0.5 s delay.
  run(0.4);
  EXPECT_FALSE(network->initialised());
  run(0.2);
  EXPECT_TRUE(journal.has("initialised"));
  for (const auto& e : capture.entries()) EXPECT_EQ(e.text.find(kKey), std::string::npos) << e.text;
}

TEST_F(HouseAdNetworkTest, EachInterstitialUnitKeepsItsOwnState) {
  make();
  initialise();
  network->loadInterstitial(kUnits.appOpen);
  EXPECT_TRUE(journal.lines.empty());
  run(1.0);
  // Initialisation ended at frame 36 and the load takes 60 more, hence 96. Comparing the full list
  // also shows that the other unit stayed silent.
  EXPECT_EQ(journal.lines, (std::vector<std::string>{"app-open loaded APPOPEN @96"}));
  EXPECT_TRUE(network->isInterstitialReady(kUnits.appOpen));
  EXPECT_FALSE(network->isInterstitialReady(kUnits.interstitial));  // the other unit is untouched

  // A unit of the wrong format or unknown to the app fails, and says so.
  journal.lines.clear();
  network->interstitial(kUnits.rewarded).loadFailed.addListener([this](const std::string&, const AdError& e) {
    journal.add("as interstitial: " + std::string(toString(e.code)));
  });
  network->rewarded("0123456789abcdef").loadFailed.addListener([this](const std::string&, const AdError& e) {
    journal.add("unknown: " + std::string(toString(e.code)));
  });
  network->loadInterstitial(kUnits.rewarded);
  network->loadRewarded("0123456789abcdef");
  EXPECT_TRUE(journal.lines.empty());
  // Invalid units fail on the next frame, 97, without waiting for any load latency, and in the
  // order they were requested.
  frame();
  EXPECT_EQ(journal.lines, (std::vector<std::string>{"as interstitial: invalid ad unit @97", "unknown: invalid ad unit @97"}));
}

TEST_F(HouseAdNetworkTest, ScriptedLoadsDriveTheRetryPath) {
  AdNetworkSettings s = quick();
  // Each accepted load takes the next outcome from this list, so the three passes below see no
  // fill, an error and a fill.
  s.interstitial.loads = {LoadOutcome::NoFill, LoadOutcome::Error, LoadOutcome::Fill};
  make(s);
  initialise();
  for (const char* expected : {"level-end load failed no fill", "level-end load failed network error", "level-end loaded INTER"}) {
    journal.lines.clear();
    network->loadInterstitial(kUnits.interstitial);
    // If this call were accepted it would use up a scripted outcome or add a second journal line,
    // and the checks below would fail.
    network->loadInterstitial(kUnits.interstitial);  // a second load while one runs changes nothing
    // 57 frames stop short of the 60-frame latency; the next 6 go past it.
    run(0.95);
    EXPECT_TRUE(journal.lines.empty()) << expected;
    run(0.1);
    ASSERT_EQ(journal.lines.size(), 1u) << expected;
    // Cuts off the frame number, which differs in each pass.
    EXPECT_EQ(journal.lines[0].substr(0, journal.lines[0].find(" @")), expected);
  }
}

TEST_F(HouseAdNetworkTest, AnInterstitialShowsPaysAndCloses) {
  AdNetworkSettings s = quick();
  s.interstitial.closeDelay = 2;
  make(s);
  initialise();
  network->showInterstitial(kUnits.interstitial);  // nothing loaded
  EXPECT_TRUE(journal.lines.empty());
  frame();
  EXPECT_TRUE(journal.has("level-end display failed ad not ready"));

  network->loadInterstitial(kUnits.interstitial);
  run(1.05);
  journal.lines.clear();
  network->showInterstitial(kUnits.interstitial);
  EXPECT_TRUE(journal.lines.empty());
  // The overlay opens inside the call, while the displayed and revenue callbacks wait for the next
  // frame.
  ASSERT_TRUE(network->overlay().fullscreenShowing());
  EXPECT_FALSE(network->isInterstitialReady(kUnits.interstitial));
  frame();
  EXPECT_TRUE(journal.has("level-end displayed"));
  EXPECT_TRUE(journal.has("level-end revenue"));
  ASSERT_EQ(revenues.size(), 1u);
  EXPECT_EQ(revenues[0].adUnitIdentifier, kUnits.interstitial);
  EXPECT_EQ(revenues[0].networkName, "Quillmere House Ads");
  EXPECT_EQ(revenues[0].placement, "INTER");
  // The amount may vary between impressions, so the test accepts a band from 0.00888 to 0.01512
  // instead of one value.
  EXPECT_GT(revenues[0].revenue, 0.012 * 0.74);
  EXPECT_LT(revenues[0].revenue, 0.012 * 1.26);

  // The close button appears after its delay; before it, a tap has nothing to hit.
  network->overlay().tapClose();
  frame();
  EXPECT_TRUE(network->overlay().fullscreenShowing());
  network->overlay().tapCallToAction();
  // With the two single frames above, this makes 122 frames since the show, just past the 2 s
  // close delay.
  run(2);
  EXPECT_TRUE(journal.has("level-end clicked"));
  network->overlay().tapClose();
  // Closing takes effect at once, but the hidden callback arrives a frame later.
  EXPECT_FALSE(network->overlay().fullscreenShowing());
  EXPECT_FALSE(journal.has("level-end hidden"));
  frame();
  EXPECT_EQ(journal.count("level-end hidden"), 1);
  EXPECT_FALSE(journal.has("app-open"));
}

TEST_F(HouseAdNetworkTest, ScriptedShowFailureConsumesTheAd) {
  AdNetworkSettings s = quick();
  // The first show fails and a second would succeed; the list is used in order, like the scripted
  // loads.
  s.appOpen.shows = {false, true};
  make(s);
  initialise();
  network->loadInterstitial(kUnits.appOpen);
  run(1.05);
  network->showInterstitial(kUnits.appOpen);
  EXPECT_FALSE(network->overlay().fullscreenShowing());
  frame();
  EXPECT_TRUE(journal.has("app-open display failed display failed"));
  // A show that fails on its own uses up the advert, unlike one refused because another advert is
  // on screen, which stays loaded.
  EXPECT_FALSE(network->isInterstitialReady(kUnits.appOpen));
  EXPECT_FALSE(journal.has("level-end"));
}

TEST_F(HouseAdNetworkTest, ARewardedVideoPaysOnlyWhenWatchedToTheEnd) {
  make();
  initialise();
  network->loadRewarded(kUnits.rewarded);
  run(2.05);
  ASSERT_TRUE(network->isRewardedReady(kUnits.rewarded));
  network->showRewarded(kUnits.rewarded);
  // The label is fetched once and read again as its text changes, so the pointer is only good
  // while this player exists.
  auto* countdown = network->overlay().player()->countdown.get();
  ASSERT_NE(countdown, nullptr);
  EXPECT_EQ(countdown->text(), "Reward in 5 s");
  run(2);
  EXPECT_EQ(countdown->text(), "Reward in 3 s");
  EXPECT_FALSE(journal.has("rewarded reward"));
  // 5.05 s in total, just past the 5 s duration. The reward comes at the end of the video, and the
  // advert stays up until it is closed.
  run(3.05);
  EXPECT_EQ(countdown->text(), "Reward earned!");
  EXPECT_EQ(journal.count("rewarded reward"), 1);
  EXPECT_FALSE(journal.has("rewarded hidden"));
  network->overlay().tapClose();
  network->overlay().tapClose();  // one close per advert
  run(0.1);
  EXPECT_EQ(journal.count("rewarded hidden"), 1);
  EXPECT_EQ(journal.count("rewarded reward"), 1);
  const auto reward = std::find_if(journal.lines.begin(), journal.lines.end(), [](auto& l) { return l.rfind("rewarded reward", 0) == 0; });
  const auto hidden = std::find_if(journal.lines.begin(), journal.lines.end(), [](auto& l) { return l.rfind("rewarded hidden", 0) == 0; });
  // The journal keeps arrival order, so comparing positions shows that the reward came first. The
  // counts above ensure both lines were found.
  EXPECT_LT(reward, hidden);

  // Closed early: hidden, never a reward, and the log says why.
  journal.lines.clear();
  network->loadRewarded(kUnits.rewarded);
  run(2.05);
  network->showRewarded(kUnits.rewarded);
  run(1.5);
  log::Capture capture;
  network->overlay().tapClose();
  // Runs well past the point where the 5 s video would have ended, so a reward timer left running
  // after the close would show up here.
  run(6);
  EXPECT_EQ(journal.count("rewarded hidden"), 1);
  EXPECT_FALSE(journal.has("rewarded reward"));
  EXPECT_TRUE(capture.contains("no reward"));
}

TEST_F(HouseAdNetworkTest, OneFullScreenAdvertAtATimeAndAutoClose) {
  AdNetworkSettings s = quick();
  s.autoClose = 1;
  make(s);
  initialise();
  network->loadInterstitial(kUnits.interstitial);
  network->loadInterstitial(kUnits.appOpen);
  run(1.05);
  network->showInterstitial(kUnits.interstitial);
  // The first advert is still on screen, so this show is refused and not queued.
  network->showInterstitial(kUnits.appOpen);
  frame();
  EXPECT_TRUE(journal.has("app-open display failed display failed"));
  EXPECT_TRUE(network->isInterstitialReady(kUnits.appOpen));  // still loaded: it was never on screen
  // With the frame above this makes 55 frames, short of the 1 s auto-close; the next 12 bring it
  // to 67.
  run(0.9);
  EXPECT_TRUE(network->overlay().fullscreenShowing());
  run(0.2);
  EXPECT_FALSE(network->overlay().fullscreenShowing());
  EXPECT_EQ(journal.count("level-end hidden"), 1);
}

TEST_F(HouseAdNetworkTest, TheBannerLoadsShowsAndRefreshes) {
  AdNetworkSettings s = quick();
  s.banner.refresh = 30;
  make(s);
  initialise();
  network->createBanner(kUnits.banner, BannerPosition::BottomCenter);
  run(1.05);
  EXPECT_EQ(journal.count("banner loaded"), 1);
  EXPECT_FALSE(network->overlay().bannerShowing());  // hidden until shown
  // A loaded banner earns nothing until it is on screen.
  EXPECT_FALSE(journal.has("banner revenue"));
  network->showBanner(kUnits.banner);
  EXPECT_TRUE(network->overlay().bannerShowing());
  frame();
  EXPECT_EQ(journal.count("banner revenue"), 1);
  // 50 density-independent pixels at the bottom: at 160 dpi 50 px, on a 2340-px-high screen 50 units.
  Element* banner = network->overlay().root()->find("Banner");
  ASSERT_NE(banner, nullptr);
  // Converts pixels to canvas units: 50 px times 2340 units over the screen height in pixels.
  EXPECT_FLOAT_EQ(banner->rectSize().y, 50 * 2340 / engine.screenSize().y);
  // The first load was answered 1 s after creation, so the refresh is due at 31 s and answered at
  // 32 s. This run stops at about 30.9 s and the next at about 32.1 s.
  run(29.8);  // refreshed 30 s after it loaded, answered a second later
  EXPECT_EQ(journal.count("banner loaded"), 1);
  run(1.2);
  EXPECT_EQ(journal.count("banner loaded"), 2);
  // A refresh of a visible banner is a new impression, so it pays again.
  EXPECT_EQ(journal.count("banner revenue"), 2);
}

TEST_F(HouseAdNetworkTest, ABannerShownFromItsLoadedCallbackIsOneImpression) {
  make();
  initialise();
  // The show happens while the load is still being reported. Both a finished load and a show can
  // count an impression, and together they must count just one.
  network->banner(kUnits.banner).loaded.addListener([this](const AdInfo&) { network->showBanner(kUnits.banner); });
  network->createBanner(kUnits.banner, BannerPosition::BottomCenter);
  run(1.1);
  EXPECT_TRUE(network->overlay().bannerShowing());
  EXPECT_EQ(journal.count("banner revenue"), 1);
}

TEST(BannerHeight, FollowsTheDensitySteps) {
  struct Case {
    float dpi;
    bool tablet;
    float pixels;
  };
  // The height moves in steps, not in proportion to dpi: 164.9 still gives 50 px while 165 gives
  // 75, and 480 gives 150 while 485 gives 200. Tablets start from 90 instead of 50, so 320 dpi
  // gives 180.
  for (const Case c : {Case{120, false, 50}, Case{164.9f, false, 50}, Case{165, false, 75}, Case{320, false, 100},
                       Case{480, false, 150}, Case{485, false, 200}, Case{160, true, 90}, Case{320, true, 180}})
    EXPECT_FLOAT_EQ(HouseAdNetwork::bannerHeightPixels(c.dpi, c.tablet), c.pixels) << c.dpi << " " << c.tablet;
}

TEST_F(HouseAdNetworkTest, AFullScreenAdvertTakesEveryTap) {
  make();
  initialise();
  Element* root = engine.createRoot("Game");
  root->add<Canvas>();
  Element* under = root->createChild("Button");
  // Stretched anchors with no size delta make the button fill the screen, so a tap at the centre
  // must hit it unless something lies above.
  under->setAnchors({0, 0}, {1, 1});
  under->setSizeDelta({0, 0});
  under->add<Image>();
  int clicks = 0;
  under->add<Button>()->onClick.addListener([&] { ++clicks; });
  auto tap = [&](Vec2 at) {
    engine.input().pointerDown(at.x, at.y);
    engine.input().pointerUp(at.x, at.y);
    frame();
  };
  const Vec2 centre = engine.screenSize() / 2;
  // Shows that the button reacts before the advert opens; without this, the unchanged count later
  // would prove nothing.
  tap(centre);
  EXPECT_EQ(clicks, 1);
  network->loadInterstitial(kUnits.interstitial);
  run(1.05);
  network->showInterstitial(kUnits.interstitial);
  frame();
  tap(centre);
  EXPECT_EQ(clicks, 1);
  // The close button, top right, is hit through the engine's input like the player's finger.
  Element* close = network->overlay().root()->find("Interstitial/Close");
  ASSERT_NE(close, nullptr);
  const auto corners = close->worldCorners();
  // Corners 0 and 2 are opposite, so their average is the centre of the button.
  tap({(corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2});
  EXPECT_FALSE(network->overlay().fullscreenShowing());
  frame();
  // The game's button must get taps again once the advert has closed.
  tap(centre);
  EXPECT_EQ(clicks, 2);
}

TEST(AdNetworkSettingsFile, ReadsEveryKeyAndSurvivesBadOnes) {
  testing::TempDir dir;
  const auto file = dir / "ads.json";
  // The temporary stream is destroyed at the end of this statement, which closes the file before
  // it is read.
  std::ofstream(file) << R"({"network": "Test Net", "initDelay": 0, "tablet": true, "seed": 9, "autoClose": 1.5,
    "banner": {"latency": 0.5, "refresh": 0},
    "interstitial": {"latency": 3, "fill": 0.25, "revenue": 0.02, "closeDelay": 4, "loads": ["nofill", "fill"], "shows": ["fail"]},
    "rewarded": {"duration": 20, "displayFailure": 0.5}})";
  AdNetworkSettings s = loadAdNetworkSettings(file);
  EXPECT_EQ(s.network, "Test Net");
  EXPECT_DOUBLE_EQ(s.initDelay, 0);
  EXPECT_TRUE(s.tablet);
  EXPECT_EQ(s.seed, 9u);
  EXPECT_DOUBLE_EQ(s.autoClose, 1.5);
  EXPECT_DOUBLE_EQ(s.banner.latency, 0.5);
  EXPECT_DOUBLE_EQ(s.banner.refresh, 0);
  EXPECT_DOUBLE_EQ(s.interstitial.fill, 0.25);
  EXPECT_DOUBLE_EQ(s.interstitial.revenue, 0.02);
  EXPECT_EQ(s.interstitial.loads, (std::vector<LoadOutcome>{LoadOutcome::NoFill, LoadOutcome::Fill}));
  // "fail" becomes false and "nofill" above becomes NoFill, with the order of each list kept.
  EXPECT_EQ(s.interstitial.shows, (std::vector<bool>{false}));
  EXPECT_DOUBLE_EQ(s.appOpen.latency, 3);  // the app-open unit takes the interstitial's behaviour
  EXPECT_DOUBLE_EQ(s.appOpen.closeDelay, 4);
  EXPECT_DOUBLE_EQ(s.rewarded.duration, 20);
  EXPECT_DOUBLE_EQ(s.rewarded.displayFailure, 0.5);

  struct Bad {
    const char* text;
    const char* logged;
  };
  // Each case pairs a broken file with text its error must contain: cut-off JSON, a number out of
  // range, an unknown list entry, and two values of the wrong type.
  for (const Bad b : {Bad{"{\"banner\": ", "not valid JSON"}, Bad{R"({"interstitial": {"fill": 2}})", "interstitial.\"fill\" should be from 0 to 1"},
                      Bad{R"({"rewarded": {"loads": ["fill", "maybe"]}})", "rewarded.\"loads\" holds"},
                      Bad{R"({"banner": 5})", "\"banner\" should be an object"}, Bad{R"({"tablet": "yes"})", "\"tablet\" should be true or false"}}) {
    std::ofstream(file) << b.text;
    log::Capture capture;
    const AdNetworkSettings d = loadAdNetworkSettings(file);
    // One and the same entry must be an error, name the file and describe the fault.
    bool named = false;
    for (const auto& e : capture.entries())
      named = named || (e.level == log::Level::Error && e.text.find(file.string()) != std::string::npos && e.text.find(b.logged) != std::string::npos);
    EXPECT_TRUE(named) << b.text;
    // Bad values fall back to the defaults: a fill of 2 is replaced by 1, not clamped or kept. A
    // list with one unknown entry is dropped whole, so "fill" before "maybe" does not survive.
    EXPECT_DOUBLE_EQ(d.interstitial.fill, 1) << b.text;
    EXPECT_TRUE(d.rewarded.loads.empty()) << b.text;
  }
}

TEST_F(HouseAdNetworkTest, FillRateDrawsRepeatForASeed) {
  // Builds a new network for each call, so the draws start again from the seed, and records 16
  // loads as F for filled or - for not.
  auto draws = [this](std::uint32_t seed) {
    AdNetworkSettings s = quick();
    s.seed = seed;
    s.interstitial.fill = 0.5;
    make(s);
    initialise();
    std::string outcome;
    for (int i = 0; i < 16; ++i) {
      journal.lines.clear();
      network->loadInterstitial(kUnits.interstitial);
      run(1.05);
      outcome += journal.has("level-end loaded") ? 'F' : '-';
      // A filled advert is shown and closed so that the next pass starts with nothing loaded; the
      // three frames after it let the callbacks arrive.
      if (network->isInterstitialReady(kUnits.interstitial)) {
        network->showInterstitial(kUnits.interstitial);
        network->overlay().tapClose();
        run(0.05);
      }
    }
    return outcome;
  };
  const std::string a = draws(3);
  EXPECT_EQ(a, draws(3));
  // Both outcomes must occur, since a string of one letter would repeat for a seed without any
  // draw being made.
  EXPECT_NE(a.find('F'), std::string::npos);
  EXPECT_NE(a.find('-'), std::string::npos);
}

}  // namespace
}  // namespace quill::sdk
