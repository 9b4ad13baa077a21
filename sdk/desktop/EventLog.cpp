#include "sdk/desktop/EventLog.h"

#include <unistd.h>

#include <fmt/chrono.h>
#include <fmt/format.h>
#include <simdjson.h>

#include <chrono>

#include "engine/Clock.h"
#include "engine/Log.h"
#include "engine/SafeFile.h"
#include "sdk/Json.h"

namespace quill::sdk {

namespace {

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
  std::string text;
  if (const std::error_code error = safefile::readFile(outbox_.string(), kMaxOutboxBytes, text);
      error && error != std::errc::no_such_file_or_directory) {
    // Not a queue this game wrote, or beyond what it ever lets the queue grow to: kept
    // under another name for whoever wants it, and the queue starts empty.
    std::string movedTo;
    if (safefile::isRefusal(error) && !safefile::moveAside(outbox_.string(), safefile::asideTag("unusable"), movedTo))
      log::warning("{} {}; it was kept as {} and the queue starts empty", outbox_.string(), error.message(), movedTo);
    else
      log::warning("{} cannot be read ({}); its events are not sent", outbox_.string(), error.message());
  }
  simdjson::dom::parser parser;
  std::size_t torn = 0;
  for (std::size_t at = 0; at < text.size();) {
    std::size_t end = text.find('\n', at);
    if (end == std::string::npos) end = text.size();
    const std::string line = text.substr(at, end - at);
    at = end + 1;
    if (line.empty()) continue;
    simdjson::dom::element e;
    // A line cut short by a crash is no event; it is dropped, never sent half.
    if (parser.parse(line).get(e) || !e.is_object()) {
      ++torn;
      continue;
    }
    pending_.push_back(line);
  }
  outboxBytes_ = text.size();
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
  std::error_code eventsError = safefile::appendToFile(events_.string(), withNewline);
  std::string movedTo;
  // Something not ours under the events file's name (a link, a FIFO): kept aside, and the
  // record goes on in a new file.
  if (safefile::isRefusal(eventsError) &&
      !safefile::moveAside(events_.string(), safefile::asideTag("unusable"), movedTo)) {
    log::warning("{} {}; it was kept as {}", events_.string(), eventsError.message(), movedTo);
    eventsError = safefile::appendToFile(events_.string(), withNewline);
  }
  const bool written = !eventsError;
  if (!written && !reportedFailure_) log::error("cannot write events to {}: {}", events_.string(), eventsError.message());
  reportedFailure_ = reportedFailure_ || !written;
  if (queue_) {
    // The queue never grows past what the next start reads back.
    if (outboxBytes_ + withNewline.size() > kMaxOutboxBytes) {
      if (!reportedFull_) log::warning("{} is full; newer events stay in {} only", outbox_.string(), events_.string());
      reportedFull_ = true;
    } else if (const std::error_code error = safefile::appendToFile(outbox_.string(), withNewline)) {
      log::error("cannot queue an event in {}: {}", outbox_.string(), error.message());
    } else {
      outboxBytes_ += withNewline.size();
      pending_.push_back(std::move(line));
    }
  }
  return written ? id : std::string();
}

bool EventLog::writable() {
  const std::lock_guard lock(mutex_);
  const safefile::Opened opened = safefile::openForWrite(events_.string(), safefile::WriteMode::Append);
  if (!opened) return false;
  ::close(opened.fd);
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
  std::string text;
  for (const auto& l : pending_) text += l + "\n";
  outboxBytes_ = text.size();
  if (const std::error_code error = safefile::replaceFile(outbox_.string(), text))
    log::error("cannot rewrite {} ({}); sent events may be sent again", outbox_.string(), error.message());
}

}  // namespace quill::sdk
