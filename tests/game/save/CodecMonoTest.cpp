// Compatibility with the stock .NET serializer as Mono runs it: Mono reads
// what encodeDatabase wrote, and decodeDatabase reads what Mono wrote, both
// compared through the text form each side prints.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "game/save/DatabaseCodec.h"
#include "nrbf/Reader.h"
#include "nrbf/Writer.h"
#include "tests/game/save/CodecFixtures.h"
#include "tests/game/save/CodecPrint.h"
#include "tests/support/MonoHarness.h"

namespace quill::save {
namespace {

namespace fs = std::filesystem;

// A file that cannot be opened gives an empty vector, not an error; the decode or the comparison
// that follows is what then fails.
std::vector<std::uint8_t> readFile(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

// Binary mode keeps line ends as they are, since the texts are compared byte for byte.
std::string readText(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

// Gives a test its own scratch directory, named after the process and the test so that runs side
// by side do not share files. SetUp clears what an earlier run under the same name may have left,
// and TearDown removes the directory.
class MonoCompat : public ::testing::Test {
 protected:
  void SetUp() override {
    QUILL_REQUIRE_MONO();
    dir_ = fs::path(::testing::TempDir()) /
           ("quill_mono_" + std::to_string(::getpid()) + "_" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override {
    // GoogleTest calls TearDown even when SetUp was left early; dir_ is then still empty and there
    // is nothing to remove.
    if (!dir_.empty()) fs::remove_all(dir_);
  }
  fs::path dir_;
};

// Writes every case first and then starts Mono once, with "print" followed by pairs of input and
// output paths. The texts it leaves are compared with printDatabase of the records that were
// encoded.
TEST_F(MonoCompat, MonoReadsWhatWeWrite) {
  const std::vector<std::pair<std::string, Database>> cases = {
      {"typical", testing::typicalDatabase()}, {"edge", testing::edgeCaseDatabase()}, {"empty", Database{}}};
  std::vector<std::string> args = {"print"};
  for (const auto& [name, db] : cases) {
    const auto bytes = encodeDatabase(db);
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before the harness opens it.
    std::ofstream(dir_ / (name + ".dat"), std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    args.push_back((dir_ / (name + ".dat")).string());
    args.push_back((dir_ / (name + ".txt")).string());
  }
  ASSERT_EQ(::quill::testing::runMonoHarness(args), 0) << "Mono could not deserialize our files";
  for (const auto& [name, db] : cases) {
    EXPECT_EQ(readText(dir_ / (name + ".txt")), testing::printDatabase(db)) << name;
  }
}

TEST_F(MonoCompat, WeReadWhatMonoWrote) {
  // Fills dir_ with a .dat and a .txt for each name read below.
  ASSERT_EQ(::quill::testing::runMonoHarness({"write", dir_.string()}), 0);
  for (const char* name : {"typical", "turkish", "nulls", "stale_tail"}) {
    const auto bytes = readFile(dir_ / (std::string(name) + ".dat"));
    auto r = decodeDatabase(bytes);
    ASSERT_TRUE(std::holds_alternative<Decoded>(r)) << name << ": " << std::get<DecodeError>(r).message;
    const Decoded& d = std::get<Decoded>(r);
    EXPECT_EQ(testing::printDatabase(d.db), readText(dir_ / (std::string(name) + ".txt"))) << name;
    // The stale_tail file holds more bytes than its graph needs, so bytesRead must stop short of
    // the file size; in the other files it must reach the end exactly.
    if (std::string(name) == "stale_tail") {
      EXPECT_LT(d.bytesRead, bytes.size()) << "the stale tail was not left unread";
    } else {
      EXPECT_EQ(d.bytesRead, bytes.size()) << name;
    }
    // The harness builds the same graphs as the C++ fixtures.
    if (std::string(name) == "typical") {
      EXPECT_EQ(d.db, testing::typicalDatabase());
    }
    // The harness calls this graph "turkish", but its counterpart here is the edge case fixture.
    if (std::string(name) == "turkish") {
      EXPECT_EQ(d.db, testing::edgeCaseDatabase());
    }
  }
}

// The generic graph path: Mono's files read into a graph and laid out again
// by our writer are still what Mono wrote.
TEST_F(MonoCompat, MonoReadsOurRewriteOfItsFiles) {
  ASSERT_EQ(::quill::testing::runMonoHarness({"write", dir_.string()}), 0);
  std::vector<std::string> args = {"print"};
  const char* names[] = {"typical", "turkish", "nulls"};
  for (const char* name : names) {
    auto graph = nrbf::read(readFile(dir_ / (std::string(name) + ".dat")));
    ASSERT_TRUE(std::holds_alternative<nrbf::ReadResult>(graph)) << name;
    // Goes from graph to bytes without passing through Database, so the generic reader and writer
    // are tested without the record mapping.
    const auto bytes = nrbf::write(std::get<nrbf::ReadResult>(graph).graph);
    std::ofstream(dir_ / (std::string(name) + ".ours"), std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    args.push_back((dir_ / (std::string(name) + ".ours")).string());
    args.push_back((dir_ / (std::string(name) + ".back")).string());
  }
  ASSERT_EQ(::quill::testing::runMonoHarness(args), 0) << "Mono could not deserialize our rewrite of its files";
  for (const char* name : names) {
    // Both texts come from Mono, one printed from its own graph and one from our rewrite, so
    // printDatabase plays no part in this comparison.
    EXPECT_EQ(readText(dir_ / (std::string(name) + ".back")), readText(dir_ / (std::string(name) + ".txt"))) << name;
  }
}

}  // namespace
}  // namespace quill::save
