/*
 * Builds, once, the bytes that are the same in each save: the class records of the layouts and the
 * element types of the row arrays. The Tables constructor describes each class by its member names
 * and types, and record turns that into the bytes that follow the object id. classRecord and
 * rowArrayElementType hand out views into one static Tables, built on first use and constant
 * afterwards, so callers may hold on to what they get.
 */
#include "game/save/DatabaseLayout.h"

#include <string>

#include "nrbf/Bytes.h"
#include "nrbf/Graph.h"
#include "nrbf/GraphBuilder.h"
#include "nrbf/Records.h"

namespace quill::save::layout {
namespace {

using nrbf::BinaryType;
using nrbf::PrimitiveType;

// One member's type: BinaryType, then its additional info.
struct Member {
  BinaryType type;
  PrimitiveType primitive = PrimitiveType::Null;
  std::string className = {};
  bool withLibrary = false;
};

// Keeps the order the format fixes: class name, member count, names, one type byte per member, the
// extra info of the members that have any, and last the library id for a non-system class. names
// and members must have the same order and length, since the count written comes from names alone.
ClassRecord record(std::string_view name, bool system, std::span<const std::string_view> names,
                   std::span<const Member> members) {
  std::vector<std::uint8_t> tail;
  nrbf::ByteWriter b(tail);
  b.lengthPrefixedString(name);
  b.i32(static_cast<std::int32_t>(names.size()));
  for (std::string_view n : names) b.lengthPrefixedString(n);
  for (const Member& m : members) b.u8(static_cast<std::uint8_t>(m.type));
  // A second pass, because all type bytes come before the first extra info: an int, a string and a
  // system list give three type bytes, then the Int32 code, then the list's class name, with
  // nothing for the string.
  for (const Member& m : members) {
    switch (m.type) {
      case BinaryType::Primitive:
      case BinaryType::PrimitiveArray: b.u8(static_cast<std::uint8_t>(m.primitive)); break;
      case BinaryType::SystemClass: b.lengthPrefixedString(m.className); break;
      case BinaryType::Class:
        b.lengthPrefixedString(m.className);
        b.i32(kLibraryId);
        break;
      default: break;
    }
  }
  if (!system) b.i32(kLibraryId);
  const auto type = system ? nrbf::RecordType::SystemClassWithMembersAndTypes : nrbf::RecordType::ClassWithMembersAndTypes;
  b.finish();
  return {static_cast<std::uint8_t>(type), std::move(tail)};
}

// The element's library stands inside the brackets, so the list itself is a system class and its
// record has no library id.
std::string classListName(std::string_view element) {
  return std::string("System.Collections.Generic.List`1[[") + std::string(element) + ", " + std::string(kLibraryName) + "]]";
}

constexpr std::string_view kListMembers[] = {"_items", "_size", "_version"};

struct Tables {
  std::array<ClassRecord, kLayoutCount> records;
  std::array<std::vector<std::uint8_t>, 4> rowArrays;

  Tables() {
    const Member i32{BinaryType::Primitive, PrimitiveType::Int32};
    const Member i64{BinaryType::Primitive, PrimitiveType::Int64};
    const Member boolean{BinaryType::Primitive, PrimitiveType::Boolean};
    const Member text{BinaryType::String};
    const Member intList{BinaryType::SystemClass, PrimitiveType::Null,
                         std::string(nrbf::GraphBuilder::int32ListType().className)};
    const Member stringList{BinaryType::SystemClass, PrimitiveType::Null,
                            std::string(nrbf::GraphBuilder::stringListType().className)};
    const auto at = [&](Layout l) -> ClassRecord& { return records[static_cast<std::size_t>(l)]; };

    const Member user[] = {i32, i32, i32, i32, i32, i32, text};
    at(Layout::User) = record(kUserClass, false, kUserFields, user);
    const Member progress[] = {intList, stringList, stringList, i32, text};
    at(Layout::SaveLevel) = record(kSaveLevelClass, false, kProgressFields, progress);
    at(Layout::SaveDaily) = record(kSaveDailyClass, false, kProgressFields, progress);
    const Member day[] = {i32, i32, text};
    at(Layout::DailyPuzzle) = record(kDailyPuzzleClass, false, kDailyPuzzleFields, day);

    std::vector<Member> root;
    for (std::string_view row : kRowClasses) root.push_back({BinaryType::SystemClass, PrimitiveType::Null, classListName(row)});
    // Follows kDatabaseFields from its fifth name on: the 4 lists above and these 21 make up the
    // 25 members.
    root.insert(root.end(), {text, text, i32, i32, i32, i32, i32, text, i32, boolean, i64, i32, i32, i32, i32, i32,
                             text, text, text, text, text});
    at(Layout::Database) = record(kDatabaseClass, false, kDatabaseFields, root);

    for (std::size_t r = 0; r < kRowClasses.size(); ++r) {
      const Member list[] = {{BinaryType::Class, PrimitiveType::Null, std::string(kRowClasses[r]) + "[]", true}, i32, i32};
      // Relies on the list layouts following UserList in the enum in kRowClasses order: r = 2
      // gives 5 + 2 = 7, SaveDailyList.
      records[static_cast<std::size_t>(Layout::UserList) + r] =
          record(classListName(kRowClasses[r]), true, kListMembers, list);
      nrbf::ByteWriter(rowArrays[r])
          .u8(static_cast<std::uint8_t>(BinaryType::Class))
          .lengthPrefixedString(kRowClasses[r])
          .i32(kLibraryId)
          .finish();
    }
    const Member ints[] = {{BinaryType::PrimitiveArray, PrimitiveType::Int32}, i32, i32};
    at(Layout::Int32List) = record(intList.className, true, kListMembers, ints);
    const Member strings[] = {{BinaryType::StringArray}, i32, i32};
    at(Layout::StringList) = record(stringList.className, true, kListMembers, strings);
  }
};

const Tables& tables() {
  static const Tables t;
  return t;
}

}  // namespace

const ClassRecord& classRecord(Layout l) { return tables().records[static_cast<std::size_t>(l)]; }

std::span<const std::uint8_t> rowArrayElementType(std::size_t row) { return tables().rowArrays[row]; }

}  // namespace quill::save::layout
