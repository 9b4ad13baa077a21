#pragma once
// A fast reader for the save graph exactly as our own writer lays it out
// (DatabaseWriter): it checks every byte against that layout while filling the
// records, without building an nrbf::Graph. Anything else (a Mono file, an
// older layout, a damaged or hostile stream) makes it give up, and the general
// reader decides; so where it answers, it answers what the general path would.
#include <cstdint>
#include <optional>
#include <span>

#include "game/save/DatabaseCodec.h"

namespace quill::save {

// nullopt: not our writer's layout (not necessarily invalid).
std::optional<Decoded> readOwnLayout(std::span<const std::uint8_t> bytes);

}  // namespace quill::save
