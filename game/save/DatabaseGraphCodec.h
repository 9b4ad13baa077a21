#pragma once
// The general codec path through nrbf::Graph: any layout the format allows,
// mapped by class and member name. decodeDatabase falls back to it whenever
// the fast reader meets something other than our writer's layout; tests and
// tools use both halves to check the direct writer and the fast reader.
#include <cstdint>
#include <span>
#include <variant>
#include <vector>

#include "game/save/DatabaseCodec.h"

namespace quill::save {

void encodeDatabaseViaGraph(const Database& db, std::vector<std::uint8_t>& out);
std::variant<Decoded, DecodeError> decodeDatabaseViaGraph(std::span<const std::uint8_t> bytes);

}  // namespace quill::save
