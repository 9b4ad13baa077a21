#include "game/motion/CollectCoins.h"

#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/tween/ElementTweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Layout.h"
#include "engine/ui/TextMeasurer.h"
#include "game/content/CodePoints.h"
#include "game/input/LetterClass.h"
#include "game/input/SelectedLetters.h"
#include "game/save/SaveManager.h"
#include "game/shell/CoinCounter.h"
#include "game/shell/GamePage.h"
#include "game/shell/SceneHelpers.h"

namespace quill::motion {

namespace {

using game::GamePage;

std::vector<std::string> lettersOf(const std::string& text) {
  try {
    return content::splitCodePoints(text);
  } catch (const std::invalid_argument&) {
    return {};
  }
}

// The copies of the strip's letters, laid out in the scratch row exactly over the strip's
// text, then moved to the game page (keeping where they are) to fly from there.
struct Copies {
  std::vector<Ref<Element>> letters;
  float s0 = 1;  // the first copy's own x scale
  float h0 = 0;  // the first copy's height
};

Copies layOutCopies(GamePage& page, const std::vector<std::string>& letters, const TextLabel& stripText,
                    Element& templateElement, Element& effectContainer) {
  Engine& engine = page.engine();
  Copies out;
  effectContainer.setActive(true);
  auto* row = effectContainer.get<HorizontalLayoutGroup>();
  auto* fitter = effectContainer.get<ContentSizeFitter>();
  if (row) row->setEnabled(true);
  if (fitter) fitter->setEnabled(true);
  for (std::size_t i = 0; i < letters.size(); ++i) {
    Element* copy = engine.instantiate(templateElement, &effectContainer);
    copy->setActive(true);
    if (TextLabel* label = game::firstLabelIn(*copy)) {
      label->setText(letters[i]);
      label->setFontSize(stripText.fontSize());
      label->setAlpha(0);
      // Each copy is as wide as its letter, so the row matches the strip's text.
      if (auto* size = copy->get<LayoutElement>())
        size->preferredWidth = engine.textMeasurer().preferredSize(*label, 0).x;
    }
    if (i == 0) out.s0 = copy->localScale().x;
    copy->setLocalScale({1, 1, 1});
    if (i == 0) out.h0 = copy->rectSize().y;
    out.letters.emplace_back(copy);
  }
  engine.rebuildLayout(effectContainer);
  if (row) row->setEnabled(false);
  if (fitter) fitter->setEnabled(false);
  Element* gamePage = page.ui.pages.gamePagePanel.get();
  for (const auto& copy : out.letters)
    if (copy && gamePage) copy->setParent(gamePage, true);
  effectContainer.setActive(false);
  return out;
}

void showCopyText(Element& copy) {
  if (TextLabel* label = game::firstLabelIn(copy)) label->setAlpha(1);
}

// Hides the strip after its letters left, unless a new selection has taken it since.
void fadeStrip(GamePage& page, Element& container, TextLabel& text, std::size_t n, std::uint64_t serial) {
  input::SelectedLetters* strip = page.ui.board.selectedLetters.get();
  if (strip && strip->selectionSerial() != serial) return;
  text.setAlpha(0);
  if (CanvasGroup* group = container.get<CanvasGroup>())
    tween::fade(*group, 0, 0.2f + static_cast<float>(n) * 0.03f).target(group);
}

std::uint64_t stripSerial(GamePage& page) {
  input::SelectedLetters* strip = page.ui.board.selectedLetters.get();
  return strip ? strip->selectionSerial() : 0;
}

// The burst is drawn in a frame centred on the screen (the curves bow out from the
// middle, and the bucket spread is relative to it).
Vec3 toCentred(const Engine& engine, Vec3 world) {
  const Vec2 c = engine.screenSize() * 0.5f;
  return {world.x - c.x, world.y - c.y, world.z};
}
Vec3 fromCentred(const Engine& engine, Vec3 p) {
  const Vec2 c = engine.screenSize() * 0.5f;
  return {p.x + c.x, p.y + c.y, p.z};
}

}  // namespace

// ---- coin burst ------------------------------------------------------------------------

CollectCoins::CollectCoins(GamePage& page, std::string_view /*user_language: the counter's*/, std::string_view _type,
                           int amount, const Element* from) {
  Engine& engine = page.engine();
  auto& coins = page.ui.earnCoins;
  Element* panel = coins.earnCoinPanel.get();
  if (!panel) return;
  panel->setActive(true);

  constexpr int n = game::scene::EarnCoins::kCoins;
  std::array<Vec3, n> home{};
  for (int k = 0; k < n; ++k)
    if (Image* coin = coins.earnCoinImages[k].get()) home[k] = coin->element().position();

  Vec3 start = home[n - 1];
  if (from) start = from->position();
  else if (_type == "kova" && page.ui.hints.hintBucketButton) start = page.ui.hints.hintBucketButton->element().position();
  start.z = 0;

  const Vec3 counter = page.ui.topBar.userCoinImage ? page.ui.topBar.userCoinImage->element().position() : Vec3{};
  const Vec3 h6 = toCentred(engine, home[n - 1]);
  const Vec3 s = toCentred(engine, start);
  const Vec3 u = toCentred(engine, counter);

  for (int k = 0; k < n; ++k) {
    Image* image = coins.earnCoinImages[k].get();
    if (!image) continue;
    Element& coin = image->element();
    coin.setPosition(start);

    const Vec3 hk = toCentred(engine, home[k]);
    if (_type == "kova")
      tween::move(coin, fromCentred(engine, {2 * hk.x - h6.x + s.x, 2 * hk.y - h6.y + s.y, 0}), 0.4f).delay(0.01f);
    else
      tween::move(coin, {home[k].x, home[k].y, 0}, 0.1f).delay(0.01f);

    const float side = 1 + kCoinSideways[static_cast<std::size_t>(k)];
    const Vec3 p0 = fromCentred(engine, {(u.x + 1) * side, (u.y + h6.y) / 2, u.z});
    const bool last = k == n - 1;
    tween::path(coin, {p0, counter}, 0.5f)
        .ease(tween::Ease::InOutQuart)
        .delay(kCoinDelays[static_cast<std::size_t>(k)] + 0.1f)
        .onComplete([page = Ref<GamePage>(&page), coinImage = Ref<Image>(image), last, amount] {
          if (coinImage) tween::fade(*coinImage, 0, 0.1f);
          if (!last || !page) return;
          page->coinCounter().landed(amount);
          if (TextLabel* text = page->ui.topBar.coinText.get()) tween::punchScale(text->element(), {0.3f, 0.3f, 0}, 0.5f, 1, 1);
          if (Image* icon = page->ui.topBar.userCoinImage.get())
            tween::punchScale(icon->element(), {0.3f, 0.3f, 0}, 0.5f, 1, 1);
        });
    tween::scale(coin, 0.7f, 0.5f).delay(0.1f);

    // Back home, ready for the next burst.
    tween::move(coin, {home[k].x, home[k].y, 0}, 0).delay(2.0f);
    tween::scale(coin, 1, 0.1f).delay(2.0f).onComplete([page = Ref<GamePage>(&page)] {
      if (page) game::setShown(page->ui.earnCoins.earnCoinPanel, false);
    });
    tween::fade(*image, 1, 0.1f).delay(2.5f);
  }
}

// ---- star flight -----------------------------------------------------------------------

CollectCoins::CollectCoins(GamePage& page, Image& basCoin, Image& sonCoin, Element& mainCanvas) {
  // The copy starts where the star stands on screen, whatever lies between the two parents.
  Element* copy = page.engine().instantiate(basCoin.element(), &mainCanvas, true);
  basCoin.element().setActive(false);
  const Vec3 target = sonCoin.element().position();
  tween::move(*copy, target, animationDuration)
      .ease(animationEase)
      .onComplete([page = Ref<GamePage>(&page), copy = Ref<Element>(copy), son = Ref<Image>(&sonCoin)] {
        if (page && copy) page->engine().destroy(copy.get());
        if (!son) return;
        tween::punchScale(son->element(), {0.2f, 0.2f, 0}, 0.4f, 10, 1).onComplete([son] {
          if (son) son->element().setLocalScale({1, 1, 1});
        });
      });
}

// ---- found-word flight -----------------------------------------------------------------

CollectCoins::CollectCoins(GamePage& page, TextLabel& _selectedLettersText, Element& DupTextTemplate,
                           Element& _effectContainer, Element& _Container) {
  const std::string word = _selectedLettersText.text();
  const auto cells = page.board.wordsIds.find(word);
  if (cells == page.board.wordsIds.end() || cells->second.empty()) return;
  auto tileAt = [&page](int cell) -> input::LetterClass* {
    const auto& tiles = page.board.LetterButtons;
    return cell >= 0 && static_cast<std::size_t>(cell) < tiles.size() ? tiles[static_cast<std::size_t>(cell)].get()
                                                                     : nullptr;
  };
  input::LetterClass* first = tileAt(cells->second[0]);
  const float f = (first ? first->element().rectSize().y : 120.0f) / 120.0f * 1.1489f;

  const std::vector<std::string> letters = lettersOf(word);
  Copies copies = layOutCopies(page, letters, _selectedLettersText, DupTextTemplate, _effectContainer);
  // Targets are read now: the tiles do not move while the letters fly.
  std::vector<Vec3> targets;
  const float worldScale = page.ui.pages.gamePagePanel ? page.ui.pages.gamePagePanel->lossyScale().y : 1.0f;
  const float drop = f * (copies.h0 / (copies.s0 != 0 ? copies.s0 : 1)) * -0.5f * worldScale;
  for (std::size_t i = 0; i < copies.letters.size(); ++i) {
    const int cell = i < cells->second.size() ? cells->second[i] : -1;
    input::LetterClass* tile = tileAt(cell);
    Element* button = tile ? (tile->LetterButton ? &tile->LetterButton->element() : &tile->element()) : nullptr;
    const Vec3 t = button ? button->position() : Vec3{};
    targets.push_back({t.x, t.y + drop, 0});
  }

  const std::uint64_t serial = stripSerial(page);
  tween::punchScale(_Container, {0.2f, 0.2f, 0}, 0.15f, 1, 1)
      .onComplete([page = Ref<GamePage>(&page), container = Ref<Element>(&_Container),
                   text = Ref<TextLabel>(&_selectedLettersText), copies = std::move(copies.letters),
                   targets = std::move(targets), word, f, serial] {
        if (!page) return;
        if (container && text) fadeStrip(*page, *container, *text, copies.size(), serial);
        page->ColorWordGreen(word);
        for (std::size_t i = 0; i < copies.size(); ++i) {
          Element* copy = copies[i].get();
          if (!copy) continue;
          showCopyText(*copy);
          tween::scale(*copy, f, 0.6f);
          tween::move(*copy, targets[i], 0.6f)
              .delay(static_cast<float>(i) * 0.03f)
              .onComplete([page, c = copies[i]] {
                if (page && c) page->engine().destroy(c.get());
              });
        }
      });
}

// ---- bucket-word flight ----------------------------------------------------------------

CollectCoins::CollectCoins(GamePage& page, TextLabel& _selectedLettersText, Element& DupTextTemplate,
                           Element& _effectContainer, Element& _Container, int /*bucket*/) {
  const std::vector<std::string> letters = lettersOf(_selectedLettersText.text());
  Copies copies = layOutCopies(page, letters, _selectedLettersText, DupTextTemplate, _effectContainer);
  fadeStrip(page, _Container, _selectedLettersText, copies.letters.size(), stripSerial(page));
  const Vec3 target =
      page.ui.hints.hintBucketText ? page.ui.hints.hintBucketText->element().position() : Vec3{};
  for (std::size_t i = 0; i < copies.letters.size(); ++i) {
    Element* copy = copies.letters[i].get();
    if (!copy) continue;
    showCopyText(*copy);
    tween::scale(*copy, 0.5f, 0.6f);
    const bool last = i + 1 == copies.letters.size();
    tween::move(*copy, target, 0.6f)
        .delay(static_cast<float>(i) * 0.03f)
        .onComplete([page = Ref<GamePage>(&page), c = copies.letters[i], last] {
          if (!page) return;
          if (c) page->engine().destroy(c.get());
          if (!last) return;
          Button* bucket = page->ui.hints.hintBucketButton.get();
          if (!bucket) return;
          tween::punchScale(bucket->element(), {0.2f, 0.2f, 0}, 0.15f, 1, 1).onComplete([page] {
            if (page) game::setText(page->ui.hints.hintBucketText, std::to_string(page->board.bucket_wordsList.size()));
          });
        });
  }
}

// ---- already found ---------------------------------------------------------------------

CollectCoins::CollectCoins(GamePage& page, TextLabel& _selectedLettersText) {
  page.ShakeAndColorWord(_selectedLettersText.text());
}

}  // namespace quill::motion
