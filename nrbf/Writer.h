#pragma once
// MS-NRBF writer: lays a Graph out the way the .NET serializer does. Header
// (root id 1, header id -1, version 1.0), breadth-first from the root with
// ids given when an object is first met, libraries just before the first
// class record that names them, a string inline where first met and
// referenced after (by content), a repeated class layout as ClassWithId, runs
// of null elements as one null-run record. Object ids of the graph are not
// kept: the output is numbered afresh.
#include <cstdint>
#include <vector>

#include "nrbf/Graph.h"

namespace quill::nrbf {

// Replaces `out` with the stream of `graph`. Throws std::invalid_argument for
// a graph that is not well formed (a reference or library that is not there).
void write(const Graph& graph, std::vector<std::uint8_t>& out);
std::vector<std::uint8_t> write(const Graph& graph);

}  // namespace quill::nrbf
