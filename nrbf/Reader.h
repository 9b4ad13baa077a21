#pragma once
// MS-NRBF reader: one serialized graph into a Graph. Hostile input gives a
// ReadError, never a crash, an exception or an allocation the input cannot
// back: no recursion, lengths checked against the bytes that remain, null runs
// kept as runs.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <variant>

#include "nrbf/Graph.h"

namespace quill::nrbf {

struct ReadResult {
  Graph graph;
  std::size_t bytesRead = 0;  // up to and including the end record
};

struct ReadError {
  std::string message;  // names the byte offset where reading failed
  std::size_t offset = 0;
};

// Reads from the header to the end record; bytes after it are not looked at.
std::variant<ReadResult, ReadError> read(std::span<const std::uint8_t> bytes);

}  // namespace quill::nrbf
