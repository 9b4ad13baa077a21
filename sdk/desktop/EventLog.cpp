#include "sdk/desktop/EventLog.h"

#include <fcntl.h>
#include <unistd.h>

#include <fmt/chrono.h>
#include <fmt/format.h>
#include <simdjson.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <fstream>

#include "engine/Clock.h"
#include "engine/Log.h"
#include "sdk/Json.h"

namespace quill::sdk {

namespace {

// Appends `text` in one write (O_APPEND), so a line is never interleaved or half-replaced.
bool appendLine(const std::filesystem::path& file, const std::string& text) {
  const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
  if (fd < 0) return false;
  const char* p = text.data();
  std::size_t left = text.size();
  bool ok = true;
  while (left > 0) {
    const ssize_t n = ::write(fd, p, left);
    if (n < 0) {
      if (errno == EINTR) continue;
      ok = false;
      break;
    }
    p += n;
    left -= static_cast<std::size_t>(n);
  }
  return ::close(fd) == 0 && ok;
}

std::string utcStamp() {
  const auto now = std::chrono::floor<std::chrono::milliseconds>(wallClock().nowUtc());
  const auto seconds = std::chrono::floor<std::chrono::seconds>(now);
  return fmt::format("{:%Y-%m-%dT%H:%M:%S}.{:03}Z", seconds, (now - seconds).count());
}

}  // namespace

EventLog::EventLog(std::filesystem::path dir, bool queueForUpload)
    : dir_(std::move(dir)), events_(dir_ / kEventsFile), outbox_(dir_ / kOutboxFile), queue_(queueForUpload),
      random_(std::random_device{}()) {
  std::error_code ec;
  std::filesystem::create_directories(dir_, ec);
  std::ifstream in(outbox_);
  std::string line;
  simdjson::dom::parser parser;
  std::size_t torn = 0;
  while (std::getline(in, line)) {
    if (line.empty()) continue;
    simdjson::dom::element e;
    // A line cut short by a crash is no event; it is dropped, never sent half.
    if (parser.parse(line).get(e) || !e.is_object()) {
      ++torn;
      continue;
    }
    pending_.push_back(line);
  }
  if (torn > 0) {
    log::warning("{}: {} damaged line(s) dropped", outbox_.string(), torn);
    rewriteOutbox();
  }
  if (!pending_.empty()) log::info("{} event(s) from an earlier run wait to be sent", pending_.size());
}

std::string EventLog::newId() {
  const std::uint64_t a = random_(), b = random_();
  // Random (version 4) UUID layout.
  return fmt::format("{:08x}-{:04x}-4{:03x}-{:x}{:03x}-{:012x}", a >> 32, (a >> 16) & 0xffff, a & 0xfff, 8 | ((b >> 62) & 3),
                     (b >> 48) & 0xfff, b & 0xffffffffffffULL);
}

std::string EventLog::append(std::string_view source, std::string_view name, std::string_view fields) {
  const std::lock_guard lock(mutex_);
  const std::string id = newId();
  std::string line = fmt::format("{{\"id\":{},\"time\":{},\"source\":{},\"name\":{}{}}}", json::quote(id), json::quote(utcStamp()),
                                 json::quote(source), json::quote(name), fields);
  const std::string withNewline = line + "\n";
  const bool written = appendLine(events_, withNewline);
  if (!written && !reportedFailure_) log::error("cannot write events to {}: {}", events_.string(), std::strerror(errno));
  reportedFailure_ = reportedFailure_ || !written;
  if (queue_) {
    if (!appendLine(outbox_, withNewline)) log::error("cannot queue an event in {}: {}", outbox_.string(), std::strerror(errno));
    pending_.push_back(std::move(line));
  }
  return written ? id : std::string();
}

bool EventLog::writable() {
  const std::lock_guard lock(mutex_);
  const int fd = ::open(events_.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
  if (fd < 0) return false;
  ::close(fd);
  return true;
}

std::vector<std::string> EventLog::pending(std::size_t max) const {
  const std::lock_guard lock(mutex_);
  const std::size_t n = std::min(max, pending_.size());
  return {pending_.begin(), pending_.begin() + static_cast<std::ptrdiff_t>(n)};
}

std::size_t EventLog::pendingCount() const {
  const std::lock_guard lock(mutex_);
  return pending_.size();
}

void EventLog::acknowledge(std::size_t count) {
  const std::lock_guard lock(mutex_);
  count = std::min(count, pending_.size());
  pending_.erase(pending_.begin(), pending_.begin() + static_cast<std::ptrdiff_t>(count));
  rewriteOutbox();
}

// Under the lock: the outbox becomes exactly the pending lines, through a temporary file
// and a rename, so a crash leaves either the old or the new queue, never a mix.
void EventLog::rewriteOutbox() {
  const std::filesystem::path temp = outbox_.string() + ".tmp";
  std::string text;
  for (const auto& l : pending_) text += l + "\n";
  const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  bool ok = fd >= 0;
  if (ok) {
    std::size_t done = 0;
    while (ok && done < text.size()) {
      const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
      if (n < 0 && errno == EINTR) continue;
      ok = n >= 0;
      if (ok) done += static_cast<std::size_t>(n);
    }
    ok = ::fsync(fd) == 0 && ok;
    ok = ::close(fd) == 0 && ok;
  }
  std::error_code ec;
  if (ok) std::filesystem::rename(temp, outbox_, ec);
  if (!ok || ec) {
    log::error("cannot rewrite {}; sent events may be sent again", outbox_.string());
    std::filesystem::remove(temp, ec);
  }
}

}  // namespace quill::sdk
