// Hostile streams: each gives a clean error (or, where the format allows the
// shape, a compact graph) without crashing, recursing or over-allocating.
#include <gtest/gtest.h>

#include <limits>

#include "nrbf/Reader.h"
#include "nrbf/Writer.h"
#include "tests/nrbf/StreamBytes.h"

namespace quill::nrbf {
namespace {

using testing::StreamBytes;
constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();

struct BadCase {
  const char* name;
  StreamBytes stream;
  const char* message;  // part of the expected error
};

StreamBytes h() { return StreamBytes{}.header(1); }

TEST(NrbfHostile, MalformedStreamsGiveCleanErrors) {
  const BadCase cases[] = {
      {"empty", StreamBytes{}, "ends"},
      {"no header", StreamBytes{}.end(), "header"},
      {"version 2.0", StreamBytes{}.u8(0).i32(1).i32(-1).i32(2).i32(0).end(), "version"},
      {"no end record", h().string(1, "a"), "ends"},
      {"unknown record", h().u8(0x30), "unknown record type 48"},
      {"class without member types", h().u8(3), "without member types"},
      {"second header", h().header(), "second header"},
      {"value outside an object", h().null(), "outside"},
      {"null run beyond the array", h().u8(17).i32(1).i32(2).u8(13).u8(3).end(), "3 values where 2"},
      {"empty null run", h().u8(17).i32(1).i32(2).u8(14).i32(0).end(), "null run of 0"},
      {"negative null run", h().u8(17).i32(1).i32(2).u8(14).i32(-4).end(), "null run of -4"},
      {"reference to nothing", h().u8(17).i32(1).i32(1).ref(99).end(), "missing object 99"},
      {"id used twice", h().u8(17).i32(1).i32(1).string(1, "x").end(), "defined twice"},
      {"root missing", StreamBytes{}.header(5).string(1, "x").end(), "missing object 5"},
      {"unknown class layout", h().u8(1).i32(1).i32(77).end(), "layout 77"},
      {"library never defined", h().stringClass(1, "Ns.C", {"a"}, 9).null().end(), "library 9"},
      {"library defined twice", h().library(2, "A").library(2, "B").end(), "library id 2"},
      {"string beyond the stream", h().u8(6).i32(1).u8(0xE8).u8(0x07).str("abc"), "ends"},
      {"length prefix of 6 bytes", h().u8(6).i32(1).u8(0x80).u8(0x80).u8(0x80).u8(0x80).u8(0x80).u8(0), "5 bytes"},
      {"string longer than 2^31-1", h().u8(6).i32(1).u8(0xFF).u8(0xFF).u8(0xFF).u8(0xFF).u8(0x0F), "2^31-1"},
      {"huge member count", h().u8(5).i32(1).str("C").i32(kMax), "member count"},
      {"negative member count", h().u8(5).i32(1).str("C").i32(-1), "negative member count"},
      {"negative array length", h().u8(15).i32(1).i32(-1).u8(8).end(), "negative array length"},
      {"byte array claiming maximal length", h().u8(15).i32(1).i32(kMax).u8(2).u8(1).u8(2).end(), "beyond the stream"},
      {"primitive array of strings", h().u8(15).i32(1).i32(0).u8(18).end(), "invalid primitive type 18"},
      {"rank 0", h().u8(7).i32(1).u8(0).i32(0), "rank 0"},
      {"single array of rank 2", h().u8(7).i32(1).u8(0).i32(2), "rank 2"},
      {"array shape 9", h().u8(7).i32(1).u8(9), "shape 9"},
      {"2^32 elements", h().u8(7).i32(1).u8(2).i32(2).i32(65536).i32(65536), "2^31-1"},
      {"member type 8", h().u8(4).i32(1).str("C").i32(1).str("a").u8(8), "member type 8"},
      {"primitive member of type Null", h().u8(4).i32(1).str("C").i32(1).str("a").u8(0).u8(17), "primitive type 17"},
      {"null for a primitive member",
       h().u8(4).i32(1).str("C").i32(2).str("a").str("b").u8(1).u8(0).u8(8).u8(13).u8(2).end(), "primitive member b"},
      {"end inside an object", h().u8(17).i32(1).i32(3).null().end(), "still expects"},
      {"bad char", h().u8(16).i32(1).i32(1).u8(8).u8(3).u8(0xC0).u8(0x80).end(), "UTF-8"},
      {"type naming a missing library",
       h().u8(4).i32(1).str("C").i32(1).str("a").u8(4).str("Ns.T").i32(42).null().end(), "missing library 42"},
  };
  for (const BadCase& c : cases) {
    const auto r = read(c.stream.bytes);
    const auto* e = std::get_if<ReadError>(&r);
    ASSERT_NE(e, nullptr) << c.name;
    EXPECT_NE(e->message.find(c.message), std::string::npos) << c.name << ": " << e->message;
  }
}

// A class whose only member points back at itself: a legal graph, which the
// writer lays out again without looping.
TEST(NrbfHostile, SelfReferencingCycleIsReadAndRewritten) {
  StreamBytes s;
  s.header(1).u8(4).i32(1).str("Ns.Loop").i32(1).str("self").u8(2).ref(1).end();
  const auto r = read(s.bytes);
  ASSERT_TRUE(std::holds_alternative<ReadResult>(r));
  const Graph& g = std::get<ReadResult>(r).graph;
  const auto& c = std::get<ClassObject>(g.objects[g.root].body);
  EXPECT_EQ(g.target(g.members(c)[0]), &g.objects[g.root]);
  EXPECT_EQ(write(g), s.bytes);
}

TEST(NrbfHostile, TenThousandNestedClassesNeedNoRecursion) {
  StreamBytes s;
  s.header(1).u8(4).i32(1).str("Ns.Node").i32(1).str("next").u8(2);
  for (int id = 2; id <= 10000; ++id) s.u8(1).i32(id).i32(1);
  s.null().end();
  const auto r = read(s.bytes);
  ASSERT_TRUE(std::holds_alternative<ReadResult>(r)) << std::get<ReadError>(r).message;
  EXPECT_EQ(std::get<ReadResult>(r).graph.objects.size(), 10000u);
  EXPECT_EQ(read(write(std::get<ReadResult>(r).graph)).index(), 0u);
}

TEST(NrbfHostile, MaximalStringArrayOfOneNullRunStaysCompact) {
  StreamBytes s;
  s.header(1).u8(17).i32(1).i32(kMax).u8(14).i32(kMax).end();
  const auto r = read(s.bytes);
  ASSERT_TRUE(std::holds_alternative<ReadResult>(r)) << std::get<ReadError>(r).message;
  const Graph& g = std::get<ReadResult>(r).graph;
  const auto& a = std::get<ObjectArray>(g.objects[g.root].body);
  EXPECT_EQ(a.length, static_cast<std::uint32_t>(kMax));
  ASSERT_EQ(g.elements(a).size(), 1u);
  EXPECT_EQ(g.elements(a)[0], Value::null(kMax));
  EXPECT_EQ(write(g), s.bytes);
}

// Objects that each promise many members cannot run ahead of their data.
TEST(NrbfHostile, NestedPromisesOfMembersAreBoundedByTheInput) {
  StreamBytes s;
  s.header(1).u8(4).i32(1).str("Ns.Wide").i32(2000);
  for (int i = 0; i < 2000; ++i) s.str("m");
  for (int i = 0; i < 2000; ++i) s.u8(2);
  for (int id = 2; id < 500; ++id) s.u8(1).i32(id).i32(1);  // each nests another 2000 pending members
  const auto r = read(s.bytes);
  const auto* e = std::get_if<ReadError>(&r);
  ASSERT_NE(e, nullptr);
  EXPECT_NE(e->message.find("beyond the stream"), std::string::npos) << e->message;
}

}  // namespace
}  // namespace quill::nrbf
