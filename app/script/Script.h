#pragma once
// A play script: one command a line, '#' starts a comment (outside a quoted text), blank
// lines are skipped. parseScript checks the whole text before anything runs.
//
//   wait SECONDS                       wait-until NAME shown|hidden [TIMEOUT]
//   tap NAME    tap-if-shown NAME      tap X Y            drag X1 Y1 X2 Y2 ...
//   trace WORD  back                   background SECONDS advance-clock DAYS
//   hold WORD   lift                   (trace with the finger kept down; lift it)
//   shot FILE.png                      checkpoint NAME     quit
//   expect-shown NAME   expect-hidden NAME   expect-text NAME "TEXT"
//   expect-coins N      expect-level N
//
// Coordinates are canvas units (the 2340-high root canvas, origin bottom-left). A NAME, a
// WORD or a FILE may be written in double quotes; TEXT must be. Inside quotes \" is a quote,
// \\ a backslash and \n a line break.
//
// A checkpoint marks a moment a test looks at afterwards: the log gets "checkpoint NAME" and
// the host keeps a copy of the game's save as it stands, NAME.dat beside the shots. NAME is
// a plain file name: letters, digits, '-', '_' and '.', not starting with '.'.
#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/Math.h"

namespace quill::script {

struct Wait { double seconds; bool operator==(const Wait&) const = default; };
struct WaitUntil { std::string name; bool shown; double timeout; bool operator==(const WaitUntil&) const = default; };
struct Tap { std::string name; bool onlyIfShown; bool operator==(const Tap&) const = default; };
struct TapAt { Vec2 at; bool operator==(const TapAt&) const = default; };
struct Drag { std::vector<Vec2> points; bool operator==(const Drag&) const = default; };
struct Trace { std::string word; bool operator==(const Trace&) const = default; };
struct Hold { std::string word; bool operator==(const Hold&) const = default; };
struct Lift { bool operator==(const Lift&) const = default; };
struct Back { bool operator==(const Back&) const = default; };
struct Background { double seconds; bool operator==(const Background&) const = default; };
struct AdvanceClock { double days; bool operator==(const AdvanceClock&) const = default; };
struct Shot { std::string file; bool operator==(const Shot&) const = default; };
struct Checkpoint { std::string label; bool operator==(const Checkpoint&) const = default; };  // not an element name
struct ExpectShown { std::string name; bool shown; bool operator==(const ExpectShown&) const = default; };
struct ExpectText { std::string name; std::string text; bool operator==(const ExpectText&) const = default; };
struct ExpectCoins { std::int64_t coins; bool operator==(const ExpectCoins&) const = default; };
struct ExpectLevel { std::int64_t level; bool operator==(const ExpectLevel&) const = default; };
struct Quit { bool operator==(const Quit&) const = default; };

using Command = std::variant<Wait, WaitUntil, Tap, TapAt, Drag, Trace, Hold, Lift, Back, Background, AdvanceClock,
                             Shot, Checkpoint, ExpectShown, ExpectText, ExpectCoins, ExpectLevel, Quit>;

struct ScriptLine {
  int number = 0;  // 1-based line in the text
  Command command;
};

struct ParsedScript {
  std::vector<ScriptLine> lines;
  int errorLine = 0;   // 0 when the text parsed
  std::string error;   // what is wrong with that line
  bool ok() const { return errorLine == 0; }
};

inline constexpr double kDefaultTimeout = 10;       // seconds, for wait-until
inline constexpr double kMaxWaitSeconds = 86400;    // wait and wait-until: at most a day of play
inline constexpr double kMaxAwaySeconds = 3.2e9;    // background: about a hundred years
inline constexpr double kMaxClockDays = 36600;      // advance-clock: about a hundred years

ParsedScript parseScript(std::string_view text);

// The element names a command refers to (none for most).
std::vector<std::string_view> namesIn(const Command& command);

}  // namespace quill::script
