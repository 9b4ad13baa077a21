/*
 * Appends NRBF fields and whole records to one byte vector; every method returns the object, so a
 * chain of calls reads in stream order. Ids, counts and record order are not checked here, so the
 * test supplies them itself.
 */
#pragma once
// Hand-assembled MS-NRBF streams for tests: every field spelled out, so a
// test shows the exact records a serializer would write.
#include <cstdint>
#include <string_view>
#include <vector>

#include "nrbf/Bytes.h"

namespace quill::nrbf::testing {

struct StreamBytes {
  std::vector<std::uint8_t> bytes;

  StreamBytes& u8(std::uint8_t v) {
    ByteWriter(bytes).u8(v).finish();
    return *this;
  }
  // n is the width in bytes: an Int16 passes 2, an Int64 or the bits of a double passes 8.
  StreamBytes& le(std::uint64_t v, int n) {
    ByteWriter(bytes).little(v, static_cast<std::size_t>(n)).finish();
    return *this;
  }
  StreamBytes& i32(std::int32_t v) {
    ByteWriter(bytes).i32(v).finish();
    return *this;
  }
  StreamBytes& str(std::string_view s) {
    ByteWriter(bytes).lengthPrefixedString(s).finish();
    return *this;
  }
  // The root id must match the id of an object record appended later.
  StreamBytes& header(std::int32_t root = 1) { return u8(0).i32(root).i32(-1).i32(1).i32(0); }
  StreamBytes& library(std::int32_t id, std::string_view name) { return u8(12).i32(id).str(name); }
  StreamBytes& string(std::int32_t id, std::string_view s) { return u8(6).i32(id).str(s); }
  StreamBytes& ref(std::int32_t id) { return u8(9).i32(id); }
  StreamBytes& null() { return u8(10); }
  StreamBytes& end() { return u8(11); }
  // ClassWithMembersAndTypes with members of type String only.
  StreamBytes& stringClass(std::int32_t id, std::string_view name, std::initializer_list<std::string_view> members,
                           std::int32_t library) {
    u8(5).i32(id).str(name).i32(static_cast<std::int32_t>(members.size()));
    for (auto m : members) str(m);
    // String needs no extra type information, so the library id follows these type bytes directly.
    for (std::size_t i = 0; i < members.size(); ++i) u8(1);
    return i32(library);
  }
};

}  // namespace quill::nrbf::testing
