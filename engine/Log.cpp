#include "engine/Log.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <map>
#include <mutex>

#include "engine/SafeFile.h"

namespace quill::log {
namespace {

struct State {
  std::mutex mutex;  // outside-service callbacks may log from their own threads
  Level minimum = Level::Info;
  bool toStderr = true;
  std::FILE* file = nullptr;
  std::error_code fileError;  // why the last setFile failed
  std::map<int, Sink> sinks;
  int nextToken = 1;
  State() {
    if (const char* env = std::getenv("QUILL_LOG_LEVEL")) {
      std::string v(env);
      if (v == "debug") minimum = Level::Debug;
      else if (v == "warning") minimum = Level::Warning;
      else if (v == "error") minimum = Level::Error;
    }
  }
};

State& state() {
  static State s;
  return s;
}

}  // namespace

std::string_view levelName(Level level) {
  switch (level) {
    case Level::Debug: return "debug";
    case Level::Info: return "info";
    case Level::Warning: return "warning";
    case Level::Error: return "error";
  }
  return "?";
}

void setMinimumLevel(Level level) { state().minimum = level; }
Level minimumLevel() { return state().minimum; }

bool setFile(const std::string& path) {
  State& s = state();
  std::lock_guard lock(s.mutex);
  if (s.file) std::fclose(s.file);
  s.file = nullptr;
  // Never through a link someone left under the log's name, never into a FIFO.
  const safefile::Opened opened = safefile::openForWrite(path, safefile::WriteMode::Append, 0644);
  if (!opened) {
    s.fileError = opened.error;
    return false;
  }
  s.file = ::fdopen(opened.fd, "a");
  if (!s.file) {
    s.fileError = std::error_code(errno, std::generic_category());
    ::close(opened.fd);
  }
  return s.file != nullptr;
}

std::error_code fileError() {
  State& s = state();
  std::lock_guard lock(s.mutex);
  return s.fileError;
}

void closeFile() {
  State& s = state();
  std::lock_guard lock(s.mutex);
  if (s.file) std::fclose(s.file);
  s.file = nullptr;
}

void setStderr(bool enabled) { state().toStderr = enabled; }

int addSink(Sink sink) {
  State& s = state();
  std::lock_guard lock(s.mutex);
  int token = s.nextToken++;
  s.sinks.emplace(token, std::move(sink));
  return token;
}

void removeSink(int token) {
  State& s = state();
  std::lock_guard lock(s.mutex);
  s.sinks.erase(token);
}

void write(Level level, std::string_view message) {
  State& s = state();
  if (level < s.minimum) return;
  std::map<int, Sink> sinks;
  {
    std::lock_guard lock(s.mutex);
    if (s.toStderr) std::fprintf(stderr, "[%s] %.*s\n", levelName(level).data(), int(message.size()), message.data());
    if (s.file) {
      std::time_t now = std::time(nullptr);
      std::tm tm{};
      localtime_r(&now, &tm);
      char stamp[32];
      std::strftime(stamp, sizeof stamp, "%Y-%m-%d %H:%M:%S", &tm);
      std::fprintf(s.file, "%s [%s] %.*s\n", stamp, levelName(level).data(), int(message.size()), message.data());
      std::fflush(s.file);
    }
    sinks = s.sinks;
  }
  for (auto& [token, sink] : sinks) sink(level, message);
}

Capture::Capture() {
  token_ = addSink([this](Level level, std::string_view text) { entries_.push_back({level, std::string(text)}); });
}

Capture::~Capture() { removeSink(token_); }

bool Capture::contains(std::string_view fragment) const {
  for (const Entry& e : entries_)
    if (e.text.find(fragment) != std::string::npos) return true;
  return false;
}

}  // namespace quill::log
