#pragma once
// What the calendar and reward-panel flow tests share: a player whose app can be started
// and started again on the same save, taps that check what the finger lands on, and the URLs
// the game opened.
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "game/save/Records.h"
#include "game/save/SaveManager.h"
#include "game/shell/GamePage.h"
#include "tests/support/GameSession.h"

namespace quill::test {

// The Turkish player's row.
save::User& turkishPlayer(save::Database& db);

class Player {
 public:
  // Writes the save the options describe and starts the app up to its first page.
  explicit Player(GameSessionOptions options);
  ~Player();
  Player(const Player&) = delete;
  Player& operator=(const Player&) = delete;

  // The app ends (without going to the background) and starts again at `now` on the same save.
  void restart(LocalDateTime now);

  GameSession& session() { return *session_; }
  script::ScriptSession& play() { return session_->play; }
  Engine& engine() { return session_->engine; }
  game::GamePage& page() { return session_->page(); }
  save::SaveManager& save() { return *page()._savemanager; }
  int coins() { return save().getUserCoin("tr"); }
  save::Database saved() { return *session_->saved(); }

  Element& element(std::string_view name) { return play().element(name); }
  bool shown(std::string_view name) { return play().isShown(name); }
  std::string text(std::string_view name);
  // A tap on the element's centre; what the finger hits there must be the element or
  // inside it (nothing covers it).
  void tap(std::string_view name);
  void wait(double seconds) { play().wait(seconds); }
  void frames(int count) { play().wait(count / 60.0); }

  std::vector<std::string> openedUrls;

 private:
  void start(GameSessionOptions options);
  std::filesystem::path dir_;
  std::unique_ptr<GameSession> session_;
};

}  // namespace quill::test
