// The installed game: `cmake --install` into a prefix, the tree moved somewhere else, and
// the moved binary run headless. It must find its own assets, not the build's.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "tests/support/Picture.h"
#include "tests/support/Process.h"

namespace quill::test {
namespace {

namespace fs = std::filesystem;

// A file that cannot be opened reads as an empty string, so the searches in its text fail the test
// instead of throwing.
std::string read(const fs::path& file) {
  std::ifstream in(file);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

class InstalledGame : public ::testing::Test {
 protected:
  void SetUp() override { fs::create_directories(dir); }
  void TearDown() override { fs::remove_all(dir); }
  // The process id keeps test processes that run at the same time out of each other's folders.
  const fs::path dir = fs::temp_directory_path() / ("quill_installed_" + std::to_string(::getpid()));
};

TEST_F(InstalledGame, RunsWhereverTheTreeIsUnpacked) {
  const fs::path staged = dir / "staged";
  const Finished install = runProcess({CMAKE_COMMAND, "--install", QUILL_BUILD_DIR, "--prefix", staged.string()});
  ASSERT_EQ(install.status, 0) << install.out << install.err;
  const fs::path tree = dir / "somewhere" / "else" / "quillmere";
  fs::create_directories(tree.parent_path());
  // Rename does not create missing parent folders, hence the step before. It also leaves nothing
  // at the install prefix, so a binary that remembered that path would not find its assets there.
  fs::rename(staged, tree);

  const fs::path binary = tree / QUILL_INSTALL_BINDIR / "quillmere";
  const fs::path assets = tree / QUILL_INSTALL_ASSETS_DIR;
  const fs::path share = tree / QUILL_INSTALL_DATADIR;
  EXPECT_EQ(::access(binary.c_str(), X_OK), 0) << binary;
  for (const char* content : {"database/LogoListTR.json", "database/LogoListEN.json", "wordlists/tr.json", "wordlists/en.json"})
    EXPECT_TRUE(fs::is_regular_file(assets / content)) << content;
  const std::string desktop = read(share / "applications" / "quillmere.desktop");
  // The newline pins the end of each entry: "Exec=quillmere --x" would not match. Categories has
  // none, so more of them may follow "Game;".
  for (const char* line : {"[Desktop Entry]\n", "Type=Application\n", "Name=Quillmere\n", "Exec=quillmere\n", "Icon=quillmere\n",
                           "Categories=Game;"})
    EXPECT_NE(desktop.find(line), std::string::npos) << line << " is not in\n" << desktop;
  for (int size : {256, 64}) {
    const std::string folder = std::to_string(size) + "x" + std::to_string(size);
    const auto icon = Picture::load(share / "icons" / "hicolor" / folder / "apps" / "quillmere.png");
    // A failed load must stop the test here, because the checks below dereference the picture.
    ASSERT_TRUE(icon) << folder;
    EXPECT_EQ(icon->width, size);
    EXPECT_EQ(icon->height, size);
    EXPECT_GT(icon->distinctColours(), 4) << folder << " is blank";
  }

  // Neither the build's asset variable nor the build tree leads it: the log names the
  // moved tree's assets.
  const Environment env{{}, {"QUILL_ASSETS_DIR"}};
  const Finished version = runProcess({binary.string(), "--version"}, env);
  EXPECT_EQ(version.status, 0);
  EXPECT_EQ(version.out, "quillmere " QUILL_VERSION "\n");
  // Both lie beside the moved tree but inside the test's folder, so TearDown() removes them too.
  const fs::path png = dir / "shot.png", data = dir / "data";
  const Finished run =
      runProcess({binary.string(), "--headless", "--frames", "30", "--screenshot", png.string(), "--data-dir", data.string()}, env);
  ASSERT_EQ(run.status, 0) << run.err;
  const auto shot = Picture::load(png);
  ASSERT_TRUE(shot);
  EXPECT_EQ(shot->width, 540);
  EXPECT_EQ(shot->height, 1170);
  // A run can exit with 0 and still draw nothing useful. A blank or nearly flat picture fails
  // here: of the 540 x 1170 = 631800 pixels, one colour has to cover fewer than 315900.
  EXPECT_GT(shot->distinctColours(), 100);
  EXPECT_LT(shot->largestColourShare(), 0.5);
  // The closing newline makes the whole path match, not just its beginning. The path is normalised
  // first, since joining the folder names can leave "." or ".." parts in it.
  EXPECT_NE(read(data / "quillmere.log").find("[info] assets from " + assets.lexically_normal().string() + "\n"), std::string::npos)
      << read(data / "quillmere.log");
  EXPECT_THAT(foreignLines(run.err), ::testing::IsEmpty());
}

}  // namespace
}  // namespace quill::test
