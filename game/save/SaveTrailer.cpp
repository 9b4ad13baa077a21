#include "game/save/SaveTrailer.h"

#include <fmt/format.h>
#include <zlib.h>

#include <algorithm>
#include <functional>

namespace quill::save {
namespace {

void putLe(std::uint8_t* out, std::uint64_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out[i] = std::uint8_t(value >> (8 * i));
}

std::uint64_t getLe(const std::uint8_t* in, int bytes) {
  std::uint64_t value = 0;
  for (int i = 0; i < bytes; ++i) value |= std::uint64_t(in[i]) << (8 * i);
  return value;
}

std::uint32_t checksum(std::span<const std::uint8_t> payload, const std::uint8_t* generationAndLength) {
  uLong crc = crc32(0L, Z_NULL, 0);
  // crc32 takes a uInt length; feed large inputs in pieces.
  std::size_t done = 0;
  while (done < payload.size()) {
    const std::size_t piece = std::min<std::size_t>(payload.size() - done, 1u << 30);
    crc = crc32(crc, payload.data() + done, uInt(piece));
    done += piece;
  }
  crc = crc32(crc, generationAndLength, 12);
  return std::uint32_t(crc);
}

}  // namespace

std::array<std::uint8_t, kTrailerSize> makeTrailer(std::span<const std::uint8_t> payload, std::uint64_t generation) {
  std::array<std::uint8_t, kTrailerSize> t{};
  std::copy(kTrailerMagic.begin(), kTrailerMagic.end(), t.begin());
  putLe(t.data() + 8, generation, 8);
  putLe(t.data() + 16, std::uint32_t(payload.size()), 4);
  putLe(t.data() + 20, checksum(payload, t.data() + 8), 4);
  return t;
}

std::vector<std::uint8_t> withTrailer(std::span<const std::uint8_t> payload, std::uint64_t generation) {
  std::vector<std::uint8_t> out;
  out.reserve(payload.size() + kTrailerSize);
  out.assign(payload.begin(), payload.end());
  const auto trailer = makeTrailer(payload, generation);
  out.insert(out.end(), trailer.begin(), trailer.end());
  return out;
}

TrailerCheck checkTrailer(std::span<const std::uint8_t> file) {
  const std::boyer_moore_horspool_searcher searcher(kTrailerMagic.begin(), kTrailerMagic.end());
  std::size_t magicCount = 0;
  std::size_t firstMagic = 0;
  auto from = file.begin();
  for (;;) {
    const auto hit = std::search(from, file.end(), searcher);
    if (hit == file.end()) break;
    const std::size_t at = std::size_t(hit - file.begin());
    if (magicCount++ == 0) firstMagic = at;
    from = hit + 1;
    if (file.size() - at < kTrailerSize) continue;
    const std::uint8_t* t = file.data() + at;
    if (getLe(t + 16, 4) != at) continue;  // not the trailer of the bytes before it
    if (getLe(t + 20, 4) != checksum(file.first(at), t + 8)) continue;
    return {TrailerCheck::Kind::Verified, at, getLe(t + 8, 8), {}};
  }
  if (magicCount == 0) return {TrailerCheck::Kind::Missing, 0, 0, "no check trailer"};
  return {TrailerCheck::Kind::Mismatch, 0, 0,
          fmt::format("check trailer does not match the data ({} trailer mark(s), first at byte {} of {})", magicCount,
                      firstMagic, file.size())};
}

}  // namespace quill::save
