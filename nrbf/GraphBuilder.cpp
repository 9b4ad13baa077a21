#include "nrbf/GraphBuilder.h"

#include <stdexcept>
#include <utility>

namespace quill::nrbf {

namespace {
constexpr std::string_view kListPrefix = "System.Collections.Generic.List`1[[";

TypeInfo primitiveType(PrimitiveType t) {
  TypeInfo info;
  info.binaryType = BinaryType::Primitive;
  info.primitive = t;
  return info;
}

std::string listClassName(std::string_view elementFullName) {
  std::string name(kListPrefix);
  name += elementFullName;
  name += "]]";
  return name;
}
}  // namespace

std::uint32_t listCapacity(std::uint32_t count) {
  if (count == 0) return 0;
  std::uint32_t capacity = 4;
  while (capacity < count) capacity *= 2;
  return capacity;
}

std::int32_t GraphBuilder::addLibrary(std::string name) {
  graph_.libraries.push_back({nextId_, std::move(name)});
  return nextId_++;
}

std::uint32_t GraphBuilder::addLayout(ClassLayout layout) {
  graph_.layouts.push_back(std::move(layout));
  return static_cast<std::uint32_t>(graph_.layouts.size() - 1);
}

std::uint32_t GraphBuilder::addObject(ObjectBody body) {
  graph_.objects.push_back({nextId_++, std::move(body)});
  return static_cast<std::uint32_t>(graph_.objects.size() - 1);
}

std::uint32_t GraphBuilder::addClass(std::uint32_t layout) {
  const ClassLayout& l = graph_.layouts.at(layout);
  ClassObject c;
  c.layout = layout;
  c.firstValue = static_cast<std::uint32_t>(graph_.memberValues.size());
  c.valueCount = static_cast<std::uint32_t>(l.memberTypes.size());
  for (const TypeInfo& t : l.memberTypes) {
    graph_.memberValues.push_back(t.binaryType == BinaryType::Primitive ? Value::primitive(t.primitive, 0)
                                                                        : Value::null());
  }
  return addObject(c);
}

void GraphBuilder::setMember(std::uint32_t object, std::uint32_t member, Value v) {
  const auto& c = std::get<ClassObject>(graph_.objects.at(object).body);
  if (member >= c.valueCount) throw std::out_of_range("member index beyond the class layout");
  graph_.memberValues[c.firstValue + member] = v;
}

Value GraphBuilder::addString(std::string_view text) {
  return Value::reference(addObject(StringObject{std::string(text)}));
}

TypeInfo GraphBuilder::int32ListType() {
  return {BinaryType::SystemClass, PrimitiveType::Null, listClassName(kInt32TypeName), 0};
}

TypeInfo GraphBuilder::stringListType() {
  return {BinaryType::SystemClass, PrimitiveType::Null, listClassName(kStringTypeName), 0};
}

TypeInfo GraphBuilder::classListType(std::string_view elementClass, std::int32_t libraryId) const {
  const Library* library = graph_.library(libraryId);
  if (!library) throw std::invalid_argument("unknown library id");
  std::string element(elementClass);
  element += ", ";
  element += library->name;
  return {BinaryType::SystemClass, PrimitiveType::Null, listClassName(element), 0};
}

std::uint32_t GraphBuilder::listLayout(ListKind kind, std::string_view elementClass, std::int32_t libraryId) {
  TypeInfo listType = kind == ListKind::Int32    ? int32ListType()
                      : kind == ListKind::String ? stringListType()
                                                 : classListType(elementClass, libraryId);
  const auto found = listLayouts_.find(listType.className);
  if (found != listLayouts_.end()) return found->second;
  TypeInfo items;
  switch (kind) {
    case ListKind::Int32:
      items.binaryType = BinaryType::PrimitiveArray;
      items.primitive = PrimitiveType::Int32;
      break;
    case ListKind::String: items.binaryType = BinaryType::StringArray; break;
    case ListKind::Class:
      // The element array's type is the user class's array type, in its library.
      items.binaryType = BinaryType::Class;
      items.className = std::string(elementClass) + "[]";
      items.libraryId = libraryId;
      break;
  }
  ClassLayout layout;
  layout.name = listType.className;
  layout.system = true;
  layout.memberNames = {"_items", "_size", "_version"};
  layout.memberTypes = {items, primitiveType(PrimitiveType::Int32), primitiveType(PrimitiveType::Int32)};
  const std::uint32_t index = addLayout(std::move(layout));
  listLayouts_.emplace(std::move(listType.className), index);
  return index;
}

Value GraphBuilder::addList(std::uint32_t layout, std::uint32_t items, std::uint32_t count) {
  const std::uint32_t list = addClass(layout);
  setMember(list, 0, Value::reference(items));
  setMember(list, 1, Value::int32(static_cast<std::int32_t>(count)));
  setMember(list, 2, Value::int32(static_cast<std::int32_t>(count)));
  return Value::reference(list);
}

std::uint32_t GraphBuilder::sharedEmptyArray(std::uint32_t layout, ObjectBody body) {
  const auto found = emptyArrays_.find(layout);
  if (found != emptyArrays_.end()) return found->second;
  const std::uint32_t array = addObject(std::move(body));
  emptyArrays_.emplace(layout, array);
  return array;
}

ObjectArray GraphBuilder::emptyObjectArray(const TypeInfo& element, std::uint32_t capacity) const {
  ObjectArray a;
  a.element = element;
  a.bounds.lengths = {static_cast<std::int32_t>(capacity)};
  a.length = capacity;
  return a;
}

Value GraphBuilder::addInt32List(std::span<const std::int32_t> items) {
  const auto count = static_cast<std::uint32_t>(items.size());
  const std::uint32_t layout = listLayout(ListKind::Int32, {}, 0);
  const std::uint32_t capacity = listCapacity(count);
  PrimitiveArray a;
  a.type = PrimitiveType::Int32;
  a.bounds.lengths = {static_cast<std::int32_t>(capacity)};
  a.length = capacity;
  a.raw.assign(std::size_t{capacity} * 4, 0);
  for (std::size_t i = 0; i < items.size(); ++i) {
    const auto v = static_cast<std::uint32_t>(items[i]);
    for (std::size_t b = 0; b < 4; ++b) a.raw[i * 4 + b] = static_cast<std::uint8_t>(v >> (8 * b));
  }
  const std::uint32_t array = capacity == 0 ? sharedEmptyArray(layout, std::move(a)) : addObject(std::move(a));
  return addList(layout, array, count);
}

Value GraphBuilder::addStringList(std::span<const std::string> items) {
  const auto count = static_cast<std::uint32_t>(items.size());
  const std::uint32_t layout = listLayout(ListKind::String, {}, 0);
  const std::uint32_t capacity = listCapacity(count);
  ObjectArray a = emptyObjectArray({BinaryType::String, PrimitiveType::Null, {}, 0}, capacity);
  if (capacity == 0) return addList(layout, sharedEmptyArray(layout, std::move(a)), 0);
  a.values.reserve(count + 1);
  for (const std::string& s : items) a.values.push_back(addString(s));
  if (capacity > count) a.values.push_back(Value::null(capacity - count));
  return addList(layout, addObject(std::move(a)), count);
}

Value GraphBuilder::addClassList(std::string_view elementClass, std::int32_t libraryId,
                                 std::span<const Value> items) {
  const auto count = static_cast<std::uint32_t>(items.size());
  const std::uint32_t layout = listLayout(ListKind::Class, elementClass, libraryId);
  const std::uint32_t capacity = listCapacity(count);
  TypeInfo element{BinaryType::Class, PrimitiveType::Null, std::string(elementClass), libraryId};
  ObjectArray a = emptyObjectArray(element, capacity);
  if (capacity == 0) return addList(layout, sharedEmptyArray(layout, std::move(a)), 0);
  a.values.reserve(count + 1);
  for (const Value& v : items) {
    if (v.isNull() && !a.values.empty() && a.values.back().isNull()) {
      a.values.back().bits += 1;
    } else {
      a.values.push_back(v.isNull() ? Value::null() : v);
    }
  }
  if (capacity > count) {
    if (!a.values.empty() && a.values.back().isNull()) {
      a.values.back().bits += capacity - count;
    } else {
      a.values.push_back(Value::null(capacity - count));
    }
  }
  return addList(layout, addObject(std::move(a)), count);
}

Graph GraphBuilder::finish(std::uint32_t rootObject) {
  graph_.root = rootObject;
  graph_.rootId = graph_.objects.at(rootObject).id;
  return std::move(graph_);
}

}  // namespace quill::nrbf
