// The direct writer and the fast reader against the general graph path: the
// same bytes out, the same records (or the same error) back, and a fall back
// to the general path on anything our writer would not have written.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "game/save/DatabaseCodec.h"
#include "game/save/DatabaseGraphCodec.h"
#include "game/save/DatabaseReader.h"
#include "game/save/DatabaseWriter.h"
#include "nrbf/Reader.h"
#include "nrbf/Writer.h"
#include "tests/game/save/CodecFixtures.h"

namespace quill::save {
namespace {

std::vector<std::uint8_t> viaGraph(const Database& db) {
  std::vector<std::uint8_t> out;
  encodeDatabaseViaGraph(db, out);
  return out;
}

// decodeDatabase gives exactly what the general path gives.
void expectSameAsGeneral(std::span<const std::uint8_t> bytes, const std::string& what) {
  const auto fast = decodeDatabase(bytes);
  const auto general = decodeDatabaseViaGraph(bytes);
  ASSERT_EQ(fast.index(), general.index()) << what;
  if (const auto* g = std::get_if<Decoded>(&general)) {
    EXPECT_EQ(std::get<Decoded>(fast).db, g->db) << what;
    EXPECT_EQ(std::get<Decoded>(fast).bytesRead, g->bytesRead) << what;
  } else {
    EXPECT_EQ(std::get<DecodeError>(fast).message, std::get<DecodeError>(general).message) << what;
  }
}

std::vector<std::string> words(std::size_t n, const std::string& stem) {
  std::vector<std::string> v;
  for (std::size_t i = 0; i < n; ++i) v.push_back(stem + std::to_string(i));
  return v;
}

std::vector<std::pair<std::string, Database>> databases() {
  std::vector<std::pair<std::string, Database>> cases = {
      {"typical", testing::typicalDatabase()}, {"edge cases", testing::edgeCaseDatabase()}, {"empty", Database{}}};
  // Lists just below, at and above each capacity step, and one past 255 spare slots.
  for (std::size_t n : {1u, 3u, 4u, 5u, 8u, 9u, 16u, 17u, 300u, 513u}) {
    Database db;
    SaveLevel level;
    level.hintids.assign(n, 7);
    level.found_words = words(n, "kelime");
    level.bucket_words = words(n / 2, "kova");
    level.level = static_cast<std::int32_t>(n);
    db.saveLevelTable.push_back(level);
    db.saveDailyTable.push_back({{}, words(n, "gün"), {}, 3, "tr"});
    for (std::size_t i = 0; i < n; ++i) db.userTable.push_back({static_cast<std::int32_t>(i), 1, 2, 3, 4, 5, std::nullopt});
    cases.emplace_back("lists of " + std::to_string(n), std::move(db));
  }
  Database turkish;
  turkish.userLanguage = "tr";
  turkish.lastPlayedDate = "23.12.2026 ŞİĞÜÖÇ";
  turkish.saveLevelTable.push_back({{1, 2}, {"ŞEKER", "İĞNE", "ÇAĞ"}, {"ĞÜÇ"}, 4, "tr"});
  cases.emplace_back("turkish", std::move(turkish));
  // One text everywhere: references to the first copy, also across tables.
  Database repeated;
  repeated.userLanguage = repeated.lastPlayedDate = repeated.strFeature5 = "en";
  repeated.userTable.push_back({1, 2, 3, 4, 5, 6, "en"});
  repeated.saveLevelTable.push_back({{}, {"en", "en", "", ""}, {"en"}, 1, "en"});
  repeated.dailyPuzzleTable.push_back({1, 0, "en"});
  repeated.dailyPuzzleTable.push_back({2, 12, ""});
  repeated.strFeature1 = "";
  cases.emplace_back("repeated strings", std::move(repeated));
  Database empties;
  empties.saveLevelTable.resize(3);
  empties.saveDailyTable.resize(2);
  empties.gameStartDate = -1;
  empties.bucketactive = true;
  cases.emplace_back("empty lists and null texts", std::move(empties));
  return cases;
}

TEST(CodecFastPath, DirectWriterMatchesTheGraphPathAndFastReaderReadsItBack) {
  for (const auto& [name, db] : databases()) {
    const auto bytes = encodeDatabase(db);
    EXPECT_EQ(bytes, viaGraph(db)) << name;
    const auto fast = readOwnLayout(bytes);
    ASSERT_TRUE(fast.has_value()) << name;
    EXPECT_EQ(fast->db, db) << name;
    EXPECT_EQ(fast->bytesRead, bytes.size()) << name;
    expectSameAsGeneral(bytes, name);
  }
}

// Text that is not UTF-8 goes out as it is; reading replaces it, which only
// the general reader does.
TEST(CodecFastPath, MalformedUtf8FallsBackToTheGeneralReader) {
  Database db;
  db.userLanguage = std::string("t\xC3", 2);
  const auto bytes = encodeDatabase(db);
  EXPECT_EQ(bytes, viaGraph(db));
  EXPECT_FALSE(readOwnLayout(bytes).has_value());
  expectSameAsGeneral(bytes, "malformed UTF-8");
}

TEST(CodecFastPath, FilesFromElsewhereGiveWhatTheGeneralPathGives) {
  std::vector<std::filesystem::path> files;
  for (const char* dir : {"/tests/game/save/mono_files", "/fuzz/corpus/nrbf"}) {
    for (const auto& e : std::filesystem::directory_iterator(std::string(QUILL_SOURCE_DIR) + dir)) {
      if (e.path().extension() == ".dat") files.push_back(e.path());
    }
  }
  ASSERT_GE(files.size(), 10u);
  for (const auto& path : files) {
    std::ifstream in(path, std::ios::binary);
    const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), {}};
    expectSameAsGeneral(bytes, path.filename().string());
    // The corpus files our own writer wrote take the fast path.
    if (path.filename().string().starts_with("ours_")) {
      EXPECT_TRUE(readOwnLayout(bytes).has_value()) << path;
    }
  }
}

// Rewrites the root's members through the graph: reorder or extend them.
template <class Edit>
std::vector<std::uint8_t> editRoot(std::span<const std::uint8_t> bytes, Edit&& edit) {
  auto read = nrbf::read(bytes);
  nrbf::Graph g = std::move(std::get<nrbf::ReadResult>(read).graph);
  auto& c = std::get<nrbf::ClassObject>(g.objects[g.root].body);
  nrbf::ClassLayout l = g.layouts[c.layout];
  std::vector<std::string_view> names(g.memberNamesOf(l).begin(), g.memberNamesOf(l).end());
  std::vector<nrbf::TypeInfo> types(g.memberTypesOf(l).begin(), g.memberTypesOf(l).end());
  std::vector<nrbf::Value> values(g.members(c).begin(), g.members(c).end());
  edit(names, types, values);
  l.firstMember = static_cast<std::uint32_t>(g.memberNames.size());
  l.memberCount = static_cast<std::uint32_t>(names.size());
  g.memberNames.insert(g.memberNames.end(), names.begin(), names.end());
  g.memberTypes.insert(g.memberTypes.end(), types.begin(), types.end());
  c.layout = static_cast<std::uint32_t>(g.layouts.size());
  g.layouts.push_back(l);
  c.firstValue = static_cast<std::uint32_t>(g.memberValues.size());
  c.valueCount = static_cast<std::uint32_t>(values.size());
  g.memberValues.insert(g.memberValues.end(), values.begin(), values.end());
  return nrbf::write(g);
}

TEST(CodecFastPath, DeviationsFallBackToTheGeneralPath) {
  const Database db = testing::typicalDatabase();
  const auto bytes = encodeDatabase(db);
  std::vector<std::pair<std::string, std::vector<std::uint8_t>>> cases;
  cases.emplace_back("reordered members", editRoot(bytes, [](auto& names, auto& types, auto& values) {
                       std::swap(names[4], names[5]);
                       std::swap(types[4], types[5]);
                       std::swap(values[4], values[5]);
                     }));
  cases.emplace_back("unknown extra member", editRoot(bytes, [](auto& names, auto& types, auto& values) {
                       names.push_back("feature6");
                       types.push_back({nrbf::BinaryType::Primitive, nrbf::PrimitiveType::Int32, {}, 0});
                       values.push_back(nrbf::Value::int32(6));
                     }));
  for (const auto& [name, changed] : cases) {
    EXPECT_FALSE(readOwnLayout(changed).has_value()) << name;
    expectSameAsGeneral(changed, name);
    EXPECT_EQ(std::get<Decoded>(decodeDatabase(changed)).db, db) << name;
  }
  // A ClassWithId where the first User's full class record stands: the
  // general reader finds no such layout.
  auto withId = bytes;
  const std::string user("\x10" "Database_v1.User\x07\0\0\0", 21);  // name and member count
  const auto at = std::search(withId.begin(), withId.end(), user.begin(), user.end()) - 5;  // type, id
  ASSERT_EQ(*at, 5);
  *at = 1;
  EXPECT_FALSE(readOwnLayout(withId).has_value());
  expectSameAsGeneral(withId, "class id in place of a class");
  // Truncations and changed bytes at a stride through the stream (the fuzz
  // entry checks the same on every input).
  for (std::size_t n = 0; n < bytes.size(); n += 97) {
    const std::span<const std::uint8_t> prefix(bytes.data(), n);
    EXPECT_FALSE(readOwnLayout(prefix).has_value()) << n;
    expectSameAsGeneral(prefix, "truncated to " + std::to_string(n));
  }
  for (std::size_t i = 0; i < bytes.size(); i += 53) {
    for (std::uint8_t x : {0x01, 0xFF}) {
      auto changed = bytes;
      changed[i] ^= x;
      expectSameAsGeneral(changed, "byte " + std::to_string(i) + " ^ " + std::to_string(x));
    }
  }
}

}  // namespace
}  // namespace quill::save
