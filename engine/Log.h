#pragma once
// Log facade: levelled messages to stderr and, once a file is set, to that file.
// Tests can capture messages through a sink.
#include <fmt/format.h>

#include <functional>
#include <string>
#include <system_error>
#include <string_view>
#include <vector>

namespace quill::log {

enum class Level { Debug = 0, Info = 1, Warning = 2, Error = 3 };

std::string_view levelName(Level level);

// Messages below this level are dropped (default Info; QUILL_LOG_LEVEL=debug lowers it).
void setMinimumLevel(Level level);
Level minimumLevel();

// Appends to this file from now on (created if missing; never through a symbolic link
// or into anything but a regular file of this user). Returns false when it cannot be
// opened (fileError() says why); logging then continues to stderr only.
bool setFile(const std::string& path);
std::error_code fileError();
void closeFile();

// Turns the stderr copy on or off (tests keep it off to stay quiet).
void setStderr(bool enabled);

// A sink sees every message that passes the level filter. Returns a token for removeSink.
using Sink = std::function<void(Level, std::string_view)>;
int addSink(Sink sink);
void removeSink(int token);

void write(Level level, std::string_view message);

template <typename... Args>
void debug(fmt::format_string<Args...> f, Args&&... args) {
  if (minimumLevel() <= Level::Debug) write(Level::Debug, fmt::format(f, std::forward<Args>(args)...));
}
template <typename... Args>
void info(fmt::format_string<Args...> f, Args&&... args) {
  if (minimumLevel() <= Level::Info) write(Level::Info, fmt::format(f, std::forward<Args>(args)...));
}
template <typename... Args>
void warning(fmt::format_string<Args...> f, Args&&... args) {
  write(Level::Warning, fmt::format(f, std::forward<Args>(args)...));
}
template <typename... Args>
void error(fmt::format_string<Args...> f, Args&&... args) {
  write(Level::Error, fmt::format(f, std::forward<Args>(args)...));
}

// Captures messages for the lifetime of the object (tests).
class Capture {
 public:
  Capture();
  ~Capture();
  Capture(const Capture&) = delete;
  Capture& operator=(const Capture&) = delete;
  struct Entry {
    Level level;
    std::string text;
  };
  const std::vector<Entry>& entries() const { return entries_; }
  bool contains(std::string_view fragment) const;

 private:
  int token_;
  std::vector<Entry> entries_;
};

}  // namespace quill::log
