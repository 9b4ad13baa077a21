// Scripted play on the desktop backend: shots drawn from the current frame of a headless
// SdlApp, and whole runs of the quillmere executable with a script file.
#include <SDL.h>
#include <SDL_image.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/script/SdlScriptHost.h"
#include "engine/Assets.h"
#include "engine/sdl/SdlApp.h"
#include "tests/app/script/TestScene.h"

// Plays scripts through the SDL backend at two levels: in this process, with a session driving a
// headless SdlApp, and from outside, by starting the built executable with a script file and
// reading its exit status, output and pictures. Both write real files, so every test works in a
// directory of its own that is made before it and removed after it. The declaration gives access
// to this process's environment, which is copied for each program started.
extern char** environ;

namespace quill::script {
namespace {

namespace fs = std::filesystem;

// Rows are stored without padding, so two pictures of equal size can be compared byte by byte
// through rgba.
struct Picture {
  int width = 0, height = 0;
  std::vector<std::uint8_t> rgba;
};

Picture load(const fs::path& png) {
  Picture picture;
  SDL_Surface* loaded = IMG_Load(png.string().c_str());
  // A missing or unreadable file gives a picture of 0 × 0, so a size check fails in the test
  // instead of the loader crashing.
  if (!loaded) return picture;
  // Brings every PNG to the byte order red, green, blue, alpha, whatever format it was stored in.
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(loaded);
  picture.width = rgba->w;
  picture.height = rgba->h;
  for (int y = 0; y < rgba->h; ++y) {
    // A surface row can be longer than its pixels, so rows are found by pitch but only width × 4
    // bytes are copied.
    const auto* row = static_cast<const std::uint8_t*>(rgba->pixels) + y * rgba->pitch;
    picture.rgba.insert(picture.rgba.end(), row, row + rgba->w * 4);
  }
  SDL_FreeSurface(rgba);
  return picture;
}

std::string read(const fs::path& file) {
  // A file that cannot be opened reads as empty text.
  std::ifstream in(file);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

class SdlScriptTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const std::string test = ::testing::UnitTest::GetInstance()->current_test_info()->name();
    dir = fs::temp_directory_path() / ("quill_sdl_script_" + std::to_string(::getpid()) + "_" + test);
    fs::create_directories(dir);
  }
  void TearDown() override { fs::remove_all(dir); }

  fs::path write(const std::string& name, const std::string& text) {
    // The stream is a temporary that closes at the end of the statement, so the text is on disk
    // before the path is handed to a program.
    std::ofstream(dir / name) << text;
    return dir / name;
  }

  struct Run {
    // Stays at -1 if the program could not be started or was ended by a signal; no exit status has
    // that value.
    int status = -1;
    std::string out, err;
  };
  // Runs quillmere without a shell, with `env` added to the environment.
  Run quillmere(std::vector<std::string> args, const std::vector<std::string>& env = {}) {
    args.insert(args.begin(), QUILLMERE_BINARY);
    std::vector<char*> argv;
    // The pointers lead into the strings of args, so args must not change from here until the
    // spawn.
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    std::vector<std::string> envText(env);
    // All strings are in place before the pointers are taken below, since a growing vector may
    // move its strings.
    for (char** e = environ; *e; ++e) envText.emplace_back(*e);  // the added ones come first and win
    std::vector<char*> envp;
    for (auto& e : envText) envp.push_back(e.data());
    envp.push_back(nullptr);
    const std::string out = (dir / "stdout").string(), err = (dir / "stderr").string();
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    // Output goes to files and not pipes, so the program cannot block on a full pipe while this
    // process just waits for it to end.
    posix_spawn_file_actions_addopen(&files, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&files, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    Run run;
    pid_t pid = 0;
    if (posix_spawn(&pid, argv[0], &files, nullptr, argv.data(), envp.data()) == 0) {
      int status = 0;
      if (waitpid(pid, &status, 0) == pid && WIFEXITED(status)) run.status = WEXITSTATUS(status);
    }
    posix_spawn_file_actions_destroy(&files);
    // Read only after the wait, when the program has written all it will.
    run.out = read(out);
    run.err = read(err);
    return run;
  }

  fs::path dir;
};

TEST_F(SdlScriptTest, ShotsShowTheCurrentFrameOfAHeadlessApp) {
  testing::TestGame game;
  AssetStore assets;
  sdl::AppConfig config;
  config.headless = true;
  sdl::SdlApp app(game.engine, assets, config);
  SessionOptions options;
  options.shotDir = dir;
  ScriptSession session(game.engine, game.probe, sdlScriptHost(app), options);
  // The last line fails on purpose, to get a failure shot of the same frame that open.png shows.
  const ScriptOutcome outcome = session.run("shot closed.png\ntap openButton\nshot open.png\nexpect-hidden settingsPanel\n");
  EXPECT_EQ(outcome.exitCode(), 1);
  EXPECT_EQ(outcome.line, 4);
  const Picture closed = load(dir / "closed.png"), open = load(dir / "open.png"), failed = load(dir / "failed-line-4.png");
  EXPECT_EQ(closed.width, testing::kScreenWidth);
  EXPECT_EQ(closed.height, testing::kScreenHeight);
  EXPECT_NE(closed.rgba, open.rgba);  // the panel that opened is in the picture
  EXPECT_EQ(open.rgba, failed.rgba);  // nothing moved between them
  EXPECT_EQ(game.engine.screenSize(), (Vec2{540, 1170}));  // frames ran through the app

  // An unwritable shot is a failure naming the file.
  write("file", "x");
  // "file" is an ordinary file, so no directory of that name can be made to hold x.png.
  EXPECT_EQ(session.run("shot file/x.png").exitCode(), 1);
}

TEST_F(SdlScriptTest, QuillmereRunsAScriptAndExitsByItsEnd) {
  const fs::path good = write("good.play",
                              "# the splash scene's loading bar\n"
                              "wait-until LoadingProgressPanel shown 2\n"
                              "wait 0.5\n"
                              "drag 300 600 700 600\n"
                              "shot shots/splash.png\n");
  Run run = quillmere(
      {"--headless", "--script", good.string(), "--data-dir", (dir / "data").string(), "--now", "2024-05-01T10:00:00"});
  EXPECT_EQ(run.status, 0) << run.err;
  // The script has five lines, but its comment is not counted.
  EXPECT_NE(run.out.find("good.play: done, 4 lines run in"), std::string::npos) << run.out;
  // No shot directory was passed, yet the picture lands beside the script: relative shot names
  // start from the script's own directory. The failure shot further down does the same.
  const Picture splash = load(dir / "shots" / "splash.png");
  EXPECT_EQ(splash.width, 540);
  EXPECT_EQ(splash.height, 1170);

  const fs::path failing = write("failing.play", "wait 0.1\n\nexpect-hidden LoadingProgressPanel\nwait 1\n");
  run = quillmere({"--script", failing.string(), "--data-dir", (dir / "data").string()});  // --script is headless anyway
  EXPECT_EQ(run.status, 1);
  // Failures are reported on standard error, while the closing line of a good run goes to standard
  // output.
  EXPECT_NE(run.err.find("failing.play:3: expect-hidden LoadingProgressPanel: shown"), std::string::npos) << run.err;
  EXPECT_EQ(load(dir / "failed-line-3.png").width, 540);

  // The game declares its element names: a script naming anything else runs nothing.
  const fs::path unknown = write("unknown.play", "wait 0.1\nexpect-shown noSuchElement\n");
  run = quillmere({"--script", unknown.string(), "--data-dir", (dir / "data").string()});
  EXPECT_EQ(run.status, 2);
  EXPECT_NE(run.err.find("unknown.play:2: unknown element name \"noSuchElement\""), std::string::npos) << run.err;

  const fs::path malformed = write("malformed.play", "wait 1\ntap\n");
  run = quillmere({"--script", malformed.string(), "--data-dir", (dir / "data").string()});
  EXPECT_EQ(run.status, 2);
  EXPECT_NE(run.err.find("malformed.play:2: usage: tap NAME, or tap X Y"), std::string::npos) << run.err;

  run = quillmere({"--script", (dir / "missing.play").string(), "--data-dir", (dir / "data").string()});
  EXPECT_EQ(run.status, 2);
  EXPECT_NE(run.err.find("missing.play: cannot read the script"), std::string::npos) << run.err;

  // February 2024 has 29 days, so the date is refused, with the same status as a malformed script.
  EXPECT_EQ(quillmere({"--script", good.string(), "--now", "2024-02-30T10:00:00"}).status, 2);
}

TEST_F(SdlScriptTest, AScriptWithoutADataDirectoryLeavesThePlayersOwnAlone) {
  const fs::path script = write("s.play", "wait 0.1\n");
  const fs::path home = dir / "xdg";
  // Both variables point into the test's directory, so whatever the run puts in the player's data
  // directory or the temporary one can be seen there.
  const Run run = quillmere({"--script", script.string()}, {"XDG_DATA_HOME=" + home.string(), "TMPDIR=" + dir.string()});
  EXPECT_EQ(run.status, 0) << run.err;
  // This directory would exist if the run had used the player's own data.
  EXPECT_FALSE(fs::exists(home / "quillmere"));
  // The run's own directory is gone after a clean end.
  for (const auto& entry : fs::directory_iterator(dir))
    EXPECT_EQ(entry.path().filename().string().rfind("quillmere-script-", 0), std::string::npos) << entry.path();
}

}  // namespace
}  // namespace quill::script
