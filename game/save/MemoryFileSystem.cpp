#include "game/save/MemoryFileSystem.h"

#include <fmt/format.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace quill::save {

class MemoryWritableFile final : public WritableFile {
 public:
  MemoryWritableFile(MemoryFileSystem& fs, std::string path) : fs_(fs), path_(std::move(path)) {}
  void write(std::span<const std::uint8_t> bytes) override {
    if (closed_) throwFileError(EBADF, "write", path_);
    fs_.writeAt(path_, position_, bytes);
  }
  void sync() override {
    if (closed_) throwFileError(EBADF, "sync", path_);
    fs_.sync(path_);
  }
  void close() override {
    if (closed_) throwFileError(EBADF, "close", path_);
    closed_ = true;
    fs_.note("close " + path_);
  }

 private:
  MemoryFileSystem& fs_;
  std::string path_;
  std::size_t position_ = 0;
  bool closed_ = false;
};

void MemoryFileSystem::failWriteTo(std::string path, int errnoValue, std::size_t keepBytes) {
  writeFailure_ = WriteFailure{std::move(path), errnoValue, keepBytes};
}

void MemoryFileSystem::failSyncOf(std::string path, int errnoValue) {
  syncFailure_ = SyncFailure{std::move(path), errnoValue};
}

void MemoryFileSystem::denyWritesTo(std::string path, int errnoValue) { deniedWrites_[std::move(path)] = errnoValue; }

void MemoryFileSystem::failReadOf(std::string path, int errnoValue, int times) {
  readFailures_[std::move(path)] = ReadFailure{errnoValue, times};
}

void MemoryFileSystem::plant(std::string path, safefile::Refusal why) {
  files_.erase(path);
  planted_[std::move(path)] = why;
}

void MemoryFileSystem::cutPowerAfterBytes(std::size_t bytes) {
  powerBudget_ = bytes;
  poweredOff_ = false;
}

void MemoryFileSystem::disarm() {
  powerBudget_.reset();
  poweredOff_ = false;
  writeFailure_.reset();
  syncFailure_.reset();
  deniedWrites_.clear();
  readFailures_.clear();
}

void MemoryFileSystem::note(std::string entry) {
  if (journalOn_) journal_.push_back(std::move(entry));
}

void MemoryFileSystem::writeAt(const std::string& path, std::size_t& position, std::span<const std::uint8_t> bytes) {
  const std::size_t requested = bytes.size();
  if (poweredOff_) {
    position += requested;
    return;
  }
  auto it = files_.find(path);
  if (it == files_.end()) throwFileError(ENOENT, "write", path);  // removed while open
  std::size_t count = requested;
  std::optional<int> failWith;
  if (writeFailure_ && writeFailure_->path == path) {
    if (writeFailure_->keepBytes < count) {
      count = writeFailure_->keepBytes;
      failWith = writeFailure_->errnoValue;
      writeFailure_.reset();
    } else {
      writeFailure_->keepBytes -= count;
    }
  }
  bool cut = false;
  if (powerBudget_) {
    if (*powerBudget_ < count) {
      count = *powerBudget_;
      cut = true;
    }
    *powerBudget_ -= count;
  }
  std::vector<std::uint8_t>& data = it->second;
  if (data.size() < position + count) data.resize(position + count);
  if (count > 0) std::memcpy(data.data() + position, bytes.data(), count);
  if (journalOn_) note(fmt::format("write {} {}", path, count));
  if (cut) {
    poweredOff_ = true;
    position += requested;
    return;
  }
  position += count;
  if (failWith) throwFileError(*failWith, "write", path);
}

void MemoryFileSystem::sync(const std::string& path) {
  if (poweredOff_) return;
  if (syncFailure_ && syncFailure_->path == path) {
    const int err = syncFailure_->errnoValue;
    syncFailure_.reset();
    throwFileError(err, "sync", path);
  }
  note("sync " + path);
}

std::unique_ptr<WritableFile> MemoryFileSystem::openForWrite(const std::string& path) {
  if (auto denied = deniedWrites_.find(path); denied != deniedWrites_.end() && !poweredOff_)
    throwFileError(denied->second, "open for writing", path);
  if (auto foreign = planted_.find(path); foreign != planted_.end() && !poweredOff_)
    throwFileError(foreign->second, "open for writing", path);
  if (!poweredOff_) files_.try_emplace(path);
  note("open " + path);
  return std::make_unique<MemoryWritableFile>(*this, path);
}

std::vector<std::uint8_t> MemoryFileSystem::readAll(const std::string& path, std::size_t maxBytes) {
  if (auto foreign = planted_.find(path); foreign != planted_.end()) throwFileError(foreign->second, "read", path);
  if (auto failure = readFailures_.find(path); failure != readFailures_.end()) {
    const int err = failure->second.errnoValue;
    if (--failure->second.times <= 0) readFailures_.erase(failure);
    throwFileError(err, "read", path);
  }
  auto it = files_.find(path);
  if (it == files_.end()) throwFileError(ENOENT, "open for reading", path);
  if (it->second.size() > maxBytes) throwFileError(safefile::Refusal::TooLarge, "read", path);
  return it->second;
}

bool MemoryFileSystem::exists(const std::string& path) {
  return files_.contains(path) || planted_.contains(path);
}

void MemoryFileSystem::rename(const std::string& from, const std::string& to) {
  if (poweredOff_) return;
  if (auto foreign = planted_.find(from); foreign != planted_.end()) {
    const safefile::Refusal why = foreign->second;
    planted_.erase(foreign);
    files_.erase(to);
    planted_[to] = why;
    note("rename " + from + " " + to);
    return;
  }
  auto it = files_.find(from);
  if (it == files_.end()) throwFileError(ENOENT, "rename", from + "\" -> \"" + to);
  planted_.erase(to);
  auto bytes = std::move(it->second);
  files_.erase(it);
  files_[to] = std::move(bytes);
  note("rename " + from + " " + to);
}

void MemoryFileSystem::remove(const std::string& path) {
  if (poweredOff_) return;
  files_.erase(path);
  planted_.erase(path);
  note("remove " + path);
}

}  // namespace quill::save
