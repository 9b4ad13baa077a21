// The record mapping by class and member name, on graphs the stock codec
// would not write: missing, extra and mistyped members, foreign classes,
// cycles and shared objects.
#include <gtest/gtest.h>

#include "game/save/DatabaseCodec.h"
#include "nrbf/GraphBuilder.h"
#include "nrbf/Writer.h"

namespace quill::save {
namespace {

using nrbf::BinaryType;
using nrbf::GraphBuilder;
using nrbf::PrimitiveType;
using nrbf::TypeInfo;
using nrbf::Value;

TypeInfo prim(PrimitiveType t) { return {BinaryType::Primitive, t, {}, 0}; }
TypeInfo text() { return {BinaryType::String, PrimitiveType::Null, {}, 0}; }
// A member declared as object may hold a number, a string, a list or a class, so the cases below
// can put a wrong value behind a right member name.
TypeInfo object() { return {BinaryType::Object, PrimitiveType::Null, {}, 0}; }

// A graph of classes with chosen members, written and decoded.
struct Custom {
  // Must stay declared before lib, whose initializer already calls the builder; members are
  // initialized in declaration order.
  GraphBuilder b;
  std::int32_t lib = b.addLibrary("Assembly-CSharp");  // Mono's short form
  // Splits the pairs into parallel name and type lists and adds one object of that layout. A
  // member's position in the list is the index setMember takes later. Members may be left unset,
  // which NullListsReadAsEmpty uses to get null lists.
  std::uint32_t cls(std::string_view name, std::vector<std::pair<std::string_view, TypeInfo>> members) {
    std::vector<std::string_view> names;
    std::vector<TypeInfo> types;
    for (auto& [n, t] : members) {
      names.push_back(n);
      types.push_back(t);
    }
    return b.addClass(b.addLayout({name, false, lib, names, types}));
  }
  // The last step for a Custom: finishes the graph at the given root, writes it and runs the
  // public decoder, so a case passes through the real byte stream. The bytes are kept in a member
  // and live as long as the Custom.
  std::variant<Decoded, DecodeError> decode(std::uint32_t root) {
    bytes = nrbf::write(b.finish(root));
    return decodeDatabase(bytes);
  }
  std::vector<std::uint8_t> bytes;
};

// The User has just id and an unknown nickname, and the root lacks most of its members. The
// mapping has to go by name, not position: music is member 1 here and must still land in music.
TEST(DatabaseMapping, MissingMembersTakeEmptyValuesAndUnknownOnesAreIgnored) {
  Custom c;
  const std::uint32_t user = c.cls("Database_v1.User", {{"id", prim(PrimitiveType::Int32)}, {"nickname", text()}});
  c.b.setMember(user, 0, Value::int32(3));
  c.b.setMember(user, 1, c.b.addString("ignored"));
  // futureFlag is never given a value; an unknown member must not disturb decoding, even with a
  // type that no expected value here uses.
  const std::uint32_t root = c.cls("Database_v1.Database",
                                   {{"userTable", c.b.classListType("Database_v1.User", c.lib)},
                                    {"music", prim(PrimitiveType::Int32)},
                                    {"futureFlag", prim(PrimitiveType::Int64)}});
  const Value rows[] = {Value::reference(user)};
  c.b.setMember(root, 0, c.b.addClassList("Database_v1.User", c.lib, rows));
  c.b.setMember(root, 1, Value::int32(1));
  const auto r = c.decode(root);
  // The text after the arrows is evaluated only when the check fails, and then r does hold a
  // DecodeError; on success std::get would throw.
  ASSERT_TRUE(std::holds_alternative<Decoded>(r)) << std::get<DecodeError>(r).message;
  Database expected;
  expected.music = 1;
  expected.userTable.push_back({3, 0, 0, 0, 0, 0, std::nullopt});
  EXPECT_EQ(std::get<Decoded>(r).db, expected);
}

// Neither list of the level is set, nor the root's userTable, so the decode succeeds only if a
// null list is no error at either depth.
TEST(DatabaseMapping, NullListsReadAsEmpty) {
  Custom c;
  const std::uint32_t level = c.cls("Database_v1.SaveLevel", {{"hintids", GraphBuilder::int32ListType()},
                                                              {"found_words", GraphBuilder::stringListType()}});
  const std::uint32_t root = c.cls("Database_v1.Database", {{"saveLevelTable", c.b.classListType("Database_v1.SaveLevel", c.lib)},
                                                            {"userTable", c.b.classListType("Database_v1.User", c.lib)}});
  const Value rows[] = {Value::reference(level)};
  c.b.setMember(root, 0, c.b.addClassList("Database_v1.SaveLevel", c.lib, rows));
  const auto r = c.decode(root);
  ASSERT_TRUE(std::holds_alternative<Decoded>(r)) << std::get<DecodeError>(r).message;
  ASSERT_EQ(std::get<Decoded>(r).db.saveLevelTable.size(), 1u);
  // The comparison also covers level, language and bucket_words, which the written class does not
  // have at all.
  EXPECT_EQ(std::get<Decoded>(r).db.saveLevelTable[0], SaveLevel{});
}

// One broken graph and the error it must give. The message is a fragment searched for in the full
// error text, so wording around it may change without breaking the case.
struct BadGraph {
  const char* name;
  std::function<std::uint32_t(Custom&)> build;  // returns the root
  const char* message;
};

TEST(DatabaseMapping, ForeignOrMistypedGraphsAreErrors) {
  const BadGraph cases[] = {
      {"root of another class", [](Custom& c) { return c.cls("Database_v1.Other", {}); }, "expected Database_v1.Database"},
      {"root is a string", [](Custom& c) { return c.b.addString("x").object; }, "root object is not a class"},
      {"int member of type Int64",
       [](Custom& c) {
         // No value is set: the Int64 declaration is enough to get the error, even though a zero
         // would fit in 32 bits.
         const auto r = c.cls("Database_v1.Database", {{"sound", prim(PrimitiveType::Int64)}});
         return r;
       },
       "sound is not a 32-bit integer"},
      {"bool member of type Int32",
       [](Custom& c) { return c.cls("Database_v1.Database", {{"bucketactive", prim(PrimitiveType::Int32)}}); },
       "bucketactive is not a boolean"},
      {"text member holding a number",
       [](Custom& c) {
         // With the member declared as object, the 5 does not contradict the declaration; it is
         // the mapping's demand for a text that fails.
         const auto r = c.cls("Database_v1.Database", {{"userLanguage", object()}});
         c.b.setMember(r, 0, Value::int32(5));
         return r;
       },
       "userLanguage is not a string"},
      {"list member holding a string",
       [](Custom& c) {
         const auto r = c.cls("Database_v1.Database", {{"userTable", object()}});
         c.b.setMember(r, 0, c.b.addString("rows"));
         return r;
       },
       "userTable is not a list"},
      {"rows of the wrong class",
       [](Custom& c) {
         // DailyPuzzle is a class the save format knows, but it belongs in another table. The
         // error names the list's type, so the mismatch is found on the list rather than on its
         // row.
         const auto day = c.cls("Database_v1.DailyPuzzle", {});
         const auto r = c.cls("Database_v1.Database", {{"userTable", object()}});
         const Value rows[] = {Value::reference(day)};
         c.b.setMember(r, 0, c.b.addClassList("Database_v1.DailyPuzzle", c.lib, rows));
         return r;
       },
       "is a System.Collections.Generic.List`1[[Database_v1.DailyPuzzle]]"},
      {"a null row",
       [](Custom& c) {
         // A list of classes can hold null, but Database keeps its users as plain User values with
         // no null state, so such a row has to be an error.
         const auto r = c.cls("Database_v1.Database", {{"userTable", object()}});
         const Value rows[] = {Value::null()};
         c.b.setMember(r, 0, c.b.addClassList("Database_v1.User", c.lib, rows));
         return r;
       },
       "userTable holds an entry that is not a Database_v1.User"},
      {"a row of an unknown class in the right list",
       [](Custom& c) {
         // The list claims User as its element type while its row is something else, so checking
         // the list's type alone is not enough; the class of the row counts too.
         const auto odd = c.cls("Database_v1.Stranger", {});
         const auto r = c.cls("Database_v1.Database", {{"userTable", object()}});
         const Value rows[] = {Value::reference(odd)};
         c.b.setMember(r, 0, c.b.addClassList("Database_v1.User", c.lib, rows));
         return r;
       },
       "a userTable row is a Database_v1.Stranger"},
      {"size beyond the item array",
       [](Custom& c) {
         const auto r = c.cls("Database_v1.Database", {{"userTable", object()}});
         const auto list = c.b.addClassList("Database_v1.User", c.lib, {});
         // Member 1 of the list object is its size. Overwriting it with 3 while the item array
         // stays empty would make a reader that trusts the size run past the array.
         c.b.setMember(list.object, 1, Value::int32(3));
         c.b.setMember(r, 0, list);
         return r;
       },
       "claims 3 items in an array of 0"},
      {"negative size",
       [](Custom& c) {
         const auto r = c.cls("Database_v1.Database", {{"userTable", object()}});
         const auto list = c.b.addClassList("Database_v1.User", c.lib, {});
         // A negative size needs its own check: it is below any array length, so a test for too
         // many items would let it through.
         c.b.setMember(list.object, 1, Value::int32(-1));
         c.b.setMember(r, 0, list);
         return r;
       },
       "negative size"},
      {"int list over a string array",
       [](Custom& c) {
         const auto level = c.cls("Database_v1.SaveLevel", {{"hintids", object()}});
         const std::vector<std::string> words = {"a"};
         // The list is well formed, just of the wrong element type, and it sits one level down:
         // the error has to travel up from a saveLevelTable row to the result.
         const auto list = c.b.addStringList(words);
         c.b.setMember(level, 0, list);
         const auto r = c.cls("Database_v1.Database", {{"saveLevelTable", object()}});
         const Value rows[] = {Value::reference(level)};
         c.b.setMember(r, 0, c.b.addClassList("Database_v1.SaveLevel", c.lib, rows));
         return r;
       },
       "member hintids is a System.Collections.Generic.List`1[[System.String]]"},
      {"self-referencing cycle",
       [](Custom& c) {
         const auto r = c.cls("Database_v1.Database", {{"userTable", object()}});
         // The root becomes its own userTable. The expected message shows that the class name
         // stops the decoder at the first step, before it could follow the cycle.
         c.b.setMember(r, 0, Value::reference(r));
         return r;
       },
       "member userTable is a Database_v1.Database"},
  };
  // The indices a build function returns belong to one builder, so every case starts with a new
  // Custom. A graph that decodes by mistake ends the test at ASSERT_NE with the case's name, while
  // a wrong message lets the remaining cases run.
  for (const BadGraph& bad : cases) {
    Custom c;
    const auto r = c.decode(bad.build(c));
    const auto* e = std::get_if<DecodeError>(&r);
    ASSERT_NE(e, nullptr) << bad.name;
    EXPECT_NE(e->message.find(bad.message), std::string::npos) << bad.name << ": " << e->message;
  }
}

// One row referenced many times would expand a small file into a huge
// Database: decoding stops at a budget tied to the file size.
TEST(DatabaseMapping, SharedObjectsCannotExpandWithoutBound) {
  Custom c;
  const auto level = c.cls("Database_v1.SaveLevel", {{"found_words", GraphBuilder::stringListType()}});
  // 4000 words of 200 letters make 800,000 bytes of text in one level. Decoded for 2000 rows that
  // would be 1.6 GB, though each further reference adds only a few bytes to the file.
  const std::vector<std::string> words(4000, std::string(200, 'x'));
  c.b.setMember(level, 0, c.b.addStringList(words));
  const auto root = c.cls("Database_v1.Database", {{"saveLevelTable", object()}});
  const std::vector<Value> rows(2000, Value::reference(level));
  c.b.setMember(root, 0, c.b.addClassList("Database_v1.SaveLevel", c.lib, rows));
  const auto r = c.decode(root);
  ASSERT_TRUE(std::holds_alternative<DecodeError>(r));
  // Looks for the budget's own message, so that a failure for some other reason does not pass as
  // this one.
  EXPECT_NE(std::get<DecodeError>(r).message.find("expands"), std::string::npos);
}

}  // namespace
}  // namespace quill::save
