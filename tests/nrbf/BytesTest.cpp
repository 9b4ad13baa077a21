#include "nrbf/Bytes.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace quill::nrbf {
namespace {

TEST(ByteWriter, WritesLittleEndianAndSevenBitPrefixes) {
  std::vector<std::uint8_t> out{0xAA};  // appends after what is there
  ByteWriter w(out);
  w.u8(1).i32(-2).i64(0x0102030405060708).lengthPrefixedString("hi").lengthPrefixedString(std::string(200, 'x'));
  w.finish();
  const std::vector<std::uint8_t> head{0xAA, 1, 0xFE, 0xFF, 0xFF, 0xFF, 8, 7, 6, 5, 4, 3, 2, 1, 2, 'h', 'i', 0xC8, 0x01};
  ASSERT_EQ(out.size(), head.size() + 200);
  EXPECT_EQ(std::vector<std::uint8_t>(out.begin(), out.begin() + static_cast<std::ptrdiff_t>(head.size())), head);

  ByteReader r(out);
  std::uint8_t b = 0;
  std::int32_t i = 0;
  std::int64_t l = 0;
  std::uint32_t n = 0;
  ASSERT_TRUE(r.u8(b) && r.u8(b) && r.i32(i) && r.i64(l));
  EXPECT_EQ(i, -2);
  EXPECT_EQ(l, 0x0102030405060708);
  ASSERT_EQ(r.length(n), LengthError::None);
  ASSERT_NE(r.take(n), nullptr);
  ASSERT_EQ(r.length(n), LengthError::None);
  EXPECT_EQ(n, 200u);
  EXPECT_EQ(r.remaining(), 200u);
  EXPECT_EQ(r.take(201), nullptr);
  ASSERT_NE(r.take(197), nullptr);
  EXPECT_FALSE(r.i64(l));
  EXPECT_EQ(r.remaining(), 3u);  // a failed load consumes nothing
}

TEST(ByteReader, LengthPrefixEdges) {
  struct Case {
    std::vector<std::uint8_t> bytes;
    LengthError error;
    std::uint32_t length;
  };
  const Case cases[] = {
      {{0x7F}, LengthError::None, 127},
      {{0x80, 0x01}, LengthError::None, 128},
      {{0xFF, 0xFF, 0xFF, 0xFF, 0x07}, LengthError::None, 0x7FFFFFFF},
      {{0xFF, 0xFF, 0xFF, 0xFF, 0x08}, LengthError::TooLarge, 0},
      {{0x80, 0x80, 0x80, 0x80, 0x80, 0x00}, LengthError::TooManyBytes, 0},
      {{0x80, 0x80}, LengthError::Truncated, 0},
      {{}, LengthError::Truncated, 0},
  };
  for (const Case& c : cases) {
    ByteReader r(c.bytes);
    std::uint32_t n = 0;
    EXPECT_EQ(r.length(n), c.error) << c.bytes.size();
    if (c.error == LengthError::None) {
      EXPECT_EQ(n, c.length);
      EXPECT_EQ(r.remaining(), 0u);
    } else {
      EXPECT_EQ(r.position(), 0u);
    }
  }
}

}  // namespace
}  // namespace quill::nrbf
