#pragma once
// The record graph of one MS-NRBF stream: objects by id, their class layouts
// and their member and element values. The reader fills it; the writer lays it
// out again. It knows the format only, nothing of what a program stores in it.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace quill::nrbf {

enum class PrimitiveType : std::uint8_t {
  Boolean = 1,
  Byte = 2,
  Char = 3,
  Decimal = 5,
  Double = 6,
  Int16 = 7,
  Int32 = 8,
  Int64 = 9,
  SByte = 10,
  Single = 11,
  TimeSpan = 12,
  DateTime = 13,
  UInt16 = 14,
  UInt32 = 15,
  UInt64 = 16,
  Null = 17,
  String = 18,
};

// True for the codes a primitive member or primitive array may carry.
bool isValuePrimitive(std::uint8_t code);
// Bytes one element occupies in a primitive array's raw storage (Char as a
// code point and Decimal as an index into Graph::decimals take 4); 0 for
// Null and String.
inline std::size_t storedSize(PrimitiveType type) {
  constexpr std::uint8_t kSizes[19] = {0, 1, 1, 4, 0, 4, 8, 2, 4, 8, 1, 4, 8, 8, 2, 4, 8, 0, 0};
  const auto code = static_cast<std::uint8_t>(type);
  return code < 19 ? kSizes[code] : 0;
}

enum class BinaryType : std::uint8_t {
  Primitive = 0,
  String = 1,
  Object = 2,
  SystemClass = 3,
  Class = 4,
  ObjectArray = 5,
  StringArray = 6,
  PrimitiveArray = 7,
};

enum class ArrayShape : std::uint8_t {
  Single = 0,
  Jagged = 1,
  Rectangular = 2,
  SingleOffset = 3,
  JaggedOffset = 4,
  RectangularOffset = 5,
};

// Stable storage for the graph's texts: views into it stay valid while the
// graph lives (also across moves), so names and strings cost no allocation
// each.
class Arena {
 public:
  std::string_view store(std::string_view text);
  // One block of at least `bytes`, so a reader stores a whole stream's texts at once.
  void reserve(std::size_t bytes);

 private:
  std::vector<std::unique_ptr<char[]>> blocks_;
  std::size_t used_ = 0;
  std::size_t capacity_ = 0;
};

// The declared type of a member or of an array's elements.
struct TypeInfo {
  BinaryType binaryType = BinaryType::Object;
  PrimitiveType primitive = PrimitiveType::Null;  // Primitive, PrimitiveArray
  std::string_view className;                     // SystemClass, Class
  std::int32_t libraryId = 0;                     // Class
  bool operator==(const TypeInfo&) const = default;
};

// One member or element value. Objects (strings, class instances, arrays) are
// always reached through a reference, also when the stream wrote them inline.
struct Value {
  enum class Kind : std::uint8_t { Null, Primitive, Reference };
  Kind kind = Kind::Null;
  PrimitiveType type = PrimitiveType::Null;  // Primitive
  std::uint32_t object = 0;                  // Reference: index into Graph::objects
  // Primitive: the value's little-endian bits zero-extended (Char: code point,
  // Decimal: index into Graph::decimals). Null: how many nulls in a row (array
  // elements only; a class member is one null). Reference: the object id.
  std::uint64_t bits = 0;

  static Value null(std::uint64_t run = 1) { return {Kind::Null, PrimitiveType::Null, 0, run}; }
  static Value reference(std::uint32_t objectIndex) {
    return {Kind::Reference, PrimitiveType::Null, objectIndex, 0};
  }
  static Value primitive(PrimitiveType t, std::uint64_t bits) { return {Kind::Primitive, t, 0, bits}; }
  static Value boolean(bool b) { return primitive(PrimitiveType::Boolean, b ? 1 : 0); }
  static Value int32(std::int32_t v) {
    return primitive(PrimitiveType::Int32, static_cast<std::uint32_t>(v));
  }
  static Value int64(std::int64_t v) {
    return primitive(PrimitiveType::Int64, static_cast<std::uint64_t>(v));
  }

  bool isNull() const { return kind == Kind::Null; }
  bool isReference() const { return kind == Kind::Reference; }
  bool is(PrimitiveType t) const { return kind == Kind::Primitive && type == t; }
  std::int32_t asInt32() const { return static_cast<std::int32_t>(static_cast<std::uint32_t>(bits)); }
  std::int64_t asInt64() const { return static_cast<std::int64_t>(bits); }
  bool asBool() const { return bits != 0; }
  bool operator==(const Value&) const = default;
};

// A class's name and members; its member names and types sit in
// Graph::memberNames / memberTypes from firstMember on.
struct ClassLayout {
  std::string_view name;
  bool system = false;          // SystemClassWithMembersAndTypes: no library
  std::int32_t libraryId = 0;   // Class
  std::uint32_t firstMember = 0;
  std::uint32_t memberCount = 0;
};

struct ClassObject {
  std::uint32_t layout = 0;      // index into Graph::layouts
  std::uint32_t firstValue = 0;  // this object's members in Graph::memberValues
  std::uint32_t valueCount = 0;
};

struct StringObject {
  std::string_view text;
};

// Single and Jagged arrays have rank 1 and no stored dimensions; the others
// keep `rank` lengths, then (offset shapes) `rank` lower bounds, in
// Graph::arrayDims from firstDim on.
struct ArrayBounds {
  ArrayShape shape = ArrayShape::Single;
  std::uint32_t rank = 1;
  std::uint32_t firstDim = 0;
  bool isSimple() const { return shape == ArrayShape::Single; }
  bool hasDims() const { return shape != ArrayShape::Single && shape != ArrayShape::Jagged; }
  bool hasLowerBounds() const { return shape >= ArrayShape::SingleOffset; }
};

struct PrimitiveArray {
  PrimitiveType type = PrimitiveType::Int32;
  ArrayBounds bounds;
  std::uint32_t length = 0;     // element count over all ranks
  std::uint32_t firstByte = 0;  // storedSize(type) little-endian bytes per element in Graph::primitiveBytes
};

struct ObjectArray {
  TypeInfo element;  // String (string array), Object (object array) or a class
  ArrayBounds bounds;
  std::uint32_t length = 0;  // element count over all ranks
  // Elements in order in Graph::elementValues; a run of nulls is one Null
  // value with its count, so a huge array of nulls costs one entry. Run
  // counts add up to `length`.
  std::uint32_t firstValue = 0;
  std::uint32_t valueCount = 0;
};

using ObjectBody = std::variant<ClassObject, StringObject, PrimitiveArray, ObjectArray>;

struct Object {
  std::int32_t id = 0;
  ObjectBody body;
};

struct Library {
  std::int32_t id = 0;
  std::string_view name;
};

// Move-only: its texts live in its own arena.
struct Graph {
  std::int32_t rootId = 1;
  std::int32_t headerId = -1;
  std::int32_t majorVersion = 1;
  std::int32_t minorVersion = 0;
  std::uint32_t root = 0;  // index into objects
  Arena arena;
  std::vector<Library> libraries;
  std::vector<ClassLayout> layouts;
  std::vector<std::string_view> memberNames;
  std::vector<TypeInfo> memberTypes;
  std::vector<Object> objects;
  std::vector<Value> memberValues;
  std::vector<Value> elementValues;
  std::vector<std::uint8_t> primitiveBytes;
  std::vector<std::int32_t> arrayDims;
  std::vector<std::string_view> decimals;

  std::span<const Value> members(const ClassObject& c) const { return slice(memberValues, c.firstValue, c.valueCount); }
  const ClassLayout& layout(const ClassObject& c) const { return layouts[c.layout]; }
  std::span<const std::string_view> memberNamesOf(const ClassLayout& l) const {
    return slice(memberNames, l.firstMember, l.memberCount);
  }
  std::span<const TypeInfo> memberTypesOf(const ClassLayout& l) const {
    return slice(memberTypes, l.firstMember, l.memberCount);
  }
  // Index of the member called `name`, or -1.
  int memberIndex(const ClassLayout& l, std::string_view name) const;
  std::span<const Value> elements(const ObjectArray& a) const { return slice(elementValues, a.firstValue, a.valueCount); }
  Value primitiveAt(const PrimitiveArray& a, std::uint32_t i) const;
  std::span<const std::int32_t> lengths(const ArrayBounds& b) const {
    return slice(arrayDims, b.firstDim, b.hasDims() ? b.rank : 0);
  }
  std::span<const std::int32_t> lowerBounds(const ArrayBounds& b) const {
    return slice(arrayDims, b.firstDim + b.rank, b.hasLowerBounds() ? b.rank : 0);
  }
  const Library* library(std::int32_t id) const;
  // The object a reference value points to, or nullptr for anything else.
  const Object* target(const Value& v) const {
    return v.isReference() && v.object < objects.size() ? &objects[v.object] : nullptr;
  }
  template <class T>
  static std::span<const T> slice(const std::vector<T>& v, std::size_t first, std::size_t count) {
    if (count == 0) return {};
    return {v.data() + first, count};
  }
  template <class T>
  const T* targetAs(const Value& v) const {
    const Object* o = target(v);
    return o ? std::get_if<T>(&o->body) : nullptr;
  }
};

// Drops version, culture and key details from an assembly-qualified or generic
// type name: "List`1[[Ns.T, Lib, Version=1.0.0.0]]" -> "List`1[[Ns.T]]".
std::string plainTypeName(std::string_view name);
// The same into `out`, reusing its storage.
void plainTypeName(std::string_view name, std::string& out);

}  // namespace quill::nrbf
