#include "engine/Pack.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>
#include <xxhash.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <stdexcept>

#include "engine/Log.h"

namespace quill {

namespace {

constexpr char kMagic[8] = {'Q', 'P', 'A', 'C', 'K', '\0', '\0', '\1'};

// Little-endian fields, bounds-checked.
class Reader {
 public:
  Reader(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
  bool u32(std::uint32_t& v) { return fixed(&v, 4); }
  bool u64(std::uint64_t& v) { return fixed(&v, 8); }
  bool text(std::string& s) {
    std::uint32_t n = 0;
    if (!u32(n) || n > size_ - at_) return false;
    s.assign(reinterpret_cast<const char*>(data_ + at_), n);
    at_ += n;
    return true;
  }

 private:
  bool fixed(void* v, std::size_t n) {
    if (n > size_ - at_) return false;
    std::memcpy(v, data_ + at_, n);  // the packs are written on the little-endian hosts that read them
    at_ += n;
    return true;
  }
  const std::uint8_t* data_;
  std::size_t size_, at_ = 0;
};

void put(std::string& out, const void* v, std::size_t n) { out.append(static_cast<const char*>(v), n); }
void put32(std::string& out, std::uint32_t v) { put(out, &v, 4); }
void put64(std::string& out, std::uint64_t v) { put(out, &v, 8); }
void putText(std::string& out, std::string_view s) {
  put32(out, static_cast<std::uint32_t>(s.size()));
  out.append(s);
}

}  // namespace

std::unique_ptr<Pack> Pack::open(const std::filesystem::path& file, std::string_view stamp) {
  const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return nullptr;
  struct stat st {};
  void* map = MAP_FAILED;
  if (::fstat(fd, &st) == 0 && st.st_size > 0)
    map = ::mmap(nullptr, static_cast<std::size_t>(st.st_size), PROT_READ, MAP_PRIVATE, fd, 0);
  ::close(fd);
  if (map == MAP_FAILED) {
    log::warning("pack {} cannot be read; making its contents instead", file.string());
    return nullptr;
  }
  std::unique_ptr<Pack> pack(new Pack);
  pack->data_ = static_cast<const std::uint8_t*>(map);
  pack->length_ = static_cast<std::size_t>(st.st_size);
  std::uint32_t version = 0, count = 0;
  std::string madeBy;
  bool ok = pack->length_ >= 8 && std::memcmp(pack->data_, kMagic, 8) == 0;
  Reader body(pack->data_ + 8, ok ? pack->length_ - 8 : 0);
  ok = ok && body.u32(version) && version == kVersion && body.text(madeBy);
  if (ok && madeBy != stamp) {
    log::info("pack {} was made by another build ({}); making its contents instead", file.string(), madeBy);
    return nullptr;
  }
  ok = ok && body.u32(count) && count <= pack->length_ / 28;
  for (std::uint32_t i = 0; ok && i < count; ++i) {
    Entry e;
    ok = body.text(e.name) && body.u64(e.offset) && body.u64(e.size) && body.u64(e.hash) && e.offset <= pack->length_ &&
         e.size <= pack->length_ - e.offset;
    if (ok) pack->entries_.push_back(std::move(e));
  }
  ok = ok && std::is_sorted(pack->entries_.begin(), pack->entries_.end(),
                            [](const Entry& a, const Entry& b) { return a.name < b.name; });
  if (!ok) {
    log::warning("pack {} is damaged or of another format; making its contents instead", file.string());
    return nullptr;
  }
  return pack;
}

Pack::~Pack() {
  if (data_) ::munmap(const_cast<std::uint8_t*>(data_), length_);
}

std::optional<std::span<const std::uint8_t>> Pack::find(std::string_view name) const {
  const auto it = std::lower_bound(entries_.begin(), entries_.end(), name,
                                   [](const Entry& e, std::string_view n) { return e.name < n; });
  if (it == entries_.end() || it->name != name) return std::nullopt;
  const std::span<const std::uint8_t> blob(data_ + it->offset, it->size);
  if (it->checked == 0) {
    it->checked = XXH64(blob.data(), blob.size(), 0) == it->hash ? 1 : -1;
    if (it->checked < 0) log::warning("the packed {} is damaged; making it instead", it->name);
  }
  if (it->checked < 0) return std::nullopt;
  return blob;
}

void Pack::release(std::span<const std::uint8_t> blob) const {
  const auto page = static_cast<std::uintptr_t>(::sysconf(_SC_PAGESIZE));
  const auto begin = (reinterpret_cast<std::uintptr_t>(blob.data()) + page - 1) / page * page;
  const auto end = (reinterpret_cast<std::uintptr_t>(blob.data()) + blob.size()) / page * page;
  if (end > begin) ::madvise(reinterpret_cast<void*>(begin), end - begin, MADV_DONTNEED);
}

void Pack::write(const std::filesystem::path& file, std::string_view stamp, std::vector<Blob> blobs) {
  std::sort(blobs.begin(), blobs.end(), [](const Blob& a, const Blob& b) { return a.name < b.name; });
  blobs.erase(std::unique(blobs.begin(), blobs.end(), [](const Blob& a, const Blob& b) { return a.name == b.name; }),
              blobs.end());
  std::string index;
  put32(index, kVersion);
  putText(index, stamp);
  put32(index, static_cast<std::uint32_t>(blobs.size()));
  std::size_t indexSize = 8 + index.size();
  for (const Blob& b : blobs) indexSize += 4 + b.name.size() + 24;
  std::uint64_t offset = (indexSize + 15) / 16 * 16;
  for (const Blob& b : blobs) {
    putText(index, b.name);
    put64(index, offset);
    put64(index, b.bytes.size());
    put64(index, XXH64(b.bytes.data(), b.bytes.size(), 0));
    offset += (b.bytes.size() + 15) / 16 * 16;
  }
  const std::filesystem::path temp = file.string() + ".part";
  {
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    out.write(kMagic, 8);
    out.write(index.data(), static_cast<std::streamsize>(index.size()));
    std::size_t at = 8 + index.size();
    const char zeros[16] = {};
    auto pad = [&] {
      const std::size_t to = (at + 15) / 16 * 16;
      out.write(zeros, static_cast<std::streamsize>(to - at));
      at = to;
    };
    pad();
    for (const Blob& b : blobs) {
      out.write(reinterpret_cast<const char*>(b.bytes.data()), static_cast<std::streamsize>(b.bytes.size()));
      at += b.bytes.size();
      pad();
    }
    if (!out) throw std::runtime_error("cannot write " + temp.string());
  }
  std::filesystem::rename(temp, file);
}

std::filesystem::path bakedDir() {
  if (const char* env = std::getenv("QUILL_BAKED_DIR"); env && *env) return env;
#ifdef QUILL_INSTALLED_BAKED_FROM_BIN
  std::error_code ec;
  const std::filesystem::path executable = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (!ec) {
    const auto installed = (executable.parent_path() / QUILL_INSTALLED_BAKED_FROM_BIN).lexically_normal();
    if (std::filesystem::is_directory(installed, ec)) return installed;
  }
#endif
#ifdef QUILL_DEFAULT_BAKED_DIR
  return QUILL_DEFAULT_BAKED_DIR;
#else
  return "baked";
#endif
}

}  // namespace quill
