// The game's own files: whatever else is found under a name (a link to a file elsewhere,
// a FIFO, a directory, a hard link, a link to a device) is never written through, never
// waited on and never read past the cap; the file outside stays as it was.
#include "engine/SafeFile.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <future>
#include <iterator>
#include <string>

namespace quill::safefile {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

std::string readText(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

class SafeFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "quill-safefile-XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    root = pattern;
    fs::create_directories(root / "data");
    fs::create_directories(root / "outside");
    std::ofstream(secret()) << "SECRET";
  }
  void TearDown() override { fs::remove_all(root); }

  fs::path secret() const { return root / "outside" / "secret"; }
  std::string name(const char* n = "f") const { return (root / "data" / n).string(); }

  // Runs `op`, which must come back promptly: a FIFO that held it is opened from the other
  // side to let it go, and the test fails.
  template <typename Op>
  auto promptly(const std::string& what, Op op) {
    auto result = std::async(std::launch::async, op);
    if (result.wait_for(5s) != std::future_status::ready) {
      ADD_FAILURE() << what << " waited on what has the name";
      for (const char* n : {"f", "f.tmp"}) {
        const int fd = ::open(name(n).c_str(), O_RDWR | O_NONBLOCK);
        if (fd >= 0) ::close(fd);
      }
    }
    return result.get();
  }

  fs::path root;
};

struct Planted {
  const char* what;
  std::function<void(const std::string& at, const fs::path& secret, const fs::path& root)> make;
  std::error_code readsAs;  // what a read of it says (empty: it reads, a hard link's content)
};

const Planted kPlanted[] = {
    {"a link to a file elsewhere", [](auto& at, auto& s, auto&) { fs::create_symlink(s, at); }, Refusal::SymbolicLink},
    {"a link to a name elsewhere that does not exist",
     [](auto& at, auto&, auto& root) { fs::create_symlink(root / "outside" / "new", at); }, Refusal::SymbolicLink},
    {"a link to /dev/zero", [](auto& at, auto&, auto&) { fs::create_symlink("/dev/zero", at); }, Refusal::SymbolicLink},
    {"a FIFO", [](auto& at, auto&, auto&) { ASSERT_EQ(::mkfifo(at.c_str(), 0600), 0); }, Refusal::NotRegular},
    {"a directory", [](auto& at, auto&, auto&) { fs::create_directory(at); }, Refusal::NotRegular},
    {"a hard link to a file elsewhere", [](auto& at, auto& s, auto&) { fs::create_hard_link(s, at); }, {}},
};

TEST_F(SafeFileTest, NothingPlantedUnderAnOwnNameIsWrittenThroughOrWaitedOn) {
  for (const Planted& p : kPlanted) {
    SCOPED_TRACE(p.what);
    for (WriteMode mode : {WriteMode::InPlace, WriteMode::Append, WriteMode::Truncate, WriteMode::ReadWrite}) {
      p.make(name(), secret(), root);
      const Opened o = promptly("open for writing", [&] { return openForWrite(name(), mode); });
      EXPECT_FALSE(o) << "mode " << int(mode);
      EXPECT_TRUE(isRefusal(o.error)) << o.error.message();
      if (o) ::close(o.fd);
      EXPECT_TRUE(isRefusal(promptly("append", [&] { return appendToFile(name(), "x"); })));
      fs::remove_all(name());
    }
    p.make(name(), secret(), root);
    std::string text;
    const std::error_code read = promptly("read", [&] { return readFile(name(), 1024, text); });
    EXPECT_EQ(read, p.readsAs) << read.message();
    EXPECT_EQ(text, p.readsAs ? "" : "SECRET");
    fs::remove_all(name());

    // A replacement takes the name over, whatever had it (a directory is left standing),
    // and whatever has the temporary file's name is not written either.
    p.make(name(), secret(), root);
    const std::error_code replaced = promptly("replace", [&] { return replaceFile(name(), "new"); });
    if (std::string(p.what) == "a directory") {
      EXPECT_TRUE(isRefusal(replaced)) << replaced.message();
    } else {
      EXPECT_FALSE(replaced) << replaced.message();
      EXPECT_EQ(readText(name()), "new");
    }
    fs::remove_all(name());
    p.make(name("f.tmp"), secret(), root);
    if (std::string(p.what) != "a directory") {
      EXPECT_FALSE(promptly("replace beside", [&] { return replaceFile(name(), "newer"); }));
      EXPECT_EQ(readText(name()), "newer");
    }
    fs::remove_all(name());
    fs::remove_all(name("f.tmp"));

    EXPECT_EQ(readText(secret()), "SECRET");
    EXPECT_FALSE(fs::exists(root / "outside" / "new"));
  }
}

TEST_F(SafeFileTest, ReadsAreCappedWithoutReadingTheFile) {
  {
    std::ofstream(name()) << std::string(2048, 'a');
  }
  std::string text;
  EXPECT_EQ(readFile(name(), 1024, text), Refusal::TooLarge);
  EXPECT_EQ(readFile(name(), 2048, text), std::error_code());
  EXPECT_EQ(text.size(), 2048u);
  // 3 GB of nothing (sparse): refused from its size at once.
  std::ofstream(name("huge")).close();
  fs::resize_file(name("huge"), 3ull << 30);
  std::vector<std::uint8_t> bytes;
  EXPECT_EQ(readFile(name("huge"), 4u << 20, bytes), Refusal::TooLarge);
  EXPECT_TRUE(bytes.empty());
  EXPECT_EQ(readFile(name("none"), 10, text), std::errc::no_such_file_or_directory);
  // A link may be followed where a person keeps settings elsewhere; a FIFO still is not waited on.
  fs::create_symlink(secret(), name("settings"));
  EXPECT_EQ(readFile(name("settings"), 100, text, Links::Follow), std::error_code());
  EXPECT_EQ(text, "SECRET");
  ASSERT_EQ(::mkfifo(name("fifo").c_str(), 0600), 0);
  fs::create_symlink(name("fifo"), name("to-fifo"));
  EXPECT_EQ(promptly("read", [&] { return readFile(name("to-fifo"), 100, text, Links::Follow); }), Refusal::NotRegular);
}

TEST_F(SafeFileTest, OwnFilesAreMadeWrittenInPlaceAndMovedAside) {
  Opened o = openForWrite(name(), WriteMode::InPlace, 0640);
  ASSERT_TRUE(o) << o.error.message();
  EXPECT_TRUE(o.created);
  EXPECT_FALSE(writeAll(o.fd, std::string_view("abcdef")));
  ::close(o.fd);
  EXPECT_EQ(fs::status(name()).permissions() & fs::perms::all, fs::perms(0640));
  o = openForWrite(name(), WriteMode::InPlace);
  ASSERT_TRUE(o);
  EXPECT_FALSE(o.created);
  EXPECT_FALSE(writeAll(o.fd, std::string_view("XY")));
  ::close(o.fd);
  EXPECT_EQ(readText(name()), "XYcdef") << "written from byte 0, never truncated";
  EXPECT_FALSE(appendToFile(name(), "!"));
  EXPECT_EQ(readText(name()), "XYcdef!");

  fs::create_symlink(secret(), name("link"));
  std::string movedTo;
  ASSERT_FALSE(moveAside(name("link"), "unusable-1", movedTo));
  EXPECT_EQ(movedTo, name("link") + ".unusable-1");
  fs::create_symlink(secret(), name("link"));
  ASSERT_FALSE(moveAside(name("link"), "unusable-1", movedTo));
  EXPECT_EQ(movedTo, name("link") + ".unusable-1-2");
  EXPECT_TRUE(fs::is_symlink(movedTo));
  EXPECT_TRUE(isMissing(name("link")));
  EXPECT_FALSE(makeDirectory(name("dir")));
  EXPECT_FALSE(makeDirectory(name("dir")));
  fs::create_directory_symlink(root / "outside", name("dirlink"));
  EXPECT_EQ(makeDirectory(name("dirlink")), Refusal::SymbolicLink);
  EXPECT_EQ(readText(secret()), "SECRET");
}

}  // namespace
}  // namespace quill::safefile
