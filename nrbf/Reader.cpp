/*
 * Parses an MS-NRBF stream into a Graph in one forward pass, keeping open containers on an
 * explicit stack. After the header, the main loop reads record by record; primitive class members
 * carry no record code and are read directly whenever the class on top expects one. A new object
 * first fills the next slot of the enclosing container and then, if it has slots of its own, goes
 * on the stack for the following records to fill. References by id stay open until the end record,
 * when they are resolved to indexes. Any failure unwinds to the entry function, which returns an
 * error instead of a graph.
 */
#include "nrbf/Reader.h"

#include <fmt/format.h>
#include <utf8.h>

#include <algorithm>
#include <bit>
#include <cstring>
#include <limits>
#include <new>
#include <stdexcept>
#include <utility>
#include <vector>

#include "nrbf/Bytes.h"
#include "nrbf/IdTable.h"
#include "nrbf/Records.h"

namespace quill::nrbf {
namespace {

// Thrown inside the reader only; read() turns it into a ReadError.
struct Failure {
  std::string message;
  // Where the current record starts, not the exact byte at which reading failed.
  std::size_t offset;
};

// Stands in Value::object for a reference known only by id; finish replaces it with the index.
constexpr std::uint32_t kUnresolved = std::numeric_limits<std::uint32_t>::max();

// A container whose slots the following records fill, in place of recursion.
// An array collects its values on a scratch stack first (nested arrays stack
// above it) and moves them into Graph::elementValues when it is complete.
struct Frame {
  std::uint32_t object;
  // A frame is pushed only when it has slots and popped as soon as `next` reaches `total`, so
  // between records `next` is below `total` for every frame on the stack.
  std::uint32_t next;
  std::uint32_t total;
  // Size of scratch_ when the array was opened; entries from here up belong to this array or to
  // arrays nested in it.
  std::uint32_t scratchStart;  // arrays
  std::uint32_t firstMember;   // classes: the layout's member types
  std::uint32_t firstValue;    // classes: where the members go
  bool isClass;
};

class Reader {
 public:
  // The estimate only sizes the dense part of the id table. Larger or negative ids still work
  // through its hashed part.
  explicit Reader(std::span<const std::uint8_t> bytes)
      : in_(bytes), ids_(bytes.size() / 5 + 64) {}  // a record that defines an id takes 5 bytes or more

  ReadResult run() {
    const std::size_t size = in_.size();
    // These divisors are estimates to spare regrowth; a stream with more objects or values just
    // makes the vectors grow.
    graph_.objects.reserve(size / 20 + 4);
    graph_.memberValues.reserve(size / 12 + 4);
    graph_.elementValues.reserve(size / 24 + 4);
    graph_.arena.reserve(size + 16);  // every text of the stream fits
    header();
    for (;;) {
      if (!stack_.empty()) {
        const Frame& f = stack_.back();
        // Indexing with `next` needs no bounds check because a full frame has already been popped.
        // Array frames need no such case: arrays of primitives are read whole and never put on the
        // stack.
        if (f.isClass && graph_.memberTypes[f.firstMember + f.next].binaryType == BinaryType::Primitive) {
          primitiveMembers();
          continue;
        }
      }
      // Failures report this position. Raw members do not update it, so an error in them points to
      // the last record begun before them.
      recordStart_ = in_.position();
      const auto code = u8();
      switch (static_cast<RecordType>(code)) {
        case RecordType::BinaryLibrary: library(); break;
        case RecordType::MessageEnd:
          if (!stack_.empty()) fail("end record while an object still expects values");
          finish();
          // Reading stops here; the position just past the end record goes out with the graph.
          return {std::move(graph_), in_.position()};
        case RecordType::ClassWithMembersAndTypes: classRecord(false); break;
        case RecordType::SystemClassWithMembersAndTypes: classRecord(true); break;
        case RecordType::ClassWithId: classWithId(); break;
        case RecordType::BinaryObjectString: {
          const std::int32_t id = i32();
          const std::string_view text = string();
          // `object` refers into graph_.objects and holds only until the next object is added.
          auto [index, object] = emplace<StringObject>(id);
          object.text = text;
          attach(index, id);
          break;
        }
        case RecordType::ArraySinglePrimitive: arraySinglePrimitive(); break;
        case RecordType::ArraySingleObject: arraySingle(BinaryType::Object); break;
        case RecordType::ArraySingleString: arraySingle(BinaryType::String); break;
        case RecordType::BinaryArray: binaryArray(); break;
        case RecordType::MemberPrimitiveTyped: {
          const auto t = u8();
          // Checked before the cast, as storedSize gives 0 for other codes and no value could be
          // read.
          if (!isValuePrimitive(t)) fail(fmt::format("invalid primitive type {}", t));
          place(primitive(static_cast<PrimitiveType>(t)));
          break;
        }
        case RecordType::MemberReference: {
          const std::int32_t id = i32();
          Value v = Value::reference(kUnresolved);
          // Going through uint32 keeps a negative id from being sign-extended: -1 is held as
          // 0xFFFFFFFF and finish casts it back to -1.
          v.bits = static_cast<std::uint32_t>(id);
          place(v);
          break;
        }
        case RecordType::ObjectNull: place(Value::null(1)); break;
        case RecordType::ObjectNullMultiple256: nullRun(u8()); break;
        case RecordType::ObjectNullMultiple: nullRun(i32()); break;
        // No break is needed after fail, which does not return.
        case RecordType::SerializationHeader: fail("second header record");
        case RecordType::SystemClassWithMembers:
        case RecordType::ClassWithMembers:
          fail(fmt::format("unsupported record type {} (class without member types)", code));
        default: fail(fmt::format("unknown record type {}", code));
      }
    }
  }

 private:
  [[noreturn]] void fail(std::string message) const { throw Failure{std::move(message), recordStart_}; }

  std::size_t remaining() const { return in_.remaining(); }
  void need(std::size_t n) const {
    if (!in_.has(n)) truncated(n);
  }
  // Call only when `n` exceeds what is left, or the subtraction wraps. With 8 bytes needed and 3
  // left the message says 5.
  [[noreturn]] void truncated(std::size_t n) const {
    fail(fmt::format("stream ends {} bytes early", n - in_.remaining()));
  }
  std::uint8_t u8() {
    std::uint8_t v;
    if (!in_.u8(v)) truncated(1);
    return v;
  }
  template <std::size_t N>
  std::uint64_t fixed() {
    std::uint64_t v;
    if (!in_.fixed<N>(v)) truncated(N);
    return v;
  }
  // Maps a run-time size to the fixed-width readers. The default covers 8, the only other size
  // storedSize gives for the types that get here.
  std::uint64_t little(std::size_t n) {
    switch (n) {
      case 1: return fixed<1>();
      case 2: return fixed<2>();
      case 4: return fixed<4>();
      default: return fixed<8>();
    }
  }
  std::int32_t i32() { return static_cast<std::int32_t>(static_cast<std::uint32_t>(fixed<4>())); }
  // Rejecting negatives at once matters because callers cast the result to unsigned, where -1
  // would become 4294967295.
  std::int32_t count(const char* what) {
    const std::int32_t n = i32();
    if (n < 0) fail(fmt::format("negative {} {}", what, n));
    return n;
  }

  // The text is copied into the graph's arena on each path, so the returned view does not depend
  // on the input bytes.
  std::string_view string() {
    std::uint32_t length = 0;
    switch (in_.length(length)) {
      case LengthError::None: break;
      case LengthError::Truncated: fail("stream ends 1 bytes early");
      case LengthError::TooManyBytes: fail("string length prefix longer than 5 bytes");
      case LengthError::TooLarge: fail("string length beyond 2^31-1");
    }
    need(length);
    const auto* first = reinterpret_cast<const char*>(in_.take(length));
    // The ASCII test comes first so that plain names skip the full UTF-8 validation.
    if (isAscii(first, length) || utf8::is_valid(first, first + length)) return graph_.arena.store({first, length});
    // The .NET decoder replaces malformed UTF-8 the same way.
    std::string fixed;
    utf8::replace_invalid(first, first + length, std::back_inserter(fixed));
    // A replacement character takes three bytes, so repaired text can be longer than its source
    // and overrun the block reserved in run; the arena then opens another block.
    return graph_.arena.store(fixed);
  }

  void header() {
    recordStart_ = in_.position();
    if (u8() != static_cast<std::uint8_t>(RecordType::SerializationHeader)) {
      fail("stream does not start with a header record");
    }
    graph_.rootId = i32();
    graph_.headerId = i32();
    graph_.majorVersion = i32();
    graph_.minorVersion = i32();
    if (graph_.majorVersion != 1 || graph_.minorVersion != 0) {
      fail(fmt::format("unsupported format version {}.{}", graph_.majorVersion, graph_.minorVersion));
    }
  }

  // A library is not a value: it fills no slot and may therefore appear while a container is still
  // open.
  void library() {
    Library l;
    l.id = i32();
    l.name = string();
    if (graph_.library(l.id)) fail(fmt::format("library id {} defined twice", l.id));
    graph_.libraries.push_back(l);
  }

  Value primitive(PrimitiveType t) {
    // A shortcut for one type; the default case below would give the same result.
    if (t == PrimitiveType::Int32) return Value::primitive(t, fixed<4>());
    switch (t) {
      case PrimitiveType::Char: return Value::primitive(t, utf8Char());
      case PrimitiveType::Decimal:
        graph_.decimals.push_back(string());
        // The value holds the text's position in the list, so the first decimal of a stream has
        // bits 0 whatever its number is.
        return Value::primitive(t, graph_.decimals.size() - 1);
      default: return Value::primitive(t, little(storedSize(t)));
    }
  }

  std::uint32_t utf8Char() {
    const std::uint8_t lead = u8();
    // The lead byte tells how many bytes follow: 0xE2 >> 4 is 14, so two. The result 4 marks a
    // byte that cannot start a character, such as 0x80.
    const std::size_t extra = lead < 0x80 ? 0 : (lead >> 5) == 6 ? 1 : (lead >> 4) == 14 ? 2 : (lead >> 3) == 30 ? 3 : 4;
    if (extra == 4) fail("malformed UTF-8 in a char value");
    need(extra);
    // u8 has already consumed the lead byte, so the sequence starts one byte before the cursor.
    const auto* first = reinterpret_cast<const char*>(in_.cursor() - 1);
    const char* end = first + 1 + extra;
    // The lead byte alone proves little: this also catches wrong continuation bytes, overlong
    // forms and surrogates.
    if (!utf8::is_valid(first, end)) fail("malformed UTF-8 in a char value");
    in_.take(extra);
    // `first` still points at the input after take has moved on. The bytes E2 82 AC give 0x20AC.
    return utf8::peek_next(first, end);
  }

  // Takes the code as an argument because class records list all codes in one block ahead of the
  // details, while an array has its single code right before them.
  TypeInfo typeInfo(std::uint8_t code) {
    if (code > static_cast<std::uint8_t>(BinaryType::PrimitiveArray)) {
      fail(fmt::format("invalid member type {}", code));
    }
    TypeInfo t;
    t.binaryType = static_cast<BinaryType>(code);
    switch (t.binaryType) {
      case BinaryType::Primitive:
      case BinaryType::PrimitiveArray: {
        const auto p = u8();
        if (!isValuePrimitive(p)) fail(fmt::format("invalid primitive type {}", p));
        t.primitive = static_cast<PrimitiveType>(p);
        break;
      }
      case BinaryType::SystemClass: t.className = string(); break;
      case BinaryType::Class:
        t.className = string();
        t.libraryId = i32();
        break;
      default: break;
    }
    return t;
  }

  void classRecord(bool system) {
    const std::int32_t id = i32();
    ClassLayout layout;
    layout.system = system;
    layout.name = string();
    const std::int32_t members = count("member count");
    // Every member costs at least a name byte and a type byte.
    if (static_cast<std::size_t>(members) > remaining() / 2) fail("member count beyond the stream's length");
    // Names and types are appended in equal numbers, so this one index serves both vectors.
    layout.firstMember = static_cast<std::uint32_t>(graph_.memberNames.size());
    layout.memberCount = static_cast<std::uint32_t>(members);
    for (std::int32_t i = 0; i < members; ++i) graph_.memberNames.push_back(string());
    need(static_cast<std::size_t>(members));
    // `codes` stays a pointer into the input while typeInfo reads the details that follow the
    // block.
    const std::uint8_t* codes = in_.take(static_cast<std::size_t>(members));
    for (std::int32_t i = 0; i < members; ++i) graph_.memberTypes.push_back(typeInfo(codes[i]));
    if (!system) {
      layout.libraryId = i32();
      // The class's own library must already be known here. Libraries named by member types may
      // still follow and are checked in finish.
      if (!graph_.library(layout.libraryId)) {
        fail(fmt::format("class {} names library {} before its record", layout.name, layout.libraryId));
      }
    }
    graph_.layouts.push_back(layout);
    const auto layoutIndex = static_cast<std::uint32_t>(graph_.layouts.size() - 1);
    // Later objects of the class name this object's id to reuse its layout, which they may do
    // while this object is still being filled.
    if (!metadata_.insert(id, layoutIndex)) fail(fmt::format("object id {} defined twice", id));
    addClass(id, layoutIndex);
  }

  // `metadataId` is the id of the earlier object whose record spelled out the layout, not an index
  // into the layouts.
  void classWithId() {
    const std::int32_t id = i32();
    const std::int32_t metadataId = i32();
    const std::uint32_t* layout = metadata_.find(metadataId);
    if (!layout) fail(fmt::format("class layout {} not defined before use", metadataId));
    addClass(id, *layout);
  }

  void addClass(std::int32_t id, std::uint32_t layout) {
    const std::uint32_t members = graph_.layouts[layout].memberCount;
    // Each pending member is still to come from the bytes left; this bounds
    // what a chain of nested objects can allocate ahead of its data.
    if (std::uint64_t{pendingClassSlots_} + members > remaining()) {
      fail("class members beyond the stream's length");
    }
    // The whole member block is set aside now, so it stays contiguous although nested objects
    // append their own blocks before this one is full.
    const auto firstValue = static_cast<std::uint32_t>(graph_.memberValues.size());
    graph_.memberValues.resize(graph_.memberValues.size() + members);
    auto [index, c] = emplace<ClassObject>(id);
    c.layout = layout;
    c.firstValue = firstValue;
    c.valueCount = members;
    // Has to precede the push: the object belongs in the slot of the container around it, and once
    // pushed it would be placed into itself.
    attach(index, id);
    // An object without members gets no frame, since the main loop would look up the type of a
    // member that does not exist.
    if (members > 0) {
      stack_.push_back({index, 0, members, 0, graph_.layouts[layout].firstMember, firstValue, true});
      pendingClassSlots_ += members;
    }
  }

  void arraySinglePrimitive() {
    const std::int32_t id = i32();
    const std::int32_t length = count("array length");
    const auto t = u8();
    if (!isValuePrimitive(t)) fail(fmt::format("invalid primitive type {}", t));
    PrimitiveArray a;
    a.type = static_cast<PrimitiveType>(t);
    a.length = static_cast<std::uint32_t>(length);
    primitiveValues(a);
    // No slots are announced because the elements have already been read.
    addArray(id, a, 0);
  }

  void primitiveValues(PrimitiveArray& a) {
    const std::size_t size = storedSize(a.type);
    // These two vary in length in the stream but are stored in 4 bytes each, so they have to be
    // decoded one by one.
    const bool fixed = a.type != PrimitiveType::Char && a.type != PrimitiveType::Decimal;
    // Checked before storage grows. 1000 doubles need 8000 bytes left; a char or decimal needs at
    // least one byte each. The 64-bit product cannot overflow.
    if (std::uint64_t{a.length} * (fixed ? size : 1) > remaining()) fail("array length beyond the stream's length");
    auto& bytes = graph_.primitiveBytes;
    a.firstByte = static_cast<std::uint32_t>(bytes.size());
    if (fixed) {
      const std::size_t n = std::size_t{a.length} * size;
      const std::uint8_t* first = in_.take(n);
      // Stream and storage share the little-endian layout, so the block is copied unchanged.
      bytes.insert(bytes.end(), first, first + n);
      return;
    }
    for (std::uint32_t i = 0; i < a.length; ++i) {
      const std::uint64_t bits = primitive(a.type).bits;
      for (std::size_t b = 0; b < 4; ++b) bytes.push_back(static_cast<std::uint8_t>(bits >> (8 * b)));
    }
  }

  void arraySingle(BinaryType element) {
    const std::int32_t id = i32();
    ObjectArray a;
    a.element.binaryType = element;
    const std::int32_t length = count("array length");
    // Not compared with the bytes left, because one short null record can cover a huge array.
    // Nothing is allocated in proportion to the length either.
    a.length = static_cast<std::uint32_t>(length);
    a.firstValue = static_cast<std::uint32_t>(graph_.elementValues.size());  // empty arrays keep it
    addArray(id, a, a.length);
  }

  void binaryArray() {
    const std::int32_t id = i32();
    ArrayBounds bounds;
    const auto shape = u8();
    if (shape > static_cast<std::uint8_t>(ArrayShape::RectangularOffset)) fail(fmt::format("invalid array shape {}", shape));
    bounds.shape = static_cast<ArrayShape>(shape);
    const std::int32_t rank = i32();
    const bool rectangular = bounds.shape == ArrayShape::Rectangular || bounds.shape == ArrayShape::RectangularOffset;
    // Only the rectangular shapes may have more than one dimension.
    if (rank < 1 || rank > 32 || (!rectangular && rank != 1)) fail(fmt::format("invalid array rank {}", rank));
    bounds.rank = static_cast<std::uint32_t>(rank);
    bounds.firstDim = static_cast<std::uint32_t>(graph_.arrayDims.size());
    std::uint64_t total = 1;
    for (std::int32_t r = 0; r < rank; ++r) {
      const std::int32_t length = count("array length");
      // Single and Jagged arrays keep their length only in the array object itself.
      if (bounds.hasDims()) graph_.arrayDims.push_back(length);
      total *= static_cast<std::uint64_t>(length);
      // Tested in each round, so the product stays below 2^31 before the next factor and cannot
      // overflow 64 bits. Lengths 3 and 4 give 12 elements.
      if (total > static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max())) fail("array larger than 2^31-1 elements");
    }
    if (bounds.hasLowerBounds()) {
      // Lower bounds come after all the lengths, where Graph::lowerBounds looks for them, and may
      // be negative.
      for (std::int32_t r = 0; r < rank; ++r) graph_.arrayDims.push_back(i32());
    }
    const TypeInfo element = typeInfo(u8());
    if (element.binaryType == BinaryType::Primitive) {
      PrimitiveArray a;
      a.type = element.primitive;
      a.bounds = bounds;
      a.length = static_cast<std::uint32_t>(total);
      primitiveValues(a);
      addArray(id, a, 0);
      return;
    }
    ObjectArray a;
    a.element = element;
    a.bounds = bounds;
    a.length = static_cast<std::uint32_t>(total);
    a.firstValue = static_cast<std::uint32_t>(graph_.elementValues.size());  // empty arrays keep it
    addArray(id, a, a.length);
  }

  void nullRun(std::int64_t n) {
    // A negative count would turn into a huge unsigned one in the next step.
    if (n < 1) fail(fmt::format("null run of {} entries", n));
    place(Value::null(static_cast<std::uint64_t>(n)));
  }

  // Registers an array; inside a container it also fills the next slot, and
  // with elements to come it becomes the container the next records fill.
  void addArray(std::int32_t id, const ObjectBody& body, std::uint32_t slots) {
    const auto index = static_cast<std::uint32_t>(graph_.objects.size());
    if (!ids_.insert(id, index)) fail(fmt::format("object id {} defined twice", id));
    graph_.objects.push_back(Object{id, body});
    // Before the push for two reasons: the enclosing container must get the reference, and if that
    // is an array, the reference must lie below the scratchStart taken next.
    attach(index, id);
    if (slots > 0) stack_.push_back({index, 0, slots, static_cast<std::uint32_t>(scratch_.size()), 0, 0, false});
  }

  // A new object built in place: copying a freshly written body stalls on
  // store forwarding, which showed in profiles of every save.
  template <class T>
  std::pair<std::uint32_t, T&> emplace(std::int32_t id) {
    // The index is fixed before the object is appended; a duplicate id fails without leaving an
    // extra object behind.
    const auto index = static_cast<std::uint32_t>(graph_.objects.size());
    if (!ids_.insert(id, index)) fail(fmt::format("object id {} defined twice", id));
    Object& o = graph_.objects.emplace_back();
    o.id = id;
    return {index, o.body.emplace<T>()};
  }

  // Inside a container the new object fills its next slot.
  void attach(std::uint32_t index, std::int32_t id) {
    // An object at the top level fills no slot and is reached through its id, as the root is.
    if (stack_.empty()) return;
    Value v = Value::reference(index);
    v.bits = static_cast<std::uint32_t>(id);
    place(v);
  }

  // Reads the raw primitive members due next in the class on top.
  void primitiveMembers() {
    Frame& f = stack_.back();
    // Stays valid through the loop because reading a primitive adds no member types.
    const TypeInfo* types = graph_.memberTypes.data() + f.firstMember;
    std::uint32_t next = f.next;
    // With members Int32, Boolean, String, Int32 this reads two values, leaves the string to a
    // record and reads the last one on a later call.
    while (next < f.total && types[next].binaryType == BinaryType::Primitive) {
      graph_.memberValues[f.firstValue + next] = primitive(types[next].primitive);
      ++next;
    }
    // Uses the old f.next, so it has to come before the update.
    pendingClassSlots_ -= next - f.next;
    f.next = next;
    if (next == f.total) stack_.pop_back();
  }

  void place(const Value& v) {
    if (stack_.empty()) fail("value record outside any object");
    Frame& f = stack_.back();
    // A null covers as many slots as its run; any other value takes one.
    const std::uint64_t n = v.isNull() ? v.bits : 1;
    if (n > f.total - f.next) fail(fmt::format("{} values where {} are left", n, f.total - f.next));
    if (f.isClass) {
      for (std::uint64_t i = 0; i < n; ++i) {
        // Only a null run can reach a primitive slot, by stretching over it from an earlier one:
        // the main loop reads such members directly when they are next.
        if (v.isNull() && graph_.memberTypes[f.firstMember + f.next + i].binaryType == BinaryType::Primitive) {
          fail(fmt::format("null for primitive member {}", graph_.memberNames[f.firstMember + f.next + i]));
        }
        // In a class a run is spread out, so that each member has its own entry and can be found
        // by index.
        graph_.memberValues[f.firstValue + f.next + i] = v.isNull() ? Value::null() : v;
      }
      pendingClassSlots_ -= static_cast<std::uint32_t>(n);
    } else if (v.isNull() && scratch_.size() > f.scratchStart && scratch_.back().isNull()) {
      // Adjacent runs join: 2 nulls and then 3 are stored as one entry of 5. The scratchStart test
      // keeps an enclosing array's nulls out of this.
      scratch_.back().bits += n;
    } else {
      scratch_.push_back(v);
    }
    f.next += static_cast<std::uint32_t>(n);
    if (f.next < f.total) return;
    if (!f.isClass) {
      auto& a = std::get<ObjectArray>(graph_.objects[f.object].body);
      // Set again here because nested arrays finish first and have appended their elements since
      // this array was opened.
      a.firstValue = static_cast<std::uint32_t>(graph_.elementValues.size());
      a.valueCount = static_cast<std::uint32_t>(scratch_.size() - f.scratchStart);
      graph_.elementValues.insert(graph_.elementValues.end(), scratch_.begin() + f.scratchStart, scratch_.end());
      // Cuts off this array's values and leaves those of the enclosing arrays as they were.
      scratch_.resize(f.scratchStart);
    }
    // One pop is enough: the enclosing container counted this object when it was attached.
    stack_.pop_back();
  }

  // Resolves references once every object is known: they may point forward.
  void finish() {
    const auto find = [&](std::int32_t id) -> std::uint32_t {
      const std::uint32_t* index = ids_.find(id);
      if (!index) fail(fmt::format("reference to missing object {}", id));
      return *index;
    };
    const auto resolve = [&](Value& v) {
      // References made by attach already carry their index and are left alone.
      if (v.isReference() && v.object == kUnresolved) v.object = find(static_cast<std::int32_t>(v.bits));
    };
    // With the stack empty no values remain on the scratch stack, so these two vectors hold every
    // reference.
    for (Value& v : graph_.memberValues) resolve(v);
    for (Value& v : graph_.elementValues) resolve(v);
    graph_.root = find(graph_.rootId);
    // Libraries that member and element types name must exist somewhere.
    const auto checkLibrary = [&](const TypeInfo& t) {
      if (t.binaryType == BinaryType::Class && !graph_.library(t.libraryId)) {
        fail(fmt::format("type {} names missing library {}", t.className, t.libraryId));
      }
    };
    for (const TypeInfo& t : graph_.memberTypes) checkLibrary(t);
    for (const Object& o : graph_.objects) {
      if (const auto* a = std::get_if<ObjectArray>(&o.body)) checkLibrary(a->element);
    }
  }

  ByteReader in_;
  std::size_t recordStart_ = 0;
  Graph graph_;
  std::vector<Frame> stack_;
  std::vector<Value> scratch_;
  // Sum of the unfilled slots of all classes on the stack; each place that advances a class frame
  // has to subtract the same number.
  std::uint32_t pendingClassSlots_ = 0;
  detail::IdTable ids_;       // object id -> index
  detail::IdTable metadata_;  // id of an object that defined a layout -> layout
};

}  // namespace

// The graph holds copies of its texts and bytes, so `bytes` need not outlive the call. On failure
// the partly built graph is dropped with the Reader.
std::variant<ReadResult, ReadError> read(std::span<const std::uint8_t> bytes) {
  try {
    return Reader(bytes).run();
  } catch (const Failure& f) {
    return ReadError{fmt::format("at byte {}: {}", f.offset, f.message), f.offset};
  } catch (const std::bad_alloc&) {
    return ReadError{"out of memory while reading the stream", 0};
  } catch (const std::length_error&) {
    return ReadError{"stream too large", 0};
  }
}

}  // namespace quill::nrbf
