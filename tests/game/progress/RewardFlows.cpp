#include "tests/game/progress/RewardFlows.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>

#include "app/script/ElementQuery.h"
#include "engine/ui/TextLabel.h"

namespace quill::test {

save::User& turkishPlayer(save::Database& db) {
  for (auto& row : db.userTable)
    if (row.language && *row.language == "tr") return row;
  throw std::runtime_error("no Turkish row");
}

Player::Player(GameSessionOptions options) {
  static std::atomic<int> counter{0};
  dir_ = std::filesystem::temp_directory_path() /
         ("quill_rewards_" + std::to_string(::getpid()) + "_" + std::to_string(counter++));
  std::filesystem::remove_all(dir_);
  std::filesystem::create_directories(dir_);
  options.saveDirectory = dir_;
  start(std::move(options));
}

Player::~Player() {
  session_.reset();
  std::error_code ec;
  std::filesystem::remove_all(dir_, ec);
}

void Player::start(GameSessionOptions options) {
  session_.reset();
  session_ = std::make_unique<GameSession>(std::move(options));
  session_->engine.setUrlOpener([this](std::string_view url) { openedUrls.emplace_back(url); });
  session_->waitForPage();
}

void Player::restart(LocalDateTime now) {
  GameSessionOptions options;
  options.start = now;
  options.fresh = true;  // the save on file
  options.saveDirectory = dir_;
  start(std::move(options));
}

std::string Player::text(std::string_view name) {
  const TextLabel* label = script::labelOf(element(name));
  return label ? label->text() : std::string();
}

void Player::tap(std::string_view name) {
  Element& target = element(name);
  engine().rebuildLayout();
  const Vec2 centre = target.localToWorld(target.rect().center());
  Element* hit = engine().input().raycast(centre);
  if (!(hit && (hit == &target || hit->isChildOf(target))))
    ADD_FAILURE() << "a tap on " << name << " lands on " << (hit ? script::elementPath(*hit) : std::string("nothing"));
  play().tap(name);
}

}  // namespace quill::test
