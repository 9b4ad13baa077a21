#include "game/play/WordJudging.h"

#include <algorithm>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/tween/ElementTweens.h"
#include "game/content/CodePoints.h"
#include "game/input/LetterClass.h"
#include "game/input/SelectedLetters.h"
#include "game/play/Bucket.h"
#include "game/play/LevelLifecycle.h"
#include "game/play/Tutorial.h"
#include "game/progress/LevelCompletion.h"
#include "game/save/SaveManager.h"
#include "game/services/AdPacing.h"
#include "game/shell/GamePage.h"
#include "game/shell/SceneHelpers.h"
#include "game/shell/Screen.h"
#include "game/shell/scene/PraiseGroup.h"
#include "game/shell/Sound.h"
#include "game/text/Localizable.h"

namespace quill::play {

using game::setShown;

WordJudging::WordJudging(game::GamePage& page, game::scene::Binder& binder)
    : page_(page),
      board_(page.board),
      ui_(page.ui.board),
      pages_(page.ui.pages),
      hints_(page.ui.hints),
      ownPraise_(std::make_unique<game::scene::Praise>()),
      praise_(*ownPraise_) {
  praise_.bind(binder);
}

WordJudging::~WordJudging() = default;

input::LetterClass* WordJudging::tileAt(int cell) const {
  const auto& tiles = board_.LetterButtons;
  return cell >= 0 && static_cast<std::size_t>(cell) < tiles.size() ? tiles[static_cast<std::size_t>(cell)].get()
                                                                   : nullptr;
}

void WordJudging::OnSelectedLettersUpdated(const std::string& letters) {
  if (input::SelectedLetters* strip = ui_.selectedLetters.get()) strip->SetSelectedLetters(letters);
}

void WordJudging::OnWordSelected(const std::string& _word) {
  input::SelectedLetters* strip = ui_.selectedLetters.get();
  // Nothing is judged before the board exists or once it is full (a word traced in the
  // seconds before the level-complete panel must not complete the level again), nor while
  // a panel stands above the board.
  if (!board_.templogo || !board_.wordsLocated || board_.completed || board_.full() ||
      !page_.screen().boardTakesInput()) {
    if (strip) strip->FadeOutContainer();
    return;
  }
  const int level = page_.st.userlevelno;
  if (level == 1) judgeLevel1(_word);
  else if (level == 2) judgeLevel2(_word);
  else judge(_word);
}

void WordJudging::judgeLevel1(const std::string& word) {
  const auto& words = board_.templogo->words;
  input::SelectedLetters* strip = ui_.selectedLetters.get();
  const bool first = board_.FoundWords.empty() && words.size() > 0 && word == words[0];
  const bool second = board_.FoundWords.size() == 1 && words.size() > 1 && word == words[1];
  if (!first && !second) {
    if (strip) strip->SetWrong();
    return;
  }
  // The lesson goes: the wheel, the hand and the strip go back below the overlay.
  page_.screen().close(game::shell::Layer::Lesson);
  if (second) setShown(ui_.tutorialHandImage, false);
  WordFound(word);
  if (strip) strip->CloneAndMoveTheWord();
  if (first) {
    page_.CheckTutorial(1);
  } else {
    page_.tutorial().handDone();
  }
}

void WordJudging::judgeLevel2(const std::string& word) {
  input::SelectedLetters* strip = ui_.selectedLetters.get();
  const bool boardWord = board_.isBoardWord(word);
  if (boardWord && board_.FoundWords.empty()) {
    WordFound(word);
    if (strip) strip->CloneAndMoveTheWord();
    return;
  }
  if (boardWord && board_.FoundWords.size() == 1 && board_.FoundWords[0] != word) {
    WordFound(word);
    if (strip) strip->CloneAndMoveTheWord();
    page_.tutorial().handDone();
    return;
  }
  if (strip) strip->SetWrong();
}

void WordJudging::judge(const std::string& word) {
  input::SelectedLetters* strip = ui_.selectedLetters.get();
  const bool boardWord = board_.isBoardWord(word);
  if (boardWord && board_.isFound(word)) {
    if (strip) strip->SetAlreadyFound();
    return;
  }
  if (boardWord) {
    WordFound(word);
    if (strip) strip->CloneAndMoveTheWord();
    completeCrossings(word);
    return;
  }
  const auto& bucket = board_.bucket_wordsList;
  if (std::find(bucket.begin(), bucket.end(), word) != bucket.end()) {
    const std::string& lang = page_.st.user_language;
    std::string warning = std::string(text::Localizable::getString("hasbeenfound1", lang)) + " <color=#ffaf14>" + word +
                          "</color> " + std::string(text::Localizable::getString("hasbeenfound2", lang));
    page_.startRoutine(page_.showWarning(std::move(warning), kWarningSeconds));
    if (strip) strip->SetWrong();
    return;
  }
  const auto& dictionary = page_.content.WordListForSelectedLanguage;
  if (dictionary && page_.st.userlevelno >= page_.numbers().bucketLevel && dictionary->contains(word)) {
    acceptExtraWord(word);
    return;
  }
  if (strip) strip->SetWrong();
}

// A crossing word whose other cells all show a letter is found with the new word (the
// new word's own letters land later, so the shared cell counts as shown).
void WordJudging::completeCrossings(const std::string& word) {
  const auto mine = board_.wordsIds.find(word);
  if (mine == board_.wordsIds.end()) return;
  for (const std::string& w : board_.templogo->words) {
    if (board_.isFound(w)) continue;
    const auto theirs = board_.wordsIds.find(w);
    if (theirs == board_.wordsIds.end()) continue;
    const std::vector<int>& cells = theirs->second;
    bool done = false;
    for (int x : mine->second) {
      for (std::size_t j = 0; j < cells.size() && !done; ++j) {
        if (cells[j] != x) continue;
        std::size_t shown = 0;
        for (std::size_t k = 0; k < cells.size(); ++k)
          if (k != j)
            if (const input::LetterClass* tile = tileAt(cells[k]); tile && tile->shown()) ++shown;
        if (shown + 1 == cells.size()) {
          ColorWordGreenforHint(w);
          WordFound(w);
          done = true;
        }
      }
      if (done) break;
    }
    if (board_.completed) return;
  }
}

void WordJudging::acceptExtraWord(const std::string& word) {
  auto& save = *page_._savemanager;
  if (!save.getUserBucketActive()) {
    introduceBucket(word);
    return;
  }
  board_.bucket_wordsList.push_back(word);
  flyIntoBucket(word);
  if (page_._sound) page_._sound->AlternativeWordSound();
  startSave();
}

void WordJudging::flyIntoBucket(const std::string& word) {
  input::SelectedLetters* strip = ui_.selectedLetters.get();
  if (strip && strip->showing(word)) {
    strip->CloneAndMoveTheWordForBucket();
    return;
  }
  // The strip already shows a new selection: the count changes without a flight.
  game::setText(hints_.hintBucketText, std::to_string(board_.bucket_wordsList.size()));
}

void WordJudging::introduceBucket(const std::string& word) {
  auto& save = *page_._savemanager;
  save.setUserBucketActiveTrue();
  Button* bucket = hints_.hintBucketButton.get();
  // The word is in the bucket at once: traced again while the button slides in, it is
  // "found before", not a second extra word paid twice.
  board_.bucket_wordsList.push_back(word);
  if (!bucket) return;
  setShown(hints_.hintBucketButton, true);
  const std::uint64_t level = board_.levelSerial, visit = page_.screen().visit();
  tween::moveX(bucket->element(), page_.st.kovaButtonPosition.x, 0.4f).onComplete([page = Ref<game::GamePage>(&page_),
                                                                                  level, visit, word] {
    if (!page || page->board.levelSerial != level) return;
    // The introduction comes once nothing stands in its way (a picker opened meanwhile),
    // and never once the level has ended or been left.
    if (page->screen().stillOn(visit))
      page->screen().openWhenFree(game::shell::Layer::BucketIntro, [page] {
        if (page) page->bucket().showIntroduction();
      });
    page->wordJudging().flyIntoBucket(word);
    if (page->_sound) page->_sound->AlternativeWordSound();
    page->wordJudging().startSave();
  });
}

void WordJudging::WordFound(const std::string& _word) {
  if (board_.completed || !board_.isBoardWord(_word) || board_.isFound(_word)) return;
  board_.FoundWords.push_back(_word);
  if (page_._sound) page_._sound->CorrectSound();
  const std::size_t total = board_.wordCount();
  const std::size_t found = board_.FoundWords.size();
  if (total >= kPraiseMinWords && total - found <= 3) playPraise(total - found);
  if (found >= total) completeLevel(false);
  else startSave();
}

void WordJudging::startSave() {
  auto& lifecycle = page_.levelLifecycle();
  if (page_.st.loadPlayType == "daily") page_.startRoutine(lifecycle.SaveDaily());
  else page_.startRoutine(lifecycle.SaveLevel());
}

void WordJudging::completeLevel(bool restored) {
  if (board_.completed) return;
  board_.completed = true;
  // What stood over the board goes with its play; nothing walks back out of the level while
  // its completion hands over to the level-complete panel.
  page_.screen().levelEnded();
  auto& st = page_.st;
  auto& save = *page_._savemanager;
  if (st.loadPlayType == "daily") {
    // The day solved and what it earned (its milestone, the bucket) are one save.
    save.together([&] {
      save.deleteSavedDaily(st.selectedDayno, st.user_language);
      page_.levelLifecycle().recordDailySolved();
      page_.bucket().keepPayOut();
    });
    page_.showInterstitial();
    return;
  }
  // The level advances with everything it earned in one save, so a process that ends at
  // any moment after the last word has lost nothing and paid nothing twice.
  save.together([&] {
    if (restored || st.userlevelno >= 4) save.deleteSavedLevel(st.userlevelno, st.user_language);
    save.updateUserLevel(st.user_language);
    page_.levelCompletion().keepLevelRewards();
  });
  if (restored) {
    page_.DialogSuccess(2);
    return;
  }
  const double played = page_.engine().time() - page_.ads.araReklamStartTime;
  const auto& numbers = page_.numbers();
  if (played > numbers.longLevelSeconds && st.userlevelno >= numbers.interstitialFromLevel) page_.ads.arareklam = 1;
  if (services::interstitialDue(st.userlevelno, page_.ads.arareklam, numbers)) {
    page_.showInterstitial();
    return;
  }
  if (st.totallevel < save.getUserLevel(st.user_language)) page_.DialogSuccessSon(1);
  else page_.DialogSuccess(2);
}

void WordJudging::playPraise(std::size_t remaining) {
  static constexpr const char* kPraise[] = {"perfect", "wonderful", "great", "nice"};
  Element* panel = praise_.harikaPanel.get();
  TextLabel* text = praise_.harikaText.get();
  if (!panel || !text || remaining > 3) return;
  text->setText(std::string(text::Localizable::getString(kPraise[remaining], page_.st.user_language)));
  const std::uint64_t serial = ++praiseSerial_;
  panel->setLocalScale({1, 1, 1});
  text->element().setLocalScale({0, 0, 1});
  panel->setActive(true);
  if (Image* back = praise_.harikaBackImage.get()) {
    tween::fade(*back, 0.2f, 0.05f);
    tween::fade(*back, 0, 0.1f).delay(0.8f);
  }
  tween::scale(text->element(), 1, 0.1f).onComplete([label = Ref<TextLabel>(text)] {
    if (label) tween::shakeScale(label->element(), 0.2f, 0.5f, 3, 3, true);
  });
  tween::scale(text->element(), 0, 0.2f).delay(0.8f);
  if (ParticleEffect* particles = praise_.harikaParticleSystem.get()) particles->play();
  if (page_._sound) page_._sound->PlayHarikaSound();
  page_.invoke(
      [page = Ref<game::GamePage>(&page_), serial] {
        if (!page || page->wordJudging().praiseSerial_ != serial) return;
        const game::scene::Praise& praise = page->wordJudging().praise_;
        if (ParticleEffect* particles = praise.harikaParticleSystem.get()) particles->stop();
        setShown(praise.harikaPanel, false);
      },
      1.0f);
}

void WordJudging::ColorWordGreen(const std::string& _word) {
  const auto cells = board_.wordsIds.find(_word);
  if (cells == board_.wordsIds.end()) return;
  std::vector<std::string> letters;
  try {
    letters = content::splitCodePoints(_word);
  } catch (const std::invalid_argument&) {
    return;
  }
  for (std::size_t k = 0; k < cells->second.size() && k < letters.size(); ++k) {
    const int cell = cells->second[k];
    input::LetterClass* tile = tileAt(cell);
    if (!tile) continue;
    const float d = 0.5f + 0.05f * static_cast<float>(k);
    if (TextLabel* label = tile->LetterLabel.get()) {
      if (label->text().empty()) {
        label->setColor({1, 1, 1, 0});
        label->setText(letters[k]);
        tween::fade(*label, 1, 0.1f).delay(d);
      } else {
        tween::color(*label, Color::white(), 0.1f).delay(d);
      }
    }
    if (tile->LetterRight) tween::fade(*tile->LetterRight, 1, 0.1f).delay(d);
    if (tile->LetterNormal) tween::fade(*tile->LetterNormal, 0, 0.1f).delay(d);
    std::erase(board_.hintids, cell);
  }
}

void WordJudging::ColorWordGreenforHint(const std::string& _word) {
  const auto cells = board_.wordsIds.find(_word);
  if (cells == board_.wordsIds.end()) return;
  for (int cell : cells->second) {
    input::LetterClass* tile = tileAt(cell);
    if (!tile) continue;
    if (tile->LetterLabel) tween::color(*tile->LetterLabel, Color::white(), 0.5f);
    if (tile->LetterRight) tween::fade(*tile->LetterRight, 1, 0.5f);
    if (tile->LetterNormal) tween::fade(*tile->LetterNormal, 0, 0.5f);
    std::erase(board_.hintids, cell);
  }
}

void WordJudging::ShakeAndColorWord(const std::string& _word) {
  const auto cells = board_.wordsIds.find(_word);
  if (cells == board_.wordsIds.end()) return;
  for (int cell : cells->second) {
    input::LetterClass* tile = tileAt(cell);
    if (!tile) continue;
    if (Image* right = tile->LetterRight.get())
      tween::fade(*right, 0, 0.25f).onComplete([r = Ref<Image>(right)] {
        if (r) tween::fade(*r, 1, 0.25f);
      });
    if (Image* normal = tile->LetterNormal.get()) {
      tween::fade(*normal, 1, 0.05f);
      tween::fade(*normal, 0, 0.05f).delay(0.4f);
    }
    // A shake still running from the last flash ends first, so the tile shakes about
    // its own place and not about wherever the last shake had taken it.
    tween::kill(tile->element(), true);
    tween::shakePosition(tile->element(), 0.5f, Vec3{15, 0, 0}, 10, 0, true);
  }
}

}  // namespace quill::play
