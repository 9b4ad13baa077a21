#include "game/progress/OneTimeRewards.h"

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/tween/ElementTweens.h"
#include "game/save/DateText.h"
#include "game/motion/CollectCoins.h"
#include "game/save/SaveManager.h"
#include "game/shell/CoinCounter.h"
#include "game/shell/GamePage.h"
#include "game/shell/scene/OneTimeRewardsGroups.h"
#include "game/text/Localizable.h"
#include "game/shell/SceneHelpers.h"
#include "game/shell/Sound.h"

namespace quill::progress {

using game::setInteractable;
using game::setShown;

OneTimeRewards::OneTimeRewards(game::GamePage& page, game::scene::Binder& binder)
    : page_(page),
      ownRetention_(std::make_unique<game::scene::Retention>()),
      ownWelcome_(std::make_unique<game::scene::Welcome>()),
      retention_(*ownRetention_),
      welcome_(*ownWelcome_),
      topBar_(page.ui.topBar) {
  retention_.bind(binder);
  welcome_.bind(binder);
  page.screen().own(game::shell::Layer::Welcome, *this);
  page.screen().own(game::shell::Layer::Retention, *this);
  const Ref<game::GamePage> self(&page);
  game::onClick(welcome_.welcomeCollectButton, self, [](game::GamePage& p) { p.oneTimeRewards().WelcomeCollectButtonClick(); });
  game::onClick(retention_.retentionCollectButton, self,
                [](game::GamePage& p) { p.oneTimeRewards().RetentionCollectButtonClick(); });
}

OneTimeRewards::~OneTimeRewards() = default;

void OneTimeRewards::setTexts() {
  auto t = [this](std::string_view key) { return std::string(text::Localizable::getString(key, page_.st.user_language)); };
  game::setText(retention_.retentionTitleText, t("retentionTitle"));
  const auto& numbers = page_.numbers();
  game::setText(retention_.retentionGiftText, text::withCoins("retentionGift", page_.st.user_language, numbers.returnCoins));
  game::setText(retention_.retentionWhatText, "+" + std::to_string(numbers.returnCoins) + " " + t("coins"));
  game::setButtonText(retention_.retentionCollectButton, t("collect"));
  game::setText(welcome_.welcomeTitleText, t("congs1"));
  game::setText(welcome_.welcomeGiftText, t("enjoygift"));
  game::setText(welcome_.welcomeGoldWhatText, "+" + std::to_string(numbers.welcomeCoins));
  game::setButtonText(welcome_.welcomeCollectButton, t("collect"));
}

NextPanel OneTimeRewards::welcomeAfterLevel() {
  return {[this](int n) { return n == page_.numbers().welcomelevel; }, [this](int) { keepWelcomeGift(); },
          [this](int) { return ShowWelcomePanel(); }};
}

void OneTimeRewards::closeLayer(game::shell::Layer layer) {
  Element* panel = layer == game::shell::Layer::Welcome ? welcome_.welcomePanel.get() : retention_.retentionGoldPanel.get();
  if (!panel) return;
  tween::kill(*panel);
  panel->setActive(false);
  panel->setLocalScale({1, 1, 1});
}

std::optional<LocalDate> OneTimeRewards::readLastVisit() const {
  try {
    const auto d = save::parseDate(page_._savemanager->getAltinTarih());
    return LocalDate{int(d.year()), int(unsigned(d.month())), int(unsigned(d.day()))};
  } catch (const save::FormatError& e) {
    log::warning("the last-played date cannot be read ({})", e.what());
    return std::nullopt;
  }
}

void OneTimeRewards::checkRetentionGold() {
  // Both ends are dates: the days between are whole, whatever the time of day. A date that
  // does not parse offers nothing; the game goes on.
  const auto last = readLastVisit();
  const LocalDate today = dateOf(page_.engine().clock().nowLocal());
  dateDifference = last ? daysBetween(*last, today) : 0;
  if (last && returnRewardDue(*last, today)) {
    auto& save = *page_._savemanager;
    const int amount = page_.numbers().returnCoins;
    // Today becomes the last visit in the same save, so the reward is paid once.
    save.together([&] {
      save.updateTarih();
      if (amount > 0) save.updateUserCoin(amount, page_.st.user_language);
    });
    retentionKept_ = amount;
    page_.coinCounter().toLand(retentionKept_);
    ShowRetentionGold();
  }
  else if (page_.st.userlevelno == 1) page_.LoadGamePage("normal");
  else page_.LoadHomePage();
}

void OneTimeRewards::ShowRetentionGold() {
  if (!page_.screen().open(game::shell::Layer::Retention)) return;
  setShown(retention_.retentionGoldPanel, true);
  setInteractable(retention_.retentionCollectButton, true);
  setShown(topBar_.backButton, false);
  setShown(topBar_.settingsButton, false);
  if (Image* glow = retention_.retentionRotationBackImage.get()) {
    tween::kill(glow->element());
    tween::rotate(glow->element(), 1800, 100).loops(15);
  }
}

namespace {

// The panel shrinks away after the coins have flown, is put back for its next showing, and
// `then` runs, unless the page changed meanwhile (which took the panel down already).
template <typename Then>
void closePanel(game::GamePage& page, Element& panel, game::shell::Layer layer, Then then) {
  const std::uint64_t visit = page.screen().visit();
  tween::scale(panel, 0.0f, OneTimeRewards::kCloseSeconds)
      .delay(OneTimeRewards::kCloseDelay)
      .onComplete([page = Ref<game::GamePage>(&page), ref = Ref<Element>(&panel), layer, visit, then] {
        if (!ref || !page || !page->screen().stillOn(visit)) return;
        ref->setActive(false);
        ref->setLocalScale({1, 1, 1});
        page->screen().closed(layer);
        then();
      });
}

}  // namespace

void OneTimeRewards::RetentionCollectButtonClick() {
  Button* button = retention_.retentionCollectButton.get();
  if (button && !button->interactable()) return;
  setInteractable(retention_.retentionCollectButton, false);
  // Paid when the page started: its coins fly now.
  const int amount = retentionKept_;
  retentionKept_ = 0;
  motion::CollectCoins(page_, page_.st.user_language, "retention", amount);
  if (page_._sound) page_._sound->CollectCoinSound(0.5f);
  if (Element* panel = game::elementOf(retention_.retentionGoldPanel))
    closePanel(page_, *panel, game::shell::Layer::Retention, [page = Ref<game::GamePage>(&page_)] {
      if (page) page->LoadHomePage();
    });
}

void OneTimeRewards::keepWelcomeGift() {
  const int amount = page_.numbers().welcomeCoins;
  if (amount <= 0) return;
  page_._savemanager->updateUserCoin(amount, page_.st.user_language);
  page_.coinCounter().toLand(amount);
  welcomeKept_ = amount;
}

bool OneTimeRewards::ShowWelcomePanel() {
  auto& screen = page_.screen();
  screen.close(game::shell::Layer::LevelComplete);
  if (!screen.open(game::shell::Layer::Welcome)) return false;
  setShown(welcome_.welcomePanel, true);
  // Its button was switched off by the last collect (a restart reaches level 13 again).
  setInteractable(welcome_.welcomeCollectButton, true);
  setShown(topBar_.settingsButton, false);
  return true;
}

void OneTimeRewards::WelcomeCollectButtonClick() {
  Button* button = welcome_.welcomeCollectButton.get();
  if (button && !button->interactable()) return;
  setInteractable(welcome_.welcomeCollectButton, false);
  if (welcomeKept_ == 0) keepWelcomeGift();  // a panel no level's end paid for
  if (welcomeKept_ == 0) return;
  const int amount = welcomeKept_;
  welcomeKept_ = 0;
  motion::CollectCoins(page_, page_.st.user_language, "welcome", amount);
  if (page_._sound) page_._sound->CollectCoinSound(0.5f);
  if (Element* panel = game::elementOf(welcome_.welcomePanel))
    closePanel(page_, *panel, game::shell::Layer::Welcome, [page = Ref<game::GamePage>(&page_)] {
      if (page) page->startRoutine(page->DelayedLoadGamePage(1.2f));
    });
}

}  // namespace quill::progress
