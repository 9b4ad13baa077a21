/*
 * Checks that a typical save graph comes back equal after encoding and decoding.
 */
#include <gtest/gtest.h>

#include "game/save/DatabaseCodec.h"
#include "tests/game/save/codec_fixtures.h"

namespace quill::save {
namespace {

Database decodeOk(std::span<const std::uint8_t> bytes) {
  auto r = decodeDatabase(bytes);
  if (auto* e = std::get_if<DecodeError>(&r)) ADD_FAILURE() << e->message;
  return std::holds_alternative<Decoded>(r) ? std::get<Decoded>(r).db : Database{};
}

TEST(DatabaseCodec, RoundTripsTypicalGraph) {
  const Database db = testing::typicalDatabase();
  const auto bytes = encodeDatabase(db);
  auto r = decodeDatabase(bytes);
  // Stops here on an error, because std::get below would throw. The message is only read when the
  // check fails.
  ASSERT_TRUE(std::holds_alternative<Decoded>(r)) << std::get<DecodeError>(r).message;
  EXPECT_EQ(std::get<Decoded>(r).db, db);
  // The decoder must use up the whole encoding.
  EXPECT_EQ(std::get<Decoded>(r).bytesRead, bytes.size());
}

}  // namespace
}  // namespace quill::save
