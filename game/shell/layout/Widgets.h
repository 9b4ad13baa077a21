#pragma once
// Small builders the panel layouts are written with. Every element gets a centred pivot
// (scale and punch animations grow from the middle) and is placed by its centre's offset
// from an anchor point of its parent.
#include <string>
#include <string_view>

#include "engine/Element.h"
#include "engine/Math.h"
#include "engine/ui/Alignment.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"

namespace quill::game::layout {

// Anchor points of the parent rectangle.
namespace at {
inline constexpr Vec2 topLeft{0, 1}, top{0.5f, 1}, topRight{1, 1};
inline constexpr Vec2 left{0, 0.5f}, centre{0.5f, 0.5f}, right{1, 0.5f};
inline constexpr Vec2 bottomLeft{0, 0}, bottom{0.5f, 0}, bottomRight{1, 0};
}  // namespace at

struct Insets {
  float left = 0, right = 0, bottom = 0, top = 0;
};

// A child whose centre sits `offset` away from the anchor point, with a fixed size.
Element* place(Element* parent, std::string name, Vec2 anchor, Vec2 offset, Vec2 size);
// A child stretched over its parent, less the insets.
Element* fill(Element* parent, std::string name, Insets insets = {});
// Stretched across the parent's width at a fixed height, centred `offsetY` from the anchor.
Element* band(Element* parent, std::string name, float anchorY, float offsetY, float height, float sideInset = 0);

Image* picture(Element* e, std::string sprite, Color tint = Color::white(), bool hitTarget = false);
TextLabel* text(Element* e, std::string_view content, int size, Color colour, const char* font = "bold",
                Alignment alignment = Alignment::MiddleCenter);
CanvasGroup* group(Element* e, float alpha = 1);

// A picture element.
Element* imageNode(Element* parent, std::string name, Vec2 anchor, Vec2 offset, Vec2 size, std::string sprite,
                   Color tint = Color::white());
// A label element (it takes no touches).
Element* textNode(Element* parent, std::string name, Vec2 anchor, Vec2 offset, Vec2 size, std::string_view content,
                  int size_, Color colour, const char* font = "bold", Alignment alignment = Alignment::MiddleCenter);
// A button: a picture that takes touches, a Button, and a child label "<name>Label" (the
// first text label among its children, which the page's texts fill).
Element* buttonNode(Element* parent, std::string name, Vec2 anchor, Vec2 offset, Vec2 size, std::string sprite,
                    std::string_view label = {}, int fontSize = 64, Color labelColour = Color::white());
// A round icon button: a white disc with an icon on top.
Element* iconButton(Element* parent, std::string name, Vec2 anchor, Vec2 offset, float diameter, std::string icon,
                    Color disc = Color::white());
// A full-size dark veil that swallows touches (modal panels sit on one).
Element* veil(Element* parent, std::string name, Color colour);
// The same veil for a panel on a page the banner reserve lifts off the screen's bottom: it
// reaches below the page, so the strip under it is dimmed too while no banner covers it.
Element* pageVeil(Element* parent, std::string name, Color colour);
// A panel root: stretched over the parent, hidden, with a veil behind its content.
Element* modal(Element* parent, std::string name, Color veilColour);

}  // namespace quill::game::layout

namespace quill::game::layout {
// A white card centred in a modal panel (offset from the centre).
Element* card(Element* parent, std::string name, Vec2 size, Vec2 offset = {});
// A title ribbon across the top edge of a card, with its label child.
Element* ribbon(Element* cardElement, std::string name, std::string labelName, float width, std::string_view content);
}  // namespace quill::game::layout
