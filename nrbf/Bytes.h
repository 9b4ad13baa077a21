#pragma once
// MS-NRBF primitive encoding shared by every writer and reader of the
// format: little-endian fixed-width values and length-prefixed strings
// (length in 7-bit groups, lowest first, high bit = more follows).
// Everything is inline: the save codec's hot loops are built from these.
#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <limits>
#include <span>
#include <string_view>
#include <vector>

namespace quill::nrbf {

// Appends to a byte vector through a raw cursor: room is made in large
// steps, not per byte, so the vector's size runs ahead of what is written
// until finish() trims it.
class ByteWriter {
 public:
  explicit ByteWriter(std::vector<std::uint8_t>& out)
      : out_(out), base_(out.data()), pos_(out.size()), capacity_(out.size()) {}

  // Writes over `out` from its start, with room for `bytes` made up front.
  void restart(std::size_t bytes) {
    pos_ = 0;
    if (out_.size() < bytes) out_.resize(bytes);
    base_ = out_.data();
    capacity_ = out_.size();
  }
  // Trims the vector to what was written. Call once writing is done.
  void finish() { out_.resize(pos_); }
  std::size_t size() const { return pos_; }

  // `n` bytes at the cursor, to be filled by the caller.
  std::uint8_t* room(std::size_t n) {
    if (pos_ + n > capacity_) grow(n);
    std::uint8_t* at = base_ + pos_;
    pos_ += n;
    return at;
  }

  ByteWriter& u8(std::uint8_t v) {
    *room(1) = v;
    return *this;
  }
  // The low N bytes of v, little-endian.
  template <std::size_t N>
  ByteWriter& fixed(std::uint64_t v) {
    static_assert(N >= 1 && N <= 8);
    std::uint8_t* at = room(N);
    if constexpr (std::endian::native == std::endian::little) {
      std::memcpy(at, &v, N);
    } else {
      for (std::size_t i = 0; i < N; ++i) at[i] = static_cast<std::uint8_t>(v >> (8 * i));
    }
    return *this;
  }
  // The low n bytes of v for n in {1, 2, 4, 8}; other widths write nothing.
  ByteWriter& little(std::uint64_t v, std::size_t n) {
    switch (n) {
      case 1: return fixed<1>(v);
      case 2: return fixed<2>(v);
      case 4: return fixed<4>(v);
      case 8: return fixed<8>(v);
      default: return *this;
    }
  }
  ByteWriter& i32(std::int32_t v) { return fixed<4>(static_cast<std::uint32_t>(v)); }
  ByteWriter& i64(std::int64_t v) { return fixed<8>(static_cast<std::uint64_t>(v)); }
  ByteWriter& f64(double v) { return fixed<8>(std::bit_cast<std::uint64_t>(v)); }
  ByteWriter& bytes(const void* data, std::size_t n) {
    if (n > 0) std::memcpy(room(n), data, n);
    return *this;
  }
  ByteWriter& lengthPrefixedString(std::string_view s) {
    auto n = static_cast<std::uint32_t>(s.size());
    do {
      const auto low = static_cast<std::uint8_t>(n & 0x7F);
      n >>= 7;
      u8(n ? low | 0x80 : low);
    } while (n);
    return bytes(s.data(), s.size());
  }

 private:
  void grow(std::size_t n) {
    out_.resize(std::max(out_.size() * 2, pos_ + n + 4096));
    base_ = out_.data();
    capacity_ = out_.size();
  }

  std::vector<std::uint8_t>& out_;
  std::uint8_t* base_;
  std::size_t pos_;
  std::size_t capacity_;
};

// Whether n bytes are all ASCII, a word at a time: most save texts are, and
// then need no UTF-8 validation.
inline bool isAscii(const char* p, std::size_t n) {
  std::uint64_t high = 0;
  std::size_t i = 0;
  for (; i + 8 <= n; i += 8) {
    std::uint64_t word;
    std::memcpy(&word, p + i, 8);
    high |= word;
  }
  for (; i < n; ++i) high |= static_cast<unsigned char>(p[i]);
  return (high & 0x8080808080808080ull) == 0;
}

// Why a string length prefix could not be read.
enum class LengthError {
  None,
  Truncated,     // the stream ends inside the prefix
  TooManyBytes,  // more than 5 bytes
  TooLarge,      // beyond 2^31-1
};

// Bounds-checked loads over a byte span. A load that does not fit returns
// false (or nullptr) and consumes nothing; the caller words the error.
class ByteReader {
 public:
  explicit ByteReader(std::span<const std::uint8_t> bytes)
      : begin_(bytes.data()), p_(bytes.data()), end_(bytes.data() + bytes.size()) {}

  std::size_t size() const { return static_cast<std::size_t>(end_ - begin_); }
  std::size_t position() const { return static_cast<std::size_t>(p_ - begin_); }
  std::size_t remaining() const { return static_cast<std::size_t>(end_ - p_); }
  bool has(std::size_t n) const { return n <= remaining(); }
  const std::uint8_t* cursor() const { return p_; }

  // The next n bytes, consumed; nullptr if fewer remain.
  const std::uint8_t* take(std::size_t n) {
    if (!has(n)) return nullptr;
    const std::uint8_t* at = p_;
    p_ += n;
    return at;
  }
  bool u8(std::uint8_t& v) {
    if (p_ == end_) return false;
    v = *p_++;
    return true;
  }
  // N bytes, little-endian, into the low bytes of v.
  template <std::size_t N>
  bool fixed(std::uint64_t& v) {
    static_assert(N >= 1 && N <= 8);
    if (!has(N)) return false;
    v = 0;
    if constexpr (std::endian::native == std::endian::little) {
      std::memcpy(&v, p_, N);
    } else {
      for (std::size_t b = 0; b < N; ++b) v |= std::uint64_t{p_[b]} << (8 * b);
    }
    p_ += N;
    return true;
  }
  bool i32(std::int32_t& v) {
    std::uint64_t bits;
    if (!fixed<4>(bits)) return false;
    v = static_cast<std::int32_t>(static_cast<std::uint32_t>(bits));
    return true;
  }
  bool i64(std::int64_t& v) {
    std::uint64_t bits;
    if (!fixed<8>(bits)) return false;
    v = static_cast<std::int64_t>(bits);
    return true;
  }
  bool f64(double& v) {
    std::uint64_t bits;
    if (!fixed<8>(bits)) return false;
    v = std::bit_cast<double>(bits);
    return true;
  }

  // A string's length prefix. On error the cursor is left where it was.
  LengthError length(std::uint32_t& n) {
    if (p_ != end_ && *p_ < 0x80) {
      n = *p_++;  // the usual one-byte prefix
      return LengthError::None;
    }
    return longLength(n);
  }

 private:
  LengthError longLength(std::uint32_t& n) {
    const std::uint8_t* p = p_;
    std::uint32_t length = 0;
    for (int shift = 0;; shift += 7) {
      if (shift > 28) return LengthError::TooManyBytes;
      if (p == end_) return LengthError::Truncated;
      const std::uint8_t b = *p++;
      length |= std::uint32_t{b & 0x7Fu} << shift;
      if (!(b & 0x80)) break;
    }
    if (length > static_cast<std::uint32_t>(std::numeric_limits<std::int32_t>::max())) return LengthError::TooLarge;
    p_ = p;
    n = length;
    return LengthError::None;
  }

  const std::uint8_t* begin_;
  const std::uint8_t* p_;
  const std::uint8_t* end_;
};

}  // namespace quill::nrbf
