// Closing the game's window ends it at once whatever the network does: a collector that
// took the upload and never answers, a configuration server that is slow, both held on
// 127.0.0.1. The events stay queued and reach a collector at the next start.
#include <gtest/gtest.h>
#include <simdjson.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "game/save/FirstStart.h"
#include "game/save/PosixFileSystem.h"
#include "game/save/SaveFile.h"
#include "sdk/desktop/DesktopTelemetry.h"
#include "tests/sdk/LocalHttpServer.h"
#include "tests/support/RealWindow.h"

namespace quill::test {
namespace {

namespace fs = std::filesystem;
using sdk::testing::LocalHttpServer;
using namespace std::chrono_literals;

std::vector<std::string> lines(const fs::path& file) {
  std::ifstream in(file);
  std::vector<std::string> out;
  for (std::string l; std::getline(in, l);)
    if (!l.empty()) out.push_back(l);
  return out;
}

std::vector<std::string> idsIn(const std::vector<std::string>& jsonLines) {
  std::vector<std::string> ids;
  simdjson::dom::parser parser;
  for (const auto& l : jsonLines) ids.emplace_back(std::string_view(parser.parse(l)["id"]));
  return ids;
}

std::vector<std::string> receivedIds(const LocalHttpServer& server) {
  std::vector<std::string> ids;
  simdjson::dom::parser parser;
  for (const std::string& body : server.bodies()) {
    simdjson::dom::element doc;
    simdjson::dom::array events;
    if (parser.parse(body).get(doc) || doc["events"].get(events)) continue;
    for (auto e : events) ids.emplace_back(std::string_view(e["id"]));
  }
  return ids;
}

// The window's game keeps what the X and GL libraries allocate to the end; its leak check
// is off (the headless runs check the game's own code).
Environment windowEnvironment() {
  const char* asan = std::getenv("ASAN_OPTIONS");
  Environment env;
  env.set.push_back(std::string("ASAN_OPTIONS=") + (asan && *asan ? std::string(asan) + ":" : "") + "detect_leaks=0");
  return env;
}

// Another build to try (an older one, to see the fault this test stands for).
std::string program() {
  const char* other = std::getenv("QUILL_TEST_QUILLMERE");
  return other && *other ? other : "";
}

TEST(QuickExit, ClosingTheWindowDoesNotWaitForTheNetworkAndKeepsTheEventsQueued) {
  if (!VirtualDisplay::available()) GTEST_SKIP() << "Xvfb is not installed; real-window tests need it";
  std::string pattern = (fs::temp_directory_path() / "quill-quick-exit-XXXXXX").string();
  ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
  const fs::path data = pattern;

  // Both services take the request and hold it (longer than the game would ever wait).
  LocalHttpServer stalled([](auto&, auto&, auto&) { return LocalHttpServer::holding(); });
  std::ofstream(data / "services.json") << R"({"collector": ")" << stalled.url("/events")
                                        << R"(", "remoteConfig": {"url": ")" << stalled.url("/config")
                                        << R"(", "timeout": 60}})";
  // A player on level 5 with three events of an earlier run waiting to be sent.
  save::Database db = save::makeFirstStartDatabase({2027, 3, 8, 10, 0, 0});
  db.userTable.at(0).level = 5;
  save::PosixFileSystem files;
  ASSERT_TRUE(save::isOnDisk(save::SaveFile(files, data.string()).save(db)));
  {
    std::ofstream outbox(data / "outbox.jsonl");
    for (int i = 0; i < 3; ++i)
      outbox << R"({"id":"earlier-)" << i << R"(","time":"2027-03-07T10:00:00.000Z","source":"analytics","name":"e"})"
             << "\n";
  }
  const std::vector<std::string> queued = lines(data / "outbox.jsonl");

  {
    VirtualDisplay display;
    GameWindow game(display, {"--size", "360x780", "--data-dir", data.string(), "--now", "2027-03-08T10:00:00"},
                    windowEnvironment(), 60s, program());
    ASSERT_TRUE(stalled.waitForRequests(2, 20s)) << "the game asked neither the collector nor the configuration";
    const auto closing = std::chrono::steady_clock::now();
    // A game still waiting is killed at the end of the wait and fails here.
    const int status = game.close(5s);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - closing).count();
    EXPECT_EQ(status, 0) << "the window was closed " << seconds << " s ago; the game " << (status < 0 ? "still waited" : "failed")
                         << "\n" << game.err();
    std::printf("the game ended %.3f s after its window was closed\n", seconds);
  }
  stalled.release();

  EXPECT_EQ(lines(data / "outbox.jsonl"), queued) << "the events stay queued, none lost";
  LocalHttpServer collector([](auto&, auto&, auto&) { return LocalHttpServer::with(200); });
  sdk::DesktopEvents next(data, collector.url("/events"), false);
  EXPECT_EQ(next.upload().sent, 3u);
  EXPECT_EQ(receivedIds(collector), idsIn(queued)) << "the next start sends them, each once";
  fs::remove_all(data);
}

}  // namespace
}  // namespace quill::test
