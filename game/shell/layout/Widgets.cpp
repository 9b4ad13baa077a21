#include "game/shell/layout/Widgets.h"

#include <utility>

#include "engine/ui/Canvas.h"
#include "game/shell/layout/Theme.h"

namespace quill::game::layout {

Element* place(Element* parent, std::string name, Vec2 anchor, Vec2 offset, Vec2 size) {
  Element* e = parent->createChild(std::move(name));
  e->setRect(anchor, {0.5f, 0.5f}, offset, size);
  return e;
}

Element* fill(Element* parent, std::string name, Insets insets) {
  Element* e = parent->createChild(std::move(name));
  e->setAnchors({0, 0}, {1, 1});
  e->setPivot({0.5f, 0.5f});
  e->setSizeDelta({-(insets.left + insets.right), -(insets.bottom + insets.top)});
  e->setAnchoredPosition({(insets.left - insets.right) / 2, (insets.bottom - insets.top) / 2});
  return e;
}

Element* band(Element* parent, std::string name, float anchorY, float offsetY, float height, float sideInset) {
  Element* e = parent->createChild(std::move(name));
  e->setAnchors({0, anchorY}, {1, anchorY});
  e->setPivot({0.5f, 0.5f});
  e->setSizeDelta({-2 * sideInset, height});
  e->setAnchoredPosition({0, offsetY});
  return e;
}

Image* picture(Element* e, std::string sprite, Color tint, bool hitTarget) {
  auto* image = e->add<Image>();
  image->setSprite(std::move(sprite));
  image->setColor(tint);
  image->setRaycastTarget(hitTarget);
  return image;
}

TextLabel* text(Element* e, std::string_view content, int size, Color colour, const char* font, Alignment alignment) {
  auto* label = e->add<TextLabel>();
  label->setText(std::string(content));
  label->setFontSize(size);
  label->setColor(colour);
  label->setFont(font);
  label->setAlignment(alignment);
  label->setRaycastTarget(false);
  return label;
}

CanvasGroup* group(Element* e, float alpha) {
  auto* g = e->add<CanvasGroup>();
  g->setAlpha(alpha);
  return g;
}

Element* imageNode(Element* parent, std::string name, Vec2 anchor, Vec2 offset, Vec2 size, std::string sprite,
                   Color tint) {
  Element* e = place(parent, std::move(name), anchor, offset, size);
  picture(e, std::move(sprite), tint);
  return e;
}

Element* textNode(Element* parent, std::string name, Vec2 anchor, Vec2 offset, Vec2 size, std::string_view content,
                  int size_, Color colour, const char* font, Alignment alignment) {
  Element* e = place(parent, std::move(name), anchor, offset, size);
  text(e, content, size_, colour, font, alignment);
  return e;
}

Element* buttonNode(Element* parent, std::string name, Vec2 anchor, Vec2 offset, Vec2 size, std::string sprite,
                    std::string_view label, int fontSize, Color labelColour) {
  const std::string labelName = name + "Label";
  Element* e = place(parent, name, anchor, offset, size);
  picture(e, std::move(sprite), Color::white(), true);
  e->add<Button>();
  Element* l = fill(e, labelName, {24, 24, 12, 12});
  // One line in every language: a label too long for its button is drawn smaller.
  TextLabel* t = text(l, label, fontSize, labelColour);
  t->setWrap(false);
  t->setShrinkToFit(fontSize * 3 / 5);
  return e;
}

Element* iconButton(Element* parent, std::string name, Vec2 anchor, Vec2 offset, float diameter, std::string icon,
                    Color disc) {
  Element* e = place(parent, name, anchor, offset, {diameter, diameter});
  picture(e, theme::roundButton, disc, true);
  e->add<Button>();
  Element* i = fill(e, name + "Icon", {diameter * 0.2f, diameter * 0.2f, diameter * 0.2f, diameter * 0.2f});
  picture(i, std::move(icon));
  return e;
}

Element* veil(Element* parent, std::string name, Color colour) {
  Element* e = fill(parent, std::move(name));
  picture(e, theme::solid, colour, true);
  return e;
}

Element* pageVeil(Element* parent, std::string name, Color colour) {
  // A reserve never exceeds the screen, so one screen's height below is enough.
  Element* e = fill(parent, std::move(name), {0, 0, -Canvas::kReferenceHeight, 0});
  picture(e, theme::solid, colour, true);
  return e;
}

Element* modal(Element* parent, std::string name, Color veilColour) {
  Element* e = fill(parent, name);
  veil(e, name + "Veil", veilColour);
  e->setActive(false);
  return e;
}

}  // namespace quill::game::layout

namespace quill::game::layout {

Element* card(Element* parent, std::string name, Vec2 size, Vec2 offset) {
  return imageNode(parent, std::move(name), at::centre, offset, size, theme::card);
}

Element* ribbon(Element* cardElement, std::string name, std::string labelName, float width, std::string_view content) {
  Element* r = imageNode(cardElement, std::move(name), at::top, {0, 0}, {width, 170}, theme::ribbon);
  textNode(r, std::move(labelName), at::centre, {0, 8}, {width - 140, 110}, content, 64, theme::textLight);
  return r;
}

}  // namespace quill::game::layout
