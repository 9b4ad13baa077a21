#pragma once
// The house-ad network's own screen layer: a root canvas above the game (sorting order
// kSortingOrder, kept across scene switches) with a banner strip at the bottom and
// full-screen adverts (interstitial, app-open, rewarded video with a countdown), drawn in
// the game's built-in art. It knows nothing of callbacks: it reports taps and the end of a
// video to the network through the functions it is given.
#include <functional>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Ref.h"

namespace quill {
class Engine;
class Element;
class TextLabel;
class Image;
}  // namespace quill

namespace quill::sdk {

// One house advert's look: a sister game of the studio.
struct Creative {
  const char* title;
  const char* tagline;
  const char* icon;    // built-in art name
  const char* button;  // built-in art name of the call-to-action button
  const char* letters;  // tiles under the title
  const char* background;
};
const Creative& creativeAt(std::size_t index);  // cycles through the set

enum class FullscreenKind { Interstitial, AppOpen, Rewarded };

struct FullscreenAd {
  FullscreenKind kind = FullscreenKind::Interstitial;
  const Creative* creative = nullptr;
  double closeDelay = 0;  // before the close button appears (the rewarded close is there at once)
  double duration = 15;   // rewarded: the video's length
  double autoClose = -1;  // >= 0: closes itself this long after it may be closed
  std::function<void()> onClick;           // the call to action was tapped
  std::function<void()> onFinished;        // rewarded: the video ran to its end
  std::function<void()> onClose;           // closed (by the player or by itself)
};

// Runs a full-screen advert's clock: countdown, progress, close button, self-closing.
class HouseAdPlayer : public ComponentOf<HouseAdPlayer> {
 public:
  FullscreenAd ad;
  Ref<TextLabel> countdown;
  Ref<Image> progress;
  Ref<Element> closeButton;
  void update(float dt) override;
  double elapsed() const { return elapsed_; }
  bool finished() const { return finished_; }

 private:
  double elapsed_ = 0;
  bool finished_ = false;
  int shownSeconds_ = -1;
};

class HouseAdOverlay {
 public:
  static constexpr int kSortingOrder = 30000;

  explicit HouseAdOverlay(Engine& engine);
  ~HouseAdOverlay();
  HouseAdOverlay(const HouseAdOverlay&) = delete;
  HouseAdOverlay& operator=(const HouseAdOverlay&) = delete;

  // The banner strip, `heightPixels` high at the bottom of the screen.
  void showBanner(const Creative& creative, float heightPixels, std::function<void()> onClick);
  void hideBanner();
  bool bannerShowing() const;

  void showFullscreen(FullscreenAd ad);
  // Takes the full-screen advert away without calling onClose.
  void removeFullscreen();
  bool fullscreenShowing() const;
  // The close button of the advert on screen, as the player would tap it (nothing while
  // it is not shown yet).
  void tapClose();
  void tapCallToAction();

  Element* root();  // null until something was shown

  // The names a script may use for the overlay's parts ("HouseAds/RewardedVideo/Close").
  static const std::vector<std::string>& elementNames();
  HouseAdPlayer* player();

 private:
  Element& ensureRoot();
  void close();
  Engine& engine_;
  Ref<Element> root_;
  Ref<Element> banner_;
  Ref<Element> fullscreen_;
  Ref<HouseAdPlayer> player_;
};

}  // namespace quill::sdk
