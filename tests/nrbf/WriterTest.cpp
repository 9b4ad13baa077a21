/*
 * Builds graphs with GraphBuilder, or by appending to a finished Graph, and compares the output of
 * write() byte for byte with a stream assembled by hand. Since the whole vector is compared, a
 * change in id numbering, record order, null runs or layout reuse fails a test. The expected ids
 * are therefore worked out by following the order in which the writer meets the objects.
 */
#include <gtest/gtest.h>

#include "nrbf/GraphBuilder.h"
#include "nrbf/Reader.h"
#include "nrbf/Writer.h"
#include "tests/nrbf/StreamBytes.h"

namespace quill::nrbf {
namespace {

using testing::StreamBytes;

// Serves both as the type of a root member and as the class name of the list's own record, so both
// places must carry the same text.
constexpr std::string_view kStringList =
    "System.Collections.Generic.List`1[[System.String, mscorlib, Version=4.0.0.0, Culture=neutral, "
    "PublicKeyToken=b77a5c561934e089]]";

// Zero stays zero, the first element makes room for 4, and from there capacity doubles whenever it
// is exceeded: 5 needs 8, and 257 needs 512.
TEST(NrbfWriter, ListCapacityGrowsLikeDotNetAdd) {
  const std::pair<std::uint32_t, std::uint32_t> cases[] = {{0, 0}, {1, 4}, {4, 4}, {5, 8}, {8, 8}, {9, 16}, {17, 32}, {256, 256}, {257, 512}};
  for (const auto& [count, capacity] : cases) EXPECT_EQ(listCapacity(count), capacity) << count;
}

TypeInfo stringMember() { return {BinaryType::String, PrimitiveType::Null, {}, 0}; }
TypeInfo int32Member() { return {BinaryType::Primitive, PrimitiveType::Int32, {}, 0}; }

// The exact bytes the .NET serializer writes for a small graph: breadth
// first, ids when first met, a repeated string by reference, a repeated
// layout by ClassWithId, spare list slots as a null run.
TEST(NrbfWriter, WritesTheDotNetLayout) {
  GraphBuilder b;
  const std::int32_t lib = b.addLibrary("Lib");
  const std::string_view rowNames[] = {"v"};
  const TypeInfo rowTypes[] = {int32Member()};
  const std::uint32_t row = b.addLayout({"Ns.Row", false, lib, rowNames, rowTypes});
  const std::string_view rootNames[] = {"name", "again", "items", "rows"};
  const TypeInfo rootTypes[] = {stringMember(), stringMember(), GraphBuilder::stringListType(),
                                b.classListType("Ns.Row", lib)};
  const std::uint32_t rootLayout = b.addLayout({"Ns.Root", false, lib, rootNames, rootTypes});
  const std::uint32_t root = b.addClass(rootLayout);
  b.setMember(root, 0, b.addString("a"));
  // Equal text must end up as one string object: the expected root has the record with id 3 for
  // the first member and a reference to 3 for the second.
  b.setMember(root, 1, b.addString("a"));
  const std::vector<std::string> items = {"a", "b"};
  b.setMember(root, 2, b.addStringList(items));
  std::vector<Value> rows;
  for (int v : {10, 20}) {
    const std::uint32_t r = b.addClass(row);
    b.setMember(r, 0, Value::int32(v));
    rows.push_back(Value::reference(r));
  }
  b.setMember(root, 3, b.addClassList("Ns.Row", lib, rows));

  StreamBytes s;
  s.header(1).library(2, "Lib");
  s.u8(5).i32(1).str("Ns.Root").i32(4).str("name").str("again").str("items").str("rows");
  s.u8(1).u8(1).u8(3).u8(3).str(kStringList).str("System.Collections.Generic.List`1[[Ns.Row, Lib]]").i32(2);
  // Root and library hold ids 1 and 2, so the inline string gets 3 and the two lists, met next,
  // get 4 and 5. Their arrays become 6 and 7 as each list is written.
  s.string(3, "a").ref(3).ref(4).ref(5);
  s.u8(4).i32(4).str(kStringList).i32(3).str("_items").str("_size").str("_version");
  s.u8(6).u8(0).u8(0).u8(8).u8(8).ref(6).i32(2).i32(2);
  s.u8(4).i32(5).str("System.Collections.Generic.List`1[[Ns.Row, Lib]]").i32(3).str("_items").str("_size").str("_version");
  s.u8(4).u8(0).u8(0).str("Ns.Row[]").i32(2).u8(8).u8(8).ref(7).i32(2).i32(2);
  // Two items need a capacity of 4, so the array ends in a run of two nulls. "b" is first met here
  // and takes id 8, which leaves 9 and 10 for the rows.
  s.u8(17).i32(6).i32(4).ref(3).string(8, "b").u8(13).u8(2);
  s.u8(7).i32(7).u8(0).i32(1).i32(4).u8(4).str("Ns.Row").i32(2).ref(9).ref(10).u8(13).u8(2);
  s.u8(5).i32(9).str("Ns.Row").i32(1).str("v").u8(0).u8(8).i32(2).i32(10);
  // The second row names object 9 as the source of its layout, so only its value 20 follows.
  s.u8(1).i32(10).i32(9).i32(20);
  s.end();
  EXPECT_EQ(write(b.finish(root)), s.bytes);
}

TEST(NrbfWriter, NullRunsAndSharedEmptyArrays) {
  GraphBuilder b;
  const std::string_view names[] = {"a", "b", "objects"};
  const TypeInfo types[] = {GraphBuilder::stringListType(), GraphBuilder::stringListType(),
                            {BinaryType::ObjectArray, PrimitiveType::Null, {}, 0}};
  // With the system flag set and library 0, the class is written as record type 4, with no library
  // id after the member types.
  const std::uint32_t layout = b.addLayout({"Ns.Root", true, 0, names, types});
  const std::uint32_t root = b.addClass(layout);
  b.setMember(root, 0, b.addStringList({}));
  b.setMember(root, 1, b.addStringList({}));
  b.addString("x");  // unreferenced objects are not written
  Graph g = b.finish(root);
  ObjectArray objects;
  objects.element.binaryType = BinaryType::Object;
  // The six values below stand for 558 elements, because a null value can cover a whole run.
  objects.length = 1 + 1 + 255 + 1 + 300;
  // References are indexes into g.objects, so the index is taken before the string is pushed. The
  // ids 99 and 100 given here do not reach the stream, where the objects become 6 and 4.
  const Value s = Value::reference(static_cast<std::uint32_t>(g.objects.size()));
  g.objects.push_back({99, StringObject{"s"}});
  objects.firstValue = static_cast<std::uint32_t>(g.elementValues.size());
  for (Value v : {Value::null(), s, Value::null(200), Value::null(55), Value::int32(7), Value::null(300)}) {
    g.elementValues.push_back(v);
  }
  objects.valueCount = 6;
  g.objects.push_back({100, objects});
  g.memberValues[2] = Value::reference(static_cast<std::uint32_t>(g.objects.size() - 1));

  StreamBytes e;
  e.header(1).u8(4).i32(1).str("Ns.Root").i32(3).str("a").str("b").str("objects").u8(3).u8(3).u8(5);
  e.str(kStringList).str(kStringList).ref(2).ref(3).ref(4);
  e.u8(4).i32(2).str(kStringList).i32(3).str("_items").str("_size").str("_version").u8(6).u8(0).u8(0).u8(8).u8(8);
  e.ref(5).i32(0).i32(0);
  e.u8(1).i32(3).i32(2).ref(5).i32(0).i32(0);  // both empty lists share one array
  // The adjacent runs of 200 and 55 merge into 255, the largest count that fits the one-byte form.
  // The run of 300 takes the form with a four-byte count, and the lone null its own record.
  e.u8(16).i32(4).i32(558).null().string(6, "s").u8(13).u8(255).u8(8).u8(8).i32(7).u8(14).i32(300);
  e.u8(17).i32(5).i32(0);
  e.end();
  EXPECT_EQ(write(g), e.bytes);
  EXPECT_TRUE(std::holds_alternative<ReadResult>(read(e.bytes)));
}

TEST(NrbfWriter, RejectsGraphsThatAreNotWellFormed) {
  GraphBuilder b;
  const std::string_view names[] = {"a"};
  const TypeInfo types[] = {stringMember()};
  const std::uint32_t layout = b.addLayout({"Ns.Root", true, 0, names, types});
  const std::uint32_t root = b.addClass(layout);
  Graph g = b.finish(root);
  // No object has index 42, so write() must throw instead of following the reference.
  g.memberValues[0] = Value::reference(42);
  EXPECT_THROW(write(g), std::invalid_argument);
}

}  // namespace
}  // namespace quill::nrbf
