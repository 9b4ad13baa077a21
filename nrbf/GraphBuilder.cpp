/*
 * Appends layouts, objects and values to the flat vectors of one Graph and hands back indexes or
 * reference values that later calls take as input. Libraries and objects draw their ids from one
 * counter, so an id never equals another's, but an object's id and its index differ. A layout has
 * to exist before its instances, and a library before a class list that names it. Each list call
 * finds or creates a cached layout, appends the items array and then the list object pointing at
 * it. Finishing moves the graph out, so it comes last.
 */
#include "nrbf/GraphBuilder.h"

#include <fmt/format.h>

#include <stdexcept>

namespace quill::nrbf {

namespace {
// int32ListType hands out a view of this literal; static storage keeps that view valid without a
// copy in the arena.
constexpr std::string_view kInt32ListName =
    "System.Collections.Generic.List`1[[System.Int32, mscorlib, Version=4.0.0.0, Culture=neutral, "
    "PublicKeyToken=b77a5c561934e089]]";
constexpr std::string_view kStringListName =
    "System.Collections.Generic.List`1[[System.String, mscorlib, Version=4.0.0.0, Culture=neutral, "
    "PublicKeyToken=b77a5c561934e089]]";
// The order is shared with `types` in listLayout and `members` in addList; all three have to
// change together.
constexpr std::string_view kListMembers[] = {"_items", "_size", "_version"};
}  // namespace

std::uint32_t listCapacity(std::uint32_t count) {
  if (count == 0) return 0;
  // Doubling from 4 gives 4 for a count of 3 or 4, and 8 for a count of 5.
  std::uint32_t capacity = 4;
  while (capacity < count) capacity *= 2;
  return capacity;
}

// `values` is reserved in full for members and again for elements, since the split between them is
// not known here. Exceeding either number only costs a regrowth.
void GraphBuilder::reserve(std::size_t objects, std::size_t values) {
  graph_.objects.reserve(objects);
  graph_.memberValues.reserve(values);
  graph_.elementValues.reserve(values);
}

std::int32_t GraphBuilder::addLibrary(std::string_view name) {
  graph_.libraries.push_back({nextId_, graph_.arena.store(name)});
  // Consumes the id that the new library was just given; the next object or library gets the
  // following one.
  return nextId_++;
}

std::uint32_t GraphBuilder::addLayout(const LayoutSpec& layout) {
  // Checked before anything is appended, because one firstMember indexes names and types alike and
  // both vectors must grow in step.
  if (layout.memberNames.size() != layout.memberTypes.size()) throw std::invalid_argument("member names and types differ in count");
  ClassLayout l;
  l.name = graph_.arena.store(layout.name);
  l.system = layout.system;
  l.libraryId = layout.libraryId;
  // Taken before the loop appends, so it marks the first of this layout's own entries.
  l.firstMember = static_cast<std::uint32_t>(graph_.memberNames.size());
  l.memberCount = static_cast<std::uint32_t>(layout.memberNames.size());
  for (std::size_t i = 0; i < layout.memberNames.size(); ++i) {
    graph_.memberNames.push_back(graph_.arena.store(layout.memberNames[i]));
    TypeInfo t = layout.memberTypes[i];
    // The caller's class name may be a temporary: listLayout passes a view into scratch_, which
    // the next list type overwrites.
    t.className = graph_.arena.store(t.className);
    graph_.memberTypes.push_back(t);
  }
  graph_.layouts.push_back(l);
  return static_cast<std::uint32_t>(graph_.layouts.size() - 1);
}

// With one library added first, the first object gets id 2 and index 0. Values refer to objects by
// the index returned here.
std::uint32_t GraphBuilder::addObject(const ObjectBody& body) {
  graph_.objects.push_back({nextId_++, body});
  return static_cast<std::uint32_t>(graph_.objects.size() - 1);
}

std::uint32_t GraphBuilder::addClass(std::uint32_t layout) {
  const ClassLayout& l = graph_.layouts.at(layout);
  const auto firstValue = static_cast<std::uint32_t>(graph_.memberValues.size());
  // The loop grows memberValues only, so neither `l` nor the span over memberTypes is invalidated
  // by it.
  for (const TypeInfo& t : graph_.memberTypesOf(l)) {
    graph_.memberValues.push_back(t.binaryType == BinaryType::Primitive ? Value::primitive(t.primitive, 0)
                                                                        : Value::null());
  }
  // Built in place: copying a freshly written body stalls on store forwarding.
  Object& o = graph_.objects.emplace_back();
  o.id = nextId_++;
  auto& c = o.body.emplace<ClassObject>();
  c.layout = layout;
  c.firstValue = firstValue;
  c.valueCount = l.memberCount;
  return static_cast<std::uint32_t>(graph_.objects.size() - 1);
}

std::uint32_t GraphBuilder::addClass(std::uint32_t layout, std::span<const Value> values) {
  const ClassLayout& l = graph_.layouts.at(layout);
  // A throw here leaves the graph unchanged; a short or long block would shift which member each
  // value belongs to.
  if (values.size() != l.memberCount) throw std::invalid_argument("member values do not match the layout");
  const auto firstValue = static_cast<std::uint32_t>(graph_.memberValues.size());
  graph_.memberValues.insert(graph_.memberValues.end(), values.begin(), values.end());
  Object& o = graph_.objects.emplace_back();
  o.id = nextId_++;
  auto& c = o.body.emplace<ClassObject>();
  c.layout = layout;
  c.firstValue = firstValue;
  c.valueCount = l.memberCount;
  return static_cast<std::uint32_t>(graph_.objects.size() - 1);
}

// Throws for an unknown object index, for an object that is not a class instance and for a member
// beyond its layout. The value's type is not compared with the member's declared type.
void GraphBuilder::setMember(std::uint32_t object, std::uint32_t member, Value v) {
  const auto& c = std::get<ClassObject>(graph_.objects.at(object).body);
  if (member >= c.valueCount) throw std::out_of_range("member index beyond the class layout");
  graph_.memberValues[c.firstValue + member] = v;
}

// Equal texts are not shared: two calls with the same text make two objects with different ids.
Value GraphBuilder::addString(std::string_view text) {
  const std::string_view stored = graph_.arena.store(text);
  Object& o = graph_.objects.emplace_back();
  o.id = nextId_++;
  o.body.emplace<StringObject>().text = stored;
  return Value::reference(static_cast<std::uint32_t>(graph_.objects.size() - 1));
}

TypeInfo GraphBuilder::int32ListType() { return {BinaryType::SystemClass, PrimitiveType::Null, kInt32ListName, 0}; }

TypeInfo GraphBuilder::stringListType() { return {BinaryType::SystemClass, PrimitiveType::Null, kStringListName, 0}; }

TypeInfo GraphBuilder::classListType(std::string_view elementClass, std::int32_t libraryId) {
  for (const auto& [element, type] : classListTypes_) {
    // The cached entry's libraryId is only part of the key. A system class belongs to no library,
    // so callers get 0 instead.
    if (element == elementClass && type.libraryId == libraryId) return {type.binaryType, type.primitive, type.className, 0};
  }
  const Library* library = graph_.library(libraryId);
  if (!library) throw std::invalid_argument("unknown library id");
  scratch_.clear();
  fmt::format_to(std::back_inserter(scratch_), "System.Collections.Generic.List`1[[{}, {}]]", elementClass,
                 library->name);
  // The name moves from scratch_ to the arena because the next formatted name reuses scratch_.
  const TypeInfo type{BinaryType::SystemClass, PrimitiveType::Null, graph_.arena.store(scratch_), 0};
  // Remembered with the library id in the spare field.
  classListTypes_.emplace_back(graph_.arena.store(elementClass), TypeInfo{type.binaryType, type.primitive, type.className, libraryId});
  return type;
}

// The reference points into lists_ and holds until another layout is appended there; the add
// functions below call this once and keep the result to their end.
GraphBuilder::ListLayout& GraphBuilder::listLayout(ListKind kind, std::string_view elementClass,
                                                   std::int32_t libraryId) {
  for (ListLayout& l : lists_) {
    if (l.kind == kind && l.elementClass == elementClass && l.libraryId == libraryId) return l;
  }
  // Comes before scratch_ is filled with the array type below, since classListType writes to
  // scratch_ too. Its result does not depend on scratch_ any more.
  TypeInfo listType = kind == ListKind::Int32    ? int32ListType()
                      : kind == ListKind::String ? stringListType()
                                                 : classListType(elementClass, libraryId);
  TypeInfo types[3] = {{}, {BinaryType::Primitive, PrimitiveType::Int32, {}, 0},
                       {BinaryType::Primitive, PrimitiveType::Int32, {}, 0}};
  switch (kind) {
    case ListKind::Int32: types[0] = {BinaryType::PrimitiveArray, PrimitiveType::Int32, {}, 0}; break;
    case ListKind::String: types[0] = {BinaryType::StringArray, PrimitiveType::Null, {}, 0}; break;
    case ListKind::Class:
      // The element array's type is the user class's array type, in its library.
      scratch_.assign(elementClass);
      scratch_ += "[]";
      types[0] = {BinaryType::Class, PrimitiveType::Null, scratch_, libraryId};
      break;
  }
  // addLayout copies all names, including the one still lying in scratch_.
  const std::uint32_t layout = addLayout({listType.className, true, 0, kListMembers, types});
  lists_.push_back({kind, graph_.arena.store(elementClass), libraryId, layout, 0});
  return lists_.back();
}

// `count` is the number of items, while `items` describes the array with its full capacity. For an
// empty list after the first, `items` is ignored.
Value GraphBuilder::addList(ListLayout& list, std::uint32_t count, const ObjectBody& items) {
  std::uint32_t array = 0;
  if (count > 0) {
    array = addObject(items);
  } else {
    // Stored as index + 1 so that 0 can mean "none yet", as index 0 is a real object. An empty
    // array at index 7 is kept as 8, and later empty lists refer to 7 again.
    if (list.emptyArray == 0) list.emptyArray = addObject(items) + 1;
    array = list.emptyArray - 1;
  }
  const Value members[] = {Value::reference(array), Value::int32(static_cast<std::int32_t>(count)),
                           Value::int32(static_cast<std::int32_t>(count))};
  return Value::reference(addClass(list.layout, members));
}

Value GraphBuilder::addInt32List(std::span<const std::int32_t> items) {
  ListLayout& list = listLayout(ListKind::Int32, {}, 0);
  const auto count = static_cast<std::uint32_t>(items.size());
  PrimitiveArray a;
  a.type = PrimitiveType::Int32;
  a.length = listCapacity(count);
  a.firstByte = static_cast<std::uint32_t>(graph_.primitiveBytes.size());
  if (count > 0) {
    // resize zeroes the new bytes, which gives the unused capacity its value: 5 items have length
    // 8, so 20 of 32 bytes are written below and 12 stay zero.
    graph_.primitiveBytes.resize(graph_.primitiveBytes.size() + std::size_t{a.length} * 4);
    // Fetched after the resize, which may have moved the storage.
    std::uint8_t* out = graph_.primitiveBytes.data() + a.firstByte;
    for (std::size_t i = 0; i < items.size(); ++i) {
      const auto v = static_cast<std::uint32_t>(items[i]);
      // Lowest byte first, as primitiveAt reads it: 258 becomes 2, 1, 0, 0.
      for (std::size_t b = 0; b < 4; ++b) out[i * 4 + b] = static_cast<std::uint8_t>(v >> (8 * b));
    }
  }
  return addList(list, count, a);
}

Value GraphBuilder::addStringList(std::span<const std::string> items) {
  ListLayout& list = listLayout(ListKind::String, {}, 0);
  const auto count = static_cast<std::uint32_t>(items.size());
  ObjectArray a;
  a.element.binaryType = BinaryType::String;
  a.length = listCapacity(count);
  if (count > 0) {
    // The strings are objects of their own: add them before the element run.
    const auto firstString = static_cast<std::uint32_t>(graph_.objects.size());
    // Nothing else adds objects during this loop, so string i sits at firstString + i.
    for (const std::string& s : items) addString(s);
    a.firstValue = static_cast<std::uint32_t>(graph_.elementValues.size());
    for (std::uint32_t i = 0; i < count; ++i) graph_.elementValues.push_back(Value::reference(firstString + i));
    // The spare capacity becomes one run: 5 strings give 5 references and a null run of 3, so 6
    // stored values cover length 8.
    if (a.length > count) graph_.elementValues.push_back(Value::null(a.length - count));
    a.valueCount = static_cast<std::uint32_t>(graph_.elementValues.size() - a.firstValue);
  }
  return addList(list, count, a);
}

Value GraphBuilder::addClassList(std::string_view elementClass, std::int32_t libraryId,
                                 std::span<const Value> items) {
  ListLayout& list = listLayout(ListKind::Class, elementClass, libraryId);
  const auto count = static_cast<std::uint32_t>(items.size());
  ObjectArray a;
  // Uses the cached arena copy of the class name, because the graph outlives the caller's text.
  a.element = {BinaryType::Class, PrimitiveType::Null, list.elementClass, libraryId};
  a.length = listCapacity(count);
  a.firstValue = static_cast<std::uint32_t>(graph_.elementValues.size());
  auto& values = graph_.elementValues;
  const auto addNulls = [&](std::uint64_t n) {
    // The size test keeps a leading null from being merged into the null run that ends the
    // previous array.
    if (values.size() > a.firstValue && values.back().isNull()) {
      values.back().bits += n;
    } else {
      values.push_back(Value::null(n));
    }
  };
  for (const Value& v : items) {
    if (v.isNull()) {
      addNulls(1);
    } else {
      values.push_back(v);
    }
  }
  // Joins a null run already at the end: a reference and a null have capacity 4 and end up as the
  // reference and one run of 3.
  if (a.length > count) addNulls(a.length - count);
  a.valueCount = static_cast<std::uint32_t>(values.size() - a.firstValue);
  return addList(list, count, a);
}

Graph GraphBuilder::finish(std::uint32_t rootObject) {
  graph_.root = rootObject;
  // at() rejects an unknown root before the graph is moved out.
  graph_.rootId = graph_.objects.at(rootObject).id;
  return std::move(graph_);
}

}  // namespace quill::nrbf
