#include "game/content/MeaningBook.h"

#include <zlib.h>

#include <algorithm>
#include <cstring>

#include "engine/Log.h"
#include "game/content/ContentError.h"
#include "game/content/LanguageTable.h"

namespace quill::content {
namespace {

constexpr char kMagic[4] = {'Q', 'M', 'B', '1'};
// Far above what a book needs; a file beyond these is no book of ours.
constexpr std::uint32_t kMaxRawBlock = 1u << 20;
constexpr std::uint32_t kMaxBlocks = 1u << 16;

void putU32(std::string& out, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}
void putU16(std::string& out, std::uint16_t v) {
  out.push_back(static_cast<char>(v & 0xFF));
  out.push_back(static_cast<char>(v >> 8));
}

class Cursor {
 public:
  explicit Cursor(std::string_view bytes) : bytes_(bytes) {}
  std::uint32_t u32() { return static_cast<std::uint32_t>(take(4)); }
  std::uint16_t u16() { return static_cast<std::uint16_t>(take(2)); }
  std::string text(std::size_t n) {
    if (n > bytes_.size() - at_) throw ContentError("meaning book: header runs past the end");
    std::string t(bytes_.substr(at_, n));
    at_ += n;
    return t;
  }
  std::size_t at() const { return at_; }

 private:
  std::uint64_t take(int n) {
    if (static_cast<std::size_t>(n) > bytes_.size() - at_) throw ContentError("meaning book: header runs past the end");
    std::uint64_t v = 0;
    for (int i = 0; i < n; ++i) v |= static_cast<std::uint64_t>(static_cast<unsigned char>(bytes_[at_ + i])) << (8 * i);
    at_ += static_cast<std::size_t>(n);
    return v;
  }
  std::string_view bytes_;
  std::size_t at_ = 0;
};

std::string_view field(std::string_view& line) {
  std::size_t tab = line.find('\t');
  std::string_view f = line.substr(0, tab);
  line.remove_prefix(tab == std::string_view::npos ? line.size() : tab + 1);
  return f;
}

}  // namespace

MeaningBook::MeaningBook(std::string bytes) : bytes_(std::move(bytes)) {
  if (bytes_.size() < 12 || std::memcmp(bytes_.data(), kMagic, 4) != 0) throw ContentError("meaning book: not a meaning book");
  Cursor in(std::string_view(bytes_).substr(4));
  entries_ = in.u32();
  std::uint32_t count = in.u32();
  if (count > kMaxBlocks) throw ContentError("meaning book: too many blocks");
  blocks_.reserve(count);
  for (std::uint32_t i = 0; i < count; ++i) {
    Block b;
    b.firstWord = in.text(in.u16());
    b.offset = in.u32();
    b.size = in.u32();
    b.rawSize = in.u32();
    if (b.offset > bytes_.size() || b.size > bytes_.size() - b.offset || b.rawSize > kMaxRawBlock) {
      throw ContentError("meaning book: block " + std::to_string(i) + " lies outside the file");
    }
    if (!blocks_.empty() && !(blocks_.back().firstWord < b.firstWord)) {
      throw ContentError("meaning book: blocks out of order");
    }
    blocks_.push_back(std::move(b));
  }
}

std::optional<MeaningBook> MeaningBook::Load(const AssetStore& assets, std::string_view language) {
  // Named like the language's dictionary ("sr" reads the "hr" book).
  auto content = contentAssetsFor(language);
  if (!content) return std::nullopt;
  const std::string path = "meanings/" + content->dictionary.substr(content->dictionary.rfind('/') + 1);
  if (!assets.exists(path, AssetKind::Data)) return std::nullopt;
  try {
    return MeaningBook(assets.readData(path));
  } catch (const ContentError& e) {
    throw ContentError("asset \"" + path + "\": " + e.what());
  }
}

const std::string* MeaningBook::inflate(std::size_t block) const {
  if (block == cachedBlock_) return &cached_;
  const Block& b = blocks_[block];
  std::string raw(b.rawSize, '\0');
  uLongf rawSize = b.rawSize;
  int status = uncompress(reinterpret_cast<Bytef*>(raw.data()), &rawSize,
                          reinterpret_cast<const Bytef*>(bytes_.data() + b.offset), b.size);
  if (status != Z_OK || rawSize != b.rawSize) {
    log::error("meaning book: block {} does not inflate (zlib {})", block, status);
    return nullptr;
  }
  cached_ = std::move(raw);
  cachedBlock_ = block;
  return &cached_;
}

std::optional<Meaning> MeaningBook::find(std::string_view word) const {
  if (word.empty() || blocks_.empty()) return std::nullopt;
  auto after = std::upper_bound(blocks_.begin(), blocks_.end(), word,
                                [](std::string_view w, const Block& b) { return w < std::string_view(b.firstWord); });
  if (after == blocks_.begin()) return std::nullopt;
  const std::string* text = inflate(static_cast<std::size_t>(after - blocks_.begin() - 1));
  if (!text) return std::nullopt;
  std::string_view rest(*text);
  while (!rest.empty()) {
    std::size_t end = rest.find('\n');
    std::string_view line = rest.substr(0, end);
    rest.remove_prefix(end == std::string_view::npos ? rest.size() : end + 1);
    std::string_view first = line.substr(0, line.find('\t'));
    if (first < word) continue;
    if (first != word) break;
    Meaning m;
    m.word = std::string(field(line));
    m.partOfSpeech = std::string(field(line));
    m.lemma = std::string(field(line));
    m.gloss = std::string(line);
    return m;
  }
  return std::nullopt;
}

std::string encodeMeaningBook(std::vector<Meaning> entries, std::size_t blockBytes) {
  std::sort(entries.begin(), entries.end(), [](const Meaning& a, const Meaning& b) { return a.word < b.word; });
  std::vector<std::pair<std::string, std::string>> blocks;  // first word, text
  for (const auto& e : entries) {
    for (const std::string* f : {&e.word, &e.partOfSpeech, &e.lemma, &e.gloss}) {
      if (f->find_first_of("\t\n") != std::string::npos) throw ContentError("meaning of " + e.word + " holds a tab or a line break");
    }
    if (blocks.empty() || blocks.back().second.size() >= blockBytes) blocks.emplace_back(e.word, std::string());
    blocks.back().second += e.word + '\t' + e.partOfSpeech + '\t' + e.lemma + '\t' + e.gloss + '\n';
  }
  std::vector<std::string> packed;
  std::size_t headerSize = 12;
  for (const auto& [first, text] : blocks) {
    uLongf size = compressBound(static_cast<uLong>(text.size()));
    std::string out(size, '\0');
    if (compress2(reinterpret_cast<Bytef*>(out.data()), &size, reinterpret_cast<const Bytef*>(text.data()),
                  static_cast<uLong>(text.size()), Z_BEST_COMPRESSION) != Z_OK) {
      throw ContentError("meaning book: compression failed");
    }
    out.resize(size);
    packed.push_back(std::move(out));
    headerSize += 2 + first.size() + 12;
  }
  std::string file(kMagic, 4);
  putU32(file, static_cast<std::uint32_t>(entries.size()));
  putU32(file, static_cast<std::uint32_t>(blocks.size()));
  std::size_t offset = headerSize;
  for (std::size_t i = 0; i < blocks.size(); ++i) {
    putU16(file, static_cast<std::uint16_t>(blocks[i].first.size()));
    file += blocks[i].first;
    putU32(file, static_cast<std::uint32_t>(offset));
    putU32(file, static_cast<std::uint32_t>(packed[i].size()));
    putU32(file, static_cast<std::uint32_t>(blocks[i].second.size()));
    offset += packed[i].size();
  }
  for (const auto& p : packed) file += p;
  return file;
}

}  // namespace quill::content
