/*
 * Builds the trailer that closes a save and searches a file for one that fits the bytes before it.
 * Writer and reader share the same checksum and byte-order helpers, so a change to either changes
 * what counts as a valid file.
 */
#include "game/save/SaveTrailer.h"

#include <fmt/format.h>
#include <string.h>  // memmem
#include <xxhash.h>

#include <algorithm>

namespace quill::save {
namespace {

void putLe(std::uint8_t* out, std::uint64_t value, int bytes) {
  // Shifting byte by byte gives the same file layout whatever the byte order of the machine.
  for (int i = 0; i < bytes; ++i) out[i] = std::uint8_t(value >> (8 * i));
}

std::uint64_t getLe(const std::uint8_t* in, int bytes) {
  std::uint64_t value = 0;
  // The cast comes before the shift because a promoted int is too narrow for shifts of up to 56
  // bits.
  for (int i = 0; i < bytes; ++i) value |= std::uint64_t(in[i]) << (8 * i);
  return value;
}

// XXH3 rather than CRC-32: several times faster, and the loader checks every copy at start-up.
std::uint64_t checksum(std::span<const std::uint8_t> payload, const std::uint8_t* generationAndLength) {
  // The generation and length fields seed the payload's hash, so the sum covers all three.
  return XXH3_64bits_withSeed(payload.data(), payload.size(), XXH3_64bits(generationAndLength, 16));
}

}  // namespace

std::array<std::uint8_t, kTrailerSize> makeTrailer(std::span<const std::uint8_t> payload, std::uint64_t generation) {
  std::array<std::uint8_t, kTrailerSize> t{};
  std::copy(kTrailerMagic.begin(), kTrailerMagic.end(), t.begin());
  putLe(t.data() + 8, generation, 8);
  putLe(t.data() + 16, payload.size(), 8);
  // Must come last: the checksum reads the generation and length already written at bytes 8 to 23.
  putLe(t.data() + 24, checksum(payload, t.data() + 8), 8);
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
  std::size_t magicCount = 0;
  std::size_t firstMagic = 0;
  std::size_t from = 0;
  while (from < file.size()) {
    const void* hit = memmem(file.data() + from, file.size() - from, kTrailerMagic.data(), kTrailerMagic.size());
    if (!hit) break;
    const std::size_t at = std::size_t(static_cast<const std::uint8_t*>(hit) - file.data());
    if (magicCount++ == 0) firstMagic = at;
    // Moves on before any `continue`, so a rejected mark is not found again for ever.
    from = at + 1;
    if (file.size() - at < kTrailerSize) continue;
    const std::uint8_t* t = file.data() + at;
    // With a payload of 100 bytes the mark sits at offset 100 and the length field says 100.
    if (getLe(t + 16, 8) != at) continue;  // not the trailer of the bytes before it
    // A stale trailer can still sit at its own offset; the sum fails if the bytes before it were
    // overwritten.
    if (getLe(t + 24, 8) != checksum(file.first(at), t + 8)) continue;
    return {TrailerCheck::Kind::Verified, at, getLe(t + 8, 8), {}};
  }
  if (magicCount == 0) return {TrailerCheck::Kind::Missing, 0, 0, "no check trailer"};
  return {TrailerCheck::Kind::Mismatch, 0, 0,
          fmt::format("check trailer does not match the data ({} trailer mark(s), first at byte {} of {})", magicCount,
                      firstMagic, file.size())};
}

}  // namespace quill::save
