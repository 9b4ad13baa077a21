#include "app/script/ScriptSession.h"

#include <fmt/format.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <fstream>
#include <iterator>
#include <system_error>

#include "app/script/ElementQuery.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/TextLabel.h"

namespace quill::script {

namespace {

using namespace std::chrono;

constexpr int kFramesPerSecond = 60;

// Frames that cover `seconds` of play (a hair under a whole frame rounds down, so 0.1 s is 6).
std::int64_t framesFor(double seconds) { return static_cast<std::int64_t>(std::ceil(seconds * kFramesPerSecond - 1e-6)); }

// The clock's time after `frames` frames, counted from the start in the clock's own unit
// (nanoseconds here, microseconds in other C++ libraries), so 60 frames are exactly a second.
system_clock::duration playedFor(std::int64_t frames) {
  return duration_cast<system_clock::duration>(seconds(frames)) / kFramesPerSecond;
}

system_clock::duration secondsAsDuration(double seconds) {
  return duration_cast<system_clock::duration>(duration<double>(seconds));
}

// A number as a script would write it: the shortest form that reads back the same.
std::string number(double v) { return fmt::format("{}", v); }
std::string number(float v) { return fmt::format("{}", v); }

// A text as a script would quote it.
std::string asScriptText(std::string_view text) {
  std::string out = "\"";
  for (char c : text) {
    if (c == '"' || c == '\\') out += '\\';
    if (c == '\n') {
      out += "\\n";
      continue;
    }
    out += c;
  }
  return out + "\"";
}

std::string pointText(Vec2 p) { return fmt::format("({}, {})", number(p.x), number(p.y)); }

LocalDateTime startOf(const SessionOptions& options) {
  return options.start ? *options.start : SystemWallClock().nowLocal();
}

std::string location(const std::string& script, int line) { return fmt::format("{}:{}: ", script, line); }

}  // namespace

int ScriptOutcome::exitCode() const {
  switch (end) {
    case End::Failed: return 1;
    case End::Malformed: return 2;
    default: return 0;
  }
}

ScriptSession::ScriptSession(Engine& engine, ScriptProbe& probe, ScriptHost host, SessionOptions options)
    : engine_(engine), probe_(probe), host_(std::move(host)), options_(std::move(options)), clock_(startOf(options_)) {
  previousClock_ = setWallClock(&clock_);
}

ScriptSession::~ScriptSession() { setWallClock(previousClock_); }

// ---------------------------------------------------------------- frames and failures

void ScriptSession::begin(std::string description) {
  command_ = std::move(description);
  ++step_;
  if (gameQuit_) throw ScriptFailure(command_ + ": the game has already quit; no more frames run");
  if (engine_.frameCount() == 0) frame();
}

void ScriptSession::frame() {
  if (gameQuit_) return;
  const auto before = playedFor(frames_);
  ++frames_;
  clock_.advance(playedFor(frames_) - before);
  try {
    if (host_.frame) host_.frame(kFrameStep);
    else engine_.tick(kFrameStep);
  } catch (const ScriptFailure&) {
    throw;
  } catch (const std::exception& e) {
    fail(fmt::format("the game threw during frame {}: {}", frames_, e.what()));
  }
  if (engine_.quitRequested()) gameQuit_ = true;
}

void ScriptSession::fail(const std::string& why) {
  std::string message = command_ + ": " + why;
  if (host_.screenshot) {
    const auto file = options_.shotDir /
                      (line_ ? fmt::format("failed-line-{}.png", line_) : fmt::format("failed-step-{}.png", step_));
    try {
      if (!options_.shotDir.empty()) std::filesystem::create_directories(options_.shotDir);
      host_.screenshot(file);
      message += "\n  the screen at the failure: " + file.string();
    } catch (const std::exception& e) {
      message += fmt::format("\n  (the screen at the failure could not be written: {})", e.what());
    }
  }
  throw ScriptFailure(message);
}

// ---------------------------------------------------------------- looking at elements

Element& ScriptSession::require(std::string_view name) {
  const Lookup found = findElement(engine_, name);
  if (!found.element) fail(found.error);
  return *found.element;
}

Element& ScriptSession::element(std::string_view name) {
  const Lookup found = findElement(engine_, name);
  if (!found.element) throw ScriptFailure(found.error);
  return *found.element;
}

bool ScriptSession::isShown(std::string_view name) { return visibility(element(name)).shown; }

// Canvas units from the bottom-left corner of the root canvas: the canvas is 2340 units
// high, as wide as the screen's aspect, and centred, so its corner is the screen's.
Vec2 ScriptSession::canvasToScreen(Vec2 canvas) const {
  return canvas * (engine_.screenSize().y / Canvas::kReferenceHeight);
}

Vec2 ScriptSession::screenToCanvas(Vec2 screen) const {
  return screen / (engine_.screenSize().y / Canvas::kReferenceHeight);
}

void ScriptSession::requireOnCanvas(Vec2 canvas, std::string_view what) {
  const Vec2 size = screenToCanvas(engine_.screenSize());
  if (!(canvas.x >= 0 && canvas.y >= 0 && canvas.x <= size.x && canvas.y <= size.y))
    fail(fmt::format("{} {} is off the canvas ({} × {} units)", what, pointText(canvas), number(std::round(size.x)),
                     number(size.y)));
}

// ---------------------------------------------------------------- commands

void ScriptSession::wait(double seconds) {
  begin("wait " + number(seconds));
  for (std::int64_t i = framesFor(seconds); i > 0 && !gameQuit_; --i) frame();
}

void ScriptSession::waitUntilShown(std::string_view name, double timeout) { waitUntil(name, true, timeout); }
void ScriptSession::waitUntilHidden(std::string_view name, double timeout) { waitUntil(name, false, timeout); }

void ScriptSession::waitUntil(std::string_view name, bool shown, double timeout) {
  begin(fmt::format("wait-until {} {} {}", name, shown ? "shown" : "hidden", number(timeout)));
  // An element that does not exist (yet, or any more) counts as hidden: a scene may be
  // about to load or has gone. Two matches are an error at once.
  Visibility state;
  auto reached = [&] {
    const Lookup found = findElement(engine_, name);
    if (found.matches > 1) fail(found.error);
    state = found.element ? visibility(*found.element) : Visibility{false, found.error};
    return state.shown == shown;
  };
  if (reached()) return;
  for (std::int64_t i = framesFor(timeout); i > 0; --i) {
    frame();
    if (gameQuit_ || reached()) return;
  }
  fail(fmt::format("still {} after {} s{}", shown ? "not shown" : "shown", number(timeout),
                   shown ? " (" + state.why + ")" : ""));
}

void ScriptSession::tap(std::string_view name) {
  begin(fmt::format("tap {}", name));
  requireLifted();
  Element& target = require(name);
  if (const Visibility v = visibility(target); !v.shown) fail("not shown (" + v.why + ")");
  pressCentre(target);
}

bool ScriptSession::tapIfShown(std::string_view name) {
  begin(fmt::format("tap-if-shown {}", name));
  requireLifted();
  Element& target = require(name);
  if (!visibility(target).shown) return false;
  pressCentre(target);
  return true;
}

void ScriptSession::pressCentre(const Element& target) {
  const Vec2 centre = target.localToWorld(target.rect().center());
  requireOnCanvas(screenToCanvas(centre), "its centre");
  press(centre);
}

void ScriptSession::tap(float x, float y) {
  begin(fmt::format("tap {} {}", number(x), number(y)));
  requireLifted();
  requireOnCanvas({x, y}, "the point");
  press(canvasToScreen({x, y}));
}

void ScriptSession::press(Vec2 screen) {
  engine_.input().pointerDown(screen.x, screen.y);
  frame();
  if (gameQuit_) return;
  engine_.input().pointerUp(screen.x, screen.y);
  frame();
}

void ScriptSession::drag(const std::vector<Vec2>& points) {
  std::string description = "drag";
  for (Vec2 p : points) description += fmt::format(" {} {}", number(p.x), number(p.y));
  begin(description);
  requireLifted();
  if (points.size() < 2) fail("needs two points or more");
  for (Vec2 p : points) requireOnCanvas(p, "the point");
  stroke(points);
}

void ScriptSession::requireLifted() {
  if (held_) fail("a finger is still down from hold: lift it first");
}

std::vector<Vec2> ScriptSession::wordPath(std::string_view word) {
  ProbeResult<std::vector<Vec2>> path = probe_.wheelPath(word);
  if (!path.ok()) fail("the wheel cannot spell it: " + path.whyNot);
  if (path.value->empty()) fail("the wheel cannot spell it: no letters");
  std::vector<Vec2> points;
  for (Vec2 world : *path.value) points.push_back(screenToCanvas(world));
  for (Vec2 p : points) requireOnCanvas(p, "a letter");
  return points;
}

void ScriptSession::hold(std::string_view word) {
  begin(fmt::format("hold {}", word));
  requireLifted();
  stroke(wordPath(word), true);
}

void ScriptSession::lift() {
  begin("lift");
  if (!held_) fail("no finger is down");
  const Vec2 at = canvasToScreen(*held_);
  held_.reset();
  engine_.input().pointerUp(at.x, at.y);
  frame();
}

void ScriptSession::trace(std::string_view word) {
  begin(fmt::format("trace {}", word));
  requireLifted();
  stroke(wordPath(word));
}

void ScriptSession::stroke(const std::vector<Vec2>& points, bool keepDown) {
  Input& input = engine_.input();
  const Vec2 first = canvasToScreen(points.front());
  input.pointerDown(first.x, first.y);
  frame();
  for (std::size_t i = 1; i < points.size(); ++i) {
    const Vec2 from = points[i - 1];
    const Vec2 to = points[i];
    const auto steps = static_cast<int>(std::ceil(Vec2::distance(from, to) / kMaxMoveUnits));
    for (int k = 1; k <= steps; ++k) {
      if (gameQuit_) return;
      const float t = static_cast<float>(k) / static_cast<float>(steps);
      const Vec2 at = canvasToScreen(from + (to - from) * t);
      input.pointerMove(at.x, at.y);
      frame();
    }
  }
  if (gameQuit_) return;
  if (keepDown) {
    held_ = points.back();
    return;
  }
  const Vec2 last = canvasToScreen(points.back());
  input.pointerUp(last.x, last.y);
  frame();
}

void ScriptSession::back() {
  begin("back");
  engine_.input().pressBack();
  frame();
}

void ScriptSession::background(double seconds) {
  begin("background " + number(seconds));
  // As the desktop backend reports leaving: focus goes, then the app pauses.
  engine_.input().applicationFocus(false);
  engine_.input().applicationPause(true);
  frame();
  if (gameQuit_) return;
  // The frame that brings the app back moves the clock one step too, so the jump is one
  // step shorter: the game measures exactly `seconds` between leaving and coming back.
  const auto away = secondsAsDuration(seconds);
  const auto step = playedFor(frames_ + 1) - playedFor(frames_);
  clock_.advance(away > step ? away - step : decltype(away){});
  engine_.input().applicationPause(false);
  engine_.input().applicationFocus(true);
  frame();
}

void ScriptSession::advanceClock(double days) {
  begin("advance-clock " + number(days));
  clock_.advance(secondsAsDuration(days * 86400));
}

std::filesystem::path ScriptSession::shotPath(const std::filesystem::path& file) const {
  return file.is_absolute() || options_.shotDir.empty() ? file : options_.shotDir / file;
}

void ScriptSession::shot(const std::filesystem::path& file) {
  begin("shot " + file.string());
  if (!host_.screenshot) throw ScriptFailure(command_ + ": screenshots are not available in this session");
  writeBesideShots(shotPath(file), host_.screenshot, "cannot write");
}

void ScriptSession::writeBesideShots(const std::filesystem::path& path,
                                     const std::function<void(const std::filesystem::path&)>& write, std::string_view failing) {
  try {
    if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path());
    write(path);
  } catch (const std::exception& e) {
    fail(fmt::format("{} {}: {}", failing, path.string(), e.what()));
  }
}

void ScriptSession::checkpoint(std::string_view name) {
  begin(fmt::format("checkpoint {}", name));
  if (!host_.keepSave) throw ScriptFailure(command_ + ": saves cannot be kept in this session");
  log::info("checkpoint {}", name);
  writeBesideShots(shotPath(std::string(name) + ".dat"), host_.keepSave, "cannot keep the save as");
}

void ScriptSession::expectShown(std::string_view name) {
  begin(fmt::format("expect-shown {}", name));
  if (const Visibility v = visibility(require(name)); !v.shown) fail("not shown (" + v.why + ")");
}

void ScriptSession::expectHidden(std::string_view name) {
  begin(fmt::format("expect-hidden {}", name));
  if (visibility(require(name)).shown) fail("shown");
}

void ScriptSession::expectText(std::string_view name, std::string_view text) {
  begin(fmt::format("expect-text {} {}", name, asScriptText(text)));
  Element& target = require(name);
  const TextLabel* label = labelOf(target);
  if (!label) fail("it has no text label");
  const std::string actual = label->plainText();
  if (actual != text) {
    const std::string where = &label->element() == &target ? "" : " (on " + elementPath(label->element()) + ")";
    fail(fmt::format("the text is {}{}", asScriptText(actual), where));
  }
}

void ScriptSession::expectCoins(std::int64_t coins) {
  begin(fmt::format("expect-coins {}", coins));
  const ProbeResult<std::int64_t> have = probe_.coins();
  if (!have.ok()) fail(have.whyNot);
  if (*have.value != coins) fail(fmt::format("the player has {} coins", *have.value));
}

void ScriptSession::expectLevel(std::int64_t level) {
  begin(fmt::format("expect-level {}", level));
  const ProbeResult<std::int64_t> have = probe_.level();
  if (!have.ok()) fail(have.whyNot);
  if (*have.value != level) fail(fmt::format("the player is at level {}", *have.value));
}

// ---------------------------------------------------------------- whole scripts

void ScriptSession::execute(const Command& command) {
  struct Runner {
    ScriptSession& s;
    void operator()(const Wait& c) { s.wait(c.seconds); }
    void operator()(const WaitUntil& c) { s.waitUntil(c.name, c.shown, c.timeout); }
    void operator()(const Tap& c) {
      if (c.onlyIfShown) s.tapIfShown(c.name);
      else s.tap(c.name);
    }
    void operator()(const TapAt& c) { s.tap(c.at.x, c.at.y); }
    void operator()(const Drag& c) { s.drag(c.points); }
    void operator()(const Trace& c) { s.trace(c.word); }
    void operator()(const Hold& c) { s.hold(c.word); }
    void operator()(const Lift&) { s.lift(); }
    void operator()(const Back&) { s.back(); }
    void operator()(const Background& c) { s.background(c.seconds); }
    void operator()(const AdvanceClock& c) { s.advanceClock(c.days); }
    void operator()(const Shot& c) { s.shot(c.file); }
    void operator()(const Checkpoint& c) { s.checkpoint(c.label); }
    void operator()(const ExpectShown& c) {
      if (c.shown) s.expectShown(c.name);
      else s.expectHidden(c.name);
    }
    void operator()(const ExpectText& c) { s.expectText(c.name, c.text); }
    void operator()(const ExpectCoins& c) { s.expectCoins(c.coins); }
    void operator()(const ExpectLevel& c) { s.expectLevel(c.level); }
    void operator()(const Quit&) {}
  };
  std::visit(Runner{*this}, command);
}

// A name the game does not have: not among the declared names, and not in the tree now.
std::optional<std::string> ScriptSession::unknownName(std::string_view name, const std::vector<std::string>& declared) {
  if (findElement(engine_, name).matches > 0) return std::nullopt;
  std::string_view rest = name;
  while (true) {
    const auto slash = rest.find('/');
    const std::string_view part = rest.substr(0, slash);
    if (std::find(declared.begin(), declared.end(), part) == declared.end())
      return part == name ? fmt::format("unknown element name \"{}\"", name)
                          : fmt::format("unknown element name \"{}\" in the path \"{}\"", part, name);
    if (slash == std::string_view::npos) return std::nullopt;
    rest.remove_prefix(slash + 1);
  }
}

ScriptOutcome ScriptSession::run(std::string_view scriptText) {
  const std::string& script = options_.scriptName;
  const ParsedScript parsed = parseScript(scriptText);
  if (!parsed.ok())
    return {ScriptOutcome::End::Malformed, parsed.errorLine, location(script, parsed.errorLine) + parsed.error};
  if (const std::vector<std::string> declared = probe_.declaredNames(); !declared.empty()) {
    for (const ScriptLine& line : parsed.lines)
      for (std::string_view name : namesIn(line.command))
        if (auto unknown = unknownName(name, declared))
          return {ScriptOutcome::End::Malformed, line.number, location(script, line.number) + *unknown};
  }

  const std::int64_t framesBefore = frames_;
  for (std::size_t i = 0; i < parsed.lines.size(); ++i) {
    const ScriptLine& line = parsed.lines[i];
    line_ = line.number;
    const std::size_t notRun = parsed.lines.size() - i - 1;
    if (std::holds_alternative<Quit>(line.command)) {
      line_ = 0;
      return {ScriptOutcome::End::Quit, line.number,
              fmt::format("{}quit; {} line{} not run", location(script, line.number), notRun, notRun == 1 ? "" : "s")};
    }
    try {
      execute(line.command);
    } catch (const ScriptFailure& e) {
      line_ = 0;
      return {ScriptOutcome::End::Failed, line.number, location(script, line.number) + e.what()};
    }
    if (gameQuit_) {
      line_ = 0;
      return {ScriptOutcome::End::GameQuit, line.number,
              fmt::format("{}the game quit at line {}; {} line{} not run", location(script, line.number), line.number, notRun,
                          notRun == 1 ? "" : "s")};
    }
  }
  line_ = 0;
  const std::int64_t ran = frames_ - framesBefore;
  return {ScriptOutcome::End::Finished, 0,
          fmt::format("{}: done, {} line{} run in {} frames ({:.2f} s of play)", script, parsed.lines.size(),
                      parsed.lines.size() == 1 ? "" : "s", ran, static_cast<double>(ran) / kFramesPerSecond)};
}

ScriptOutcome ScriptSession::runFile(const std::filesystem::path& file) {
  auto unreadable = [&](const std::string& why) {
    return ScriptOutcome{ScriptOutcome::End::Malformed, 0, fmt::format("{}: cannot read the script: {}", file.string(), why)};
  };
  std::error_code ec;
  if (std::filesystem::is_directory(file, ec)) return unreadable("it is a directory");
  std::ifstream in(file, std::ios::binary);
  if (!in) return unreadable(std::error_code(errno, std::generic_category()).message());
  const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  if (in.bad()) return unreadable(std::error_code(errno, std::generic_category()).message());
  options_.scriptName = file.string();
  if (options_.shotDir.empty()) options_.shotDir = file.parent_path();
  return run(text);
}

}  // namespace quill::script
