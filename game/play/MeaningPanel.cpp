#include "game/play/MeaningPanel.h"

#include <algorithm>

#include "engine/Log.h"
#include "game/shell/GamePage.h"
#include "game/shell/SceneHelpers.h"
#include "game/shell/scene/MeaningGroup.h"

namespace quill::play {

using game::shell::Layer;

MeaningPanel::MeaningPanel(game::GamePage& page, game::scene::Binder& binder)
    : page_(page), ui_(std::make_unique<game::scene::Meaning>()) {
  ui_->bind(binder);
  page.screen().own(Layer::Meaning, *this);
  game::onClick(ui_->meaningPanel, Ref<game::GamePage>(&page), [](game::GamePage& p) { p.meaningPanel().close(); });
}

MeaningPanel::~MeaningPanel() = default;

bool MeaningPanel::open(const std::string& word) {
  const auto& book = page_.content.meanings;
  if (!book || !ui_->meaningPanel) return false;
  const auto meaning = book->find(word);
  if (!meaning) {
    log::info("no meaning for {}", word);
    return false;
  }
  if (!page_.screen().open(Layer::Meaning)) return false;
  std::string kind = meaning->partOfSpeech;
  if (!meaning->lemma.empty()) kind += " \xC2\xB7 " + meaning->lemma;  // "verb · RUN" for RAN
  game::setText(ui_->meaningWordText, meaning->word);
  game::setText(ui_->meaningKindText, kind);
  game::setText(ui_->meaningText, meaning->gloss);
  game::setShown(ui_->meaningPanel, true);
  return true;
}

void MeaningPanel::close() { page_.screen().close(Layer::Meaning); }

void MeaningPanel::closeLayer(Layer) { game::setShown(ui_->meaningPanel, false); }

bool MeaningPanel::isOpen() const { return page_.screen().isUp(Layer::Meaning); }

bool MeaningPanel::openForCell(int cell) {
  const auto& board = page_.board;
  if (!board.templogo) return false;
  // Found words through the cell, in board order (across before down for a crossing).
  for (const auto& word : board.templogo->words) {
    if (std::find(board.FoundWords.begin(), board.FoundWords.end(), word) == board.FoundWords.end()) continue;
    auto it = board.wordsIds.find(word);
    if (it == board.wordsIds.end()) continue;
    if (std::find(it->second.begin(), it->second.end(), cell) != it->second.end()) return open(word);
  }
  return false;
}

}  // namespace quill::play
