#pragma once
// The pages, their backgrounds and the top bar of the main scene.
#include "engine/Element.h"
#include "engine/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"
#include "game/shell/scene/SceneIndex.h"

namespace quill::game::scene {

struct Pages {
  Ref<Element> mainPanel;       // holds every page; its top edge is pinned at set-up
  Ref<Element> notchPanel;      // hidden at set-up
  Ref<Element> homePagePanel;
  Ref<Element> gamePagePanel;
  Ref<Image> backgroundImage;      // the page's picture
  Ref<Image> backgroundTempImage;  // the cross-fade layer above it
  Ref<Element> splashPanel;        // the cover shown before an app-open advert
  Ref<Image> loadingProgressIcImage;

  template <typename B>
  void bind(B& b) {
    QUILL_BIND(b, mainPanel);
    QUILL_BIND(b, notchPanel);
    QUILL_BIND(b, homePagePanel);
    QUILL_BIND(b, gamePagePanel);
    QUILL_BIND(b, backgroundImage);
    QUILL_BIND(b, backgroundTempImage);
    QUILL_BIND(b, splashPanel);
    QUILL_BIND(b, loadingProgressIcImage);
  }
};

struct HomePage {
  Ref<Button> startButton;
  Ref<Button> dailyPuzzleButton;
  Ref<Image> homeLogoImage;
  Ref<TextLabel> homeTitleText;
  Ref<TextLabel> dailyPuzzleNewText;

  template <typename B>
  void bind(B& b) {
    QUILL_BIND(b, startButton);
    QUILL_BIND(b, dailyPuzzleButton);
    QUILL_BIND(b, homeLogoImage);
    QUILL_BIND(b, homeTitleText);
    QUILL_BIND(b, dailyPuzzleNewText);
  }
};

struct TopBar {
  Ref<Element> topBarPanel;
  Ref<Element> shopCoinPanel;  // the coin counter
  Ref<TextLabel> coinText;
  Ref<Image> userCoinImage;
  Ref<TextLabel> levelText;
  Ref<Button> backButton;
  Ref<Button> settingsButton;
  Ref<Element> warningPanel;  // the warning banner, at rest behind the top bar
  Ref<TextLabel> warningText;

  template <typename B>
  void bind(B& b) {
    QUILL_BIND(b, topBarPanel);
    QUILL_BIND(b, shopCoinPanel);
    QUILL_BIND(b, coinText);
    QUILL_BIND(b, userCoinImage);
    QUILL_BIND(b, levelText);
    QUILL_BIND(b, backButton);
    QUILL_BIND(b, settingsButton);
    QUILL_BIND(b, warningPanel);
    QUILL_BIND(b, warningText);
  }
};

}  // namespace quill::game::scene
