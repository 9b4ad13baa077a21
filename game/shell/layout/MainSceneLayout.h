#pragma once
// The two scenes' layouts: which elements exist, where they sit and how they look.
// Behaviour comes from the components the game adds; nothing here reacts to anything.
// One builder per panel; the main scene calls them in draw order.
#include "engine/Element.h"

namespace quill::game::layout {

// Scene values the behaviour reads (pictures and colours the layout chooses).
struct SceneValues {
  static constexpr const char* homepageBackground = "home_background";
  static constexpr const char* starImage = "images/rate_star_full";
  static constexpr const char* starEmptyImage = "images/rate_star_empty";
  static constexpr const char* onImage = "images/switch_on";
  static constexpr const char* offImage = "images/switch_off";
  // The language buttons of the settings panel: the player's language, the other.
  static constexpr const char* languageOn = "button_green";
  static constexpr const char* languageOff = "button_blue";
};

// Elements of the main scene ("HomePage"), built under `canvas` (the root canvas).
void buildBackgrounds(Element* canvas);
void buildHomePage(Element* mainPanel);
void buildGamePage(Element* mainPanel);  // board, strip, wheel, hints, praise, bucket panel
void buildDailyCalendar(Element* mainPanel);
void buildOverlay(Element* mainPanel);   // arrowPanel and its explanation panels
void buildSuccessPanel(Element* mainPanel);
void buildDailyUnlockPanel(Element* mainPanel);
void buildGiftPanel(Element* mainPanel);
void buildWelcomePanel(Element* mainPanel);
void buildRetentionPanel(Element* mainPanel);
void buildRateUsPanel(Element* mainPanel);
void buildSharePanel(Element* mainPanel);
void buildMeaningPanel(Element* mainPanel);
void buildTopBar(Element* mainPanel);    // top bar and warning banner
void buildSettingsPanel(Element* mainPanel);
void buildKeysHelpPanel(Element* mainPanel);  // over the settings panel
void buildEarnCoinPanel(Element* mainPanel);
void buildCover(Element* canvas);        // splashPanel
// Inactive holder of the templates copied at run time (tiles, wheel letters, labels,
// calendar cells).
void buildTemplates(Element* canvas);
// Gives the wheel and the strip the templates they copy from.
void connectTemplates(Element* canvas);

// The whole main scene under `canvas`; returns `mainPanel`.
Element* buildMainScene(Element* canvas);

// The splash scene's visuals (a root canvas of their own, dropped with the scene).
struct SplashElements {
  Element* canvas = nullptr;
  Element* LoadingProgressPanel = nullptr;
  Element* loadingProgressIcImage = nullptr;
};
SplashElements buildSplashScene(Element* canvas);

}  // namespace quill::game::layout
