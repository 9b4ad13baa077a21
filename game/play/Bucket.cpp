#include "game/play/Bucket.h"

#include "game/play/MeaningPanel.h"

#include <string>

#include "engine/Engine.h"
#include "engine/tween/ElementTweens.h"
#include "game/motion/CollectCoins.h"
#include "game/play/BoardBuilder.h"
#include "game/play/Tutorial.h"
#include "game/save/SaveManager.h"
#include "game/shell/GamePage.h"
#include "game/shell/SceneHelpers.h"
#include "game/shell/Sound.h"

namespace quill::play {

using game::isShown;
using game::setShown;

Bucket::Bucket(game::GamePage& page)
    : page_(page),
      bucket_(page.ui.bucket),
      hints_(page.ui.hints),
      topBar_(page.ui.topBar),
      overlay_(page.ui.overlay),
      pages_(page.ui.pages) {}

void Bucket::BucketButtonClick() {
  // Nothing opens while a finished level hands over to its completion (the pay-out
  // animates this button meanwhile).
  if (page_.board.completed) return;
  if (isShown(overlay_.arrowPanel) && isShown(overlay_.arrowBucketPanel)) ArrowBucketPanelCloseButtonClick();
  if (isShown(bucket_.kovaPanel)) {
    CloseKova();
    return;
  }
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

void Bucket::CloseKova() {
  setShown(bucket_.kovaPanel, false);
  game::setInteractable(topBar_.backButton, true);
  game::setInteractable(topBar_.settingsButton, true);
  if (hints_.hintBucketButton && hints_.hintPanel) hints_.hintBucketButton->element().setParent(hints_.hintPanel.get());
  for (auto& label : AlternativePanel)
    if (label) page_.engine().destroy(label.get());
  AlternativePanel.clear();
}

Routine Bucket::BucketReward() {
  const auto& board = page_.board;
  const int words = static_cast<int>(board.bucket_wordsList.size());
  const std::string language = page_.st.user_language;
  if (TextLabel* counter = hints_.hintBucketText.get()) tempColorHintBucket = counter->color();
  Button* button = hints_.hintBucketButton.get();

  // The coins are paid when the bounce ends, however it ends, and once.
  auto payOut = [page = Ref<game::GamePage>(&page_), words, language](tween::TweenEnd end) {
    if (!page || !page->_savemanager || words <= 0) return;
    page->_savemanager->updateUserCoin(words, language);
    if (end != tween::TweenEnd::Completed) {
      game::setText(page->ui.topBar.coinText, std::to_string(page->_savemanager->getUserCoin(language)));
      return;
    }
    auto& ui = page->ui;
    TextLabel* counter = ui.hints.hintBucketText.get();
    if (counter) {
      Element& c = counter->element();
      counter->setText("+" + counter->text());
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
    motion::CollectCoins(*page, language, "kova");
    if (page->_sound) page->_sound->CollectCoinSound(0.5f);
  };
  if (button && words > 0)
    tween::punchScale(button->element(), {0.2f, 0.2f, 0}, 0.15f, 1, 1).onEnd(payOut);
  else
    payOut(tween::TweenEnd::Killed);
  co_await nextFrame();
}

void Bucket::ArrowBucketPanelCloseButtonClick() {
  setShown(overlay_.arrowPanel, false);
  if (hints_.hintBucketButton && hints_.hintPanel) hints_.hintBucketButton->element().setParent(hints_.hintPanel.get());
  if (bucket_.kovaPanel && pages_.gamePagePanel) bucket_.kovaPanel->setParent(pages_.gamePagePanel.get());
  setShown(overlay_.arrowBucketPanel, false);
}

void Bucket::ArrowHintPanelCloseButtonClick() {
  setShown(overlay_.arrowPanel, false);
  setShown(overlay_.arrowHintPanel, false);
  page_.tutorial().putBackLifted();
}

void Bucket::closeIntroduction() {
  Button* button = hints_.hintBucketButton.get();
  CanvasGroup* overlay = overlay_.arrowPanel.get();
  // An introduction still on its way finishes now, so nothing of it turns up later.
  if (button) tween::kill(button->element(), true);
  const bool introducing =
      isShown(overlay_.arrowBucketPanel) || (button && overlay && button->element().parent() == &overlay->element());
  if (!introducing) return;
  if (overlay) tween::kill(overlay->element(), true);
  ArrowBucketPanelCloseButtonClick();
}

}  // namespace quill::play
