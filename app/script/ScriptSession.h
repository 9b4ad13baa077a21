#pragma once
// Scripted play: drives an engine frame by frame as a player would, from a script (run) or
// from C++ (one method per command). Knows the engine and nothing of the game; what only
// the game can answer comes through a ScriptProbe.
//
// Timing: every frame is exactly kFrameStep (1/60 s) of play time, and the session's own
// wall clock (a FakeWallClock, installed as the process clock while the session lives)
// advances by the same step before each frame, so play time and wall time move together.
// Before its first command the session runs one frame if the engine has run none (a
// player sees the screen before touching it). Make the session before loading the first
// scene when the scene reads the clock as it loads.
//
//   wait S             ceil(S × 60) frames
//   wait-until N s|h   no frame if already so; else frame by frame up to the timeout
//   tap                pointer down in one frame, up in the next (pointer 0)
//   drag, trace        down at the first point; one move a frame, at most kMaxMoveUnits
//                      canvas units each, through every point; up in the frame after
//   back               the back key, one frame
//   background S       focus false and pause true in one frame, pause false and focus
//                      true in the next, S of wall time apart; nothing runs in between
//   advance-clock D    the wall clock moves D days; no frame
//   shot, expect-*     look at the current frame; no frame
//   checkpoint NAME    a log line and, through the host, a copy of the save; no frame
// When the engine asks to quit (Engine::quitRequested after a frame) no further frame runs:
// run() ends there, and a method called afterwards fails.
//
// Failures throw ScriptFailure (gtest shows the message); before throwing, the current
// frame is written as "failed-line-N.png" (run) or "failed-step-N.png" (methods) in the
// shot directory when the host can take screenshots.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "app/script/Script.h"
#include "app/script/ScriptProbe.h"
#include "engine/Clock.h"
#include "engine/Math.h"

namespace quill {
class Element;
class Engine;
}  // namespace quill

namespace quill::script {

// How frames run and pictures are taken. With neither, frames are Engine::tick and a
// shot is a failure ("screenshots are not available").
struct ScriptHost {
  std::function<void(float dt)> frame;                              // one whole frame
  std::function<void(const std::filesystem::path&)> screenshot;     // the current frame as PNG; throws on failure
  // A copy of the game's save file; throws on failure. Left empty, checkpoints fail.
  std::function<void(const std::filesystem::path&)> keepSave = {};
};

struct SessionOptions {
  // The wall clock's start (local time; the session's clock has UTC equal to local time).
  // Default: the machine's local time when the session starts.
  std::optional<LocalDateTime> start;
  // Where relative shot paths and failure shots go; empty: the working directory.
  std::filesystem::path shotDir;
  // Names the script in run()'s messages ("home.play:12: ...").
  std::string scriptName = "script";
};

class ScriptFailure : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct ScriptOutcome {
  enum class End { Finished, Quit, GameQuit, Failed, Malformed };
  End end = End::Finished;
  int line = 0;         // the line that ended the run (0 when the script ran to its end)
  std::string message;  // one or more lines for the terminal, starting with the script's name
  // 0 when the script ended, was quit or the game quit; 1 when a command failed; 2 when the
  // script is malformed or names an element the game does not have.
  int exitCode() const;
};

class ScriptSession {
 public:
  static constexpr float kFrameStep = 1.0f / 60.0f;
  static constexpr float kMaxMoveUnits = 20;

  ScriptSession(Engine& engine, ScriptProbe& probe, ScriptHost host = {}, SessionOptions options = {});
  ~ScriptSession();  // gives the process back its previous wall clock
  ScriptSession(const ScriptSession&) = delete;
  ScriptSession& operator=(const ScriptSession&) = delete;

  // --- a whole script ---
  // Parses all of it first (a malformed line or, when the probe declares names, an unknown
  // name runs nothing), then runs line by line. Never throws ScriptFailure.
  ScriptOutcome run(std::string_view scriptText);
  // Reads the file and runs it; the script's name is the path, and shots go next to it
  // unless SessionOptions::shotDir was given.
  ScriptOutcome runFile(const std::filesystem::path& file);

  // --- one command each (throw ScriptFailure) ---
  void wait(double seconds);
  void waitUntilShown(std::string_view name, double timeout = kDefaultTimeout);
  void waitUntilHidden(std::string_view name, double timeout = kDefaultTimeout);
  void tap(std::string_view name);
  // True when it tapped.
  bool tapIfShown(std::string_view name);
  void tap(float x, float y);  // canvas units
  void drag(const std::vector<Vec2>& points);  // canvas units, two points or more
  void trace(std::string_view word);
  // trace with the finger left down on the last letter (for a look mid-trace); lift()
  // raises it there. Any other command that touches the screen needs it lifted first.
  void hold(std::string_view word);
  void lift();
  void back();
  void background(double seconds);
  void advanceClock(double days);
  void shot(const std::filesystem::path& file);
  // Logs "checkpoint NAME" and keeps the save as NAME.dat in the shot directory.
  void checkpoint(std::string_view name);
  void expectShown(std::string_view name);
  void expectHidden(std::string_view name);
  void expectText(std::string_view name, std::string_view text);
  void expectCoins(std::int64_t coins);
  void expectLevel(std::int64_t level);

  // --- reading (no frame runs; an unknown or ambiguous name throws ScriptFailure) ---
  Element& element(std::string_view name);
  bool isShown(std::string_view name);
  bool gameQuit() const { return gameQuit_; }
  std::int64_t frames() const { return frames_; }  // frames this session has run
  FakeWallClock& clock() { return clock_; }
  Engine& engine() { return engine_; }

 private:
  void begin(std::string description);
  void frame();
  [[noreturn]] void fail(const std::string& why);
  void waitUntil(std::string_view name, bool shown, double timeout);
  Element& require(std::string_view name);
  Vec2 canvasToScreen(Vec2 canvas) const;
  Vec2 screenToCanvas(Vec2 screen) const;
  void requireOnCanvas(Vec2 canvas, std::string_view what);
  void press(Vec2 screen);
  void pressCentre(const Element& target);
  // Down, the moves, and the up unless `keepDown`.
  void stroke(const std::vector<Vec2>& canvasPoints, bool keepDown = false);
  void requireLifted();
  // The canvas points of the wheel letters that spell `word`; fails the command when they cannot.
  std::vector<Vec2> wordPath(std::string_view word);
  std::filesystem::path shotPath(const std::filesystem::path& file) const;
  // Makes the path's folder and writes through `write`; a failure fails the command as "FAILING PATH: why".
  void writeBesideShots(const std::filesystem::path& path, const std::function<void(const std::filesystem::path&)>& write,
                        std::string_view failing);
  void execute(const Command& command);
  std::optional<std::string> unknownName(std::string_view name, const std::vector<std::string>& declared);

  Engine& engine_;
  ScriptProbe& probe_;
  ScriptHost host_;
  SessionOptions options_;
  FakeWallClock clock_;
  WallClock* previousClock_ = nullptr;
  std::int64_t frames_ = 0;
  bool gameQuit_ = false;
  std::optional<Vec2> held_;  // canvas point of a finger left down by hold
  int line_ = 0;  // the script line being run, 0 outside run()
  int step_ = 0;  // commands begun
  std::string command_;
};

}  // namespace quill::script
