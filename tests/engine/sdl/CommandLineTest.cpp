#include "app/CommandLine.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>

namespace quill::app {
namespace {

TEST(CommandLineTest, ReadsEveryOption) {
  const auto r = parseCommandLine({"--headless", "--screenshot", "out.png", "--frames=12", "--data-dir", "/tmp/q", "--size", "300x650"});
  ASSERT_TRUE(r.ok()) << r.error;
  EXPECT_TRUE(r.options.headless);
  EXPECT_EQ(r.options.screenshot, std::filesystem::path("out.png"));
  EXPECT_EQ(r.options.frames, 12);
  EXPECT_EQ(r.options.dataDir, std::filesystem::path("/tmp/q"));
  EXPECT_EQ(r.options.width, 300);
  EXPECT_EQ(r.options.height, 650);

  const auto defaults = parseCommandLine({});
  ASSERT_TRUE(defaults.ok());
  EXPECT_FALSE(defaults.options.headless);
  EXPECT_FALSE(defaults.options.frames);
  EXPECT_FALSE(defaults.options.dataDir);
  EXPECT_EQ(parseCommandLine({"--screenshot", "a.png"}).options.frames, 30);
  EXPECT_TRUE(parseCommandLine({"-h"}).options.help);
  EXPECT_TRUE(parseCommandLine({"--version"}).options.version);
  EXPECT_FALSE(defaults.options.version);
  EXPECT_FALSE(defaults.options.script);
  EXPECT_FALSE(defaults.options.now);
}

TEST(CommandLineTest, ReadsAScriptAndTheClocksStart) {
  const auto r = parseCommandLine(
      {"--script", "plays/home.play", "--now=2024-02-29T23:59:07", "--size", "720x1280", "--seed", "42"});
  ASSERT_TRUE(r.ok()) << r.error;
  EXPECT_EQ(r.options.seed, 42u);
  EXPECT_EQ(r.options.script, std::filesystem::path("plays/home.play"));
  EXPECT_EQ(r.options.now, (LocalDateTime{2024, 2, 29, 23, 59, 7}));
  EXPECT_TRUE(r.options.headless);  // a script always plays headless
  EXPECT_FALSE(r.options.frames);

  const auto windowed = parseCommandLine({"--now", "2030-01-01T00:00:00"});  // the clock is moved in a window too
  ASSERT_TRUE(windowed.ok()) << windowed.error;
  EXPECT_FALSE(windowed.options.headless);
  EXPECT_EQ(windowed.options.now, (LocalDateTime{2030, 1, 1, 0, 0, 0}));
}

TEST(CommandLineTest, ReadsTheServiceOverrides) {
  const auto r = parseCommandLine({"--services", "s.json", "--ads=ads-test.json", "--collector", "http://127.0.0.1:8080/events",
                                   "--remote-config", "config.json", "--share-installed"});
  ASSERT_TRUE(r.ok()) << r.error;
  const auto& s = r.options.services;
  EXPECT_EQ(s.servicesFile, std::filesystem::path("s.json"));
  EXPECT_EQ(s.adNetworkFile, std::filesystem::path("ads-test.json"));
  EXPECT_EQ(s.collectorUrl, "http://127.0.0.1:8080/events");
  EXPECT_EQ(s.remoteConfig, "config.json");
  EXPECT_EQ(s.shareInstalled, true);
  const auto none = parseCommandLine({});
  EXPECT_FALSE(none.options.services.servicesFile || none.options.services.adNetworkFile || none.options.services.collectorUrl ||
               none.options.services.remoteConfig || none.options.services.shareInstalled);
}

TEST(CommandLineTest, RejectsBadArgumentsWithAClearMessage) {
  const std::pair<std::vector<std::string>, std::string> cases[] = {
      {{"--bogus"}, "unknown argument \"--bogus\""},
      {{"game.json"}, "unknown argument \"game.json\""},
      {{"--frames"}, "option --frames needs a value"},
      {{"--frames", "0"}, "--frames needs a whole number"},
      {{"--frames", "12x"}, "--frames needs a whole number"},
      {{"--frames", "-3"}, "--frames needs a whole number"},
      {{"--screenshot="}, "option --screenshot needs a value"},
      {{"--headless=yes"}, "option --headless takes no value"},
      {{"--size", "100"}, "--size needs WIDTHxHEIGHT"},
      {{"--script"}, "option --script needs a value"},
      {{"--now", "2023-02-29T10:00:00"}, "--now needs a local date and time as yyyy-MM-ddTHH:MM:SS, not \"2023-02-29T10:00:00\""},
      {{"--now", "tomorrow"}, "--now needs a local date and time"},
      {{"--script", "a.play", "--frames", "3"}, "--script runs until the script ends"},
      {{"--screenshot", "a.png", "--script", "a.play"}, "--script runs until the script ends"},
      {{"--collector", "ftp://host/"}, "--collector needs an http:// or https:// address"},
      {{"--ads"}, "option --ads needs a value"},
      {{"--share-installed=no"}, "option --share-installed takes no value"},
      {{"--version=2"}, "option --version takes no value"},
      {{"--seed", "x"}, "--seed needs a whole number"},
  };
  for (const auto& [args, message] : cases) {
    const auto r = parseCommandLine(args);
    EXPECT_FALSE(r.ok()) << args[0];
    EXPECT_NE(r.error.find(message), std::string::npos) << r.error;
  }
  EXPECT_NE(usage("quillmere").find("--screenshot FILE"), std::string::npos);
  EXPECT_NE(usage("quillmere").find("--script FILE"), std::string::npos);
  EXPECT_NE(usage("quillmere").find("--now TIME"), std::string::npos);
  EXPECT_NE(usage("quillmere").find("--version "), std::string::npos);
}


std::string sourceFile(const std::string& path) {
  std::ifstream in(std::string(QUILL_SOURCE_DIR) + "/" + path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

std::set<std::string> optionsIn(const std::string& text, const std::regex& option) {
  std::set<std::string> out;
  for (std::sregex_iterator it(text.begin(), text.end(), option), end; it != end; ++it) out.insert((*it)[1]);
  return out;
}

// The manual page lists every option --help lists, and the README names only real ones.
TEST(CommandLineTest, TheManualPageAndTheReadmeAgreeWithTheHelp) {
  const std::set<std::string> help = optionsIn(usage("quillmere"), std::regex(R"(--([a-z][a-z-]*))"));
  ASSERT_GT(help.size(), 10u);
  const std::set<std::string> manual = optionsIn(sourceFile("packaging/quillmere.6"), std::regex(R"(\\-\\-([a-z][a-z\\-]*))"));
  std::set<std::string> manualPlain;
  for (std::string o : manual) {
    o.erase(std::remove(o.begin(), o.end(), '\\'), o.end());
    manualPlain.insert(o);
  }
  EXPECT_EQ(manualPlain, help);
  // (--install and --prefix are cmake's, --serve and --test scripts/web's.)
  for (const std::string& o : optionsIn(sourceFile("README.md"), std::regex(R"(--([a-z][a-z-]*))"))) {
    if (o == "prefix" || o == "install" || o == "serve" || o == "test") continue;
    EXPECT_TRUE(help.count(o)) << "the README names --" << o << ", which quillmere does not have";
  }
}

}  // namespace
}  // namespace quill::app
