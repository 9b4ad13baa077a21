#pragma once
// Builds a Graph for the writer, including .NET's generic List<T> as the
// serializer stores it: a system class with `_items` (an array of the list's
// capacity), `_size` and `_version`.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "nrbf/Graph.h"

namespace quill::nrbf {

// Capacity of a List<T> filled by Add from empty: 0, then 4, 8, 16, ...
std::uint32_t listCapacity(std::uint32_t count);

inline constexpr std::string_view kInt32TypeName =
    "System.Int32, mscorlib, Version=4.0.0.0, Culture=neutral, PublicKeyToken=b77a5c561934e089";
inline constexpr std::string_view kStringTypeName =
    "System.String, mscorlib, Version=4.0.0.0, Culture=neutral, PublicKeyToken=b77a5c561934e089";

struct LayoutSpec {
  std::string_view name;
  bool system = false;
  std::int32_t libraryId = 0;  // user classes
  std::span<const std::string_view> memberNames;
  std::span<const TypeInfo> memberTypes;
};

class GraphBuilder {
 public:
  // Room for what a graph of about this size needs, to spare regrowth.
  void reserve(std::size_t objects, std::size_t values);

  std::int32_t addLibrary(std::string_view name);
  // Returns the layout's index; names are copied. New objects of it start
  // with null (or zero) members.
  std::uint32_t addLayout(const LayoutSpec& layout);
  std::uint32_t addClass(std::uint32_t layout);
  // An instance with all its member values at once, in member order.
  std::uint32_t addClass(std::uint32_t layout, std::span<const Value> values);
  void setMember(std::uint32_t object, std::uint32_t member, Value v);

  Value addString(std::string_view text);
  // Lists as if built by Add one item at a time (so `_version` is the count).
  Value addInt32List(std::span<const std::int32_t> items);
  Value addStringList(std::span<const std::string> items);
  // `items` are references to class objects (or nulls).
  Value addClassList(std::string_view elementClass, std::int32_t libraryId, std::span<const Value> items);

  // Member types of a List<T> field.
  static TypeInfo int32ListType();
  static TypeInfo stringListType();
  TypeInfo classListType(std::string_view elementClass, std::int32_t libraryId);

  Graph finish(std::uint32_t rootObject);

 private:
  enum class ListKind : std::uint8_t { Int32, String, Class };
  struct ListLayout {
    ListKind kind;
    std::string_view elementClass;
    std::int32_t libraryId;
    std::uint32_t layout;
    std::uint32_t emptyArray;  // List<T> keeps one static empty array per T that every empty list shares
  };
  std::uint32_t addObject(const ObjectBody& body);
  ListLayout& listLayout(ListKind kind, std::string_view elementClass, std::int32_t libraryId);
  Value addList(ListLayout& list, std::uint32_t count, const ObjectBody& items);

  Graph graph_;
  std::int32_t nextId_ = 1;
  std::vector<ListLayout> lists_;
  std::vector<std::pair<std::string_view, TypeInfo>> classListTypes_;  // by element class
  std::string scratch_;
};

}  // namespace quill::nrbf
