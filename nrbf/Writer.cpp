#include "nrbf/Writer.h"

#include <utf8.h>

#include <algorithm>
#include <bit>
#include <cstring>
#include <stdexcept>
#include <string_view>

#include "nrbf/Bytes.h"
#include "nrbf/Records.h"
#include "nrbf/StringIds.h"
#include "nrbf/RecordWriting.h"

namespace quill::nrbf {
namespace {

class Writer {
 public:
  Writer(const Graph& g, std::vector<std::uint8_t>& out)
      : g_(g), out_(out), objectCount_(g.objects.size()), ids_(g.objects.size(), 0), layoutIds_(g.layouts.size(), 0) {}

  void run() {
    if (g_.root >= g_.objects.size()) throw std::invalid_argument("root object out of range");
    out_.restart(1024 + g_.objects.size() * 12 + g_.memberValues.size() * 4 + g_.elementValues.size() * 2 +
                 g_.primitiveBytes.size());
    queue_.reserve(g_.objects.size());
    std::size_t strings = 0;
    for (const Object& o : g_.objects) strings += std::holds_alternative<StringObject>(o.body);
    strings_.reserve(strings);
    ids_[g_.root] = nextId_++;
    record(RecordType::SerializationHeader);
    i32(ids_[g_.root]);
    i32(g_.headerId);
    i32(1);
    i32(0);
    if (const auto* s = std::get_if<StringObject>(&g_.objects[g_.root].body)) {
      strings_.findOrAdd(s->text, ids_[g_.root]);
      record(RecordType::BinaryObjectString);
      i32(ids_[g_.root]);
      string(s->text);
    } else {
      queue_.push_back(g_.root);
    }
    for (std::size_t head = 0; head < queue_.size(); ++head) {
      const std::uint32_t index = queue_[head];
      const ObjectBody& body = g_.objects[index].body;
      if (const auto* c = std::get_if<ClassObject>(&body)) {
        classObject(ids_[index], *c);
      } else if (const auto* p = std::get_if<PrimitiveArray>(&body)) {
        primitiveArray(ids_[index], *p);
      } else if (const auto* a = std::get_if<ObjectArray>(&body)) {
        objectArray(ids_[index], *a);
      }
    }
    record(RecordType::MessageEnd);
    out_.finish();
  }

 private:
  void u8(std::uint8_t v) { out_.u8(v); }
  void record(RecordType t) { out_.u8(static_cast<std::uint8_t>(t)); }
  void little(std::uint64_t v, std::size_t n) { out_.little(v, n); }
  void i32(std::int32_t v) { out_.i32(v); }
  void bytes(const void* data, std::size_t n) { out_.bytes(data, n); }
  void string(std::string_view s) { out_.lengthPrefixedString(s); }

  std::int32_t libraryId(std::int32_t graphId) {
    for (const auto& [from, to] : libraryIds_) {
      if (from == graphId) return to;
    }
    throw std::invalid_argument("library id not in the graph");
  }
  // A library record goes out just before the first record that names it.
  void needLibrary(std::int32_t graphId) {
    for (const auto& entry : libraryIds_) {
      if (entry.first == graphId) return;
    }
    const Library* l = g_.library(graphId);
    if (!l) throw std::invalid_argument("library id not in the graph");
    const std::int32_t id = nextId_++;
    libraryIds_.emplace_back(graphId, id);
    record(RecordType::BinaryLibrary);
    i32(id);
    string(l->name);
  }

  void additionalInfo(const TypeInfo& t) {
    switch (t.binaryType) {
      case BinaryType::Primitive:
      case BinaryType::PrimitiveArray: u8(static_cast<std::uint8_t>(t.primitive)); break;
      case BinaryType::SystemClass: string(t.className); break;
      case BinaryType::Class:
        string(t.className);
        i32(libraryId(t.libraryId));
        break;
      default: break;
    }
  }

  void primitive(PrimitiveType t, const Value& v) {
    switch (t) {
      case PrimitiveType::Char: {
        char buf[4];
        char* end = utf8::append(static_cast<std::uint32_t>(v.bits), buf);
        bytes(buf, static_cast<std::size_t>(end - buf));
        break;
      }
      case PrimitiveType::Decimal: string(g_.decimals.at(v.bits)); break;
      default: little(v.bits, storedSize(t));
    }
  }

  // A value in a slot that holds a record: null, typed primitive, an inline
  // string or a reference to an object written later.
  void slot(const Value& v) {
    switch (v.kind) {
      case Value::Kind::Null: record(RecordType::ObjectNull); return;
      case Value::Kind::Primitive:
        record(RecordType::MemberPrimitiveTyped);
        u8(static_cast<std::uint8_t>(v.type));
        primitive(v.type, v);
        return;
      case Value::Kind::Reference: break;
    }
    if (v.object >= objectCount_) throw std::invalid_argument("reference out of range");
    if (const auto* s = std::get_if<StringObject>(&g_.objects[v.object].body)) {
      if (const std::int32_t known = strings_.findOrAdd(s->text, nextId_)) {
        record(RecordType::MemberReference);
        i32(known);
      } else {
        record(RecordType::BinaryObjectString);
        i32(nextId_++);
        string(s->text);
      }
      return;
    }
    std::int32_t& id = ids_[v.object];
    if (id == 0) {
      id = nextId_++;
      queue_.push_back(v.object);
    }
    record(RecordType::MemberReference);
    i32(id);
  }

  void classObject(std::int32_t id, const ClassObject& c) {
    const ClassLayout& layout = g_.layouts.at(c.layout);
    if (c.valueCount != layout.memberCount) throw std::invalid_argument("class values do not match the layout");
    const auto names = g_.memberNamesOf(layout);
    const auto types = g_.memberTypesOf(layout);
    std::int32_t& metadataId = layoutIds_[c.layout];
    if (metadataId != 0) {
      record(RecordType::ClassWithId);
      i32(id);
      i32(metadataId);
    } else {
      metadataId = id;
      if (!layout.system) needLibrary(layout.libraryId);
      for (const TypeInfo& t : types) {
        if (t.binaryType == BinaryType::Class) needLibrary(t.libraryId);
      }
      record(layout.system ? RecordType::SystemClassWithMembersAndTypes : RecordType::ClassWithMembersAndTypes);
      i32(id);
      string(layout.name);
      i32(static_cast<std::int32_t>(layout.memberCount));
      for (std::string_view name : names) string(name);
      for (const TypeInfo& t : types) u8(static_cast<std::uint8_t>(t.binaryType));
      for (const TypeInfo& t : types) additionalInfo(t);
      if (!layout.system) i32(libraryId(layout.libraryId));
    }
    const auto values = g_.members(c);
    for (std::size_t i = 0; i < values.size(); ++i) {
      const TypeInfo& t = types[i];
      if (t.binaryType == BinaryType::Primitive) {
        primitive(t.primitive, values[i]);
      } else {
        slot(values[i]);
      }
    }
  }

  void binaryArray(std::int32_t id, const ArrayBounds& b, std::uint32_t length, const TypeInfo& element) {
    if (element.binaryType == BinaryType::Class) needLibrary(element.libraryId);
    record(RecordType::BinaryArray);
    i32(id);
    u8(static_cast<std::uint8_t>(b.shape));
    if (b.hasDims()) {
      i32(static_cast<std::int32_t>(b.rank));
      for (std::int32_t l : g_.lengths(b)) i32(l);
    } else {
      i32(1);
      i32(static_cast<std::int32_t>(length));
    }
    for (std::int32_t l : g_.lowerBounds(b)) i32(l);
    u8(static_cast<std::uint8_t>(element.binaryType));
    additionalInfo(element);
  }

  void primitiveArray(std::int32_t id, const PrimitiveArray& a) {
    const std::size_t size = std::size_t{a.length} * storedSize(a.type);
    if (a.firstByte + size > g_.primitiveBytes.size()) {
      throw std::invalid_argument("primitive array storage does not match its length");
    }
    if (a.bounds.isSimple()) {
      record(RecordType::ArraySinglePrimitive);
      i32(id);
      i32(static_cast<std::int32_t>(a.length));
      u8(static_cast<std::uint8_t>(a.type));
    } else {
      binaryArray(id, a.bounds, a.length, {BinaryType::Primitive, a.type, {}, 0});
    }
    if (a.type == PrimitiveType::Char || a.type == PrimitiveType::Decimal) {
      for (std::uint32_t i = 0; i < a.length; ++i) primitive(a.type, g_.primitiveAt(a, i));
    } else {
      if (size > 0) bytes(g_.primitiveBytes.data() + a.firstByte, size);
    }
  }

  void objectArray(std::int32_t id, const ObjectArray& a) {
    if (std::size_t{a.firstValue} + a.valueCount > g_.elementValues.size()) {
      throw std::invalid_argument("array values out of range");
    }
    if (a.bounds.isSimple() && a.element.binaryType == BinaryType::String) {
      record(RecordType::ArraySingleString);
      i32(id);
      i32(static_cast<std::int32_t>(a.length));
    } else if (a.bounds.isSimple() && a.element.binaryType == BinaryType::Object) {
      record(RecordType::ArraySingleObject);
      i32(id);
      i32(static_cast<std::int32_t>(a.length));
    } else {
      binaryArray(id, a.bounds, a.length, a.element);
    }
    std::uint64_t nulls = 0;
    std::uint64_t total = 0;
    for (const Value& v : g_.elements(a)) {
      if (v.isNull()) {
        nulls += v.bits;
        continue;
      }
      total += nulls + 1;
      nullRun(nulls);
      nulls = 0;
      slot(v);
    }
    total += nulls;
    nullRun(nulls);
    if (total != a.length) throw std::invalid_argument("array values do not add up to its length");
  }

  void nullRun(std::uint64_t n) { writeNullRun(out_, n); }

  const Graph& g_;
  ByteWriter out_;
  std::size_t objectCount_;
  std::vector<std::int32_t> ids_;        // per object: its id in the output, 0 until met
  std::vector<std::int32_t> layoutIds_;  // per layout: the object that wrote it
  std::vector<std::pair<std::int32_t, std::int32_t>> libraryIds_;  // graph id -> output id
  std::vector<std::uint32_t> queue_;
  StringIds strings_;
  std::int32_t nextId_ = 1;
};

}  // namespace

void write(const Graph& graph, std::vector<std::uint8_t>& out) { Writer(graph, out).run(); }

std::vector<std::uint8_t> write(const Graph& graph) {
  std::vector<std::uint8_t> out;
  write(graph, out);
  return out;
}

}  // namespace quill::nrbf
