#pragma once
// CollectCoins: the flying effects. Each constructor starts one effect on elements the
// page (or the strip) already has and returns at once; the effect runs on as tweens and
// their completion callbacks. The object keeps nothing anyone reads afterwards.
//
//   coin burst      seven coins burst out and fly into the coin counter; kinds "claim",
//                   "dailycoin", "gift", "welcome", "retention", "kova", "watchvideo"
//   star flight     one star flies into the daily progress star, which bounces
//   found word      the strip's letters drop onto the word's tiles, which turn solved
//   bucket word     the strip's letters fly into the bucket button, which shows the count
//   already found   the word's tiles shake and flash
#include <array>
#include <string_view>

#include "engine/Element.h"
#include "engine/tween/Ease.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"

namespace quill::game {
class GamePage;
}

namespace quill::motion {

class CollectCoins {
 public:
  // The coin burst's tables, by coin 0 to 6: start delay and sideways factor of the curve.
  static constexpr std::array<float, 7> kCoinDelays{0, 0.05f, 0.07f, 0.1f, 0.12f, 0.16f, 0.2f};
  static constexpr std::array<float, 7> kCoinSideways{-0.1f, 0.2f, 0.15f, -0.05f, 0.13f, -0.03f, 0.07f};

  float animationDuration = 0.4f;                    // the star flight
  tween::Ease animationEase = tween::Ease::InCirc;  // the star flight

  // Coin burst of kind `_type` carrying `amount` coins (already in the save): the counter
  // shows them when the last coin lands. The coins start at `from` ("dailycoin": the daily
  // reward's coin), the bucket button ("kova"), or coin 6's home.
  CollectCoins(game::GamePage& page, std::string_view user_language, std::string_view _type, int amount,
               const Element* from = nullptr);
  // Star flight: a copy of `basCoin` made under `mainCanvas` flies to `sonCoin`.
  CollectCoins(game::GamePage& page, Image& basCoin, Image& sonCoin, Element& mainCanvas);
  // Found-word flight of the strip's text.
  CollectCoins(game::GamePage& page, TextLabel& _selectedLettersText, Element& DupTextTemplate,
               Element& _effectContainer, Element& _Container);
  // Bucket-word flight of the strip's text (`bucket` tells it from the found-word flight).
  CollectCoins(game::GamePage& page, TextLabel& _selectedLettersText, Element& DupTextTemplate,
               Element& _effectContainer, Element& _Container, int bucket);
  // Already found: the word's tiles shake and flash.
  CollectCoins(game::GamePage& page, TextLabel& _selectedLettersText);
};

}  // namespace quill::motion
