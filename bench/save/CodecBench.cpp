// Save codec speed on a long-played graph (39 users, 20 saved levels, 31
// days; about 9.8 KB). `ninja bench_save_compare` runs Mono's stock
// serializer on the same graph next to these.
#include <benchmark/benchmark.h>

#include "game/save/DatabaseCodec.h"
#include "game/save/DatabaseGraphCodec.h"
#include "nrbf/Reader.h"
#include "tests/game/save/CodecFixtures.h"

namespace {

void BM_SaveEncode(benchmark::State& state) {
  const quill::save::Database db = quill::save::testing::typicalDatabase();
  std::size_t size = 0;
  for (auto _ : state) {
    auto bytes = quill::save::encodeDatabase(db);
    size = bytes.size();
    benchmark::DoNotOptimize(bytes.data());
  }
  state.counters["bytes"] = static_cast<double>(size);
}
BENCHMARK(BM_SaveEncode);

// Encoding into the same buffer save after save.
void BM_SaveEncodeInto(benchmark::State& state) {
  const quill::save::Database db = quill::save::testing::typicalDatabase();
  std::vector<std::uint8_t> bytes;
  for (auto _ : state) {
    quill::save::encodeDatabase(db, bytes);
    benchmark::DoNotOptimize(bytes.data());
  }
}
BENCHMARK(BM_SaveEncodeInto);

void BM_SaveDecode(benchmark::State& state) {
  const auto bytes = quill::save::encodeDatabase(quill::save::testing::typicalDatabase());
  for (auto _ : state) {
    auto r = quill::save::decodeDatabase(bytes);
    if (!std::holds_alternative<quill::save::Decoded>(r)) state.SkipWithError("decode failed");
    benchmark::DoNotOptimize(r);
  }
  state.counters["bytes"] = static_cast<double>(bytes.size());
}
BENCHMARK(BM_SaveDecode);

// The general path through nrbf::Graph, which the fast path must match.
void BM_SaveEncodeViaGraph(benchmark::State& state) {
  const quill::save::Database db = quill::save::testing::typicalDatabase();
  std::vector<std::uint8_t> bytes;
  for (auto _ : state) {
    quill::save::encodeDatabaseViaGraph(db, bytes);
    benchmark::DoNotOptimize(bytes.data());
  }
}
BENCHMARK(BM_SaveEncodeViaGraph);

void BM_SaveDecodeViaGraph(benchmark::State& state) {
  const auto bytes = quill::save::encodeDatabase(quill::save::testing::typicalDatabase());
  for (auto _ : state) {
    auto r = quill::save::decodeDatabaseViaGraph(bytes);
    if (!std::holds_alternative<quill::save::Decoded>(r)) state.SkipWithError("decode failed");
    benchmark::DoNotOptimize(r);
  }
}
BENCHMARK(BM_SaveDecodeViaGraph);

// The format reader alone, without the mapping onto the records.
void BM_NrbfRead(benchmark::State& state) {
  const auto bytes = quill::save::encodeDatabase(quill::save::testing::typicalDatabase());
  for (auto _ : state) {
    auto r = quill::nrbf::read(bytes);
    benchmark::DoNotOptimize(r);
  }
}
BENCHMARK(BM_NrbfRead);

}  // namespace
