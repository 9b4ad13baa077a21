#pragma once
// Database <-> MS-NRBF bytes. The codec knows the record layout; the nrbf/
// library underneath knows only the format.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <variant>
#include <vector>

#include "game/save/Records.h"

namespace quill::save {

struct DecodeError {
  std::string message;
};

// Encodes the graph as the .NET serializer lays it out, ending with the end record.
std::vector<std::uint8_t> encodeDatabase(const Database& db);
// The same into `out` (replacing its content), reusing its storage.
void encodeDatabase(const Database& db, std::vector<std::uint8_t>& out);

struct Decoded {
  Database db;
  std::size_t bytesRead = 0;  // up to and including the end record
};

// Whether the stream carries this game's mark in its header (see DatabaseLayout.h):
// written by this game, not by another serializer, whatever follows.
bool carriesOwnMark(std::span<const std::uint8_t> bytes);

// Decodes one graph; bytes after the end record are ignored (and counted out of
// bytesRead, so a caller can look at what follows). Never throws on bad input.
std::variant<Decoded, DecodeError> decodeDatabase(std::span<const std::uint8_t> bytes);

}  // namespace quill::save
