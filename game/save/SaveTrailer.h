#pragma once
// The check trailer written right after the graph's end record. A write that
// starts at byte 0 without truncating leaves the old file's bytes behind a
// cut-short write, and such a mixture can decode as a graph that never existed;
// the trailer tells a complete write from a torn one.
//
// Layout (32 bytes, little-endian): magic[8], generation u64, payload length u64,
// XXH3-64 of (payload, generation, length) u64. Readers that stop at the end
// record skip it like any stale tail. The generation counts saves, so the loader
// can tell which of two complete copies is newer.
//
// Rule for a file without a trailer right after its end record:
// - a trailer magic anywhere else in the file proves that this program wrote it,
//   and this program always puts the trailer right after the end record, so the
//   file is torn (the decoded graph may be a mixture): rejected;
// - no magic anywhere: a file from the .NET/Mono serializer or an older build
//   (those never write one), accepted as legacy when it decodes.
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace quill::save {

inline constexpr std::size_t kTrailerSize = 32;
// 0xFF and 0xFE never occur in UTF-8 text, and no realistic integer field holds this run.
inline constexpr std::array<std::uint8_t, 8> kTrailerMagic = {0xFF, 0xFE, 'Q', 'S', 'A', 'V', 0xFD, 0x01};

std::array<std::uint8_t, kTrailerSize> makeTrailer(std::span<const std::uint8_t> payload, std::uint64_t generation);

// payload followed by its trailer: the bytes one save writes into each copy.
std::vector<std::uint8_t> withTrailer(std::span<const std::uint8_t> payload, std::uint64_t generation);

struct TrailerCheck {
  enum class Kind {
    Verified,  // a trailer matching the bytes before it: payload [0, payloadLength) is complete
    Missing,   // no trailer magic anywhere in the file
    Mismatch,  // magic present, but no trailer matches: torn
  };
  Kind kind = Kind::Missing;
  std::size_t payloadLength = 0;  // Verified only
  std::uint64_t generation = 0;   // Verified only
  std::string detail;             // why, for the log
};

TrailerCheck checkTrailer(std::span<const std::uint8_t> file);

}  // namespace quill::save
