// Fuzz entry for the save-file reader: the MS-NRBF reader, the Database
// mapping, and the writer on whatever the reader accepted. Anything that
// decodes must survive a re-encode unchanged; the fast reader must agree with
// the general path, and the direct writer with the graph writer.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <span>
#include <vector>

#include "game/save/DatabaseCodec.h"
#include "game/save/DatabaseGraphCodec.h"
#include "nrbf/Reader.h"
#include "nrbf/Writer.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::span<const std::uint8_t> bytes(data, size);
  auto read = quill::nrbf::read(bytes);
  if (const auto* r = std::get_if<quill::nrbf::ReadResult>(&read)) {
    if (r->bytesRead > size) std::abort();
    // The writer must lay out any graph the reader accepted, and read it back.
    const auto rewritten = quill::nrbf::write(r->graph);
    if (!std::holds_alternative<quill::nrbf::ReadResult>(quill::nrbf::read(rewritten))) {
      std::fputs("a graph the reader accepted did not survive the writer\n", stderr);
      std::abort();
    }
  }
  auto decoded = quill::save::decodeDatabase(bytes);
  const auto general = quill::save::decodeDatabaseViaGraph(bytes);
  if (decoded.index() != general.index()) {
    std::fputs("the fast reader and the general path disagree on success\n", stderr);
    std::abort();
  }
  if (const auto* e = std::get_if<quill::save::DecodeError>(&decoded)) {
    if (e->message != std::get<quill::save::DecodeError>(general).message) {
      std::fputs("the fast reader and the general path give different errors\n", stderr);
      std::abort();
    }
  }
  if (const auto* d = std::get_if<quill::save::Decoded>(&decoded)) {
    const auto& g = std::get<quill::save::Decoded>(general);
    if (!(g.db == d->db) || g.bytesRead != d->bytesRead) {
      std::fputs("the fast reader and the general path decode differently\n", stderr);
      std::abort();
    }
    const auto direct = quill::save::encodeDatabase(d->db);
    std::vector<std::uint8_t> graph;
    quill::save::encodeDatabaseViaGraph(d->db, graph);
    if (direct != graph) {
      std::fputs("the direct writer and the graph writer differ\n", stderr);
      std::abort();
    }
    const auto again = quill::save::decodeDatabase(direct);
    const auto* d2 = std::get_if<quill::save::Decoded>(&again);
    if (!d2 || !(d2->db == d->db)) {
      std::fputs("a decoded Database did not round-trip\n", stderr);
      std::abort();
    }
  }
  return 0;
}
