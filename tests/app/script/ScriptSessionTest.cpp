// The scripted driver on a small scene: what each command does frame by frame, the clock,
// and how runs end (exit codes, lines, failure screenshots), in both the script and the
// C++ form.
#include "app/script/ScriptSession.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <stdexcept>
#include <unistd.h>

#include "engine/Log.h"
#include "engine/ui/TextLabel.h"
#include "tests/app/script/TestScene.h"

namespace quill::script {
namespace {

using namespace std::chrono;
using testing::PointerRecord;
using testing::TestGame;

// Plays a small scene through ScriptSession, both as script text handed to run() and as direct
// calls such as tap(), whose failures throw ScriptFailure. The scene keeps its own records of
// pointer events, app events and traced words, and the tests hold these against the session's
// frame count and clock. Each test builds a new game and session, but within a test frames, open
// panels and a held finger carry over from one call to the next, so the expected frame numbers are
// running totals. The fixed start time makes every clock reading exact.
const LocalDateTime kStart{2026, 3, 1, 9, 0, 0};

// A directory of this test's own for the shots (the fake screenshot function writes nothing).
std::filesystem::path shotDir() {
  // The process id keeps test processes running side by side apart, and the test name keeps tests
  // within one process apart. This only builds the path; a test that needs the directory to exist
  // creates it.
  return std::filesystem::temp_directory_path() /
         ("quill_script_" + std::to_string(::getpid()) + "_" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
}

// Member order matters: the session is built from dir and game, so it stands after them and is
// destroyed before them.
struct SessionTest : ::testing::Test {
  std::filesystem::path dir = shotDir();
  TestGame game;
  std::vector<std::filesystem::path> shots;  // what the fake screenshot function was asked for
  // The second function of the host takes the screenshots. The third, which keeps saves, is left
  // out, and the checkpoint test relies on that for its last case.
  ScriptSession session{game.engine, game.probe,
                        ScriptHost{{}, [this](const std::filesystem::path& p) { shots.push_back(p); }},
                        SessionOptions{kStart, dir, "test.play"}};
  // remove_all accepts a path that does not exist, which is the usual case here.
  ~SessionTest() override { std::filesystem::remove_all(dir); }

  // A second clock set to kStart supplies the starting instant in UTC, so the difference is the
  // time the session itself has added.
  nanoseconds sinceStart() { return session.clock().nowUtc() - FakeWallClock(kStart).nowUtc(); }
  // Multiplying before dividing loses less than a nanosecond in total. For 31 frames it gives
  // 516,666,666 ns, where 31 frames each cut to 16,666,666 ns would come out 20 ns short.
  static nanoseconds framesOfTime(std::int64_t frames) { return nanoseconds(frames * 1'000'000'000LL / 60); }
};

// The message of the ScriptFailure that fn throws, up to the line naming the failure shot.
template <typename Fn>
std::string failure(Fn&& fn) {
  // Only ScriptFailure is caught; another exception escapes and fails the test under its own name.
  try {
    fn();
  } catch (const ScriptFailure& e) {
    const std::string message = e.what();
    // Without a screenshot line find returns npos, and substr then keeps the whole message.
    return message.substr(0, message.find("\n  the screen at the failure"));
  }
  // A call that wrongly succeeds returns this text, so the comparison in the test fails and shows
  // why.
  return "(no failure)";
}

TEST_F(SessionTest, TapTogglesThePanelAndExpectationsFollow) {
  const ScriptOutcome outcome = session.run(
      "expect-hidden settingsPanel\n"
      "tap openButton\n"
      "expect-shown settingsPanel\n"
      "expect-text settingsPanel \"Settings\"\n"
      "tap closeButton\n"
      "expect-hidden settingsPanel\n"
      "tap-if-shown closeButton   # hidden now: nothing happens\n"
      "tap-if-shown openButton\n"
      "expect-shown settingsPanel\n");
  EXPECT_EQ(outcome.end, ScriptOutcome::End::Finished) << outcome.message;
  EXPECT_EQ(outcome.exitCode(), 0);
  // The count of lines includes the tap-if-shown that did nothing, but that line costs no frame: 1
  // first frame + 3 taps × 2 = 7, and 7 / 60 s rounds to 0.12.
  EXPECT_EQ(outcome.message, "test.play: done, 9 lines run in 7 frames (0.12 s of play)");
  EXPECT_EQ(session.frames(), 7);  // the first frame, then two a tap
  EXPECT_TRUE(game.pointerLog("Canvas/pad").events.empty());  // every tap landed on a button
}

TEST_F(SessionTest, TapPressesAtTheCentreInOneFrameAndLiftsInTheNext) {
  session.tap(100, 200);  // canvas units; the screen is half the canvas
  session.tap("letterWheel");
  const auto& pad = game.pointerLog("Canvas/pad").events;
  ASSERT_EQ(pad.size(), 2u);
  EXPECT_EQ(pad[0].kind, 'd');
  EXPECT_EQ(pad[1].kind, 'u');
  EXPECT_EQ(pad[0].frame, 2);  // frame 1 is the first look at the screen
  EXPECT_EQ(pad[1].frame, 3);
  // The point is halved on its way to screen pixels and doubled on its way back, so equality here
  // checks both conversions.
  EXPECT_EQ(pad[0].canvas, (Vec2{100, 200}));
  const auto& wheel = game.pointerLog("Canvas/letterWheel").events;
  ASSERT_EQ(wheel.size(), 2u);
  EXPECT_EQ(wheel[0].frame, 4);
  EXPECT_EQ(wheel[1].frame, 5);
  // The wheel is named, not given as a point, so the tap has to work out its centre: (540, 700) in
  // canvas units.
  EXPECT_EQ(wheel[0].canvas, (Vec2{540, 700}));
  EXPECT_EQ(wheel[1].canvas, (Vec2{540, 700}));

  EXPECT_EQ(failure([&] { session.tap("closeButton"); }), "tap closeButton: not shown (Canvas/settingsPanel is inactive)");
  // Only x is out of range: 1100 is past the width of 1080, while 100 lies well within the height.
  EXPECT_EQ(failure([&] { session.tap(1100, 100); }),
            "tap 1100 100: the point (1100, 100) is off the canvas (1080 × 2340 units)");
  EXPECT_EQ(session.frames(), 5);  // failed taps press nothing
}

// Moves are straight steps of at most 20 units through every point, one a frame.
void expectStroke(const std::vector<PointerRecord>& events, Vec2 from, Vec2 to, std::size_t moves) {
  // The down and the up are counted on top of the moves. A failed ASSERT leaves only this helper,
  // so the calling test carries on.
  ASSERT_EQ(events.size(), moves + 2);
  EXPECT_EQ(events.front().kind, 'd');
  EXPECT_EQ(events.back().kind, 'u');
  EXPECT_NEAR(Vec2::distance(events.front().canvas, from), 0, 1e-3);
  EXPECT_NEAR(Vec2::distance(events.back().canvas, to), 0, 1e-3);
  // Starts at the second event because each is compared with the one before it. The last is exempt
  // from the move check, being the up, but must still follow one frame later and within the step
  // limit.
  for (std::size_t i = 1; i < events.size(); ++i) {
    EXPECT_EQ(events[i].frame, events[i - 1].frame + 1) << i;
    if (i + 1 < events.size()) {
      EXPECT_EQ(events[i].kind, 'm') << i;
    }
    EXPECT_LE(Vec2::distance(events[i].canvas, events[i - 1].canvas), ScriptSession::kMaxMoveUnits + 1e-3f) << i;
  }
}

TEST_F(SessionTest, HoldKeepsTheFingerDownUntilLift) {
  // A script may end with the finger still down: the run succeeds, and the hold outlasts it until
  // the lift() call below.
  ASSERT_EQ(session.run("hold RA\nwait 0.5\n").exitCode(), 0);
  // This is a reference into the scene's log, so the event that lift() adds later shows up through
  // it.
  const auto& events = game.pointerLog("Canvas/letterWheel").events;
  ASSERT_FALSE(events.empty());
  EXPECT_NE(events.back().kind, 'u');
  EXPECT_TRUE(game.wheel().words.empty());
  // A second stroke is refused while one is open, which keeps the two from mixing into one word.
  EXPECT_EQ(failure([&] { session.trace("F"); }), "trace F: a finger is still down from hold: lift it first");
  session.lift();
  EXPECT_EQ(events.back().kind, 'u');
  // The wheel reports a word when the finger goes up, which is why the list was still empty during
  // the hold.
  EXPECT_EQ(game.wheel().words, std::vector<std::string>{"RA"});
  EXPECT_EQ(failure([&] { session.lift(); }), "lift: no finger is down");
}

TEST_F(SessionTest, DragStepsThroughEveryPointFrameByFrame) {
  ASSERT_TRUE(session.run("drag 100 100 160 100 160 130").exitCode() == 0);
  const auto& events = game.pointerLog("Canvas/pad").events;
  // The first leg is 60 units, so 3 steps of 20. The second is 30 units, which needs 2 steps and
  // makes them 15 each: 5 moves in all.
  expectStroke(events, {100, 100}, {160, 130}, 5);
  const std::vector<Vec2> path = {{100, 100}, {120, 100}, {140, 100}, {160, 100}, {160, 115}, {160, 130}, {160, 130}};
  // The last point stands twice in the path because the finger lifts where the final move ended.
  // The double bound keeps a stroke of the wrong length from being read past its end.
  for (std::size_t i = 0; i < path.size() && i < events.size(); ++i) EXPECT_EQ(events[i].canvas, path[i]) << i;
}

TEST_F(SessionTest, TraceDrawsOverTheLettersAsAFingerWould) {
  const ScriptOutcome outcome = session.run("trace RAF\nexpect-text wordLabel \"RAF\"\ntrace FAR\n");
  EXPECT_EQ(outcome.exitCode(), 0) << outcome.message;
  EXPECT_EQ(game.wheel().words, (std::vector<std::string>{"RAF", "FAR"}));
  // R at (540, 900), A at (367, 600), F at (713, 600): 346 units apart, 18 steps each.
  std::vector<PointerRecord> first = game.pointerLog("Canvas/letterWheel").events;
  // The log holds both words one after the other; 36 moves plus the down and the up make the first
  // 38 events the stroke for RAF.
  first.resize(38);
  expectStroke(first, {540, 900}, {713, 600}, 36);

  struct Case {
    const char* word;
    const char* message;
  };
  const Case cases[] = {
      {"RAFF", "trace RAFF: the wheel cannot spell it: no more \"F\" left (the wheel: R A F)"},
      {"RAT", "trace RAT: the wheel cannot spell it: no \"T\" on it (the wheel: R A F)"},
  };
  // Spelling is checked before the finger goes down, so a word the wheel cannot spell must leave
  // the frame count as it was.
  const auto frames = session.frames();
  for (const Case& c : cases) EXPECT_EQ(failure([&] { session.trace(c.word); }), c.message);
  EXPECT_EQ(session.frames(), frames);
}

TEST_F(SessionTest, WaitRunsWholeFramesAndTheWallClockKeepsPace) {
  session.wait(0.5);
  // Half a second is 30 frames, and the session's first frame comes on top.
  EXPECT_EQ(session.frames(), 31);
  EXPECT_EQ(sinceStart(), framesOfTime(31));
  session.wait(0.1);  // 6 frames, not 7: 0.1 × 60 is a hair above 6 in floating point
  EXPECT_EQ(session.frames(), 37);
  session.wait(0);
  EXPECT_EQ(session.frames(), 37);
  EXPECT_NEAR(game.engine.time(), 37.0 / 60, 1e-4);
  EXPECT_EQ(game.engine.deltaTime(), 1.0f / 60);
  session.wait(600);
  // 600 s is 36,000 frames. If every frame were cut to whole nanoseconds, the clock would end
  // 24,000 ns behind.
  EXPECT_EQ(sinceStart(), seconds(600) + framesOfTime(37));  // exact: no drift over 36,000 frames
}

TEST_F(SessionTest, WaitUntilReturnsOnceShownOrFailsAtTheTimeout) {
  session.waitUntilShown("slowPanel");  // the scene shows it after 2 s
  EXPECT_TRUE(session.isShown("slowPanel"));
  // Two seconds are 120 frames and the first frame makes 121. One more is allowed for the frame in
  // which the scene's own timer passes the mark.
  EXPECT_GE(session.frames(), 121);
  EXPECT_LE(session.frames(), 122);
  const auto frames = session.frames();
  session.waitUntilShown("slowPanel");  // already shown: no frame
  session.waitUntilHidden("noSuchPanel");  // nothing by that name: hidden
  EXPECT_EQ(session.frames(), frames);

  EXPECT_EQ(failure([&] { session.waitUntilShown("settingsPanel", 1.5); }),
            "wait-until settingsPanel shown 1.5: still not shown after 1.5 s (Canvas/settingsPanel is inactive)");
  // A timeout is play time, not real time: 1.5 s is 90 frames, all of them run before the failure.
  EXPECT_EQ(session.frames(), frames + 90);
  EXPECT_EQ(failure([&] { session.waitUntilHidden("openButton", 0.5); }),
            "wait-until openButton hidden 0.5: still shown after 0.5 s");
  EXPECT_EQ(failure([&] { session.waitUntilShown("noSuchPanel", 0.1); }),
            "wait-until noSuchPanel shown 0.1: still not shown after 0.1 s (no element named \"noSuchPanel\")");
  // With no timeout given, the message shows the default of 10. An ambiguous name is reported as
  // such, not as something still hidden. Only the start is compared, as rfind from position 0
  // matches nowhere else.
  EXPECT_EQ(failure([&] { session.waitUntilShown("label"); }).rfind("wait-until label shown 10: \"label\" names 2 elements", 0),
            0u);
}

TEST_F(SessionTest, BackgroundLeavesAndReturnsWithoutFramesBetween) {
  session.wait(1);
  const auto frames = session.frames();
  session.background(121);
  EXPECT_EQ(session.frames(), frames + 2);
  const auto& events = game.appEvents().events;
  ASSERT_EQ(events.size(), 4u);
  const char* order[] = {"blur", "pause", "resume", "focus"};
  for (std::size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(events[i].what, order[i]);
    // Integer division pairs the events: blur and pause fall in the first of the two frames,
    // resume and focus in the second.
    EXPECT_EQ(events[i].frame, frames + 1 + static_cast<std::int64_t>(i / 2)) << i;
  }
  // Away for exactly 121 s, the frame that brought the app back included.
  EXPECT_EQ(events[2].wallClock - events[1].wallClock, seconds(121));

  const auto before = session.clock().nowUtc();
  session.advanceClock(1.5);
  EXPECT_EQ(session.clock().nowUtc() - before, hours(36));
  EXPECT_EQ(session.frames(), frames + 2);
  // From 9:00:00, the 1 s wait, the 121 s away and a few single frames reach 9:02:02 and a
  // fraction; 36 hours more give 21:02:02 on the next day.
  EXPECT_EQ(session.clock().nowLocal(), (LocalDateTime{2026, 3, 2, 21, 2, 2}));
}

TEST_F(SessionTest, FailuresNameTheLineTheReasonAndLeaveAScreenshot) {
  struct Case {
    const char* line;
    const char* message;
  };
  const Case cases[] = {
      {"expect-hidden openButton", "expect-hidden openButton: shown"},
      {"expect-shown closeButton", "expect-shown closeButton: not shown (Canvas/settingsPanel is inactive)"},
      {"expect-text openButton \"Shut\"", "expect-text openButton \"Shut\": the text is \"Open\" (on Canvas/openButton/label)"},
      {"expect-text statusLabel \"Go\"", "expect-text statusLabel \"Go\": the text is \"Ready\""},
      {"expect-text squashed \"x\"", "expect-text squashed \"x\": it has no text label"},
      {"expect-coins 100", "expect-coins 100: the player has 250 coins"},
      {"expect-level 4", "expect-level 4: the player is at level 3"},
      {"tap startButton", "tap startButton: no element named \"startButton\""},
      {"expect-shown label", "expect-shown label: \"label\" names 2 elements"},
  };
  // Every case gets its own game and session, so that frames() starts from zero and no earlier
  // failure affects the next line.
  for (const Case& c : cases) {
    TestGame fresh;
    std::vector<std::filesystem::path> taken;
    ScriptSession s(fresh.engine, fresh.probe, ScriptHost{{}, [&](const std::filesystem::path& p) { taken.push_back(p); }},
                    SessionOptions{kStart, dir, "t.play"});
    const ScriptOutcome outcome = s.run(std::string("wait 0.1\n# then\n") + c.line + "\nwait 5\n");
    EXPECT_EQ(outcome.end, ScriptOutcome::End::Failed) << c.line;
    EXPECT_EQ(outcome.exitCode(), 1);
    EXPECT_EQ(outcome.line, 3);
    EXPECT_EQ(outcome.message.rfind(std::string("t.play:3: ") + c.message, 0), 0u) << outcome.message;
    EXPECT_NE(outcome.message.find("\n  the screen at the failure: " + (dir / "failed-line-3.png").string()), std::string::npos);
    EXPECT_EQ(taken, (std::vector<std::filesystem::path>{dir / "failed-line-3.png"}));
    // The first frame plus 6 for wait 0.1. The wait 5 after the failing line would have added 300.
    EXPECT_EQ(s.frames(), 7);  // the rest did not run
  }

  // The C++ form fails with the same words, and its shot is named by the step.
  session.wait(0.1);
  // Caught by hand because failure() cuts off the screenshot line, which is the part checked here.
  try {
    session.expectHidden("openButton");
    ADD_FAILURE() << "no failure";
  } catch (const ScriptFailure& e) {
    // Steps are counted by call: the wait was step 1 and this expectation is step 2.
    EXPECT_EQ(e.what(), "expect-hidden openButton: shown\n  the screen at the failure: " + (dir / "failed-step-2.png").string());
  }
  EXPECT_EQ(shots, (std::vector<std::filesystem::path>{dir / "failed-step-2.png"}));
}

TEST_F(SessionTest, ShotsResolveAgainstTheShotDirectory) {
  session.run("shot home.png\nshot sub/deeper.png\n");
  const auto absolute = dir / "elsewhere" / "abs.png";
  session.run("shot " + absolute.string());
  // Relative names are joined to the shot directory, subdirectories included, while an absolute
  // path is used as it stands.
  const std::vector<std::filesystem::path> expected = {dir / "home.png", dir / "sub/deeper.png", absolute};
  EXPECT_EQ(shots, expected);
  EXPECT_EQ(session.frames(), 1);  // a shot shows the current frame

  TestGame plain;
  ScriptSession noShots(plain.engine, plain.probe);  // no screenshot function
  const ScriptOutcome outcome = noShots.run("shot a.png");
  EXPECT_EQ(outcome.exitCode(), 1);
  // The whole message is compared, so it also shows that no failure shot is mentioned. With no
  // script name given, the prefix is "script".
  EXPECT_EQ(outcome.message, "script:1: shot a.png: screenshots are not available in this session");
}

TEST_F(SessionTest, CheckpointsLogTheirNameAndKeepTheSaveBesideTheShots) {
  std::vector<std::filesystem::path> kept;
  // A second session on the fixture's game, with its own frame count starting from zero. Its
  // screenshot function is empty and its third function records where saves would go.
  ScriptSession keeping(game.engine, game.probe,
                        ScriptHost{{}, {}, [&kept](const std::filesystem::path& p) { kept.push_back(p); }},
                        SessionOptions{kStart, dir, "test.play"});
  // Must be in place before the run, since the names are read back from what is logged during it.
  log::Capture logged;
  const ScriptOutcome outcome = keeping.run("checkpoint level-1\ntap openButton\ncheckpoint level-2\n");
  EXPECT_EQ(outcome.exitCode(), 0) << outcome.message;
  EXPECT_EQ(kept, (std::vector<std::filesystem::path>{dir / "level-1.dat", dir / "level-2.dat"}));
  std::vector<std::string> lines;
  for (const auto& entry : logged.entries())
    if (entry.text.starts_with("checkpoint")) lines.push_back(entry.text);
  EXPECT_EQ(lines, (std::vector<std::string>{"checkpoint level-1", "checkpoint level-2"}));
  EXPECT_EQ(keeping.frames(), 3);  // the first frame and the tap's two; checkpoints run none

  // A host that cannot copy the save fails the line; one without the function says so.
  ScriptSession failing(game.engine, game.probe,
                        ScriptHost{{}, {}, [](const std::filesystem::path&) { throw std::runtime_error("no save yet"); }},
                        SessionOptions{kStart, dir, "test.play"});
  // The host's exception does not escape from run(): it becomes an ordinary line failure with the
  // exception's text at the end.
  EXPECT_EQ(failing.run("checkpoint early").message,
            "test.play:1: checkpoint early: cannot keep the save as " + (dir / "early.dat").string() + ": no save yet");
  const ScriptOutcome without = session.run("checkpoint x");
  EXPECT_EQ(without.exitCode(), 1);
  EXPECT_EQ(without.message, "test.play:1: checkpoint x: saves cannot be kept in this session");
}

TEST_F(SessionTest, QuitAndTheGameQuittingEndTheRunEarly) {
  // The last line would fail if it ran, so a clean exit proves that quit stopped the script before
  // it. No names are declared here, so the unknown one is not refused beforehand.
  ScriptOutcome outcome = session.run("tap openButton\nquit\nexpect-shown noSuchThing\n");
  EXPECT_EQ(outcome.end, ScriptOutcome::End::Quit);
  EXPECT_EQ(outcome.exitCode(), 0);
  EXPECT_EQ(outcome.message, "test.play:2: quit; 1 line not run");

  // The back key closes the open panel, and quits the game when nothing is open.
  outcome = session.run("back\nexpect-hidden settingsPanel\nback\nexpect-shown noSuchThing\nwait 1\n");
  EXPECT_EQ(outcome.end, ScriptOutcome::End::GameQuit);
  EXPECT_EQ(outcome.exitCode(), 0);
  EXPECT_EQ(outcome.line, 3);
  EXPECT_EQ(outcome.message, "test.play:3: the game quit at line 3; 2 lines not run");
  EXPECT_TRUE(session.gameQuit());
  const auto frames = session.frames();
  // Quitting is a normal end for the command that causes it, but any later call that needs frames
  // fails.
  EXPECT_EQ(failure([&] { session.wait(1); }), "wait 1: the game has already quit; no more frames run");
  EXPECT_EQ(session.frames(), frames);
}

TEST_F(SessionTest, TheGameQuittingStopsACommandHalfWay) {
  session.tap("openButton");
  session.back();
  game.engine.quit();  // asked between frames: the next frame is the last
  // The trace is cut short and returns without throwing, since the game quit while the command was
  // under way.
  session.trace("RAF");
  EXPECT_TRUE(session.gameQuit());
  EXPECT_EQ(game.pointerLog("Canvas/letterWheel").events.size(), 1u);  // the down, then nothing
}

TEST_F(SessionTest, MalformedScriptsAndUnknownNamesRunNothing) {
  ScriptOutcome outcome = session.run("tap openButton\n\nwiat 1\n");
  EXPECT_EQ(outcome.end, ScriptOutcome::End::Malformed);
  EXPECT_EQ(outcome.exitCode(), 2);
  EXPECT_EQ(outcome.message, "test.play:3: unknown command \"wiat\"");
  EXPECT_EQ(session.frames(), 0);
  // The directory has to exist, or the reason given would be a missing file.
  std::filesystem::create_directories(dir);
  outcome = session.runFile(dir);  // not a file
  EXPECT_EQ(outcome.exitCode(), 2);
  EXPECT_EQ(outcome.message, dir.string() + ": cannot read the script: it is a directory");

  // With the game's names declared, a name it does not have is refused before the run.
  game.probe.declared = {"Canvas", "openButton", "settingsPanel", "closeButton", "slowPanel"};
  const std::pair<const char*, const char*> cases[] = {
      {"tap openButon", "test.play:2: unknown element name \"openButon\""},
      {"tap Canvas/setingsPanel/closeButton",
       "test.play:2: unknown element name \"setingsPanel\" in the path \"Canvas/setingsPanel/closeButton\""},
  };
  // A valid tap goes first in each script, so the frame count of 0 below shows that names are
  // checked before the run starts. In a path each part is checked, and the message names the wrong
  // one.
  for (const auto& [line, message] : cases) {
    outcome = session.run(std::string("tap openButton\n") + line + "\n");
    EXPECT_EQ(outcome.exitCode(), 2) << line;
    EXPECT_EQ(outcome.line, 2);
    EXPECT_EQ(outcome.message, message);
  }
  EXPECT_EQ(session.frames(), 0);
  // Declared, or in the scene now though not declared: accepted.
  outcome = session.run("expect-hidden Canvas/settingsPanel/closeButton\nexpect-shown statusLabel\n");
  EXPECT_EQ(outcome.exitCode(), 0) << outcome.message;

  // Without declared names an unknown name fails when its line runs.
  game.probe.declared.clear();
  outcome = session.run("tap openButton\ntap openButon\n");
  // Exit code 1 where the declared names gave 2: the first line has already run by the time the
  // name is found missing.
  EXPECT_EQ(outcome.exitCode(), 1);
  EXPECT_EQ(outcome.message.rfind("test.play:2: tap openButon: no element named \"openButon\"", 0), 0u) << outcome.message;
}

TEST(ScriptSessionClock, IsTheProcessClockWhileTheSessionLives) {
  TestGame game;
  // The address is kept because the test is about which clock object is installed, not what time
  // it shows.
  WallClock* before = &wallClock();
  {
    SessionOptions options;
    options.start = kStart;
    // The inner block ends the session's life before the last check, which then finds the earlier
    // clock back in place.
    ScriptSession session(game.engine, game.probe, {}, options);
    EXPECT_EQ(&wallClock(), &session.clock());
    EXPECT_EQ(game.engine.clock().nowLocal(), kStart);
    session.wait(1);
    EXPECT_EQ(game.engine.clock().nowLocal(), (LocalDateTime{2026, 3, 1, 9, 0, 1}));
  }
  EXPECT_EQ(&wallClock(), before);
}

}  // namespace
}  // namespace quill::script
