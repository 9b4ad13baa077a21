// Service settings: the file, its faults, the command-line overrides, no secret in the log.
#include <gtest/gtest.h>

#include <fstream>

#include "engine/Log.h"
#include "sdk/Settings.h"
#include "tests/sdk/TempDir.h"

namespace quill::sdk {
namespace {

using testing::TempDir;

void write(const std::filesystem::path& file, const std::string& text) { std::ofstream(file) << text; }

constexpr const char* kFull = R"({
  "ads": {"sdkKey": "KEY_abcdefghijklmnopqrstuvwxyz", "bannerUnit": "b0b0b0b0b0b0b0b0", "interstitialUnit": "i1i1i1i1i1i1i1i1",
          "appOpenUnit": "a2a2a2a2a2a2a2a2", "rewardedUnit": "r3r3r3r3r3r3r3r3", "network": "house/ads.json"},
  "collector": "http://127.0.0.1:9/events",
  "remoteConfig": {"url": "https://config.invalid/app.json", "file": "config.json", "timeout": 2.5},
  "share": {"installed": true, "url": "https://share.invalid/?text="}
})";

TEST(ServiceSettings, ReadsEveryEntryAndNeverLogsSecrets) {
  TempDir dir;
  write(dir / "services.json", kFull);
  log::Capture capture;
  const ServiceSettings s = resolveServiceSettings(dir.path(), {});
  EXPECT_EQ(s.sdkKey, "KEY_abcdefghijklmnopqrstuvwxyz");
  EXPECT_EQ(s.adUnits.banner, "b0b0b0b0b0b0b0b0");
  EXPECT_EQ(s.adUnits.interstitial, "i1i1i1i1i1i1i1i1");
  EXPECT_EQ(s.adUnits.appOpen, "a2a2a2a2a2a2a2a2");
  EXPECT_EQ(s.adUnits.rewarded, "r3r3r3r3r3r3r3r3");
  EXPECT_EQ(s.adNetworkFile, dir / "house/ads.json");  // relative to the settings file
  EXPECT_EQ(s.collectorUrl, "http://127.0.0.1:9/events");
  EXPECT_EQ(s.remoteConfigUrl, "https://config.invalid/app.json");
  EXPECT_EQ(s.remoteConfigFile, dir / "config.json");
  EXPECT_DOUBLE_EQ(s.remoteConfigTimeoutSeconds, 2.5);
  EXPECT_TRUE(s.shareInstalled);
  EXPECT_EQ(s.shareUrl, "https://share.invalid/?text=");
  for (const auto& e : capture.entries())
    for (const char* secret : {"KEY_abc", "b0b0b0", "i1i1i1", "a2a2a2", "r3r3r3"}) EXPECT_EQ(e.text.find(secret), std::string::npos) << e.text;
  EXPECT_EQ(redacted(s.sdkKey), "(30 characters)");
}

TEST(ServiceSettings, FaultyFilesGiveDefaultsAndNameTheFileAndEntry) {
  struct Case {
    const char* text;
    const char* logged;  // expected in the error line besides the file name
    bool keyKept;        // ads.sdkKey "K" survives
  };
  const Case cases[] = {
      {"{\"ads\": {\"sdkKey\": \"K\"", "not valid JSON", false},
      {"[1, 2]", "should hold a JSON object", false},
      {R"({"ads": {"sdkKey": "K", "bannerUnit": 7}})", "ads.\"bannerUnit\" should be a string", true},
      {R"({"ads": {"sdkKey": "K"}, "collector": "ftp://host/x"})", "\"collector\" should be an http:// or https:// address", true},
      {R"({"ads": {"sdkKey": "K"}, "remoteConfig": {"timeout": -1}})", "\"timeout\" should be above 0", true},
      {R"({"ads": {"sdkKey": "K"}, "share": "yes"})", "\"share\" should be an object", true},
  };
  for (const Case& c : cases) {
    TempDir dir;
    write(dir / "services.json", c.text);
    log::Capture capture;
    const ServiceSettings s = resolveServiceSettings(dir.path(), {});
    bool named = false;
    for (const auto& e : capture.entries())
      named = named || (e.level == log::Level::Error && e.text.find((dir / "services.json").string()) != std::string::npos &&
                        e.text.find(c.logged) != std::string::npos);
    EXPECT_TRUE(named) << c.text;
    EXPECT_EQ(s.sdkKey, c.keyKept ? "K" : "") << c.text;
    EXPECT_TRUE(s.collectorUrl.empty()) << c.text;
    EXPECT_DOUBLE_EQ(s.remoteConfigTimeoutSeconds, 5);
    EXPECT_EQ(s.adNetworkFile, dir / "ads.json");
  }
}

TEST(ServiceSettings, CommandLineOverridesTheFile) {
  TempDir dir;
  write(dir / "other.json", kFull);
  SettingsOverrides o;
  o.servicesFile = dir / "other.json";
  o.adNetworkFile = "/tmp/my-ads.json";
  o.collectorUrl = "";  // --collector "": send nothing
  o.remoteConfig = "local-config.json";  // not an address: a file, and the file wins over the URL
  o.shareInstalled = false;
  const ServiceSettings s = resolveServiceSettings(dir.path(), o);
  EXPECT_EQ(s.sdkKey, "KEY_abcdefghijklmnopqrstuvwxyz");
  EXPECT_EQ(s.adNetworkFile, "/tmp/my-ads.json");
  EXPECT_TRUE(s.collectorUrl.empty());
  EXPECT_TRUE(s.remoteConfigUrl.empty());
  EXPECT_EQ(s.remoteConfigFile, "local-config.json");
  EXPECT_FALSE(s.shareInstalled);

  o.remoteConfig = "http://127.0.0.1:1/c.json";
  o.collectorUrl = "file:///etc/passwd";
  log::Capture capture;
  const ServiceSettings t = resolveServiceSettings(dir.path(), o);
  EXPECT_EQ(t.remoteConfigUrl, "http://127.0.0.1:1/c.json");
  EXPECT_TRUE(t.collectorUrl.empty());
  EXPECT_TRUE(capture.contains("--collector needs an http:// or https:// address"));
}

TEST(ServiceSettings, NoFileMeansDefaults) {
  TempDir dir;
  const ServiceSettings s = resolveServiceSettings(dir.path(), {});
  EXPECT_TRUE(s.sdkKey.empty());
  EXPECT_FALSE(s.shareInstalled);
  EXPECT_EQ(s.shareUrl, "mailto:?body=");
  EXPECT_EQ(s.adNetworkFile, dir / "ads.json");
}

}  // namespace
}  // namespace quill::sdk
