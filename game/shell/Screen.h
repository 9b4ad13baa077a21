#pragma once
// The one owner of the screen: the page at the bottom (the home page, a level, the daily
// calendar) and the layers above it in the order they came up. Every panel and overlay comes
// up and goes through it, so at every moment it knows what is up, what the back key and the
// back button do (one and the same thing), which layer takes the player's input, and what
// goes when a level ends, the page changes or the language changes. Coming back from the
// background changes nothing here.
//
//   layer           back key and button    goes when
//   Lesson          the page's             the level ends, the page changes
//   BucketIntro     the page's             the level ends, the page changes
//   Picker          the page's             the level ends, the page changes
//   BucketList      closes it              the level ends, the page changes
//   Meaning         closes it              the level ends, the page changes
//   LevelComplete   nothing                the page changes
//   the panels Next opens, the return reward: nothing; the page changes
//   DailyReward     the page's             the page changes
//   Settings        closes it              its own close (it stands above any page)
//   KeysHelp        closes it              its own close, or settings' (it lies on settings)
//   Cover           nothing                its own end
//
//   page            back key and button
//   Home            quits the app
//   Calendar        the home page
//   Level           the home page while the level is in play; nothing while its board is
//                   being built or once its last word was found
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace quill::game::shell {

enum class Page { None, Home, Level, Calendar };

// A level on the page: its board being built, in play, or ended (from its last word on).
enum class LevelPhase { Building, Playing, Ended };

enum class Layer : std::uint8_t {
  Lesson,         // the tutorial's step over the board (level 1's lesson, level 3's hints)
  BucketIntro,    // the bucket's introduction, over the board
  Picker,         // the arrow hint's cell picker, over the board
  BucketList,     // the bucket's list of extra words
  Meaning,        // a found word's meaning, over the board or the bucket's list
  LevelComplete,  // the level-complete panel, or the end of the content
  Gift,           // the panels Next opens
  Welcome,
  RateUs,
  Share,
  DailyUnlock,
  DailyReward,    // the reward of a solved day, over the calendar
  Retention,      // the return reward, at start
  Settings,
  KeysHelp,       // the keys the game answers to, over settings
  Cover,          // the cover before an app-open advert
};
inline constexpr int kLayers = static_cast<int>(Layer::Cover) + 1;

const char* pageName(Page page);

// What the back key and the back button do while a layer is on top.
enum class BackKey {
  Close,    // close the layer
  Nothing,  // nothing: the panel is left by its own buttons
  Page,     // what they do to what is below it (the page, in the end)
};

// The unit that shows a layer.
class LayerOwner {
 public:
  virtual ~LayerOwner() = default;
  // Takes the layer off the screen at once: its elements hidden, what it made destroyed, what
  // it lifted put back, and nothing of it left to turn up later.
  virtual void closeLayer(Layer layer) = 0;
};

// The unit that shows a page (the home page, the level, the calendar).
class PageOwner {
 public:
  virtual ~PageOwner() = default;
  // Another page takes the screen: this one goes, with everything it made.
  virtual void leavePage() = 0;
};

// What the back key does to the page, carried out by the page's navigation.
struct PageMoves {
  std::function<void()> leaveLevel;     // the level for the home page
  std::function<void()> leaveCalendar;  // the calendar for the home page
  std::function<void()> quit;
};

class Screen {
 public:
  void own(Layer layer, LayerOwner& owner);
  void own(Page page, PageOwner& owner);
  // A layer of a panel the game adds (one more that Next opens): not of the board, with
  // its own back key rule and owner.
  Layer addLayer(std::string name, BackKey back, LayerOwner& owner);
  std::string layerName(Layer layer) const;
  void setPageMoves(PageMoves moves) { moves_ = std::move(moves); }

  Page page() const { return page_; }
  LevelPhase phase() const { return phase_; }
  bool isUp(Layer layer) const;
  std::optional<Layer> top() const;
  const std::vector<Layer>& layers() const { return layers_; }
  // "level playing > picker > settings": what is up, bottom to top.
  std::string describe() const;

  // Each page shown is a visit of its own; a flow started for one visit checks that it is
  // still the current one before it leads on (a late panel must not come over another page).
  std::uint64_t visit() const { return visit_; }
  bool stillOn(std::uint64_t visit) const { return visit == visit_; }

  // The page changes. Every layer the old page had closes first (settings stays up), then
  // the old page goes (when it is another kind of page).
  void showPage(Page page);
  // The level's board is built and takes play.
  void levelInPlay();
  // The level's last word was found: the layers of its board close, and none opens again.
  void levelEnded();

  // A layer asks to come up; false: not now, and it stays off. A layer asked for while it is
  // up stays where it is (true). The picker and the bucket's list have the introduction and
  // the lesson give way.
  bool open(Layer layer);
  // The layer comes up as soon as nothing stands in its way (the introduction waits for the
  // picker to go); `show` then runs, unless the visit or the level's play ended first.
  void openWhenFree(Layer layer, std::function<void()> show);
  // The layer's owner takes it down (its close button, the end of its own animation).
  void closed(Layer layer);
  // Takes the layer down through its owner.
  void close(Layer layer);

  // The back key and the back button.
  void back();

  // Play on the board (the wheel, the hints, the bucket button) goes through: the level is
  // in play and no panel stands above its board (the lesson and the introduction do not
  // count: the player plays through them).
  bool boardTakesInput() const;

 private:
  struct Rule {
    BackKey back;
    bool ofTheBoard;   // only while the level is in play; goes when it ends
    bool usesOverlay;  // the board's dark overlay: one of these at a time
  };
  Rule rule(Layer layer) const;
  struct Waiting {
    Layer layer;
    std::uint64_t visit;
    std::function<void()> show;
  };
  bool mayOpen(Layer layer) const;
  void remove(Layer layer);
  void closeThrough(Layer layer);
  void openWaiting();

  struct Added {
    std::string name;
    BackKey back;
  };
  std::vector<LayerOwner*> owners_ = std::vector<LayerOwner*>(kLayers, nullptr);  // by layer
  std::vector<Added> added_;  // layers beyond the built-in ones
  PageOwner* pageOwners_[4] = {};
  std::vector<Layer> layers_;
  std::vector<Waiting> waiting_;
  PageMoves moves_;
  Page page_ = Page::None;
  LevelPhase phase_ = LevelPhase::Building;
  std::uint64_t visit_ = 0;
};

}  // namespace quill::game::shell
