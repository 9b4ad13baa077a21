#pragma once
// What the level flow tests share: a game on the scripted-play session (started at a
// level of a small test list), a finger that stays down between frames, and the board
// read as the player sees it.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <random>
#include <stdexcept>
#include <string>

#include "app/script/ElementQuery.h"
#include "engine/ui/CanvasGroup.h"
#include "game/input/LetterClass.h"
#include "game/input/SelectedLetters.h"
#include "game/save/Records.h"
#include "game/services/ServiceLinks.h"
#include "game/shell/GamePage.h"
#include "tests/support/GameSession.h"
#include "tests/support/TestContent.h"

namespace quill::testing {

inline test::GameSessionOptions atLevel(const TestContent& content, int level, int coins = 200) {
  test::GameSessionOptions o;
  o.fresh = false;
  o.level = level;
  o.coins = coins;
  o.assetsRoot = content.root();
  return o;
}

// A save directory two runs of the game share (quit, then start again).
class SharedSaveDirectory {
 public:
  SharedSaveDirectory() {
    std::random_device rd;
    path_ = std::filesystem::temp_directory_path() / ("quill-saves-" + std::to_string(rd()) + "-" + std::to_string(rd()));
    std::filesystem::create_directories(path_);
  }
  ~SharedSaveDirectory() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

// The tests' shorthand over the shared session: frames, taps and traces all go through
// its scripted-play driver.
class Game {
 public:
  explicit Game(test::GameSessionOptions options, services::ServiceLinks* links = nullptr) : session(std::move(options)) {
    if (links) session.engine.service<services::ServiceLinks>() = *links;
    session.waitForPage();
  }

  test::GameSession session;

  game::GamePage& page() { return session.page(); }
  Engine& engine() { return session.engine; }
  void wait(double seconds) { session.play.wait(seconds); }
  void frame() { session.play.wait(1.0 / 60); }
  void trace(std::string_view word) { session.play.trace(word); }
  void tap(std::string_view name) { session.play.tap(name); }
  void back() { session.play.back(); }
  bool isShown(std::string_view name) { return session.play.isShown(name); }
  Element& element(std::string_view name) { return session.play.element(name); }
  // The component of the element of that name (a panel's own parts are reached by name).
  template <typename T>
  T& get(std::string_view name) {
    T* c = element(name).get<T>();
    if (!c) throw std::runtime_error(std::string(name) + " has no such component");
    return *c;
  }
  // The label `expect-text` reads for the element of that name.
  std::string text(std::string_view name) {
    const TextLabel* label = script::labelOf(element(name));
    return label ? label->text() : std::string();
  }
  void waitUntilShown(std::string_view name, double timeout) { session.play.waitUntilShown(name, timeout); }
  bool waitUntil(const std::function<bool()>& done, double timeout = 10) {
    for (int i = 0; i <= static_cast<int>(timeout * 60); ++i) {
      if (done()) return true;
      frame();
    }
    return false;
  }
  save::Database saved() { return session.saved().value(); }
  save::User player() { return session.savedPlayer(); }

  // The wheel letters that spell `word`, in screen pixels.
  std::vector<Vec2> wheelPath(std::string_view word) {
    auto path = session.probe.wheelPath(word);
    if (!path.ok()) throw std::runtime_error(path.whyNot);
    return *path.value;
  }
  // A finger that goes down on the first point and moves through the others, a move a
  // frame, and stays down until release().
  void press(const std::vector<Vec2>& points) {
    if (points.empty()) return;
    finger_ = points.front();
    engine().input().pointerDown(finger_.x, finger_.y);
    frame();
    for (std::size_t i = 1; i < points.size(); ++i) moveTo(points[i]);
  }
  void moveTo(Vec2 to) {
    const float step = 20 * engine().screenSize().y / 2340;
    const Vec2 from = finger_;
    const int steps = std::max(1, static_cast<int>(std::ceil((to - from).length() / step)));
    for (int k = 1; k <= steps; ++k) {
      const Vec2 at = from + (to - from) * (static_cast<float>(k) / static_cast<float>(steps));
      engine().input().pointerMove(at.x, at.y);
      frame();
    }
    finger_ = to;
  }
  void release() {
    engine().input().pointerUp(finger_.x, finger_.y);
    frame();
  }
  void drag(const std::vector<Vec2>& points) {
    press(points);
    release();
  }
  // A tap on an element by its place on screen (for copies made at run time, which have
  // no name of their own).
  void tapAt(const Element& e) {
    const Vec3 p = e.position();
    engine().input().pointerDown(p.x, p.y);
    frame();
    engine().input().pointerUp(p.x, p.y);
    frame();
  }

 private:
  Vec2 finger_;
};

// From the home page (or level 1's direct start) onto a built, grown board.
inline void playLevel(Game& game) {
  if (game.isShown("homePagePanel")) {
    game.wait(0.6);  // the start button grows in
    game.tap("startButton");
  }
  ASSERT_TRUE(game.waitUntil([&] { return game.page().board.wordsLocated; }));
  game.wait(1.0);  // tiles and wheel grow in
}

// After a level's last word: waits for the level-complete panel's Next (claiming the coin
// or city reward first when a bar filled), then lets it grow in for `settle` seconds.
inline void toCompleteNext(Game& game, double settle = 1.0) {
  ASSERT_TRUE(game.waitUntil([&] { return game.isShown("completeNextButton") || game.isShown("claimButtonPanel"); }, 8));
  if (game.isShown("claimButtonPanel")) {
    game.wait(3.5);
    game.tap("claimCollectButton");
  }
  game.waitUntilShown("completeNextButton", 4);
  game.wait(settle);
}

// Finds every board word of the level in play.
inline void solve(Game& game) {
  const std::vector<std::string> words = game.page().board.templogo->words;
  for (const std::string& w : words) game.trace(w);
}

// The board as text, rows joined by '|': a shown letter, '.' for an empty cell, ' ' for
// no cell.
inline std::string boardText(game::GamePage& page) {
  const auto& board = page.board;
  if (!board.templogo) return {};
  std::string out;
  const int columns = board.templogo->column;
  for (std::size_t i = 0; i < board.LetterButtons.size(); ++i) {
    if (i > 0 && i % static_cast<std::size_t>(columns) == 0) out += '|';
    const input::LetterClass* tile = board.LetterButtons[i].get();
    if (board.o_lettersToType[i] == "0") out += ' ';
    else if (tile && tile->shown()) out += tile->LetterLabel->text();
    else out += '.';
  }
  return out;
}

// The solved look: the solved background, the letter in white.
inline bool looksSolved(const input::LetterClass& tile) {
  return tile.LetterRight->alpha() == 1 && tile.LetterNormal->alpha() == 0 && tile.LetterLabel->color() == Color::white() &&
         tile.shown();
}

inline float stripAlpha(game::GamePage& page) {
  return page.ui.board.selectedLetters->container->get<CanvasGroup>()->alpha();
}

inline const save::SaveLevel* savedRow(const save::Database&& db, int level) = delete;  // would dangle
inline const save::SaveLevel* savedRow(const save::Database& db, int level) {
  for (const save::SaveLevel& row : db.saveLevelTable)
    if (row.level == level && save::textOrEmpty(row.language) == "tr") return &row;
  return nullptr;
}
inline const save::User& turkishPlayer(const save::Database& db) {
  for (const save::User& u : db.userTable)
    if (save::textOrEmpty(u.language) == "tr") return u;
  throw std::runtime_error("no Turkish row in the save");
}

inline bool hasSavedRow(const save::Database& db, int level) { return savedRow(db, level) != nullptr; }

}  // namespace quill::testing
