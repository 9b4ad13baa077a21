#pragma once
// The page's fixed labels in the player's language, and the level or day caption.
#include <string_view>

namespace quill::game {
class GamePage;
}

namespace quill::text {

class PageTexts {
 public:
  explicit PageTexts(game::GamePage& page) : page_(page) {}

  void SetTexts();
  void SetLevelText(std::string_view playType, int level);

 private:
  game::GamePage& page_;
};

}  // namespace quill::text
