#include "engine/ui/Layout.h"
#include "engine/ui/ParticleEffect.h"
#include "game/input/LetterWheel.h"
#include "game/input/SelectedLetters.h"
#include "game/input/UILine.h"
#include "game/shell/layout/MainSceneLayout.h"
#include "game/shell/layout/Theme.h"
#include "game/shell/layout/Widgets.h"

namespace quill::game::layout {

namespace {

// Heights above the page's bottom edge: the strip sits between the wheel and the board.
constexpr float kWheelY = 390;
constexpr float kStripY = 805;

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

// The strip above the wheel: a pill that grows with the letters being traced.
void buildStrip(Element* page) {
  Element* panel = place(page, "selectedLettersPanel", at::bottom, {0, kStripY}, {1000, 130});
  Element* strip = fill(panel, "selectedLetters");
  auto* letters = strip->add<input::SelectedLetters>();
  Element* container = fill(strip, "selectedLettersContainer");
  group(container, 0)->setBlocksRaycasts(false);
  Element* pill = place(container, "selectedLettersBackground", at::centre, {0, 0}, {120, 104});
  letters->backgroundImage = picture(pill, theme::buttonGreen, Color::white());
  auto* row = pill->add<HorizontalLayoutGroup>();
  row->setPadding({44, 44, 0, 0});
  row->setChildAlignment(Alignment::MiddleCenter);
  row->setChildControlSize(true, false);
  auto* fit = pill->add<ContentSizeFitter>();
  fit->setHorizontalFit(ContentSizeFitter::Fit::PreferredSize);
  Element* label = place(pill, "selectedLettersText", at::centre, {0, 4}, {60, 104});
  letters->selectedLettersText = text(label, "", 72, theme::textLight);
  letters->container = container;

  // The scratch row the flying copies are laid out in, right over the strip's text.
  Element* effects = place(strip, "effectContainer", at::centre, {0, 4}, {60, 104});
  auto* copies = effects->add<HorizontalLayoutGroup>();
  copies->setChildAlignment(Alignment::MiddleCenter);
  copies->setChildControlSize(true, false);
  auto* fitter = effects->add<ContentSizeFitter>();
  fitter->setHorizontalFit(ContentSizeFitter::Fit::PreferredSize);
  copies->setEnabled(false);
  fitter->setEnabled(false);
  effects->setActive(false);
  letters->effectContainer = effects;
}

// The wheel: a translucent disc a little larger than the circle the letters stand on;
// the letters are copied in from the letter template (the wheel's pool).
void buildWheel(Element* page) {
  Element* container = place(page, "letterWheelContainer", at::bottom, {0, kWheelY}, {720, 720});
  Element* wheel = place(container, "letterWheel", at::centre, {0, 0}, {430, 430});
  constexpr float rim = 110;
  picture(fill(wheel, "wheelDisc", {-rim, -rim, -rim, -rim}), "wheel", Color{1, 1, 1, 0.94f}, true);
  Element* line = fill(wheel, "uiLine");
  auto* stroke = line->add<game::UILine>();
  stroke->thickness = 17;
  stroke->lineRoundness = 10;
  stroke->cubicSpline = false;
  stroke->setRaycastTarget(false);

  auto* letters = wheel->add<input::LetterWheel>();
  letters->uiLine = stroke;
  letters->selectThreshold = 80;
  letters->lineFollowsFinger = true;
  letters->normalTextColor = theme::textDark;
  letters->selectedTextColor = Color::white();
  // Word length -> letter scale and the side of the letter circle.
  letters->scaleInfos = {{2, 1.15f, 330}, {3, 1.1f, 360}, {4, 1.05f, 400},
                         {5, 1.0f, 430},  {6, 0.92f, 450}, {7, 0.85f, 470}};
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
  // The bucket's count sits on a pill below it, as the prices do below the priced hints.
  Element* bucket = iconButton(hints, "hintBucketButton", at::bottom, {-410, 410}, 160, "icons/bucket");
  imageNode(bucket, "hintBucketBadge", at::bottom, {0, -18}, {110, 64}, theme::buttonPurple);
  // Its pivot is its foot: the pay-out's growth lifts the count above the button
  // rather than over its white disc.
  Element* count = textNode(bucket, "hintBucketText", at::bottom, {0, -16}, {120, 64}, "0", 42, theme::textLight);
  count->setPivot({0.5f, 0});
  count->setAnchoredPosition({0, -48});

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

// The extra-word list: a card of three columns of five words over a dimmed page (the
// bucket button is lifted above it, so it closes the list too). The columns stand in a
// row that centres the ones holding words: an empty column takes no width, so a short
// list sits in the middle of the card rather than down its left side.
void buildBucketPanel(Element* page) {
  Element* kova = fill(page, "kovaPanel");
  pageVeil(kova, "kovaPanelVeil", theme::dim);
  Element* list = place(kova, "kovaCard", at::centre, {0, 120}, {940, 820});
  picture(list, theme::card, Color::white(), true);
  ribbon(list, "kovaTitleRibbon", "kovaTitleText", 760, "");
  textNode(list, "wordsInfoText", at::top, {0, -200}, {820, 110}, "", 40, theme::textMuted, theme::regular);
  Element* columns = place(list, "wordColumns", at::top, {0, -510}, {900, 500});
  auto* row = columns->add<HorizontalLayoutGroup>();
  row->setChildAlignment(Alignment::UpperCenter);
  row->setChildControlSize(true, false);
  for (int i = 1; i <= 3; ++i) {
    Element* column = place(columns, "wordColumn" + std::to_string(i) + "Panel", at::top, {0, 0}, {290, 500});
    auto* list = column->add<VerticalLayoutGroup>();
    list->setSpacing(8);
    list->setChildAlignment(Alignment::UpperCenter);
    list->setChildControlSize(true, false);
    list->setChildForceExpand(true, false);
  }
  iconButton(list, "kovaCloseButton", at::topRight, {-40, -40}, 110, "icons/close", theme::coral);
  kova->setActive(false);
}

}  // namespace

void buildGamePage(Element* mainPanel) {
  Element* page = fill(mainPanel, "gamePagePanel");
  buildBoard(page);
  buildStrip(page);
  buildWheel(page);
  buildHints(page);
  // The tutorial's hand is placed by its fingertip, which the pivot marks on the picture.
  Element* hand = imageNode(page, "tutorialHandImage", at::centre, {0, 0}, {230, 230}, "icons/hand");
  // The fingertip rests just below and right of the letter's middle, so the letter stays
  // readable under it.
  hand->setPivot({0.06f, 0.98f});
  hand->setActive(false);
  buildPraise(page);
  buildBucketPanel(page);  // last child: draws above the rest of the page
  page->setActive(false);
}

}  // namespace quill::game::layout
