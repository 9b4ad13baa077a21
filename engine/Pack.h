#pragma once
// A pack: named blobs made once (at build time) and read at run time without decoding.
// The file is mapped into memory, so a blob costs nothing until it is used; each blob's
// XXH64 is checked when it is first read. A pack carries a format version and a stamp of
// what made it (the painters' or the synthesiser's build): a reader that expects another
// stamp ignores the pack, so art and sounds never come from another build of their makers.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace quill {

class Pack {
 public:
  static constexpr std::uint32_t kVersion = 1;

  // The pack at `file` when it exists, is well formed and carries `stamp`; none otherwise
  // (a missing file silently, anything else with a log line).
  static std::unique_ptr<Pack> open(const std::filesystem::path& file, std::string_view stamp);
  ~Pack();
  Pack(const Pack&) = delete;
  Pack& operator=(const Pack&) = delete;

  // The blob stored under `name`; none when absent or when its checksum does not match
  // (logged once). Valid while the pack lives.
  std::optional<std::span<const std::uint8_t>> find(std::string_view name) const;
  // Hands a blob's pages back to the system once it was copied out (they are read from
  // the file again if it is found again), so a pack costs memory only while it is read.
  void release(std::span<const std::uint8_t> blob) const;
  std::size_t size() const { return entries_.size(); }

  // Writes a pack (entries sorted by name). Throws std::runtime_error when it cannot.
  struct Blob {
    std::string name;
    std::vector<std::uint8_t> bytes;
  };
  static void write(const std::filesystem::path& file, std::string_view stamp, std::vector<Blob> blobs);

 private:
  Pack() = default;
  struct Entry {
    std::string name;
    std::uint64_t offset = 0, size = 0, hash = 0;
    mutable int checked = 0;  // 0 not yet, 1 good, -1 bad
  };
  const std::uint8_t* data_ = nullptr;
  std::size_t length_ = 0;
  std::vector<Entry> entries_;
};

// Where the packs made at build time are: $QUILL_BAKED_DIR, else an installed tree's
// (<bindir>/../share/quillmere/baked beside the executable), else the build tree's.
std::filesystem::path bakedDir();

}  // namespace quill
