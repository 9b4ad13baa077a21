#include "game/play/Bucket.h"

#include <string>

#include "engine/Engine.h"
#include "engine/tween/ElementTweens.h"
#include "game/motion/CollectCoins.h"
#include "game/play/BoardBuilder.h"
#include "game/play/MeaningPanel.h"
#include "game/play/Tutorial.h"
#include "game/save/SaveManager.h"
#include "game/shell/CoinCounter.h"
#include "game/shell/GamePage.h"
#include "game/shell/SceneHelpers.h"
#include "game/shell/Sound.h"
#include "game/shell/scene/BucketListGroup.h"
#include "game/text/Localizable.h"

namespace quill::play {

using game::isShown;
using game::setShown;

Bucket::Bucket(game::GamePage& page, game::scene::Binder& binder)
    : page_(page),
      own_(std::make_unique<game::scene::Bucket>()),
      bucket_(*own_),
      hints_(page.ui.hints),
      topBar_(page.ui.topBar),
      overlay_(page.ui.overlay),
      pages_(page.ui.pages) {
  bucket_.bind(binder);
  page.screen().own(game::shell::Layer::BucketList, *this);
  page.screen().own(game::shell::Layer::BucketIntro, *this);
  const Ref<game::GamePage> self(&page);
  game::onClick(hints_.hintBucketButton, self, [](game::GamePage& p) { p.bucket().BucketButtonClick(); });
  game::onClick(bucket_.kovaCloseButton, self, [](game::GamePage& p) { p.CloseKova(); });
  game::onClick(overlay_.arrowBucketPanelCloseButton, self, [](game::GamePage& p) { p.bucket().ArrowBucketPanelCloseButtonClick(); });
  game::onClick(overlay_.arrowHintPanelCloseButton, self, [](game::GamePage& p) { p.bucket().ArrowHintPanelCloseButtonClick(); });
}

Bucket::~Bucket() = default;

void Bucket::setTexts() {
  const std::string& lang = page_.st.user_language;
  game::setText(bucket_.kovaTitleText, std::string(text::Localizable::getString("wordBucket", lang)));
  game::setText(bucket_.wordsInfoText, std::string(text::Localizable::getString("wordsinfo", lang)));
}

void Bucket::closeLayer(game::shell::Layer layer) {
  if (layer == game::shell::Layer::BucketList) {
    setShown(bucket_.kovaPanel, false);
    game::setInteractable(topBar_.backButton, true);
    game::setInteractable(topBar_.settingsButton, true);
    if (hints_.hintBucketButton && hints_.hintPanel) hints_.hintBucketButton->element().setParent(hints_.hintPanel.get());
    for (auto& label : AlternativePanel)
      if (label) page_.engine().destroy(label.get());
    AlternativePanel.clear();
    return;
  }
  // The introduction: a fade still on its way ends here, so nothing of it turns up later.
  if (CanvasGroup* overlay = overlay_.arrowPanel.get()) {
    tween::kill(overlay->element());
    overlay->element().setActive(false);
  }
  if (hints_.hintBucketButton && hints_.hintPanel) hints_.hintBucketButton->element().setParent(hints_.hintPanel.get());
  if (bucket_.kovaPanel && pages_.gamePagePanel) bucket_.kovaPanel->setParent(pages_.gamePagePanel.get());
  setShown(overlay_.arrowBucketPanel, false);
}

void Bucket::showIntroduction() {
  CanvasGroup* overlay = overlay_.arrowPanel.get();
  if (overlay) {
    tween::kill(overlay->element());
    overlay->setAlpha(0);
    overlay->element().setActive(true);
    tween::fade(*overlay, 1, 0.3f).delay(0.5f).onComplete([page = Ref<game::GamePage>(&page_)] {
      if (!page || !page->screen().isUp(game::shell::Layer::BucketIntro)) return;
      Button* b = page->ui.hints.hintBucketButton.get();
      CanvasGroup* o = page->ui.overlay.arrowPanel.get();
      if (b && o && o->element().activeInHierarchy()) b->element().setParent(&o->element(), true);
    });
  }
  setShown(overlay_.arrowHintPanel, false);
  setShown(overlay_.arrowCloseButton, false);
  setShown(overlay_.arrowInfoPanel, false);
  setShown(overlay_.arrowBucketPanel, true);
}

void Bucket::BucketButtonClick() {
  auto& screen = page_.screen();
  if (screen.isUp(game::shell::Layer::BucketList)) {
    CloseKova();
    return;
  }
  // The introduction gives way; nothing opens once the level has ended (the pay-out
  // animates this button meanwhile) or under the picker.
  if (!screen.open(game::shell::Layer::BucketList)) return;
  game::setInteractable(topBar_.settingsButton, false);
  setShown(bucket_.kovaPanel, true);
  // The button shows above the panel, so a second tap closes it.
  if (hints_.hintBucketButton && bucket_.kovaPanel) hints_.hintBucketButton->element().setParent(bucket_.kovaPanel.get());
  listWords();
}

void Bucket::listWords() {
  Element* tmpl = bucket_.AlternativeTextTemplate.get();
  Element* columns[] = {bucket_.wordColumn1Panel.get(), bucket_.wordColumn2Panel.get(), bucket_.wordColumn3Panel.get()};
  if (!tmpl) return;
  const auto& words = page_.board.bucket_wordsList;
  // Three columns of five: later words are paid but not listed.
  for (std::size_t i = 0; i < words.size() && i < kListedWords; ++i) {
    Element* column = columns[i / kWordsPerColumn];
    if (!column) continue;
    Element* label = page_.engine().instantiate(*tmpl, column, false);
    label->setActive(true);
    label->setLocalScale({1, 1, 1});
    AlternativePanel.emplace_back(label);
    game::setButtonText(label, words[i]);
    if (Button* button = label->get<Button>())
      button->onClick.addListener([page = Ref<game::GamePage>(&page_), word = words[i]] {
        if (page) page->meaningPanel().open(word);
      });
  }
}

void Bucket::CloseKova() { page_.screen().close(game::shell::Layer::BucketList); }

void Bucket::keepPayOut() {
  const int coins = static_cast<int>(page_.board.bucket_wordsList.size()) * page_.numbers().bucketCoinsPerWord;
  if (coins <= 0) return;
  page_._savemanager->updateUserCoin(coins, page_.st.user_language);
  page_.coinCounter().toLand(coins);
}

Routine Bucket::BucketReward() {
  const auto& board = page_.board;
  const int words = static_cast<int>(board.bucket_wordsList.size());
  const int coins = words * page_.numbers().bucketCoinsPerWord;
  const std::string language = page_.st.user_language;
  if (TextLabel* counter = hints_.hintBucketText.get()) tempColorHintBucket = counter->color();
  Button* button = hints_.hintBucketButton.get();

  // The coins, kept at the level's end, fly when the bounce ends, however it ends.
  auto payOut = [page = Ref<game::GamePage>(&page_), coins, language](tween::TweenEnd end) {
    if (!page || coins <= 0) return;
    if (end != tween::TweenEnd::Completed) {
      page->coinCounter().landed(coins);
      return;
    }
    auto& ui = page->ui;
    TextLabel* counter = ui.hints.hintBucketText.get();
    if (counter) {
      Element& c = counter->element();
      counter->setText("+" + std::to_string(coins));
      tween::scale(c, 4, 0.3f);
      tween::color(*counter, Color::white(), 0.3f);
      const float y = c.position().y;
      const float back = ui.topBar.backButton ? ui.topBar.backButton->element().position().y : y;
      tween::moveY(c, y + (back - y) / 10, 0.2f).onComplete([page] {
        if (!page || !page->ui.hints.hintBucketText) return;
        tween::fade(*page->ui.hints.hintBucketText, 0, 0.3f).delay(0.6f).onComplete([page] {
          if (!page) return;
          TextLabel* label = page->ui.hints.hintBucketText.get();
          if (!label) return;
          label->setColor(page->bucket().tempColorHintBucket);
          label->setText("0");
          Element& e = label->element();
          e.setLocalScale({0, 0, 1});
          const Vec3 local = e.localPosition();
          e.setLocalPosition({local.x, page->st.tutKovaTextYer, local.z});
          tween::scale(e, 1, 0.4f).onComplete([page] {
            if (!page || !page->ui.hints.hintBucketButton) return;
            // Out of the way until the next level's board slides it back.
            tween::moveX(page->ui.hints.hintBucketButton->element(),
                         offScreenX(page->engine(), page->st.kovaButtonPosition.x), 0.4f);
          });
        });
      });
    }
    motion::CollectCoins(*page, language, "kova", coins);
    if (page->_sound) page->_sound->CollectCoinSound(0.5f);
  };
  if (button && coins > 0)
    tween::punchScale(button->element(), {0.2f, 0.2f, 0}, 0.15f, 1, 1).onEnd(payOut);
  else
    payOut(tween::TweenEnd::Killed);
  co_await nextFrame();
}

void Bucket::ArrowBucketPanelCloseButtonClick() { page_.screen().close(game::shell::Layer::BucketIntro); }

void Bucket::ArrowHintPanelCloseButtonClick() { page_.screen().close(game::shell::Layer::Lesson); }

}  // namespace quill::play
