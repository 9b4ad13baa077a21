/*
 * Turns script text into a list of typed commands, or into the first error with its line number.
 * parseScript cuts the text into lines, tokenize cuts a line into words and quoted texts, and
 * LineParser picks the command by its first word and checks the number and form of what follows.
 * Trouble at any of these steps is thrown as a LineError and caught in parseScript, so the helpers
 * can assume that earlier checks have passed. Whether the named elements exist is not looked at
 * here.
 */
#include "app/script/Script.h"

#include <fmt/format.h>
#include <utf8.h>

#include <charconv>
#include <cmath>
#include <optional>

namespace quill::script {

namespace {

struct Token {
  std::string text;
  bool quoted = false;
};

// Thrown inside the parser only; parseScript turns it into the result's error.
struct LineError {
  std::string message;
};

bool isSpace(char c) { return c == ' ' || c == '\t'; }

// Splits one line into tokens and drops a comment. An empty quoted text still makes a token, so it
// counts as an argument, and a '#' ends a word even without a space before it: `tap A#b` gives the
// tokens tap and A.
std::vector<Token> tokenize(std::string_view line) {
  std::vector<Token> tokens;
  std::size_t i = 0;
  while (true) {
    while (i < line.size() && isSpace(line[i])) ++i;
    if (i == line.size() || line[i] == '#') return tokens;
    Token token;
    if (line[i] == '"') {
      token.quoted = true;
      ++i;
      bool closed = false;
      while (i < line.size()) {
        const char c = line[i++];
        if (c == '"') {
          closed = true;
          break;
        }
        if (c != '\\') {
          token.text += c;
          continue;
        }
        // A backslash as the very last character has nothing to escape; `closed` is still false,
        // so the line is reported as an unclosed text.
        if (i == line.size()) break;
        const char escaped = line[i++];
        if (escaped == '"' || escaped == '\\') token.text += escaped;
        else if (escaped == 'n') token.text += '\n';
        else throw LineError{fmt::format("unknown escape \\{} in a quoted text (\\\" \\\\ and \\n are known)", escaped)};
      }
      if (!closed) throw LineError{"a quoted text is not closed"};
      if (i < line.size() && !isSpace(line[i]) && line[i] != '#') throw LineError{"a quoted text must be followed by a space"};
    } else {
      while (i < line.size() && !isSpace(line[i]) && line[i] != '#') {
        if (line[i] == '"') throw LineError{"a quote inside a word; quote the whole text"};
        token.text += line[i++];
      }
    }
    tokens.push_back(std::move(token));
  }
}

// Reads the whole token or nothing: "1.5s" leaves characters over and is refused, as is a quoted
// "1.5". from_chars accepts "inf" and "nan", which is why the value must also be finite.
std::optional<double> number(const Token& t) {
  if (t.quoted) return std::nullopt;
  double value = 0;
  const char* end = t.text.data() + t.text.size();
  const auto [stop, ec] = std::from_chars(t.text.data(), end, value);
  if (ec != std::errc() || stop != end || !std::isfinite(value)) return std::nullopt;
  return value;
}

// Parses the tokens of one line. There must be at least one token, which parseScript makes sure
// of, and tokens_ has to be declared before command_, because command_ is initialised from it.
class LineParser {
 public:
  explicit LineParser(std::vector<Token> tokens) : tokens_(std::move(tokens)), command_(tokens_.front().text) {}

  Command parse() {
    const std::string& c = command_;
    if (c == "wait") return Wait{seconds(1, "SECONDS", kMaxWaitSeconds, 1)};
    if (c == "wait-until") {
      if (tokens_.size() < 3 || tokens_.size() > 4) usage("NAME shown|hidden [TIMEOUT]");
      const std::string& state = tokens_[2].text;
      if (tokens_[2].quoted || (state != "shown" && state != "hidden"))
        throw LineError{fmt::format("wait-until waits for \"shown\" or \"hidden\", not \"{}\"", state)};
      // The 0 switches off the count check in seconds(), since the count was already checked above
      // and this command takes more than the number.
      const double timeout = tokens_.size() == 4 ? seconds(3, "TIMEOUT", kMaxWaitSeconds, 0) : kDefaultTimeout;
      return WaitUntil{name(1), state == "shown", timeout};
    }
    if (c == "tap") {
      // The number of tokens alone chooses between the two forms, so `tap 5` looks for an element
      // named "5" while `tap 5 7` taps a point.
      if (tokens_.size() == 2) return Tap{name(1), false};
      if (tokens_.size() == 3) return TapAt{point(1)};
      usage("NAME, or tap X Y");
    }
    if (c == "tap-if-shown") {
      arity(1, "NAME");
      return Tap{name(1), true};
    }
    if (c == "drag") {
      // The command word plus whole X Y pairs is always an odd number of tokens: two points make
      // 5. An even number means a coordinate without a partner, and point(i) would then read past
      // the end in the loop below.
      if (tokens_.size() < 5 || tokens_.size() % 2 == 0) usage("X1 Y1 X2 Y2 ... (two points or more)");
      Drag drag;
      for (std::size_t i = 1; i < tokens_.size(); i += 2) drag.points.push_back(point(i));
      return drag;
    }
    if (c == "trace") {
      arity(1, "WORD");
      if (tokens_[1].text.empty()) throw LineError{"trace needs a word"};
      return Trace{tokens_[1].text};
    }
    if (c == "hold") {
      arity(1, "WORD");
      if (tokens_[1].text.empty()) throw LineError{"hold needs a word"};
      return Hold{tokens_[1].text};
    }
    if (c == "lift") {
      arity(0, "");
      return Lift{};
    }
    if (c == "back" || c == "quit") {
      arity(0, "");
      return c == "back" ? Command{Back{}} : Command{Quit{}};
    }
    if (c == "background") return Background{seconds(1, "SECONDS", kMaxAwaySeconds, 1)};
    if (c == "advance-clock") return AdvanceClock{seconds(1, "DAYS", kMaxClockDays, 1)};
    if (c == "shot") {
      arity(1, "FILE.png");
      const std::string& file = tokens_[1].text;
      // The ending is compared in lower case, so "A.PNG" passes, but the file keeps its name as
      // written. A bare ".png" has only four characters and is refused for having no name before
      // the ending.
      std::string ending = file.size() >= 4 ? file.substr(file.size() - 4) : std::string{};
      for (char& ch : ending) ch = static_cast<char>(ch >= 'A' && ch <= 'Z' ? ch - 'A' + 'a' : ch);
      if (file.size() <= 4 || ending != ".png") throw LineError{fmt::format("shot writes a .png file, not \"{}\"", file)};
      return Shot{file};
    }
    if (c == "checkpoint") {
      arity(1, "NAME");
      // The name becomes a file name beside the shots, so it may not lead anywhere else.
      const std::string& label = tokens_[1].text;
      // No slash or backslash is in the allowed set, and a leading '.' is refused, which also
      // rules out "..".
      const bool plain = !label.empty() && label.size() <= 64 && label.front() != '.' &&
                         label.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_.") ==
                             std::string::npos;
      if (!plain)
        throw LineError{fmt::format("checkpoint needs a plain name (letters, digits, '-', '_', '.'; up to 64), not \"{}\"", label)};
      return Checkpoint{label};
    }
    if (c == "expect-shown" || c == "expect-hidden") {
      arity(1, "NAME");
      return ExpectShown{name(1), c == "expect-shown"};
    }
    if (c == "expect-text") {
      arity(2, "NAME \"TEXT\"");
      if (!tokens_[2].quoted) throw LineError{"expect-text needs the text in double quotes"};
      return ExpectText{name(1), tokens_[2].text};
    }
    if (c == "expect-coins" || c == "expect-level") {
      arity(1, "N");
      return c == "expect-coins" ? Command{ExpectCoins{integer(1)}} : Command{ExpectLevel{integer(1)}};
    }
    throw LineError{fmt::format("unknown command \"{}\"", c)};
  }

 private:
  // Does not return, so parse() can call it where a value would otherwise be needed. Empty
  // `arguments` stands for a command that takes none.
  [[noreturn]] void usage(std::string_view arguments) const {
    throw LineError{arguments.empty() ? fmt::format("{} takes nothing after it", command_)
                                      : fmt::format("usage: {} {}", command_, arguments)};
  }
  void arity(std::size_t count, std::string_view arguments) const {
    if (tokens_.size() != count + 1) usage(arguments);
  }

  // A number from 0 to max at `index`; `alone` says the command takes only that.
  double seconds(std::size_t index, std::string_view what, double max, std::size_t alone) const {
    // Must come before tokens_[index] is read, because it is what guarantees that the token
    // exists.
    if (alone) arity(alone, what);
    const auto v = number(tokens_[index]);
    if (!v || *v < 0 || *v > max)
      throw LineError{fmt::format("{} needs {} as a number from 0 to {}, not \"{}\"", command_, what, max, tokens_[index].text)};
    return *v;
  }

  Vec2 point(std::size_t index) const {
    const auto x = number(tokens_[index]);
    const auto y = number(tokens_[index + 1]);
    if (!x || !y)
      throw LineError{fmt::format("{} needs coordinates as numbers, not \"{}\" \"{}\"", command_, tokens_[index].text,
                                  tokens_[index + 1].text)};
    return {static_cast<float>(*x), static_cast<float>(*y)};
  }

  // Unlike number(), this accepts no fraction or exponent. A negative value passes, and one too
  // large for 64 bits is refused because from_chars reports it as out of range.
  std::int64_t integer(std::size_t index) const {
    const Token& t = tokens_[index];
    std::int64_t value = 0;
    const char* end = t.text.data() + t.text.size();
    const auto [stop, ec] = std::from_chars(t.text.data(), end, value);
    if (t.quoted || ec != std::errc() || stop != end || t.text.empty())
      throw LineError{fmt::format("{} needs a whole number, not \"{}\"", command_, t.text)};
    return value;
  }

  std::string name(std::size_t index) const {
    const std::string& n = tokens_[index].text;
    if (n.empty()) throw LineError{fmt::format("{} needs an element name", command_)};
    // findElement compares the parts between slashes one by one, so "/Canvas", "Canvas/" and
    // "Canvas//Board" would each hold an empty name.
    if (n.front() == '/' || n.back() == '/' || n.find("//") != std::string::npos)
      throw LineError{fmt::format("\"{}\" is not a path of names (an empty part between slashes)", n)};
    return n;
  }

  std::vector<Token> tokens_;
  std::string command_;
};

}  // namespace

ParsedScript parseScript(std::string_view text) {
  ParsedScript script;
  // A UTF-8 byte order mark would otherwise become part of the first word and make that command
  // unknown.
  if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
  int number = 0;
  while (!text.empty()) {
    ++number;
    const auto newline = text.find('\n');
    std::string_view line = text.substr(0, newline);
    // Without a final newline the rest of the text is the last line; taking all of it ends the
    // loop.
    text.remove_prefix(newline == std::string_view::npos ? text.size() : newline + 1);
    if (line.ends_with('\r')) line.remove_suffix(1);
    try {
      // Covers the whole line, its comment included, and runs before tokenize copies bytes into
      // tokens.
      if (!utf8::is_valid(line.begin(), line.end())) throw LineError{"the line is not valid UTF-8"};
      std::vector<Token> tokens = tokenize(line);
      if (tokens.empty()) continue;
      if (tokens.front().quoted) throw LineError{"a line starts with a command, not a quoted text"};
      script.lines.push_back({number, LineParser(std::move(tokens)).parse()});
    } catch (const LineError& e) {
      // The commands parsed so far are thrown away, so a failed parse never leaves half a script
      // to run.
      script.lines.clear();
      script.errorLine = number;
      script.error = e.message;
      return script;
    }
  }
  return script;
}

// The choice is made at compile time by the member's name: a command type with a `name` member
// takes part, including one added later. Checkpoint calls its text `label` and so stays out. The
// views point into `command` and must not outlive it.
std::vector<std::string_view> namesIn(const Command& command) {
  return std::visit(
      [](const auto& c) -> std::vector<std::string_view> {
        if constexpr (requires { c.name; }) return {c.name};
        else return {};
      },
      command);
}

}  // namespace quill::script
