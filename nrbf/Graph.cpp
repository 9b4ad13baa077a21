#include "nrbf/Graph.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace quill::nrbf {

bool isValuePrimitive(std::uint8_t code) {
  return code >= 1 && code <= 16 && code != 4;
}

std::string_view Arena::store(std::string_view text) {
  if (text.empty()) return {};
  if (text.size() > capacity_ - used_) reserve(std::max<std::size_t>(text.size(), 4096));
  char* at = blocks_.back().get() + used_;
  std::memcpy(at, text.data(), text.size());
  used_ += text.size();
  return {at, text.size()};
}

void Arena::reserve(std::size_t bytes) {
  if (bytes <= capacity_ - used_) return;
  blocks_.push_back(std::unique_ptr<char[]>(new char[bytes]));  // not zeroed: every byte is written before use
  used_ = 0;
  capacity_ = bytes;
}

int Graph::memberIndex(const ClassLayout& l, std::string_view member) const {
  const auto names = memberNamesOf(l);
  for (std::size_t i = 0; i < names.size(); ++i) {
    if (names[i] == member) return static_cast<int>(i);
  }
  return -1;
}

Value Graph::primitiveAt(const PrimitiveArray& a, std::uint32_t i) const {
  const std::size_t size = storedSize(a.type);
  std::uint64_t bits = 0;
  const std::uint8_t* p = primitiveBytes.data() + a.firstByte + std::size_t{i} * size;
  for (std::size_t b = 0; b < size; ++b) bits |= std::uint64_t{p[b]} << (8 * b);
  return Value::primitive(a.type, bits);
}

const Library* Graph::library(std::int32_t id) const {
  for (const Library& l : libraries) {
    if (l.id == id) return &l;
  }
  return nullptr;
}

std::string plainTypeName(std::string_view name) {
  std::string out;
  plainTypeName(name, out);
  return out;
}

void plainTypeName(std::string_view name, std::string& out) {
  // Brackets are either a generic argument list ("`2[...]"), one argument in
  // it ("[Ns.T, Lib]") or an array suffix ("[]", "[,]"). A comma inside an
  // argument bracket or at the top level starts an assembly name: skip it.
  enum class Bracket : std::uint8_t { Arguments, Argument, Suffix };
  out.clear();
  // Nesting deeper than this is no type name a serializer writes: keep it as it is.
  constexpr std::size_t kMaxDepth = 32;
  std::array<Bracket, kMaxDepth> open{};
  std::size_t depth = 0;
  for (std::size_t i = 0; i < name.size(); ++i) {
    const char c = name[i];
    if (c == '[') {
      Bracket kind = Bracket::Suffix;
      std::size_t d = out.size();
      while (d > 0 && out[d - 1] >= '0' && out[d - 1] <= '9') --d;
      if (d < out.size() && d > 0 && out[d - 1] == '`') {
        kind = Bracket::Arguments;
      } else if (depth > 0 && open[depth - 1] == Bracket::Arguments && !out.empty() &&
                 (out.back() == '[' || out.back() == ',')) {
        kind = Bracket::Argument;
      }
      if (depth == kMaxDepth) {
        out.assign(name);
        return;
      }
      open[depth++] = kind;
      out.push_back(c);
    } else if (c == ']') {
      if (depth > 0) --depth;
      out.push_back(c);
    } else if (c == ',' && (depth == 0 || open[depth - 1] == Bracket::Argument)) {
      if (depth == 0) break;  // the whole name is assembly-qualified
      // Skip to the bracket closing this argument.
      int depth = 0;
      while (i + 1 < name.size()) {
        const char n = name[i + 1];
        if (n == '[') ++depth;
        if (n == ']') {
          if (depth == 0) break;
          --depth;
        }
        ++i;
      }
    } else {
      out.push_back(c);
    }
  }
}

}  // namespace quill::nrbf
