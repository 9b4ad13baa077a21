#include "nrbf/Graph.h"

#include <cstring>

namespace quill::nrbf {

bool isValuePrimitive(std::uint8_t code) {
  return code >= 1 && code <= 16 && code != 4;
}

std::size_t storedSize(PrimitiveType type) {
  switch (type) {
    case PrimitiveType::Boolean:
    case PrimitiveType::Byte:
    case PrimitiveType::SByte:
      return 1;
    case PrimitiveType::Int16:
    case PrimitiveType::UInt16:
      return 2;
    case PrimitiveType::Char:
    case PrimitiveType::Decimal:
    case PrimitiveType::Int32:
    case PrimitiveType::UInt32:
    case PrimitiveType::Single:
      return 4;
    case PrimitiveType::Double:
    case PrimitiveType::Int64:
    case PrimitiveType::UInt64:
    case PrimitiveType::TimeSpan:
    case PrimitiveType::DateTime:
      return 8;
    case PrimitiveType::Null:
    case PrimitiveType::String:
      break;
  }
  return 0;
}

int ClassLayout::memberIndex(std::string_view member) const {
  for (std::size_t i = 0; i < memberNames.size(); ++i) {
    if (memberNames[i] == member) return static_cast<int>(i);
  }
  return -1;
}

Value PrimitiveArray::at(std::uint32_t i) const {
  const std::size_t size = storedSize(type);
  std::uint64_t bits = 0;
  const std::uint8_t* p = raw.data() + std::size_t{i} * size;
  for (std::size_t b = 0; b < size; ++b) bits |= std::uint64_t{p[b]} << (8 * b);
  return Value::primitive(type, bits);
}

const Library* Graph::library(std::int32_t id) const {
  for (const Library& l : libraries) {
    if (l.id == id) return &l;
  }
  return nullptr;
}

std::string plainTypeName(std::string_view name) {
  // Brackets are either a generic argument list ("`2[...]"), one argument in
  // it ("[Ns.T, Lib]") or an array suffix ("[]", "[,]"). A comma inside an
  // argument bracket or at the top level starts an assembly name: skip it.
  enum class Bracket : std::uint8_t { Arguments, Argument, Suffix };
  std::string out;
  out.reserve(name.size());
  std::vector<Bracket> open;
  for (std::size_t i = 0; i < name.size(); ++i) {
    const char c = name[i];
    if (c == '[') {
      Bracket kind = Bracket::Suffix;
      std::size_t d = out.size();
      while (d > 0 && out[d - 1] >= '0' && out[d - 1] <= '9') --d;
      if (d < out.size() && d > 0 && out[d - 1] == '`') {
        kind = Bracket::Arguments;
      } else if (!open.empty() && open.back() == Bracket::Arguments && !out.empty() &&
                 (out.back() == '[' || out.back() == ',')) {
        kind = Bracket::Argument;
      }
      open.push_back(kind);
      out.push_back(c);
    } else if (c == ']') {
      if (!open.empty()) open.pop_back();
      out.push_back(c);
    } else if (c == ',' && (open.empty() || open.back() == Bracket::Argument)) {
      if (open.empty()) break;  // the whole name is assembly-qualified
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
  return out;
}

}  // namespace quill::nrbf
