#include "engine/ui/Layout.h"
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

// A board tile: the unsolved and solved backgrounds under the letter.
void buildTile(Element* templates) {
  Element* tile = place(templates, "LetterTemplate", at::centre, {0, 0}, {120, 120});
  group(tile, 1);
  tile->add<Button>();
  picture(fill(tile, "LetterNormal"), "tile_white", Color::white(), true);
  picture(fill(tile, "LetterRight"), "tile_green", Color{1, 1, 1, 0});
  text(fill(tile, "LetterLabel"), "", 78, theme::tileLetter);
}

// One wheel letter: the selection disc behind the letter.
void buildWheelLetter(Element* templates) {
  Element* letter = place(templates, "letterUITemplate", at::centre, {0, 0}, {150, 150});
  Element* indicator = fill(letter, "selectedIndicator");
  picture(indicator, "circle_white", theme::accent);
  indicator->setActive(false);
  text(fill(letter, "letterText"), "", 104, theme::textDark);
}

void buildWordLabel(Element* templates) {
  Element* word = place(templates, "AlternativeTextTemplate", at::centre, {0, 0}, {260, 92});
  preferred(word, 260, 92);
  text(fill(word, "AlternativeText"), "", 46, theme::cardText);
}

// One flying letter of the found-word flight.
void buildFlyingLetter(Element* templates) {
  Element* letter = place(templates, "DupTextTemplate", at::centre, {0, 0}, {70, 120});
  preferred(letter, 70, 120);
  text(fill(letter, "DupText"), "", 84, theme::textLight);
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

}  // namespace quill::game::layout
