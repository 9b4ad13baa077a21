#include <gtest/gtest.h>

#include "nrbf/Reader.h"
#include "nrbf/Writer.h"
#include "tests/nrbf/StreamBytes.h"

namespace quill::nrbf {
namespace {

using testing::StreamBytes;

ReadResult readOk(const StreamBytes& s) {
  auto r = read(s.bytes);
  if (auto* e = std::get_if<ReadError>(&r)) {
    ADD_FAILURE() << e->message;
    return {};
  }
  return std::get<ReadResult>(std::move(r));
}

const Value& member(const Graph& g, const Object& o, std::string_view name) {
  const auto& c = std::get<ClassObject>(o.body);
  const int i = g.memberIndex(g.layout(c), name);
  EXPECT_GE(i, 0) << name;
  return g.members(c)[static_cast<std::size_t>(i < 0 ? 0 : i)];
}

// One stream with every record kind a class-graph serializer writes.
TEST(NrbfReader, ReadsEveryRecordKind) {
  StreamBytes s;
  s.header(1).library(2, "Lib");
  // Root: a user class with a member of each binary type.
  s.u8(5).i32(1).str("Ns.Root").i32(11);
  for (auto m : {"i", "b", "c", "d", "when", "text", "boxed", "list", "other", "objects", "names"}) s.str(m);
  s.u8(0).u8(0).u8(0).u8(0).u8(0).u8(1).u8(2).u8(3).u8(4).u8(5).u8(6);
  s.u8(8).u8(1).u8(3).u8(5).u8(13);  // Int32, Boolean, Char, Decimal, DateTime
  s.str("System.Collections.Generic.List`1[[System.Int32, mscorlib]]");
  s.str("Ns.Other").i32(2);
  s.i32(2);  // library of Ns.Root
  s.i32(-7).u8(1).u8(0xC5).u8(0x9E).str("12.50").le(0x08D0000000000001ull, 8);  // -7, true, 'Ş', 12.50, ticks
  s.string(3, "ŞİĞüöç");                  // text, inline
  s.u8(8).u8(9).le(5000000000ull, 8);     // boxed: MemberPrimitiveTyped Int64
  s.ref(10);                              // list, forward
  s.ref(11);                              // other, forward
  s.ref(12);                              // objects
  s.ref(13);                              // names
  // The referenced objects, breadth first.
  s.u8(4).i32(10).str("System.Collections.Generic.List`1[[System.Int32, mscorlib]]").i32(3);
  s.str("_items").str("_size").str("_version").u8(7).u8(0).u8(0).u8(8).u8(8).u8(8);
  s.ref(14).i32(2).i32(2);
  s.u8(5).i32(11).str("Ns.Other").i32(1).str("name").u8(1).i32(2).ref(3);  // shared string by reference
  s.u8(16).i32(12).i32(5).u8(8).u8(6).le(0x3FF8000000000000ull, 8);          // object array: 1.5,
  s.u8(1).i32(15).i32(11).string(16, "x");                                   // an inline class (ClassWithId),
  s.u8(13).u8(3);                                                            // and three nulls
  s.u8(17).i32(13).i32(300).string(17, "a").null().null().u8(14).i32(296).ref(17);
  s.u8(15).i32(14).i32(4).u8(8).i32(5).i32(6).i32(0).i32(0);
  s.end();
  s.u8(0xAB).u8(0xCD);  // a stale tail is not read

  const ReadResult r = readOk(s);
  EXPECT_EQ(r.bytesRead, s.bytes.size() - 2);
  const Graph& g = r.graph;
  const Object& root = g.objects[g.root];
  EXPECT_EQ(root.id, 1);
  EXPECT_EQ(g.layout(std::get<ClassObject>(root.body)).name, "Ns.Root");
  ASSERT_EQ(g.libraries.size(), 1u);
  EXPECT_EQ(g.libraries[0].name, "Lib");

  EXPECT_EQ(member(g, root, "i").asInt32(), -7);
  EXPECT_TRUE(member(g, root, "b").asBool());
  EXPECT_EQ(member(g, root, "c").bits, 0x15Eu);  // Ş
  EXPECT_EQ(g.decimals.at(member(g, root, "d").bits), "12.50");
  EXPECT_TRUE(member(g, root, "when").is(PrimitiveType::DateTime));
  EXPECT_EQ(g.targetAs<StringObject>(member(g, root, "text"))->text, "ŞİĞüöç");
  EXPECT_EQ(member(g, root, "boxed").asInt64(), 5000000000);

  const auto* list = g.targetAs<ClassObject>(member(g, root, "list"));
  ASSERT_NE(list, nullptr);
  EXPECT_TRUE(g.layout(*list).system);
  const auto* items = g.targetAs<PrimitiveArray>(g.members(*list)[0]);
  ASSERT_NE(items, nullptr);
  EXPECT_EQ(items->length, 4u);
  EXPECT_EQ(g.primitiveAt(*items, 1).asInt32(), 6);

  const Object* other = g.target(member(g, root, "other"));
  ASSERT_NE(other, nullptr);
  EXPECT_EQ(g.target(member(g, *other, "name")), g.target(member(g, root, "text")));

  const auto* objects = g.targetAs<ObjectArray>(member(g, root, "objects"));
  ASSERT_NE(objects, nullptr);
  const auto values = g.elements(*objects);
  ASSERT_EQ(values.size(), 3u);
  EXPECT_TRUE(values[0].is(PrimitiveType::Double));
  const Object* inlineClass = g.target(values[1]);
  ASSERT_NE(inlineClass, nullptr);
  EXPECT_EQ(g.layout(std::get<ClassObject>(inlineClass->body)).name, "Ns.Other");
  EXPECT_EQ(g.targetAs<StringObject>(member(g, *inlineClass, "name"))->text, "x");
  EXPECT_EQ(values[2], Value::null(3));

  const auto* names = g.targetAs<ObjectArray>(member(g, root, "names"));
  ASSERT_NE(names, nullptr);
  EXPECT_EQ(names->length, 300u);
  // "a", a run of 298 nulls (two single ones merged with a long run), "a" again.
  const auto entries = g.elements(*names);
  ASSERT_EQ(entries.size(), 3u);
  EXPECT_EQ(entries[1], Value::null(298));
  EXPECT_EQ(g.target(entries[0]), g.target(entries[2]));
}

TEST(NrbfReader, ReadsBinaryArraysOfEveryShape) {
  StreamBytes s;
  s.header(1).library(5, "Lib");
  s.u8(16).i32(1).i32(3).ref(2).ref(3).ref(4);
  // Single array of a class, as List<T>._items is written.
  s.u8(7).i32(2).u8(0).i32(1).i32(2).u8(4).str("Ns.T").i32(5).null().null();
  // Rectangular 2x3 Int16 with lower bounds.
  s.u8(7).i32(3).u8(5).i32(2).i32(2).i32(3).i32(1).i32(-1).u8(0).u8(7);
  for (int i = 0; i < 6; ++i) s.le(static_cast<std::uint16_t>(-i), 2);
  // Jagged array of int arrays.
  s.u8(7).i32(4).u8(1).i32(1).i32(1).u8(7).u8(8).u8(15).i32(6).i32(1).u8(8).i32(42);
  s.end();
  const ReadResult r = readOk(s);
  const Graph& g = r.graph;
  const auto& top = std::get<ObjectArray>(g.objects[g.root].body);
  const auto tops = g.elements(top);
  const auto* classes = g.targetAs<ObjectArray>(tops[0]);
  ASSERT_NE(classes, nullptr);
  EXPECT_EQ(classes->element.className, "Ns.T");
  ASSERT_EQ(g.elements(*classes).size(), 1u);
  EXPECT_EQ(g.elements(*classes)[0], Value::null(2));
  const auto* grid = g.targetAs<PrimitiveArray>(tops[1]);
  ASSERT_NE(grid, nullptr);
  EXPECT_EQ(grid->length, 6u);
  const auto lengths = g.lengths(grid->bounds);
  const auto lower = g.lowerBounds(grid->bounds);
  EXPECT_EQ(std::vector<std::int32_t>(lengths.begin(), lengths.end()), (std::vector<std::int32_t>{2, 3}));
  EXPECT_EQ(std::vector<std::int32_t>(lower.begin(), lower.end()), (std::vector<std::int32_t>{1, -1}));
  EXPECT_EQ(static_cast<std::int16_t>(g.primitiveAt(*grid, 5).bits), -5);
  const auto* jagged = g.targetAs<ObjectArray>(tops[2]);
  ASSERT_NE(jagged, nullptr);
  EXPECT_EQ(g.primitiveAt(*g.targetAs<PrimitiveArray>(g.elements(*jagged)[0]), 0).asInt32(), 42);
  // Every shape is laid out again (ids renumbered, the library moved to
  // just before the record naming it) and reads back the same.
  const auto again = read(write(g));
  ASSERT_TRUE(std::holds_alternative<ReadResult>(again));
  const Graph& g2 = std::get<ReadResult>(again).graph;
  const auto* grid2 = g2.targetAs<PrimitiveArray>(g2.elements(std::get<ObjectArray>(g2.objects[g2.root].body))[1]);
  ASSERT_NE(grid2, nullptr);
  EXPECT_EQ(grid2->bounds.shape, ArrayShape::RectangularOffset);
  EXPECT_EQ(g2.lowerBounds(grid2->bounds)[1], -1);
  EXPECT_EQ(g2.primitiveAt(*grid2, 5), g.primitiveAt(*grid, 5));
}

// What Mono's serializer does differently: inline values with ids of either
// sign, gaps in the ids, nulls one record each, libraries with short names.
TEST(NrbfReader, AcceptsMonoAndDotNetVariations) {
  StreamBytes s;
  s.header(1).library(3, "Lib");
  s.stringClass(1, "Ns.Root", {"a", "b", "c"}, 3);
  s.string(-5, "neg").null().ref(90);
  s.u8(17).i32(90).i32(3).null().null().string(91, "z");
  s.end();
  const ReadResult r = readOk(s);
  const Graph& g = r.graph;
  const Object& root = g.objects[g.root];
  EXPECT_EQ(g.targetAs<StringObject>(member(g, root, "a"))->text, "neg");
  EXPECT_TRUE(member(g, root, "b").isNull());
  const auto* a = g.targetAs<ObjectArray>(member(g, root, "c"));
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(g.elements(*a).front(), Value::null(2));
}

TEST(NrbfReader, ReplacesMalformedUtf8LikeDotNet) {
  StreamBytes s;
  s.header(1).u8(6).i32(1).u8(3).u8('a').u8(0xFF).u8('b').end();
  const ReadResult r = readOk(s);
  EXPECT_EQ(std::get<StringObject>(r.graph.objects[r.graph.root].body).text, "a\xEF\xBF\xBD" "b");
}

}  // namespace
}  // namespace quill::nrbf
