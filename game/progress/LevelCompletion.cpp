#include "game/progress/LevelCompletion.h"

#include <cmath>
#include <set>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/tween/ElementTweens.h"
#include "game/input/LetterClass.h"
#include "game/motion/CollectCoins.h"
#include "game/play/BoardBuilder.h"
#include "game/play/Bucket.h"
#include "game/services/RewardedOffers.h"
#include "game/shell/CoinCounter.h"
#include "game/shell/scene/SuccessGroup.h"
#include "game/progress/CityList.h"
#include "game/progress/LevelRewards.h"
#include "game/save/SaveManager.h"
#include "game/services/AppsFlyerAnalytics.h"
#include "game/services/CheckAnalytics.h"
#include "game/shell/GamePage.h"
#include "game/shell/SceneHelpers.h"
#include "game/shell/Sound.h"
#include "game/text/Localizable.h"

namespace quill::progress {

using game::elementOf;
using game::setScale;
using game::setShown;

namespace {

// "scales to s over d after w".
template <typename T>
void scaleTo(const T& target, float s, float d, float w = 0) {
  if (Element* e = elementOf(target)) tween::scale(*e, s, d).delay(w);
}

template <typename T>
Vec3 worldOf(const T& target) {
  Element* e = elementOf(target);
  return e ? e->position() : Vec3{};
}

template <typename T>
void placeAt(const T& target, Vec3 world) {
  if (Element* e = elementOf(target)) e->setPosition({world.x, world.y, 0});
}

void setButtonAlpha(const Ref<Button>& button, float alpha) {
  if (button)
    if (Image* image = button->get<Image>()) image->setAlpha(alpha);
}

// The label goes back to the middle of its bar, at the height it has.
void centreLabel(const Ref<TextLabel>& label) {
  if (!label) return;
  Element& e = label->element();
  e.setLocalPosition({0, e.localPosition().y, 0});
}

}  // namespace

LevelCompletion::LevelCompletion(game::GamePage& page, game::scene::Binder& binder)
    : page_(page),
      own_(std::make_unique<game::scene::Success>()),
      ui_(*own_),
      pages_(page.ui.pages),
      hints_(page.ui.hints) {
  ui_.bind(binder);
  page.screen().own(game::shell::Layer::LevelComplete, *this);
  const Ref<game::GamePage> self(&page);
  game::onClick(ui_.completeNextButton, self, [](game::GamePage& p) { p.levelCompletion().completeNextButtonClick(); });
  game::onClick(ui_.completeRestartButton, self, [](game::GamePage& p) { p.levelCompletion().completeRestartButtonClick(); });
  game::onClick(ui_.completeHomeButton, self, [](game::GamePage& p) { p.levelCompletion().completeHomeButtonClick(); });
  game::onClick(ui_.claimCollectButton, self, [](game::GamePage& p) { p.levelCompletion().ClaimCollectButtonClick(); });
  game::onClick(ui_.claimCollectx2Button, self, [](game::GamePage& p) { p.watchVideoButtonClick(2); });
  auto& offers = page.rewardedOffers();
  offers.offer(2, {
      [this] {  // the doubling button goes while its video plays
        if (Button* x2 = ui_.claimCollectx2Button.get()) {
          x2->setInteractable(false);
          tween::scale(x2->element(), 0.0f, 0.2f);
        }
      },
      [this] { return page_.screen().isUp(game::shell::Layer::LevelComplete); },
      [this] { doublingPaid(); },
      [this] { centreClaimButton(); },  // one claim remains, paying the plain amount
  });
  // A skipped coin video (the game page's offer) leaves the panel's Next opaque.
  offers.offer(1, {{}, {}, {}, [this] { setButtonAlpha(ui_.completeNextButton, 1); }});
  resetClaim();
}

LevelCompletion::~LevelCompletion() = default;

void LevelCompletion::setTexts() {
  auto t = [this](std::string_view key) { return std::string(text::Localizable::getString(key, page_.st.user_language)); };
  game::setText(ui_.congratsText, t("congs1"));
  game::setButtonText(ui_.completeNextButton, t("next"));
  game::setButtonText(ui_.completeHomeButton, t("anasayfa"));
  game::setButtonText(ui_.completeRestartButton, t("yenidenbasla"));
  game::setButtonText(ui_.claimCollectButton, t("collect"));
  game::setButtonText(ui_.claimCollectx2Button, t("collect") + " x " + std::to_string(page_.numbers().levelVideoMultiplier));
}

void LevelCompletion::closeLayer(game::shell::Layer) {
  for (const auto* glow : {&ui_.RotationBackImage, &ui_.goldProgressRotateImage, &ui_.backgroundProgressRotateImage})
    if (Image* image = glow->get()) tween::kill(image->element());
  setShown(ui_.RotationBackImage, false);
  setShown(ui_.successPanel, false);
  resetClaim();
}

// The claim is ready for the next panel: hidden, the doubling offer with it.
void LevelCompletion::resetClaim() {
  setShown(ui_.claimButtonPanel, false);
  setShown(ui_.claimCollectx2Button, false);
  game::setInteractable(ui_.claimCollectButton, true);
  setScale(ui_.claimCollectx2Button, 1);
  setScale(ui_.claimButtonPanel, 1);
  setButtonAlpha(ui_.claimCollectButton, 0);
}

void LevelCompletion::rememberPlaces(int level) {
  auto rememberFirstGroup = [this] {
    goldCoinHome_ = worldOf(ui_.goldProgressCoinImage);
    goldAmountHome_ = worldOf(ui_.goldProgressCoinAmountText);
    cityPanelHome_ = worldOf(ui_.backgroundProgressCityPanel);
    claimHome_ = worldOf(ui_.claimCollectButton);
    claimTwiceHome_ = worldOf(ui_.claimCollectx2Button);
    goldWordX_ = worldOf(ui_.goldProgressWordText).x;
  };
  const int noAds = page_.numbers().noAdsLevel;
  if (!firstTimeLevelOpen_) {
    firstTimeLevelOpen_ = true;
    page_.engine().rebuildLayout();
    rememberFirstGroup();
  }
  if (level == noAds) {
    cityRotateHome_ = worldOf(ui_.backgroundProgressRotateImage);
    goldRotateHome_ = worldOf(ui_.goldProgressRotateImage);
  }
  if (level == noAds + 1) rememberFirstGroup();
}

void LevelCompletion::rescalePlaces(float ratio) {
  for (Vec3* place : {&goldCoinHome_, &goldAmountHome_, &cityPanelHome_, &claimHome_, &claimTwiceHome_, &goldRotateHome_,
                      &cityRotateHome_})
    *place = *place * ratio;
  goldWordX_ *= ratio;
}

void LevelCompletion::keepLevelRewards() {
  coinsToClaim_ = 0;
  page_.bucket().keepPayOut();
  const auto& st = page_.st;
  const int c = page_._savemanager->getUserLevel(st.user_language) - 1;
  // After the last level the end-of-content panel has no bars and no Next: nothing more.
  if (st.totallevel < c + 1) return;
  const auto& numbers = page_.numbers();
  if (c >= numbers.levelCoinPeriod && coinBar(c, numbers.levelCoinPeriod).full && numbers.levelCoins > 0) {
    page_._savemanager->updateUserCoin(numbers.levelCoins, st.user_language);
    page_.coinCounter().toLand(numbers.levelCoins);
    coinsToClaim_ = numbers.levelCoins;
  }
  if (const NextPanel* next = panelAfter(c); next && next->earn) next->earn(c);
}

void LevelCompletion::doublingPaid() {
  const int doubled = page_.numbers().levelCoinsDoubled();
  if (claimed_ || coinsToClaim_ <= 0 || doubled <= coinsToClaim_) return;
  const int extra = doubled - coinsToClaim_;
  page_._savemanager->updateUserCoin(extra, page_.st.user_language);
  page_.coinCounter().toLand(extra);
  coinsToClaim_ = doubled;
  page_.st.claimButtonType = "claimx2";
  game::setText(ui_.goldProgressCoinAmountText, "+" + std::to_string(doubled));
  centreClaimButton();
}

const NextPanel* LevelCompletion::panelAfter(int n) const {
  if (page_.st.loadPlayType != "normal") return nullptr;
  for (const NextPanel& panel : nextPanels_)
    if (panel.follows && panel.follows(n)) return &panel;
  return nullptr;
}

void LevelCompletion::spin(Image* image) {
  if (!image) return;
  Element& e = image->element();
  tween::kill(e);
  e.setLocalEulerAngles({0, 0, 0});
  tween::rotate(e, kSpinDegrees, kSpinSeconds).ease(tween::Ease::Linear).loops(kSpinLoops);
}

void LevelCompletion::clearBoardAway() {
  const auto& board = page_.board;
  if (!board.templogo) return;
  std::set<int> met;
  for (const std::string& word : board.templogo->words) {
    const auto cells = board.wordsIds.find(word);
    if (cells == board.wordsIds.end()) continue;
    for (std::size_t i = 0; i < cells->second.size(); ++i) {
      const int cell = cells->second[i];
      if (!met.insert(cell).second) continue;
      if (cell < 0 || static_cast<std::size_t>(cell) >= board.LetterButtons.size()) continue;
      if (input::LetterClass* tile = board.LetterButtons[static_cast<std::size_t>(cell)].get())
        tween::scale(tile->element(), 0, 0.3f).delay(0.07f * static_cast<float>(i));
    }
  }
}

void LevelCompletion::slideOutSideButtons() {
  const auto& st = page_.st;
  auto slide = [this](const auto& button, float restingX) {
    if (button) tween::moveX(button->element(), play::offScreenX(page_.engine(), restingX), 0.4f);
  };
  slide(hints_.arrowButton, st.arrowButtonPosition.x);
  slide(hints_.searchButton, st.searchButtonPosition.x);
  // A full bucket stays on screen for its pay-out.
  if (page_.board.bucket_wordsList.empty()) slide(hints_.hintBucketButton, st.kovaButtonPosition.x);
  slide(hints_.gamePageWatchVideoButton, st.watchVideoButtonPosition.x);
}

void LevelCompletion::sendTelemetry() {
  const auto& st = page_.st;
  const int s = services::roundPlaytime(page_.engine().time() - page_.ads.araReklamStartTime);
  const int L = page_._savemanager->getUserLevel(st.user_language);
  services::AppsFlyerAnalytics::SendCompleteLevelInfo(L - 1);
  services::CheckAnalytics::SendCompleteLevelPlaytime(L - 1, s);
  services::CheckAnalytics::CheckAnalyticsLevel(L);
}

void LevelCompletion::putThingsBack(int level) {
  for (const auto* label : {&ui_.goldProgressWordText, &ui_.backgroundProgressWordText})
    if (Element* e = elementOf(*label)) e->setPosition({goldWordX_, e->position().y, 0});
  if (level == page_.numbers().noAdsLevel) {
    placeAt(ui_.goldProgressCoinImage, goldRotateHome_);
    placeAt(ui_.backgroundProgressCityPanel, cityRotateHome_);
    placeAt(ui_.goldProgressCoinAmountText, goldAmountHome_ - (goldCoinHome_ - goldRotateHome_));
  } else {
    placeAt(ui_.goldProgressCoinImage, goldCoinHome_);
    placeAt(ui_.backgroundProgressCityPanel, cityPanelHome_);
    placeAt(ui_.goldProgressCoinAmountText, goldAmountHome_);
  }
  setScale(ui_.goldProgressCoinAmountText, 1);
  setScale(ui_.goldProgressCoinImage, 1);
  setScale(ui_.backgroundProgressCityPanel, 1);
  setScale(ui_.goldProgressRotateImage, 1);
  setScale(ui_.backgroundProgressRotateImage, 1);
  setScale(ui_.RotationBackImage, 1);
  setScale(ui_.backgroundProgressCityText, 1);
  // The bars' parts a reward scaled away come back for this level.
  for (Element* e : {elementOf(ui_.goldProgressDisImage), elementOf(ui_.goldProgressIcImage),
                     elementOf(ui_.goldProgressWordText), elementOf(ui_.backgroundProgressDisImage),
                     elementOf(ui_.backgroundProgressIcImage), elementOf(ui_.backgroundProgressWordText)})
    if (e) e->setLocalScale({1, 1, 1});
  placeAt(ui_.claimCollectButton, claimHome_);
  placeAt(ui_.claimCollectx2Button, claimTwiceHome_);
  setButtonAlpha(ui_.claimCollectButton, 0);
}

Routine LevelCompletion::DialogSuccess(float delaytime) {
  // The panel comes over the level that ended, or not at all (the player went home from
  // settings meanwhile).
  auto& screen = page_.screen();
  const std::uint64_t visit = screen.visit();
  co_await wait(delaytime);
  if (!screen.stillOn(visit)) co_return;
  auto& st = page_.st;
  auto& board = page_.board;
  auto& save = *page_._savemanager;

  clearBoardAway();
  if (Element* wheel = page_.ui.board.letterWheelContainer.get())
    tween::scale(*wheel, 0, 0.5f).ease(tween::Ease::OutCubic);
  setShown(page_.ui.board.tutorialHandImage, false);
  slideOutSideButtons();

  if (board.bucket_wordsList.empty()) {
    co_await wait(0.5f);
  } else {
    page_.BucketReward();
    co_await wait(1.5f);
  }
  if (!screen.stillOn(visit)) co_return;

  board.bucket_wordsList.clear();
  board.hintids.clear();
  board.o_lettersToType.clear();
  board.wordsIds.clear();
  board.FoundWords.clear();
  sendTelemetry();
  page_.destroyBoardTiles();

  screen.open(game::shell::Layer::LevelComplete);
  setShown(ui_.successPanel, true);
  setShown(ui_.levelSuccessPanel, true);
  for (Element* e : {elementOf(ui_.successSonKupaImage), ui_.successSonPanel.get(), elementOf(ui_.successSonInfoText),
                     elementOf(ui_.completeRestartButton), elementOf(ui_.completeHomeButton),
                     elementOf(page_.ui.topBar.backButton), hints_.hintPanel.get()})
    if (e) e->setActive(false);

  putThingsBack(st.userlevelno);

  const NextCity next = nextCity(st.userlevelno);
  if (ui_.backgroundProgressCityImage) ui_.backgroundProgressCityImage->setSprite(next.thumbnail);
  game::setText(ui_.backgroundProgressCityText, next.name);

  setShown(ui_.completeNextButton, true);
  game::setInteractable(ui_.completeNextButton, true);
  spin(ui_.goldProgressRotateImage.get());
  spin(ui_.backgroundProgressRotateImage.get());
  setScale(ui_.levelSuccessPanelBackImage, 0);
  scaleTo(ui_.levelSuccessPanelBackImage, 1, 0.2f);
  for (Element* e : {elementOf(ui_.congratsText), ui_.backgroundProgressPanel.get(), ui_.goldProgressPanel.get()}) {
    if (!e) continue;
    e->setLocalScale({0, 0, 1});
    tween::scale(*e, 1, 0.2f).delay(0.2f);
  }
  usercompletedlevel = save.getUserLevel(st.user_language) - 1;
  const int c = usercompletedlevel;
  setButtonAlpha(ui_.completeNextButton, 1);
  claimed_ = false;

  // The coin bar.
  const BarStep gold = coinBar(c, page_.numbers().levelCoinPeriod);
  if (Image* fill = ui_.goldProgressIcImage.get()) {
    fill->setFillAmount(gold.fromFill);
    game::setText(ui_.goldProgressWordText, gold.fromLabel);
    tween::fillAmount(*fill, gold.toFill, 0.3f).delay(0.4f).onComplete([page = Ref<game::GamePage>(&page_),
                                                                        label = gold.toLabel] {
      if (!page) return;
      auto& s = page->levelCompletion().ui_;
      game::setText(s.goldProgressWordText, label);
      if (TextLabel* t = s.goldProgressWordText.get()) tween::punchScale(t->element(), {0.6f, 0.6f, 0}, 0.2f, 10, 1);
      if (page->_sound) page->_sound->ProgressSound(1);
    });
  }
  game::setText(ui_.goldProgressCoinAmountText, "+" + std::to_string(page_.numbers().levelCoins));

  // The city bar.
  const BarStep city = cityBar(c);
  if (Image* fill = ui_.backgroundProgressIcImage.get()) {
    fill->setFillAmount(city.fromFill);
    game::setText(ui_.backgroundProgressWordText, city.fromLabel);
    tween::fillAmount(*fill, city.toFill, 0.3f).delay(0.8f).onComplete([page = Ref<game::GamePage>(&page_),
                                                                        label = city.toLabel] {
      if (!page) return;
      auto& s = page->levelCompletion().ui_;
      game::setText(s.backgroundProgressWordText, label);
      if (TextLabel* t = s.backgroundProgressWordText.get())
        tween::punchScale(t->element(), {0.6f, 0.6f, 0}, 0.2f, 10, 1);
      if (page->_sound) page->_sound->ProgressSound(2);
    });
  }

  claimIsCoins_ = gold.full;
  if (gold.full) coinReward();
  else if (city.full) cityReward(st.userlevelno);
  else readyForNext();

  setScale(ui_.completeNextButton, 0);
  if (page_._sound) page_._sound->SuccessSound();
}

void LevelCompletion::centreClaimButton() {
  setButtonAlpha(ui_.claimCollectButton, 1);
  Element* claim = elementOf(ui_.claimCollectButton);
  Element* twice = elementOf(ui_.claimCollectx2Button);
  if (!claim || !twice) return;
  const Vec3 p = claim->position();
  claim->setPosition({p.x, (p.y + twice->position().y) * 0.5f, p.z});
}

void LevelCompletion::playRewardSound() {
  if (game::Sound* sound = page_._sound.get()) sound->startRoutine(sound->PlayRewardSoundDelayed(1.5f));
}

// The turning glow behind the reward fades in; Next waits until the reward is claimed.
void LevelCompletion::showRewardGlow() {
  spin(ui_.RotationBackImage.get());
  setShown(ui_.completeNextButton, false);
  if (Image* glow = ui_.RotationBackImage.get()) {
    glow->setAlpha(0);
    glow->element().setActive(true);
    tween::fade(*glow, 1, 0.5f).delay(2.6f);
  }
}

void LevelCompletion::coinReward() {
  playRewardSound();
  for (Element* e : {elementOf(ui_.goldProgressDisImage), elementOf(ui_.goldProgressIcImage),
                     elementOf(ui_.goldProgressRotateImage), elementOf(ui_.goldProgressWordText),
                     ui_.backgroundProgressPanel.get()})
    if (e) tween::scale(*e, 0, 0.6f).delay(1.5f);
  showRewardGlow();
  if (Element* coin = elementOf(ui_.goldProgressCoinImage)) {
    tween::scale(*coin, 2, 1.5f).delay(1.5f);
    const Vec3 to = worldOf(ui_.goldBigCoinImage);
    tween::move(*coin, {to.x, to.y, 0}, 1.5f).delay(1.5f);
  }
  if (Element* amount = elementOf(ui_.goldProgressCoinAmountText)) {
    tween::move(*amount, worldOf(ui_.goldBigCoinText), 1.5f).delay(1.5f);
    tween::scale(*amount, 1.6f, 1.5f).delay(1.5f);
  }
  if (Element* panel = ui_.claimButtonPanel.get()) {
    panel->setLocalScale({0, 0, 1});
    panel->setActive(true);
    tween::scale(*panel, 1, 1.5f).delay(1.5f).onComplete([page = Ref<game::GamePage>(&page_)] {
      if (page && game::isShown(page->levelCompletion().ui_.completeNextButton)) setScale(page->levelCompletion().ui_.claimButtonPanel, 0);
    });
  }
  game::setInteractable(ui_.claimCollectButton, true);
  if (page_.adsInitialized() && page_.rewardedReady()) {
    // Shown means usable: a button disabled by an earlier claim would be a dead offer.
    setShown(ui_.claimCollectx2Button, true);
    game::setInteractable(ui_.claimCollectx2Button, true);
  } else {
    centreClaimButton();
  }
}

void LevelCompletion::cityReward(int c) {
  playRewardSound();
  for (Element* e : {elementOf(ui_.backgroundProgressDisImage), elementOf(ui_.backgroundProgressIcImage),
                     elementOf(ui_.backgroundProgressWordText), elementOf(ui_.backgroundProgressRotateImage),
                     ui_.goldProgressPanel.get()})
    if (e) tween::scale(*e, 0, 0.6f).delay(1.5f);
  showRewardGlow();
  if (Element* panel = ui_.backgroundProgressCityPanel.get()) {
    tween::scale(*panel, 2, 1.5f).delay(1.5f);
    const Vec3 to = worldOf(ui_.goldBigCoinImage);
    tween::move(*panel, {to.x, to.y, 0}, 1.5f).delay(1.5f);
  }
  scaleTo(ui_.backgroundProgressCityText, 0, 0.5f, 1.5f);
  if (Image* temp = pages_.backgroundTempImage.get()) {
    temp->setSprite("city/" + std::string(CityList::getCityImage(c)));
    temp->element().setActive(true);
    tween::fade(*temp, 1, 0.05f).onComplete([page = Ref<game::GamePage>(&page_), background = nextCity(c).background] {
      if (page && page->ui.pages.backgroundImage) page->ui.pages.backgroundImage->setSprite(background);
    });
  }
  if (Element* panel = ui_.claimButtonPanel.get()) {
    panel->setLocalScale({0, 0, 1});
    tween::scale(*panel, 1, 0.5f).delay(1.5f);
    panel->setActive(true);
  }
  setShown(ui_.claimCollectx2Button, false);
  game::setInteractable(ui_.claimCollectButton, true);
  centreClaimButton();
}

void LevelCompletion::readyForNext() {
  Element* next = elementOf(ui_.completeNextButton);
  if (!next) return;
  tween::scale(*next, 1, 0.05f).delay(1.4f).onComplete([page = Ref<game::GamePage>(&page_)] {
    if (!page) return;
    if (page->_sound) page->_sound->ProgressSound(3);
    if (Element* n = elementOf(page->levelCompletion().ui_.completeNextButton)) tween::punchScale(*n, {0.2f, 0.2f, 0}, 0.2f, 10, 1);
  });
}

void LevelCompletion::ClaimCollectButtonClick() {
  // One claim per panel: a second tap (or one on the doubling offer's button) pays nothing.
  if (claimed_) return;
  claimed_ = true;
  auto& st = page_.st;
  scaleTo(ui_.RotationBackImage, 0, 0.1f, 0.6f);
  setShown(ui_.completeNextButton, true);
  game::setInteractable(ui_.completeNextButton, true);
  scaleTo(ui_.completeNextButton, 1, 0.5f, 0.7f);
  scaleTo(ui_.claimButtonPanel, 0, 0.2f);

  if (!claimIsCoins_) {
    if (Image* temp = pages_.backgroundTempImage.get())
      tween::fade(*temp, 0, 2.0f).onComplete([page = Ref<game::GamePage>(&page_)] {
        if (page) setShown(page->ui.pages.backgroundTempImage, false);
      });
    scaleTo(ui_.backgroundProgressCityPanel, 0, 0.5f, 0.6f);
    for (Element* e : {elementOf(ui_.backgroundProgressDisImage), elementOf(ui_.backgroundProgressIcImage),
                       elementOf(ui_.backgroundProgressWordText), ui_.goldProgressPanel.get()})
      if (e) tween::scale(*e, 1, 0.5f).delay(0.7f);
    game::setText(ui_.backgroundProgressWordText, std::string(text::Localizable::getString("completelower", st.user_language)));
    centreLabel(ui_.backgroundProgressWordText);
    if (pages_.backgroundImage)
      pages_.backgroundImage->setSprite(
          "city/" + std::string(CityList::getCityImage(page_._savemanager->getUserLevel(st.user_language))));
    if (page_._sound) page_._sound->PlaychangeBackgroundSound();
    return;
  }

  game::setInteractable(ui_.claimCollectButton, false);
  game::setInteractable(ui_.claimCollectx2Button, false);
  if (st.claimButtonType == "claimx2") st.claimButtonType = "claim";
  // The coins were kept at the level's end (and by a doubling video): they fly now.
  const int amount = coinsToClaim_;
  coinsToClaim_ = 0;
  if (amount <= 0) return;
  motion::CollectCoins(page_, st.user_language, "claim", amount);
  scaleTo(ui_.goldProgressCoinImage, 0, 0.5f, 0.6f);
  scaleTo(ui_.goldProgressCoinAmountText, 0, 0.5f, 0.6f);
  for (Element* e : {elementOf(ui_.goldProgressDisImage), elementOf(ui_.goldProgressIcImage),
                     elementOf(ui_.goldProgressWordText), ui_.backgroundProgressPanel.get()})
    if (e) tween::scale(*e, 1, 0.5f).delay(0.7f);
  game::setText(ui_.goldProgressWordText, std::string(text::Localizable::getString("completelower", st.user_language)));
  centreLabel(ui_.goldProgressWordText);
  if (page_._sound) page_._sound->CollectCoinSound(0.5f);
}

void LevelCompletion::completeNextButtonClick() {
  // One tap leads on; a second one before the next level is up does nothing.
  if (Button* next = ui_.completeNextButton.get()) {
    if (!next->interactable()) return;
    next->setInteractable(false);
  }
  auto& st = page_.st;
  const int n = st.userlevelno;
  const bool normal = st.loadPlayType == "normal";
  const NextPanel* next = panelAfter(n);
  if (!(next && next->open && next->open(n))) page_.LoadGamePage("normal");
  if (n >= page_.numbers().interstitialFromLevel && n % 2 == 1 && normal && page_.ads.arareklam == 0)
    page_.ads.weHaveInters = 1;
}

void LevelCompletion::completeHomeButtonClick() {
  if (page_._sound) page_._sound->PlayButtonSound();
  page_.LoadHomePage();  // the panel it sits on goes with the page
}

void LevelCompletion::completeRestartButtonClick() {
  auto& st = page_.st;
  if (page_._sound) page_._sound->PlayButtonSound();
  const auto& numbers = page_.numbers();
  page_._savemanager->resetTables(st.user_language, numbers.startFreeSearches, numbers.startFreeArrows);
  st.userlevelno = page_._savemanager->getUserLevel(st.user_language);
  page_.SetLevelText("normal", st.userlevelno);
  page_.LoadHomePage();
}

Routine LevelCompletion::DialogSuccessSon(int /*where*/) {
  auto& board = page_.board;
  auto& screen = page_.screen();
  const std::uint64_t visit = screen.visit();
  // The last level's extra words fly before the end panel, as after any level.
  if (!board.bucket_wordsList.empty()) {
    page_.BucketReward();
    co_await wait(1.5f);
    board.bucket_wordsList.clear();
  }
  co_await wait(1.2f);
  if (!screen.stillOn(visit)) co_return;
  page_.destroyBoardTiles();
  screen.open(game::shell::Layer::LevelComplete);
  setShown(ui_.successPanel, true);
  setShown(ui_.levelSuccessPanel, false);
  setShown(ui_.successSonKupaImage, true);
  game::setText(ui_.successSonInfoText, std::string(text::Localizable::getString("sonboluminfo", page_.st.user_language)));
  setShown(ui_.successSonInfoText, true);
  setShown(ui_.completeNextButton, false);
  setShown(ui_.completeRestartButton, true);
  setShown(ui_.completeHomeButton, true);
  if (Element* son = ui_.successSonPanel.get()) {
    son->setActive(true);
    son->setLocalScale({0, 0, 1});
    tween::scale(*son, 1, 0.5f);
  }
  setShown(hints_.hintPanel, false);
  setShown(page_.ui.topBar.backButton, false);
  if (Element* letters = page_.ui.board.LettersPanel.get())
    if (Image* image = letters->get<Image>()) tween::fade(*image, 0, 0.5f);
  if (page_._sound) page_._sound->PlaySuccessLastSound();
}

}  // namespace quill::progress
