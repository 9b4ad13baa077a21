/*
 * Builds a small playable word-puzzle screen out of engine UI elements and registers it as a
 * scene. build lays out the tree under one canvas, then connects DemoWheel to the line, the letter
 * strip, the effects source and the confetti. During play, pointer events change the wheel's list
 * of selected letters, and refresh redraws the line and the strip from that list. The wheel needs
 * its letters, line, strip and strip box before its first refresh, while the sound and the
 * confetti may be absent.
 */
#include "app/DemoScene.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>
#include <optional>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/graphics/Palette.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/ParticleEffect.h"
#include "engine/ui/TextLabel.h"
#include "game/input/UILine.h"

namespace quill::app {

namespace {

// alpha scales the palette colour's own alpha, and the cast drops the fraction: 255 at 0.5 becomes
// 127.
Color colour(gfx::Rgba c, float alpha = 1.0f) { return Color::rgb8(c.r, c.g, c.b, static_cast<int>(c.a * alpha)); }

// The anchor is one point of the parent, its centre by default, and position is the offset from
// it. With anchor {1, 0.5} and position {-200, 0} the box sits 200 left of the parent's right
// edge.
Element* box(Element* parent, std::string name, Vec2 position, Vec2 size, Vec2 anchor = {0.5f, 0.5f}) {
  Element* e = parent->createChild(std::move(name));
  e->setRect(anchor, {0.5f, 0.5f}, position, size);
  return e;
}

Image* picture(Element* e, std::string sprite, Color tint = Color::white()) {
  auto* image = e->add<Image>();
  image->setSprite(std::move(sprite));
  image->setColor(tint);
  return image;
}

// Labels are not raycast targets, so the text does not catch a touch meant for the button or wheel
// it lies on.
TextLabel* label(Element* e, std::string text, int size, Color tint, bool bold = true) {
  auto* l = e->add<TextLabel>();
  l->setText(std::move(text));
  l->setFontSize(size);
  l->setColor(tint);
  if (bold) l->setFont("bold");
  l->setRaycastTarget(false);
  return l;
}

// The wheel: drag across letters to join them; each new letter plays the next note.
class DemoWheel : public ComponentOf<DemoWheel>, public IPointerDownHandler, public IDragHandler, public IPointerUpHandler {
 public:
  struct Letter {
    Ref<Element> element;
    Ref<Image> indicator;
    Ref<TextLabel> text;
  };
  // selected_ holds indexes into this list, so it must not be reordered or shortened while letters
  // are selected.
  std::vector<Letter> letters;
  Ref<game::UILine> line;
  Ref<TextLabel> strip;
  Ref<Element> stripBox;
  Ref<audio::AudioSource> sound;
  Ref<ParticleEffect> burst;
  // Used twice: a finger this close to a letter takes it, and a finger farther than this from the
  // last letter gets a loose line end. Neighbouring letters are about 241 apart on the wheel that
  // build makes, more than twice 95, so a finger is never in reach of two at once.
  float threshold = 95;

  void select(size_t i) {
    selected_.push_back(i);
    letters[i].indicator->setEnabled(true);
    letters[i].text->setColor(colour(gfx::palette::textLight));
    // The letter is already in selected_, so the first one plays note 1; from the twelfth on the
    // note stays at 12.
    if (sound) sound->playOneShot(audio::clips().get("sounds/note_sound_" + std::to_string(std::min<size_t>(selected_.size(), 12))));
    refresh(std::nullopt);
  }

  // Clearing first drops the opening picture's word. The press is then handled as a drag, so a
  // letter right under the finger is taken without any movement.
  void onPointerDown(const PointerEvent& e) override {
    clear();
    onDrag(e);
  }
  void onDrag(const PointerEvent& e) override {
    // The finger is converted to the wheel's own space, the same one in which its direct children,
    // the letters, give localPosition.
    const Vec2 finger = element().screenToLocal(e.screenPosition);
    for (size_t i = 0; i < letters.size(); ++i) {
      // A letter already taken is skipped, so it enters the word once, and moving back over it
      // does not release it.
      const bool taken = std::find(selected_.begin(), selected_.end(), i) != selected_.end();
      const float d = Vec2::distance(letters[i].element->localPosition().xy(), finger);
      if (!taken && d <= threshold) select(i);
    }
    // Runs even when no letter was taken, so the loose end follows the finger.
    refresh(finger);
  }
  void onPointerUp(const PointerEvent&) override {
    // Only the number of letters counts here; the word is not looked up. The test must come before
    // clear, which empties the list.
    if (selected_.size() >= 3) {
      if (sound) sound->playOneShot(audio::clips().get("sounds/correctSound"));
      if (burst) burst->play();
    }
    clear();
  }

  void clear() {
    // The letters' looks are reset while the indexes are still known; the refresh after that sees
    // an empty list and hides the strip.
    for (size_t i : selected_) {
      letters[i].indicator->setEnabled(false);
      letters[i].text->setColor(colour(gfx::palette::textDark));
    }
    selected_.clear();
    refresh(std::nullopt);
  }

  // Selects a word without a finger (the demo's opening picture).
  void show(const std::vector<size_t>& word, Vec2 finger) {
    // Makes the same visible changes as select but plays no note and refreshes once at the end.
    // The indexes must lie within letters.
    for (size_t i : word) {
      selected_.push_back(i);
      letters[i].indicator->setEnabled(true);
      letters[i].text->setColor(colour(gfx::palette::textLight));
    }
    refresh(finger);
  }

 private:
  void refresh(std::optional<Vec2> finger) {
    std::vector<Vec2> points;
    std::string word;
    for (size_t i : selected_) {
      points.push_back(letters[i].element->localPosition().xy());
      word += letters[i].text->text();
    }
    // The loose end appears only once the finger has left the last letter: at a distance of 60 no
    // point is added, at 150 one is.
    if (finger && !points.empty() && Vec2::distance(points.back(), *finger) > threshold) points.push_back(*finger);
    line->SetPoints(points);
    strip->setText(word);
    stripBox->setActive(!word.empty());
    // The strip grows with the word: one letter would give 170 and is raised to 220, three give
    // 350, five give 530.
    stripBox->setSizeDelta({std::max(220.0f, 90.0f * static_cast<float>(selected_.size()) + 80.0f), 120});
  }
  std::vector<size_t> selected_;
};

void build(Engine& engine) {
  Element* root = engine.createRoot("Canvas");
  root->add<Canvas>();
  // The canvas is 2340 units high, so a 540x1170 screen gives a width of 1080.
  const float W = 2340.0f * engine.screenSize().x / engine.screenSize().y;  // canvas width (the root follows the screen)

  Element* background = root->createChild("Background");
  // Anchors on opposite corners with a zero size delta stretch the element over its whole parent.
  background->setAnchors({0, 0}, {1, 1});
  background->setSizeDelta({0, 0});
  picture(background, "city/istanbul")->setRaycastTarget(false);

  auto* music = root->add<audio::AudioSource>();
  music->setClip(audio::clips().get("sounds/gamePageBackgroundSound"));
  music->setLoop(true);
  music->setVolume(0.3f);
  music->playOnAwake = true;
  // A source of its own keeps the effects apart from the music's loop and its 0.3 volume.
  auto* effects = root->createChild("Effects")->add<audio::AudioSource>();

  // Top bar: level title, coin counter.
  Element* top = root->createChild("TopBar");
  top->setAnchors({0, 1}, {1, 1});
  top->setPivot({0.5f, 1});
  top->setAnchoredPosition({0, 0});
  top->setSizeDelta({0, 220});
  Element* title = box(top, "Title", {0, 0}, {560, 120});
  // Side items keep to the screen's edges whatever its width.
  label(title, "İSTANBUL", 64, colour(gfx::palette::textLight));
  Element* level = box(top, "Level", {0, -70}, {560, 60});
  label(level, "SEVİYE 12", 36, colour(gfx::palette::textLight, 0.8f), false);
  Element* coins = box(top, "Coins", {-200, 0}, {300, 104}, {1.0f, 0.5f});
  picture(coins, "ui/bar_white", Color(0.05f, 0.06f, 0.18f, 0.35f));
  picture(box(coins, "CoinIcon", {-108, 0}, {96, 96}), "ui/coin");
  Element* coinText = box(coins, "CoinText", {30, 0}, {180, 90});
  auto* coinLabel = label(coinText, "1250", 54, colour(gfx::palette::textLight));
  Element* gift = box(top, "Gift", {110, 0}, {130, 130}, {0.0f, 0.5f});
  picture(gift, "ui/gift");
  Element* star = box(top, "Star", {250, 0}, {100, 100}, {0.0f, 0.5f});
  picture(star, "ui/star");

  // Board: KALEM across, KEL and ELMA down, MAL across.
  const int cols = 6, rows = 4;
  const char* grid[rows][cols] = {{"K", "A", "L", "E", "M", nullptr},
                                  {"E", nullptr, nullptr, "L", nullptr, nullptr},
                                  {"L", nullptr, nullptr, "M", "A", "L"},
                                  {nullptr, nullptr, nullptr, "A", nullptr, nullptr}};
  // Marks the cells of KALEM and KEL as solved; the E of ELMA shows only because KALEM crosses it.
  const bool found[rows][cols] = {{true, true, true, true, true, false},
                                  {true, false, false, false, false, false},
                                  {true, false, false, false, false, false},
                                  {false, false, false, false, false, false}};
  // At a canvas width of 1080 the share is 166, so the limit of 150 applies; at 800 a cell shrinks
  // to 120.
  const float cell = std::min(150.0f, (W - 80) / cols), gap = 14;
  Element* board = box(root, "Board", {0, 420}, {cols * (cell + gap), rows * (cell + gap)});
  for (int r = 0; r < rows; ++r)
    for (int c = 0; c < cols; ++c) {
      if (!grid[r][c]) continue;
      // Centres the grid on the board, with y growing upwards. For cells of 150 the step is 164,
      // so column 0 lies at -410, column 5 at 410 and row 0 at 246.
      const Vec2 at{(static_cast<float>(c) - (cols - 1) / 2.0f) * (cell + gap), ((rows - 1) / 2.0f - static_cast<float>(r)) * (cell + gap)};
      Element* tile = box(board, "Tile", at, {cell, cell});
      // The A of MAL shows its letter on an unsolved tile; other unsolved tiles stay blank.
      const bool hinted = r == 2 && c == 4;
      picture(tile, "ui/tile", found[r][c] ? colour(gfx::palette::primary) : Color(1, 1, 1, 0.94f));
      if (found[r][c] || hinted)
        label(tile, grid[r][c], static_cast<int>(cell * 0.6f),
              found[r][c] ? colour(gfx::palette::textLight) : colour(gfx::palette::textDark));
    }

  // Selected-letters strip.
  Element* stripBox = box(root, "Strip", {0, -150}, {300, 120});
  picture(stripBox, "ui/bar_white", colour(gfx::palette::primary));
  auto* strip = label(box(stripBox, "Text", {0, 4}, {600, 110}), "", 72, colour(gfx::palette::textLight));
  // Replaces the fixed rectangle given above with one tied to the strip, so the text area follows
  // when refresh changes the strip's width.
  strip->element().setAnchors({0, 0}, {1, 1});
  strip->element().setSizeDelta({0, 0});

  // Wheel.
  const float wheelSize = 630;
  Element* wheelElement = box(root, "Wheel", {0, -600}, {wheelSize, wheelSize});
  picture(wheelElement, "ui/wheel", Color(1, 1, 1, 0.92f));
  auto* wheel = wheelElement->add<DemoWheel>();
  Element* lineElement = box(wheelElement, "Line", {0, 0}, {wheelSize, wheelSize});
  auto* line = lineElement->add<game::UILine>();
  line->thickness = 18;
  line->lineRoundness = 10;
  line->cubicSpline = false;
  line->setColor(colour(gfx::palette::primary));
  line->setRaycastTarget(false);
  const std::string word[] = {"K", "A", "L", "E", "M"};
  const float radius = wheelSize / 2 - 110;
  for (int i = 0; i < 5; ++i) {
    // Letters go anticlockwise from the top: with a radius of 205 the first is at (0, 205) and the
    // second near (-195, 63).
    const float a = static_cast<float>(i) * 2 * std::numbers::pi_v<float> / 5;
    Element* letter = box(wheelElement, "Letter", {-std::sin(a) * radius, std::cos(a) * radius}, {170, 170});
    auto* indicator = picture(box(letter, "Indicator", {0, 0}, {160, 160}), "ui/circle", colour(gfx::palette::primary));
    indicator->setEnabled(false);
    indicator->setRaycastTarget(false);
    auto* text = label(box(letter, "Text", {0, 4}, {170, 170}), word[i], 112, colour(gfx::palette::textDark));
    wheel->letters.push_back({letter, indicator, text});
  }
  // refresh uses these three without a check, so they must be set before show is called below.
  wheel->line = line;
  wheel->strip = strip;
  wheel->stripBox = stripBox;
  wheel->sound = effects;

  // Side buttons: shuffle, hint.
  Element* shuffle = box(root, "Shuffle", {110, 170}, {130, 130}, {0.0f, 0.0f});
  picture(shuffle, "ui/circle", Color(1, 1, 1, 0.9f));
  picture(box(shuffle, "Icon", {0, 0}, {90, 90}), "ui/shuffle");
  // The listener keeps a plain pointer, so the Effects element must live as long as this button.
  shuffle->add<Button>()->onClick.addListener([effects] { effects->playOneShot(audio::clips().get("sounds/shuffleSound")); });
  Element* hint = box(root, "Hint", {-110, 170}, {130, 130}, {1.0f, 0.0f});
  picture(hint, "ui/circle", Color(1, 1, 1, 0.9f));
  picture(box(hint, "Icon", {0, 0}, {90, 90}), "ui/search");
  hint->add<Button>()->onClick.addListener([effects] { effects->playOneShot(audio::clips().get("sounds/hintSound")); });

  // The sound button: a jingle, confetti and ten coins.
  Element* play = box(root, "PlaySound", {0, 140}, {560, 150}, {0.5f, 0.0f});
  picture(play, "ui/button_green");
  label(box(play, "Text", {0, 6}, {520, 130}), "SESİ DENE", 60, colour(gfx::palette::textLight));
  Element* confetti = box(root, "Confetti", {0, 420}, {10, 10});
  auto* burst = confetti->add<ParticleEffect>();
  burst->duration = 1.0f;
  wheel->burst = burst;
  // The count must outlast build, so the listener shares ownership of it. It starts at the number
  // written on the coin label; the first press shows 1260.
  auto coinsHeld = std::make_shared<int>(1250);
  Ref<TextLabel> coinRef(coinLabel);
  play->add<Button>()->onClick.addListener([effects, burst, coinsHeld, coinRef] {
    effects->playOneShot(audio::clips().get("sounds/successSound"));
    effects->playOneShot(audio::clips().get("sounds/collectSound"), 0.8f);
    burst->play();
    *coinsHeld += 10;
    if (coinRef) coinRef->setText(std::to_string(*coinsHeld));
  });

  // Selects K, A and L, so the strip opens with "KAL". This comes last because it needs the
  // letters and the wheel's references in place.
  wheel->show({0, 1, 2}, {-radius * 0.2f, -radius * 0.9f});
}

}  // namespace

// The preload list must follow the clips used above: five notes for a wheel of five letters, plus
// each sound that a button, the wheel or the music plays.
void registerDemoScene(Engine& engine) {
  // Synthesise the clips now so the first touch does not stall a frame.
  audio::clips().preload({"sounds/note_sound_1", "sounds/note_sound_2", "sounds/note_sound_3", "sounds/note_sound_4",
                          "sounds/note_sound_5", "sounds/correctSound", "sounds/successSound", "sounds/collectSound",
                          "sounds/shuffleSound", "sounds/hintSound", "sounds/gamePageBackgroundSound"});
  engine.scenes().registerScene(kDemoSceneIndex, "Demo", build);
}

}  // namespace quill::app
