#pragma once
// The save graph written straight from the records, without building an
// nrbf::Graph: the same bytes, ids and record order as the graph path
// (nrbf::GraphBuilder + nrbf::write), several times faster.
#include <cstdint>
#include <vector>

#include "game/save/Records.h"

namespace quill::save {

// Replaces the content of `out`, reusing its storage.
void writeDatabase(const Database& db, std::vector<std::uint8_t>& out);

}  // namespace quill::save
