#include "engine/ui/Layout.h"
#include "game/input/LetterClass.h"
#include "game/input/LetterUI.h"
#include "game/input/LetterWheel.h"
#include "game/input/SelectedLetters.h"
#include "game/shell/layout/MainSceneLayout.h"
#include "game/shell/layout/Theme.h"
#include "game/shell/layout/Widgets.h"

namespace quill::game::layout {

namespace {

LayoutElement* preferred(Element* e, float width, float height) {
  auto* l = e->add<LayoutElement>();
  l->preferredWidth = width;
  l->preferredHeight = height;
  return l;
}

// A board tile: the unsolved and solved backgrounds under the letter. Its letter is
// sized with the cell when the board is built (tileLetterSize).
void buildTile(Element* templates) {
  Element* tile = place(templates, "LetterTemplate", at::centre, {0, 0}, {120, 120});
  group(tile, 1);
  auto* cell = tile->add<input::LetterClass>();
  cell->LetterButton = tile->add<Button>();
  cell->LetterNormal = picture(fill(tile, "LetterNormal"), "tile_white", Color::white(), true);
  // The solved background is the tile shape in the pack green; looks fade its alpha only.
  Color solved = theme::accent;
  solved.a = 0;
  cell->LetterRight = picture(fill(tile, "LetterRight"), "tile_green", solved);
  cell->LetterLabel = text(fill(tile, "LetterLabel"), "", 96, theme::tileLetter);
}

// One wheel letter: the selection disc behind the letter.
void buildWheelLetter(Element* templates) {
  Element* letter = place(templates, "letterUITemplate", at::centre, {0, 0}, {150, 150});
  auto* ui = letter->add<input::LetterUI>();
  Element* indicator = fill(letter, "selectedIndicator");
  ui->selectedIndicator = picture(indicator, "circle_white", theme::accent);
  indicator->setActive(false);
  ui->letterText = text(fill(letter, "letterText", {0, 0, 0, 8}), "", 104, theme::textDark);
}

// One word of the bucket's list: a green chip, like the strip a found word leaves.
void buildWordLabel(Element* templates) {
  // 290 wide with the chip inset 20 a side: side by side in the list's columns, chips
  // stand 40 apart.
  Element* word = place(templates, "AlternativeTextTemplate", at::centre, {0, 0}, {290, 92});
  preferred(word, 290, 92);
  picture(word, theme::solid, Color{1, 1, 1, 0}, true);  // what a tap hits
  word->add<Button>();                                  // a tap shows the word's meaning
  picture(fill(word, "AlternativeChip", {20, 20, 4, 4}), theme::buttonGreen);
  text(fill(word, "AlternativeText", {0, 0, 6, 0}), "", 46, theme::textLight);
}

// One flying letter of the found-word flight. Its pivot is at its foot: the flight
// lowers it by half its height onto the tile's centre.
void buildFlyingLetter(Element* templates) {
  Element* letter = place(templates, "DupTextTemplate", at::centre, {0, 0}, {60, 104});
  letter->setPivot({0.5f, 0});
  preferred(letter, 60, 104);
  // Dark green: it reads over the strip, the page and the white tiles it lands on.
  text(fill(letter, "DupText"), "", 72, rgba(gfx::palette::primaryDark));
}

void buildCalendarCells(Element* templates) {
  constexpr float cell = 116;
  Element* day = place(templates, "DayVisiblePanelTemplate", at::centre, {0, 0}, {cell, cell});
  preferred(day, cell, cell);
  picture(day, theme::solid, Color{1, 1, 1, 0}, true);
  day->add<Button>();
  picture(fill(day, "DayImage", {3, 3, 3, 3}), "images/daily_number_back");
  text(fill(day, "DayText", {0, 0, 30, 0}), "", 48, theme::textDark);
  imageNode(day, "DayStarImage", at::bottom, {0, 22}, {40, 40}, "images/daily_star_bos");

  Element* blank = place(templates, "DayInvisiblePanelTemplate", at::centre, {0, 0}, {cell, cell});
  preferred(blank, cell, cell);

  Element* week = place(templates, "WeekPanelTemplate", at::centre, {0, 0}, {7 * cell + 36, cell});
  preferred(week, 7 * cell + 36, cell);
  auto* row = week->add<HorizontalLayoutGroup>();
  row->setSpacing(6);
  row->setChildAlignment(Alignment::MiddleCenter);
}

}  // namespace

void buildTemplates(Element* canvas) {
  Element* templates = fill(canvas, "Templates");
  buildTile(templates);
  buildWheelLetter(templates);
  buildWordLabel(templates);
  buildFlyingLetter(templates);
  buildCalendarCells(templates);
  templates->setActive(false);
}

void connectTemplates(Element* canvas) {
  Element* templates = canvas->find("Templates");
  auto* wheel = canvas->getInChildren<input::LetterWheel>(true);
  auto* strip = canvas->getInChildren<input::SelectedLetters>(true);
  if (!templates) return;
  if (Element* letter = templates->find("letterUITemplate"); letter && wheel)
    wheel->letterUITemplate = letter->get<input::LetterUI>();
  if (Element* copy = templates->find("DupTextTemplate"); copy && strip) strip->DupTextTemplate = copy;
}

}  // namespace quill::game::layout
