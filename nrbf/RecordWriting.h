#pragma once
// Record-level pieces shared by the general writer and the save codec's direct writer.
#include <cstdint>

#include "nrbf/Bytes.h"
#include "nrbf/Records.h"

namespace quill::nrbf {

// A run of n nulls as the .NET serializer writes it: one ObjectNull, a
// ObjectNullMultiple256 up to 255, ObjectNullMultiple beyond.
inline void writeNullRun(ByteWriter& out, std::uint64_t n) {
  if (n == 0) return;
  if (n == 1) {
    out.u8(static_cast<std::uint8_t>(RecordType::ObjectNull));
  } else if (n < 256) {
    out.u8(static_cast<std::uint8_t>(RecordType::ObjectNullMultiple256)).u8(static_cast<std::uint8_t>(n));
  } else {
    out.u8(static_cast<std::uint8_t>(RecordType::ObjectNullMultiple)).i32(static_cast<std::int32_t>(n));
  }
}

}  // namespace quill::nrbf
