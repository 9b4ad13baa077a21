#include "game/progress/RateAndShare.h"

#include "engine/Engine.h"
#include "engine/Log.h"
#include "game/save/SaveManager.h"
#include "sdk/Sharing.h"
#include "game/shell/CoinCounter.h"
#include "game/shell/GamePage.h"
#include "game/shell/scene/RateAndShareGroups.h"
#include "game/shell/SceneHelpers.h"
#include "game/text/Localizable.h"

namespace quill::progress {

using game::setButtonText;
using game::setShown;
using game::setText;

RateAndShare::RateAndShare(game::GamePage& page, game::scene::Binder& binder)
    : page_(page),
      ownRate_(std::make_unique<game::scene::RateUs>()),
      ownShare_(std::make_unique<game::scene::Share>()),
      rate_(*ownRate_),
      share_(*ownShare_),
      topBar_(page.ui.topBar) {
  rate_.bind(binder);
  share_.bind(binder);
  page.screen().own(game::shell::Layer::RateUs, *this);
  page.screen().own(game::shell::Layer::Share, *this);
  const Ref<game::GamePage> self(&page);
  for (int i = 0; i < kStars; ++i)
    game::onClick(rate_.rateStarButtons[i], self, [i](game::GamePage& p) { p.rateAndShare().RateStarButtonClick(i); });
  game::onClick(rate_.rateButton, self, [](game::GamePage& p) { p.rateAndShare().RateButtonClick(); });
  game::onClick(rate_.rateCloseButton, self, [](game::GamePage& p) { p.rateAndShare().RateCloseButtonClick(); });
  for (const auto* share : {&share_.whatsappShareButton, &share_.whatsappShareIconButton})
    game::onClick(*share, self, [](game::GamePage& p) { p.rateAndShare().WhatsappShareButtonClick(); });
  game::onClick(share_.whatsappShareNextButton, self, [](game::GamePage& p) { p.rateAndShare().WhatsappShareNextButtonClick(); });
  game::onClick(share_.whatsappShareCancelButton, self,
                [](game::GamePage& p) { p.rateAndShare().WhatsappShareCancelButtonClick(); });
  for (int i = 0; i < kStars; ++i)
    if (Element* star = game::elementOf(rate_.rateStarButtons[i]))
      if (auto* image = star->get<Image>()) emptyStars_[static_cast<std::size_t>(i)] = image->sprite();
}

void RateAndShare::closeLayer(game::shell::Layer layer) {
  if (layer == game::shell::Layer::RateUs) {
    setShown(rate_.rateUsPanel, false);
    return;
  }
  if (isProcessing && shareRoutine_) page_.stopRoutine(shareRoutine_);
  shareRoutine_ = {};
  isProcessing = false;
  isFocus = false;
  leftForShare_ = false;
  setShown(share_.whatsappSharePanel, false);
  page_.coinCounter().landed(keptCoins_);
  keptCoins_ = 0;
}

RateAndShare::~RateAndShare() = default;

void RateAndShare::setTexts() {
  auto t = [this](std::string_view key) { return std::string(text::Localizable::getString(key, page_.st.user_language)); };
  setText(rate_.rateTitleText, t("ratetitle"));
  setText(rate_.rateInfoText, t("rateinfo"));
  setButtonText(rate_.rateButton, t("oyla"));
}

NextPanel RateAndShare::rateAfterLevel() {
  return {[this](int n) { return n == page_.numbers().rateuslevel; }, {}, [this](int) { return showRateUs(); }};
}

NextPanel RateAndShare::shareAfterLevel() {
  return {[this](int n) { return n == page_.numbers().whatsappsharelevel && CheckIfAppInstalled(); }, {},
          [this](int) { return showWhatsappShare(); }};
}

// --- rate-us ---

bool RateAndShare::showRateUs() {
  auto& screen = page_.screen();
  screen.close(game::shell::Layer::LevelComplete);
  if (!screen.open(game::shell::Layer::RateUs)) return false;
  ratestarcount = 0;
  rateLeft_ = false;
  for (int i = 0; i < kStars; ++i)
    if (Element* star = game::elementOf(rate_.rateStarButtons[i]))
      if (auto* image = star->get<Image>()) image->setSprite(emptyStars_[static_cast<std::size_t>(i)]);
  setShown(rate_.rateInfoText, true);
  setShown(rate_.rateButton, false);
  setShown(rate_.rateUsPanel, true);
  setShown(topBar_.settingsButton, false);
  return true;
}

void RateAndShare::RateStarButtonClick(int buttonIndex) {
  if (buttonIndex < 0 || buttonIndex >= kStars) return;
  // The stars up to the tapped one are full and the rest empty, so what shows is what counts.
  for (int i = 0; i < kStars; ++i)
    if (Element* star = game::elementOf(rate_.rateStarButtons[i]))
      if (auto* image = star->get<Image>())
        image->setSprite(i <= buttonIndex ? page_.starImage : emptyStars_[static_cast<std::size_t>(i)]);
  ratestarcount = buttonIndex + 1;
  setShown(rate_.rateInfoText, false);
  setShown(rate_.rateButton, true);
}

std::string RateAndShare::storeAddress() const { return "market://details?id=" + page_.storeId; }

void RateAndShare::RateButtonClick() {
  if (rateLeft_) return;
  rateLeft_ = true;
  if (ratestarcount > 3) page_.engine().openURL(storeAddress());
  page_.LoadGamePage("normal");
}

void RateAndShare::RateCloseButtonClick() {
  if (rateLeft_) return;
  rateLeft_ = true;
  page_.LoadGamePage("normal");
}

// --- share ---

// Without a share sheet (none registered) no messenger counts as installed.
bool RateAndShare::CheckIfAppInstalled() {
  sdk::Sharing* sharing = page_.shareTarget();
  return sharing && sharing->isAppInstalled(kSharePackage);
}

bool RateAndShare::showWhatsappShare() {
  auto& screen = page_.screen();
  screen.close(game::shell::Layer::LevelComplete);
  if (!screen.open(game::shell::Layer::Share)) return false;
  const std::string& lang = page_.st.user_language;
  auto t = [&](std::string_view key) { return std::string(text::Localizable::getString(key, lang)); };
  shareRewarded_ = false;
  thanked_ = false;
  setShown(share_.whatsappSharePanel, true);
  setText(share_.whatsappShareTitleText, t("share"));
  setButtonText(share_.whatsappShareButton, t("share"));
  // One amount, shown and paid.
  const int coins = page_.numbers().shareCoins;
  setText(share_.whatsappShareInfoText, text::withCoins("whatsappshareinfo", lang, coins));
  setText(share_.whatsappShareCoinText, std::to_string(coins));
  setButtonText(share_.whatsappShareCancelButton, t("cancel"));
  setButtonText(share_.whatsappShareNextButton, t("next"));
  // The offer: share, its icon, cancel and the reward on show; next comes after a share.
  for (Element* e : {game::elementOf(share_.whatsappShareCoinImage), game::elementOf(share_.whatsappShareCoinText),
                     game::elementOf(share_.whatsappShareButton), game::elementOf(share_.whatsappShareIconButton),
                     game::elementOf(share_.whatsappShareCancelButton)})
    if (e) e->setActive(true);
  setShown(share_.whatsappShareNextButton, false);
  setShown(topBar_.settingsButton, false);
  return true;
}

std::string RateAndShare::shareMessage() const {
  return std::string(text::Localizable::getString("whatsappshare", page_.st.user_language)) + "Android: \n" +
         page_.webStoreUrl + " \n";
}

void RateAndShare::WhatsappShareButtonClick() {
  if (isProcessing || thanked_) return;
  shareRoutine_ = page_.startRoutine(ShareTextInAnroid());
}

Routine RateAndShare::ShareTextInAnroid() {
  isProcessing = true;
  isFocus = false;
  leftForShare_ = false;
  if (sdk::Sharing* sharing = page_.shareTarget()) sharing->shareText(shareMessage(), kSharePackage, kChooserTitle);
  co_await waitUntil([this] { return isFocus; });
  isProcessing = false;
  isFocus = false;
  if (thanked_) co_return;
  thanked_ = true;

  const std::string& lang = page_.st.user_language;
  setText(share_.whatsappShareInfoText, std::string(text::Localizable::getString("thankyou", lang)));
  for (Element* e : {game::elementOf(share_.whatsappShareCoinImage), game::elementOf(share_.whatsappShareCoinText),
                     game::elementOf(share_.whatsappShareButton), game::elementOf(share_.whatsappShareIconButton),
                     game::elementOf(share_.whatsappShareCancelButton)})
    if (e) e->setActive(false);
  setShown(share_.whatsappShareNextButton, true);
  // Paid when the player left for the share target; the counter shows it now.
  page_.coinCounter().landed(keptCoins_);
  keptCoins_ = 0;
}

// The player left for the share target: the share is made, and its reward is kept now (an
// app closed while the player is away loses nothing); once per showing.
void RateAndShare::keepShareReward() {
  if (shareRewarded_) return;
  shareRewarded_ = true;
  const int amount = page_.numbers().shareCoins;
  if (amount <= 0) return;
  page_._savemanager->updateUserCoin(amount, page_.st.user_language);
  page_.coinCounter().toLand(amount);
  keptCoins_ = amount;
}

void RateAndShare::applicationFocus(bool focused) {
  // Only a share in progress waits for the player to come back from the share target.
  if (!isProcessing) return;
  if (!focused) {
    leftForShare_ = true;
    keepShareReward();
  } else if (leftForShare_) {
    isFocus = true;
  }
}

// Leaving the panel (which ends a share still waiting) for the next level.
void RateAndShare::leaveSharePanel() {
  if (!page_.screen().isUp(game::shell::Layer::Share)) return;
  page_.LoadGamePage("normal");
}

void RateAndShare::WhatsappShareNextButtonClick() { leaveSharePanel(); }
void RateAndShare::WhatsappShareCancelButtonClick() { leaveSharePanel(); }

}  // namespace quill::progress
