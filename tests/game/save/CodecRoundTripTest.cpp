#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <random>

#include "game/save/DatabaseCodec.h"
#include "nrbf/Reader.h"
#include "nrbf/Writer.h"
#include "tests/game/save/CodecFixtures.h"
#include "tests/game/save/CodecPrint.h"

namespace quill::save {
namespace {

TEST(DatabaseCodec, RoundTripsDatabases) {
  const std::pair<const char*, Database> cases[] = {
      {"typical", testing::typicalDatabase()}, {"edge cases", testing::edgeCaseDatabase()}, {"empty", Database{}}};
  for (const auto& [name, db] : cases) {
    const auto bytes = encodeDatabase(db);
    auto r = decodeDatabase(bytes);
    ASSERT_TRUE(std::holds_alternative<Decoded>(r)) << name << ": " << std::get<DecodeError>(r).message;
    EXPECT_EQ(std::get<Decoded>(r).db, db) << name;
    EXPECT_EQ(std::get<Decoded>(r).bytesRead, bytes.size()) << name;
    std::vector<std::uint8_t> reused(100000, 0xAB);
    encodeDatabase(db, reused);
    EXPECT_EQ(reused, bytes) << name;
    // The generic graph path lays the same stream out again.
    auto graph = nrbf::read(bytes);
    ASSERT_TRUE(std::holds_alternative<nrbf::ReadResult>(graph));
    EXPECT_EQ(nrbf::write(std::get<nrbf::ReadResult>(graph).graph), bytes) << name;
  }
}

TEST(DatabaseCodec, NeverSetTextReadsAsNullAndEmptyTextStaysEmpty) {
  Database db;
  db.strFeature4 = "";
  const auto r = decodeDatabase(encodeDatabase(db));
  const Database& back = std::get<Decoded>(r).db;
  EXPECT_FALSE(back.strFeature3.has_value());
  EXPECT_EQ(back.strFeature4, std::optional<std::string>(""));
  EXPECT_EQ(textOrEmpty(back.strFeature3), "");
}

// The save protocol overwrites without truncating: a shorter graph leaves the
// old one's tail behind its end record.
TEST(DatabaseCodec, IgnoresStaleTailAfterTheEndRecord) {
  auto bytes = encodeDatabase(testing::typicalDatabase());
  Database small;
  small.userLanguage = "tr";
  small.userTable.push_back({1, 200, 1, 2, 2, 0, "tr"});
  const auto shorter = encodeDatabase(small);
  ASSERT_LT(shorter.size(), bytes.size());
  std::copy(shorter.begin(), shorter.end(), bytes.begin());
  const auto r = decodeDatabase(bytes);
  ASSERT_TRUE(std::holds_alternative<Decoded>(r));
  EXPECT_EQ(std::get<Decoded>(r).db, small);
  EXPECT_EQ(std::get<Decoded>(r).bytesRead, shorter.size());
}

TEST(DatabaseCodec, DamagedFilesGiveErrorsNotCrashes) {
  const auto bytes = encodeDatabase(testing::edgeCaseDatabase());
  for (std::size_t n = 0; n < bytes.size(); ++n) {
    const auto r = decodeDatabase(std::span(bytes).first(n));
    ASSERT_TRUE(std::holds_alternative<DecodeError>(r)) << "prefix of " << n << " bytes decoded";
    EXPECT_FALSE(std::get<DecodeError>(r).message.empty());
  }
  std::mt19937 rng(7);
  for (int i = 0; i < 3000; ++i) {
    auto damaged = bytes;
    for (int k = 0; k < 3; ++k) damaged[rng() % damaged.size()] = static_cast<std::uint8_t>(rng());
    const auto r = decodeDatabase(damaged);
    if (const auto* e = std::get_if<DecodeError>(&r)) {
      EXPECT_FALSE(e->message.empty());
    }
  }
}

}  // namespace
}  // namespace quill::save

namespace quill::save {
namespace {

std::vector<std::uint8_t> readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

// Files Mono's serializer wrote (kept in the tree, so this runs without Mono;
// codec_mono_test regenerates them live), decoded to what Mono printed.
TEST(DatabaseCodec, DecodesFilesMonoWrote) {
  const std::string dir = std::string(QUILL_SOURCE_DIR) + "/tests/game/save/mono_files/";
  for (const char* name : {"typical", "turkish", "nulls", "stale_tail"}) {
    const auto bytes = readFile(dir + name + ".dat");
    ASSERT_FALSE(bytes.empty()) << name;
    const auto r = decodeDatabase(bytes);
    ASSERT_TRUE(std::holds_alternative<Decoded>(r)) << name << ": " << std::get<DecodeError>(r).message;
    const auto text = readFile(dir + name + ".txt");
    EXPECT_EQ(testing::printDatabase(std::get<Decoded>(r).db), std::string(text.begin(), text.end())) << name;
  }
}

}  // namespace
}  // namespace quill::save

namespace quill::save {
namespace {

// The array sizes a graph holds, over all its arrays: List<T> capacities.
std::vector<std::uint32_t> arrayLengths(std::span<const std::uint8_t> bytes) {
  auto r = nrbf::read(bytes);
  std::vector<std::uint32_t> lengths;
  if (!std::holds_alternative<nrbf::ReadResult>(r)) return lengths;
  for (const nrbf::Object& o : std::get<nrbf::ReadResult>(r).graph.objects) {
    if (const auto* a = std::get_if<nrbf::ObjectArray>(&o.body)) lengths.push_back(a->length);
    if (const auto* a = std::get_if<nrbf::PrimitiveArray>(&o.body)) lengths.push_back(a->length);
  }
  std::sort(lengths.begin(), lengths.end());
  return lengths;
}

// Our lists have the capacities (and the shared empty arrays) that Mono's
// runtime gives the same lists built by Add.
TEST(DatabaseCodec, ListCapacitiesMatchTheRuntime) {
  const std::string dir = std::string(QUILL_SOURCE_DIR) + "/tests/game/save/mono_files/";
  const std::pair<const char*, Database> cases[] = {{"typical", testing::typicalDatabase()},
                                                    {"turkish", testing::edgeCaseDatabase()}};
  for (const auto& [name, db] : cases) {
    const auto mono = arrayLengths(readFile(dir + name + ".dat"));
    ASSERT_FALSE(mono.empty()) << name;
    EXPECT_EQ(arrayLengths(encodeDatabase(db)), mono) << name;
  }
}

}  // namespace
}  // namespace quill::save
