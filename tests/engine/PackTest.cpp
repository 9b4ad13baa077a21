// Packs: what the build makes once and every start maps instead of making again.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/Pack.h"

namespace quill {
namespace {

class PackTest : public ::testing::Test {
 protected:
  PackTest() : dir(std::filesystem::temp_directory_path() / ("quill-pack-" + std::to_string(::getpid()))) {
    std::filesystem::create_directories(dir);
  }
  ~PackTest() override { std::filesystem::remove_all(dir); }

  std::filesystem::path make(const std::string& stamp = "painters 1") {
    const auto file = dir / "art.pack";
    Pack::write(file, stamp,
                {{"icons/gear#0", std::vector<std::uint8_t>(1000, 7)},
                 {"coin#0", {1, 2, 3}},
                 {"home_background#-7", std::vector<std::uint8_t>(70000, 9)}});
    return file;
  }
  void poke(const std::filesystem::path& file, std::streamoff at, char byte) {
    std::fstream f(file, std::ios::in | std::ios::out | std::ios::binary);
    f.seekp(at);
    f.put(byte);
  }

  std::filesystem::path dir;
};

TEST_F(PackTest, BlobsComeBackByNameAndOnlyForTheirMaker) {
  const auto file = make();
  const auto pack = Pack::open(file, "painters 1");
  ASSERT_TRUE(pack);
  EXPECT_EQ(pack->size(), 3u);
  const auto coin = pack->find("coin#0");
  ASSERT_TRUE(coin);
  EXPECT_EQ(std::vector<std::uint8_t>(coin->begin(), coin->end()), (std::vector<std::uint8_t>{1, 2, 3}));
  const auto big = pack->find("home_background#-7");
  ASSERT_TRUE(big);
  EXPECT_EQ(big->size(), 70000u);
  EXPECT_EQ((*big)[69999], 9);
  pack->release(*big);  // handed back; found again from the file
  EXPECT_EQ((*pack->find("home_background#-7"))[12345], 9);
  EXPECT_FALSE(pack->find("coin#1"));

  EXPECT_FALSE(Pack::open(file, "painters 2"));  // another build's art is not used
  EXPECT_FALSE(Pack::open(dir / "none.pack", "painters 1"));
}

TEST_F(PackTest, DamageIsRefusedNotDrawn) {
  // A flipped byte in a blob: that blob is refused, the others still serve.
  auto file = make();
  const auto size = std::filesystem::file_size(file);
  poke(file, static_cast<std::streamoff>(size - 100), 42);  // in the last blob (names in order)
  auto pack = Pack::open(file, "painters 1");
  ASSERT_TRUE(pack);
  EXPECT_FALSE(pack->find("icons/gear#0"));
  EXPECT_TRUE(pack->find("coin#0"));
  EXPECT_TRUE(pack->find("home_background#-7"));

  // A torn file or a foreign one: no pack at all.
  file = make();
  std::filesystem::resize_file(file, 60);
  EXPECT_FALSE(Pack::open(file, "painters 1"));
  file = make();
  poke(file, 0, 'X');
  EXPECT_FALSE(Pack::open(file, "painters 1"));
}

}  // namespace
}  // namespace quill
