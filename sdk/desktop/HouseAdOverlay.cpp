#include "sdk/desktop/HouseAdOverlay.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "engine/Engine.h"
#include "engine/graphics/Palette.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"

namespace quill::sdk {

namespace {

constexpr Creative kCreatives[] = {
    {"Letter Hunt", "Hidden words in 2,000 puzzles", "ui/search", "ui/button_blue", "HUNT", "images/house_ad_hunt"},
    {"Coin Cascade", "Spell fast, catch the gold", "ui/coin", "ui/button_orange", "COINS", "images/house_ad_cascade"},
    {"Star Gardens", "Grow a garden one word at a time", "ui/star", "ui/button_green", "BLOOM", "images/house_ad_gardens"},
};

Color colour(gfx::Rgba c, float alpha = 1.0f) { return Color::rgb8(c.r, c.g, c.b, static_cast<int>(std::lround(c.a * alpha))); }

Element* box(Element* parent, std::string name, Vec2 anchor, Vec2 pivot, Vec2 position, Vec2 size) {
  Element* e = parent->createChild(std::move(name));
  e->setRect(anchor, pivot, position, size);
  return e;
}
Element* centred(Element* parent, std::string name, Vec2 position, Vec2 size) {
  return box(parent, std::move(name), {0.5f, 0.5f}, {0.5f, 0.5f}, position, size);
}
Element* stretched(Element* parent, std::string name) {
  Element* e = parent->createChild(std::move(name));
  e->setAnchors({0, 0}, {1, 1});
  e->setSizeDelta({0, 0});
  return e;
}

Image* picture(Element* e, std::string sprite, Color tint = Color::white(), bool catchesTaps = false) {
  auto* image = e->add<Image>();
  image->setSprite(std::move(sprite));
  image->setColor(tint);
  image->setRaycastTarget(catchesTaps);
  return image;
}

TextLabel* label(Element* e, std::string text, float size, Color tint, bool bold = true, Alignment align = Alignment::MiddleCenter) {
  auto* l = e->add<TextLabel>();
  l->setText(std::move(text));
  l->setFontSize(std::max(1, static_cast<int>(std::lround(size))));
  l->setColor(tint);
  if (bold) l->setFont("bold");
  l->setAlignment(align);
  l->setRichText(false);
  l->setRaycastTarget(false);
  return l;
}

Button* button(Element* e, std::function<void()> onClick) {
  auto* b = e->add<Button>();
  b->onClick.addListener(std::move(onClick));
  return b;
}

// The "Ad" mark every advert carries.
void adBadge(Element* parent, Vec2 anchor, Vec2 pivot, Vec2 position, float height) {
  Element* badge = box(parent, "AdBadge", anchor, pivot, position, {height * 1.7f, height});
  picture(badge, "white", colour(gfx::palette::gold));
  label(stretched(badge, "Text"), "Ad", height * 0.66f, colour(gfx::palette::textDark));
}

std::string countdownText(FullscreenKind, int seconds) { return fmt::format("Reward in {} s", seconds); }

}  // namespace

const Creative& creativeAt(std::size_t index) { return kCreatives[index % std::size(kCreatives)]; }

void HouseAdPlayer::update(float dt) {
  elapsed_ += dt;
  const bool rewarded = ad.kind == FullscreenKind::Rewarded;
  if (rewarded) {
    const double left = std::max(0.0, ad.duration - elapsed_);
    if (progress) progress->setFillAmount(static_cast<float>(std::min(1.0, elapsed_ / ad.duration)));
    const int seconds = static_cast<int>(std::ceil(left));
    if (!finished_ && seconds != shownSeconds_ && countdown) {
      shownSeconds_ = seconds;
      countdown->setText(countdownText(ad.kind, seconds));
    }
    if (!finished_ && elapsed_ >= ad.duration) {
      finished_ = true;
      if (countdown) countdown->setText("Reward earned!");
      if (ad.onFinished) ad.onFinished();
    }
  } else if (closeButton && !closeButton->activeSelf() && elapsed_ >= ad.closeDelay) {
    closeButton->setActive(true);
  }
  // Self-closing (scripted runs): after the video, or once the close button is there.
  const double closable = rewarded ? ad.duration : ad.closeDelay;
  // A frame loop that sleeps on a still advert wakes for the close button and the self-close.
  if (elapsed_ < closable) engine().wakeAt(engine().time() + (closable - elapsed_));
  else if (ad.autoClose >= 0 && ad.onClose) engine().wakeAt(engine().time() + (closable + ad.autoClose - elapsed_));
  if (ad.autoClose >= 0 && elapsed_ >= closable + ad.autoClose && ad.onClose) {
    auto close = ad.onClose;
    ad.onClose = nullptr;
    close();
  }
}

HouseAdOverlay::HouseAdOverlay(Engine& engine) : engine_(engine) {}

const std::vector<std::string>& HouseAdOverlay::elementNames() {
  static const std::vector<std::string> names{"HouseAds",     "Banner", "Interstitial", "AppOpenAd", "RewardedVideo",
                                              "CallToAction", "Close",  "Continue",     "Countdown"};
  return names;
}

HouseAdOverlay::~HouseAdOverlay() {
  if (root_) engine_.destroy(root_.get());
}

Element& HouseAdOverlay::ensureRoot() {
  if (root_) return *root_;
  Element* root = engine_.createRoot("HouseAds");
  root->add<Canvas>()->setSortingOrder(kSortingOrder);
  engine_.dontDestroyOnLoad(root);
  root_ = root;
  return *root;
}

Element* HouseAdOverlay::root() { return root_.get(); }
HouseAdPlayer* HouseAdOverlay::player() { return fullscreenShowing() ? player_.get() : nullptr; }

bool HouseAdOverlay::bannerShowing() const { return banner_ && !banner_->destroyPending(); }
bool HouseAdOverlay::fullscreenShowing() const { return fullscreen_ && !fullscreen_->destroyPending(); }

void HouseAdOverlay::showBanner(const Creative& c, float heightPixels, std::function<void()> onClick) {
  Element& root = ensureRoot();
  hideBanner();
  const float scale = root.get<Canvas>()->scaleFactor();
  const float h = heightPixels / (scale > 0 ? scale : 1);
  const float w = root.get<Canvas>()->canvasSize().x;
  Element* banner = box(&root, "Banner", {0.5f, 0}, {0.5f, 0}, {0, 0}, {w, h});
  banner->setAnchors({0, 0}, {1, 0});
  banner->setSizeDelta({0, h});
  picture(banner, "white", colour(gfx::palette::surface), true);
  button(banner, onClick);
  Element* edge = box(banner, "Edge", {0.5f, 1}, {0.5f, 1}, {0, 0}, {0, h * 0.04f});
  edge->setAnchors({0, 1}, {1, 1});
  edge->setSizeDelta({0, std::max(2.0f, h * 0.04f)});
  picture(edge, "white", colour(gfx::palette::surfaceEdge));

  picture(box(banner, "Icon", {0, 0.5f}, {0, 0.5f}, {h * 0.35f, 0}, {h * 0.78f, h * 0.78f}), c.icon);
  const float textX = h * 1.3f;
  label(box(banner, "Title", {0, 0.5f}, {0, 0.5f}, {textX, h * 0.17f}, {w * 0.5f, h * 0.42f}), c.title, h * 0.32f,
        colour(gfx::palette::textDark), true, Alignment::MiddleLeft);
  label(box(banner, "Tagline", {0, 0.5f}, {0, 0.5f}, {textX, -h * 0.2f}, {w * 0.55f, h * 0.36f}), c.tagline, h * 0.22f,
        colour(gfx::palette::textMuted), false, Alignment::MiddleLeft);
  Element* cta = box(banner, "Open", {1, 0.5f}, {1, 0.5f}, {-h * 0.3f, 0}, {h * 1.9f, h * 0.66f});
  picture(cta, c.button);
  label(stretched(cta, "Text"), "OPEN", h * 0.27f, colour(gfx::palette::textLight));
  adBadge(banner, {0, 1}, {0, 1}, {0, 0}, h * 0.24f);
  banner_ = banner;
}

void HouseAdOverlay::hideBanner() {
  if (banner_) engine_.destroy(banner_.get());
  banner_ = nullptr;
}

void HouseAdOverlay::showFullscreen(FullscreenAd ad) {
  Element& root = ensureRoot();
  removeFullscreen();
  const Creative& c = ad.creative ? *ad.creative : creativeAt(0);
  const float w = root.get<Canvas>()->canvasSize().x;
  const bool rewarded = ad.kind == FullscreenKind::Rewarded;
  const bool appOpen = ad.kind == FullscreenKind::AppOpen;

  Element* screen = stretched(&root, rewarded ? "RewardedVideo" : appOpen ? "AppOpenAd" : "Interstitial");
  // The backdrop catches every tap: nothing of the game beneath can be touched.
  picture(screen, c.background, Color::white(), true);
  auto* player = screen->add<HouseAdPlayer>();

  // The advert's body: the game's icon, name, a row of letter tiles and the call to action.
  const float top = appOpen ? 200.0f : 0.0f;
  Element* glow = centred(screen, "Glow", {0, 470 + top}, {620, 620});
  picture(glow, "ui/circle", Color(1, 1, 1, 0.16f));
  picture(centred(screen, "Icon", {0, 470 + top}, {440, 440}), c.icon);
  label(centred(screen, "Title", {0, 110 + top}, {w - 100, 170}), c.title, 118, colour(gfx::palette::textLight));
  label(centred(screen, "Tagline", {0, -30 + top}, {w - 160, 110}), c.tagline, 54, Color(1, 1, 1, 0.88f), false);
  const std::string letters = c.letters;
  const float tile = 132, gap = 18;
  const float rowWidth = static_cast<float>(letters.size()) * (tile + gap) - gap;
  for (std::size_t i = 0; i < letters.size(); ++i) {
    Element* t = centred(screen, "Tile", {-rowWidth / 2 + tile / 2 + static_cast<float>(i) * (tile + gap), -230 + top}, {tile, tile});
    picture(t, "ui/tile", i % 2 ? colour(gfx::palette::surface) : colour(gfx::palette::primary));
    label(stretched(t, "Letter"), std::string(1, letters[i]), 84,
          i % 2 ? colour(gfx::palette::textDark) : colour(gfx::palette::textLight));
  }
  auto onClick = [this] { tapCallToAction(); };
  Element* cta = centred(screen, "CallToAction", {0, -500 + top}, {640, 180});
  picture(cta, c.button, Color::white(), true);
  button(cta, onClick);
  label(stretched(cta, "Text"), appOpen ? "GET IT FREE" : "PLAY FREE", 70, colour(gfx::palette::textLight));
  label(centred(screen, "Stars", {0, -660 + top}, {w - 160, 80}), "4.8 \u2605  \u00b7  1M+ players", 46, Color(1, 1, 1, 0.85f), false);

  adBadge(screen, {0, 1}, {0, 1}, {40, -50}, 64);
  Element* closeBox = box(screen, "Close", {1, 1}, {1, 1}, {-40, -40}, {130, 130});
  picture(closeBox, "ui/circle", Color(0.05f, 0.06f, 0.14f, 0.55f), true);
  label(stretched(closeBox, "Text"), "\u00d7", 96, colour(gfx::palette::textLight));
  button(closeBox, [this] { tapClose(); });

  if (rewarded) {
    Element* pill = box(screen, "Countdown", {0.5f, 1}, {0.5f, 1}, {0, -52}, {560, 110});
    picture(pill, "ui/bar_white", Color(0.05f, 0.06f, 0.14f, 0.55f));
    player->countdown = label(stretched(pill, "Text"), countdownText(ad.kind, static_cast<int>(std::ceil(ad.duration))), 50,
                              colour(gfx::palette::textLight));
    Element* track = box(screen, "Progress", {0.5f, 0}, {0.5f, 0}, {0, 0}, {0, 26});
    track->setAnchors({0, 0}, {1, 0});
    track->setSizeDelta({0, 26});
    picture(track, "white", Color(0, 0, 0, 0.45f));
    auto* fill = picture(stretched(track, "Fill"), "white", colour(gfx::palette::gold));
    fill->setType(ImageType::Filled);
    fill->setFillMethod(FillMethod::Horizontal);
    fill->setFillAmount(0);
    player->progress = fill;
  }
  if (appOpen) {
    Element* back = box(screen, "Continue", {0.5f, 0}, {0.5f, 0}, {0, 110}, {w - 140, 150});
    picture(back, "ui/button_white", Color::white(), true);
    label(stretched(back, "Text"), "Continue to app \u203a", 58, colour(gfx::palette::textDark));
    button(back, [this] { close(); });
  }
  closeBox->setActive(rewarded || ad.closeDelay <= 0);
  player->closeButton = closeBox;
  player->ad = std::move(ad);
  player_ = player;
  fullscreen_ = screen;
}

void HouseAdOverlay::removeFullscreen() {
  if (fullscreen_) engine_.destroy(fullscreen_.get());
  fullscreen_ = nullptr;
  player_ = nullptr;
}

void HouseAdOverlay::tapClose() {
  if (player_ && player_->closeButton && player_->closeButton->activeInHierarchy()) close();
}

void HouseAdOverlay::close() {
  if (!fullscreenShowing() || !player_) return;
  auto onClose = player_->ad.onClose;
  player_->ad.onClose = nullptr;  // one close per advert
  if (onClose) onClose();
}

void HouseAdOverlay::tapCallToAction() {
  if (fullscreenShowing() && player_ && player_->ad.onClick) player_->ad.onClick();
}

}  // namespace quill::sdk
