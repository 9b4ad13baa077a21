#include "engine/ui/Layout.h"
#include "engine/ui/ParticleEffect.h"
#include "game/input/UILine.h"
#include "game/shell/layout/MainSceneLayout.h"
#include "game/shell/layout/Theme.h"
#include "game/shell/layout/Widgets.h"

namespace quill::game::layout {

namespace {

// The board area; the level start sizes and places it for each grid.
void buildBoard(Element* page) {
  Element* board = place(page, "WordBoardPanel", at::centre, {0, 300}, {1000, 1000});
  Element* letters = fill(board, "LettersPanel");
  auto* grid = letters->add<GridLayoutGroup>();
  grid->setSpacing({5, 5});
  grid->setCellSize({120, 120});
  grid->setConstraint(GridLayoutGroup::Constraint::FixedColumnCount, 1);
  letters->setActive(false);
}

// The strip above the wheel that shows the letters being traced.
void buildStrip(Element* page) {
  Element* panel = place(page, "selectedLettersPanel", at::bottom, {0, 860}, {1000, 130});
  Element* strip = fill(panel, "selectedLetters");
  Element* container = fill(strip, "selectedLettersContainer");
  group(container, 0);
  imageNode(container, "selectedLettersBackground", at::centre, {0, 0}, {420, 124}, theme::buttonGreen);
  textNode(container, "selectedLettersText", at::centre, {0, 4}, {960, 120}, "", 84, theme::textLight);
  Element* effects = place(strip, "effectContainer", at::centre, {0, 0}, {100, 120});
  auto* row = effects->add<HorizontalLayoutGroup>();
  row->setChildAlignment(Alignment::MiddleCenter);
  auto* fitter = effects->add<ContentSizeFitter>();
  fitter->setHorizontalFit(ContentSizeFitter::Fit::PreferredSize);
  effects->setActive(false);
}

// The wheel: a translucent disc; letters are copied in from the letter template.
void buildWheel(Element* page) {
  Element* container = place(page, "letterWheelContainer", at::bottom, {0, 430}, {720, 720});
  Element* wheel = place(container, "letterWheel", at::centre, {0, 0}, {640, 640});
  picture(wheel, "wheel", Color{1, 1, 1, 0.92f}, true);
  Element* line = fill(wheel, "uiLine");
  auto* stroke = line->add<game::UILine>();
  stroke->thickness = 16;
  stroke->lineRoundness = 10;
  stroke->cubicSpline = false;
  stroke->setColor(theme::accent);
  stroke->setRaycastTarget(false);
}

// A priced hint button: the disc with its icon, the price pill (coin and amount) below
// it and the free-use badge on its shoulder.
void buildPricedHint(Element* panel, const std::string& name, const std::string& prefix, Vec2 offset, const char* icon,
                     const std::string& freePanel, const std::string& freeNumber, const std::string& coinText,
                     const std::string& coinImage, const std::string& pricePanel) {
  Element* button = iconButton(panel, name, at::bottom, offset, 160, icon);
  Element* price = imageNode(button, pricePanel, at::bottom, {0, -18}, {170, 64}, theme::buttonOrange);
  (void)price;
  imageNode(button, coinImage, at::bottom, {-48, -18}, {54, 54}, theme::coin);
  textNode(button, coinText, at::bottom, {22, -16}, {100, 56}, "", 40, theme::textLight);
  Element* badge = imageNode(button, freePanel, at::topRight, {-18, -18}, {70, 70}, theme::badge);
  textNode(badge, freeNumber, at::centre, {0, 2}, {70, 60}, "", 40, theme::textLight);
  (void)prefix;
}

void buildHints(Element* page) {
  Element* hints = fill(page, "hintPanel");
  iconButton(hints, "shuffleButton", at::bottom, {-410, 170}, 160, "shuffle");
  buildPricedHint(hints, "searchButton", "search", {410, 170}, "search", "searchLetterFreePanel",
                  "searchLetterFreeNumberText", "searchLetterCoinText", "searchLetterCoinImage", "searchButtonPanel");
  buildPricedHint(hints, "arrowButton", "arrow", {410, 410}, "icons/arrow_hint", "arrowFreePanel", "arrowFreeNumberText",
                  "arrowCoinText", "arrowCoinImage", "arrowButtonPanel");
  Element* bucket = iconButton(hints, "hintBucketButton", at::bottom, {-410, 410}, 160, "icons/bucket");
  textNode(bucket, "hintBucketText", at::bottom, {0, -18}, {120, 64}, "0", 48, theme::textDark);

  // The rewarded-video offer: the spinning shine behind the disc, the countdown under it.
  Element* video = place(hints, "gamePageWatchVideoButton", at::bottom, {-410, 660}, {160, 160});
  picture(video, theme::solid, Color{1, 1, 1, 0}, true);
  video->add<Button>();
  imageNode(video, "watchButtonShineImage", at::centre, {0, 0}, {260, 260}, theme::glow);
  imageNode(video, "watchButtonDisc", at::centre, {0, 0}, {160, 160}, theme::roundButton);
  imageNode(video, "watchButtonIcon", at::centre, {0, 0}, {100, 100}, "icons/video");
  Element* timer = imageNode(video, "watchButtonTimePanel", at::bottom, {0, -18}, {170, 60}, theme::buttonPurple);
  textNode(timer, "watchButtonTimeCountText", at::centre, {0, 2}, {160, 56}, "00:45", 38, theme::textLight);
  video->setActive(false);

  Element* reward = place(page, "gamePageWatchVideoCompleteCoinPanel", at::centre, {0, 200}, {520, 300});
  picture(reward, theme::card);
  imageNode(reward, "gamePageCompleteCoinImage", at::left, {120, 0}, {150, 150}, theme::coin);
  textNode(reward, "gamePageCompleteCoinText", at::right, {-170, 0}, {280, 140}, "", 92, theme::goldDark);
  reward->setActive(false);
}

// The praise banner: a dim band across the board with the word of praise and confetti.
void buildPraise(Element* page) {
  Element* praise = place(page, "harikaPanel", at::centre, {0, 300}, {1400, 320});
  picture(fill(praise, "harikaBackImage"), theme::solid, Color{0, 0, 0, 0});
  textNode(praise, "harikaText", at::centre, {0, 0}, {1000, 220}, "", 140, theme::gold);
  Element* particles = place(praise, "harikaParticleSystem", at::centre, {0, 0}, {900, 320});
  auto* effect = particles->add<ParticleEffect>();
  effect->effect = "confetti";
  effect->duration = 1.0f;
  praise->setActive(false);
}

// The extra-word list: three columns of five words.
void buildBucketPanel(Element* page) {
  Element* kova = place(page, "kovaPanel", at::centre, {0, 120}, {940, 980});
  picture(kova, theme::card, Color::white(), true);
  ribbon(kova, "kovaTitleRibbon", "kovaTitleText", 760, "");
  textNode(kova, "wordsInfoText", at::top, {0, -200}, {820, 110}, "", 40, theme::textMuted, theme::regular);
  for (int i = 1; i <= 3; ++i) {
    Element* column = place(kova, "wordColumn" + std::to_string(i) + "Panel", at::top,
                            {static_cast<float>((i - 2) * 290), -540}, {270, 560});
    auto* list = column->add<VerticalLayoutGroup>();
    list->setSpacing(8);
    list->setChildAlignment(Alignment::UpperCenter);
    list->setChildControlSize(true, false);
    list->setChildForceExpand(true, false);
  }
  iconButton(kova, "kovaCloseButton", at::topRight, {-40, -40}, 110, "icons/close", theme::coral);
  kova->setActive(false);
}

}  // namespace

void buildGamePage(Element* mainPanel) {
  Element* page = fill(mainPanel, "gamePagePanel");
  buildBoard(page);
  buildStrip(page);
  buildWheel(page);
  buildHints(page);
  imageNode(page, "tutorialHandImage", at::centre, {0, 0}, {230, 230}, "icons/hand")->setActive(false);
  buildPraise(page);
  buildBucketPanel(page);  // last child: draws above the rest of the page
  page->setActive(false);
}

}  // namespace quill::game::layout
