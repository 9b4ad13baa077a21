#include "game/save/BrowserFileSystem.h"

#include <emscripten.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>

#include "engine/SafeFile.h"

namespace quill::save {

namespace {

// Entries are base64 text under "quillmere:" + the path.
// Returns the length and a malloc'd copy in *out; -ENOENT missing, -EACCES refused, -EFBIG
// longer than `max` bytes (0: no limit).
EM_JS(int, quill_storage_read, (const char* path, unsigned char** out, double max), {
  let text;
  try {
    text = window.localStorage.getItem("quillmere:" + UTF8ToString(path));
  } catch (e) {
    return -13;
  }
  if (text === null) return -2;
  if (max > 0 && text.length > 4 * Math.ceil(max / 3) + 4) return -27;
  let bytes;
  try {
    const binary = atob(text);
    bytes = new Uint8Array(binary.length);
    for (let i = 0; i < binary.length; i++) bytes[i] = binary.charCodeAt(i);
  } catch (e) {
    bytes = new Uint8Array(0);  // not base64: as damaged as a torn file; the trailer check says so
  }
  if (max > 0 && bytes.length > max) return -27;
  const p = _malloc(Math.max(1, bytes.length));
  HEAPU8.set(bytes, p);
  setValue(out, p, "i32");
  return bytes.length;
});

// 0, or the errno: ENOSPC when the browser's quota is used up, EACCES when it refuses storage.
EM_JS(int, quill_storage_write, (const char* path, const unsigned char* bytes, int length), {
  let binary = "";
  for (let i = 0; i < length; i += 0x8000)
    binary += String.fromCharCode.apply(null, HEAPU8.subarray(bytes + i, bytes + Math.min(length, i + 0x8000)));
  try {
    window.localStorage.setItem("quillmere:" + UTF8ToString(path), btoa(binary));
    return 0;
  } catch (e) {
    const full = e && (e.name === "QuotaExceededError" || e.name === "NS_ERROR_DOM_QUOTA_REACHED" || e.code === 22);
    return full ? 28 : 13;
  }
});

EM_JS(int, quill_storage_remove, (const char* path), {
  try {
    window.localStorage.removeItem("quillmere:" + UTF8ToString(path));
    return 0;
  } catch (e) {
    return 13;
  }
});

EM_JS(int, quill_storage_usable, (), {
  try {
    const probe = "quillmere:probe";
    window.localStorage.setItem(probe, "1");
    window.localStorage.removeItem(probe);
    return 1;
  } catch (e) {
    return 0;
  }
});

// Reads an entry: false when missing or when storage is refused (see the header); a longer
// entry than `maxBytes` is refused as too large.
bool readEntry(const std::string& path, std::vector<std::uint8_t>& bytes, std::size_t maxBytes = 0) {
  unsigned char* data = nullptr;
  const int n = quill_storage_read(path.c_str(), &data, static_cast<double>(maxBytes));
  if (n == -27) throwFileError(safefile::Refusal::TooLarge, "read", path);
  if (n < 0) return false;
  bytes.assign(data, data + n);
  std::free(data);
  return true;
}

void writeEntry(const std::string& path, const std::vector<std::uint8_t>& bytes, std::string_view operation) {
  if (const int error = quill_storage_write(path.c_str(), bytes.data(), static_cast<int>(bytes.size())))
    throwFileError(error, operation, path);
}

// Writes land in a copy of the entry (from byte 0, never truncating, as the desktop's open
// does); sync() and close() hand it to the browser.
class BrowserFile final : public WritableFile {
 public:
  BrowserFile(std::string path, std::vector<std::uint8_t> bytes) : path_(std::move(path)), bytes_(std::move(bytes)) {}
  ~BrowserFile() override {
    if (dirty_) quill_storage_write(path_.c_str(), bytes_.data(), static_cast<int>(bytes_.size()));
  }
  void write(std::span<const std::uint8_t> bytes) override {
    if (at_ + bytes.size() > bytes_.size()) bytes_.resize(at_ + bytes.size());
    std::copy(bytes.begin(), bytes.end(), bytes_.begin() + static_cast<std::ptrdiff_t>(at_));
    at_ += bytes.size();
    dirty_ = true;
  }
  void sync() override { commit("sync"); }
  void close() override { commit("close"); }

 private:
  void commit(std::string_view operation) {
    if (!dirty_) return;
    dirty_ = false;  // a refused write is not retried by the destructor
    writeEntry(path_, bytes_, operation);
  }
  std::string path_;
  std::vector<std::uint8_t> bytes_;
  std::size_t at_ = 0;
  bool dirty_ = false;
};

}  // namespace

bool BrowserFileSystem::storageAvailable() { return quill_storage_usable() == 1; }

std::unique_ptr<WritableFile> BrowserFileSystem::openForWrite(const std::string& path) {
  if (!storageAvailable()) throwFileError(EACCES, "open", path);
  std::vector<std::uint8_t> bytes;
  if (!readEntry(path, bytes)) bytes.clear();
  return std::make_unique<BrowserFile>(path, std::move(bytes));
}

std::vector<std::uint8_t> BrowserFileSystem::readAll(const std::string& path, std::size_t maxBytes) {
  std::vector<std::uint8_t> bytes;
  if (!readEntry(path, bytes, std::max<std::size_t>(maxBytes, 1))) throwFileError(ENOENT, "read", path);
  return bytes;
}

bool BrowserFileSystem::exists(const std::string& path) {
  std::vector<std::uint8_t> bytes;
  return readEntry(path, bytes);
}

void BrowserFileSystem::rename(const std::string& from, const std::string& to) {
  std::vector<std::uint8_t> bytes;
  if (!readEntry(from, bytes)) throwFileError(ENOENT, "rename", from);
  writeEntry(to, bytes, "rename");
  if (const int error = quill_storage_remove(from.c_str())) throwFileError(error, "rename", from);
  renamedTo_.push_back(to);
}

void BrowserFileSystem::remove(const std::string& path) {
  if (const int error = quill_storage_remove(path.c_str())) throwFileError(error, "remove", path);
}

}  // namespace quill::save
