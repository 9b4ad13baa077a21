#pragma once
// The extra-word bucket: its button and counter, the panel that lists the level's extra
// words, the pay-out of its coins per word (one) when the level completes, and the two close
// buttons of the overlay's explanations (the bucket's introduction, the level-3 hints).
#include <memory>
#include <vector>

#include "engine/Math.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "game/shell/Screen.h"
#include "game/shell/scene/PageGroups.h"
#include "game/shell/scene/PlayGroups.h"

namespace quill::game {
class GamePage;
}
namespace quill::game::scene {
struct Bucket;
class Binder;
}  // namespace quill::game::scene

namespace quill::play {

class Bucket : public game::shell::LayerOwner {
 public:
  // Binds the list's elements and wires the bucket's buttons and the overlay's close buttons.
  Bucket(game::GamePage& page, game::scene::Binder& binder);
  ~Bucket() override;
  void setTexts();

  // Its list, and its introduction (the overlay, the button lifted above it).
  void closeLayer(game::shell::Layer layer) override;
  // The introduction of the first extra word ever comes up over the board (it waits for a
  // picker that is up; it never comes once the level of `visit` has ended or been left).
  void showIntroduction();

  // Opens the word list, or closes it when it is open.
  void BucketButtonClick();
  void CloseKova();
  // At the level's end, in the save that ends it: the coins of the words in the bucket.
  void keepPayOut();
  // The counter's pay-out: the coins kept at the level's end fly from the bucket.
  Routine BucketReward();
  // Closes the bucket's introduction (shown with the first extra word ever).
  void ArrowBucketPanelCloseButtonClick();
  // Closes the level-3 hint explanation.
  void ArrowHintPanelCloseButtonClick();

  // The panel lists at most this many words, five to a column.
  static constexpr std::size_t kListedWords = 15;
  static constexpr std::size_t kWordsPerColumn = 5;

 private:
  void listWords();

  game::GamePage& page_;
  std::unique_ptr<game::scene::Bucket> own_;  // the list's elements
  game::scene::Bucket& bucket_;
  game::scene::Hints& hints_;
  game::scene::TopBar& topBar_;
  game::scene::Overlay& overlay_;
  game::scene::Pages& pages_;
  std::vector<Ref<Element>> AlternativePanel;  // the word labels made for the panel
  Color tempColorHintBucket;                   // the counter's colour during the pay-out
};

}  // namespace quill::play
