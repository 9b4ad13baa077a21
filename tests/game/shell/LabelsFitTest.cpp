// Every button's label on one line inside its button, the coin counter's largest count
// inside its box and the storage warning on two lines at most, in both languages and at a
// small and a large phone, a tall phone and a tablet: measured by the typesetter the
// desktop draws with, on the real scene.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Assets.h"
#include "engine/Log.h"
#include "engine/graphics/Typesetter.h"
#include "engine/sdl/SdlApp.h"
#include "game/shell/GamePage.h"
#include "game/shell/SceneHelpers.h"
#include "game/text/Localizable.h"
#include "tests/support/GameSession.h"

namespace quill::testing {
namespace {

struct Size {
  int width, height;
};
constexpr Size kSizes[] = {{540, 1170}, {720, 1280}, {1080, 2340}, {1536, 2048}};

// Why the label does not sit on one line inside its rectangle; empty when it does.
std::string misfit(const gfx::Typesetter& typesetter, const TextLabel& label, std::size_t maxLines = 1) {
  const Vec2 box = label.element().rectSize();
  const auto layout = typesetter.layout(label, box.x);
  if (layout->lineCount() <= maxLines && layout->width() <= box.x + 0.5f && layout->height() <= box.y + 0.5f) return {};
  return "'" + label.text() + "' on '" + label.element().name() + "': " + std::to_string(layout->lineCount()) +
         " lines, " + std::to_string(layout->width()) + " x " + std::to_string(layout->height()) + " in " +
         std::to_string(box.x) + " x " + std::to_string(box.y);
}

// Every label of a button (a button's first label, as the page's texts fill it) that has a
// text and does not fit.
std::vector<std::string> misfitButtons(Engine& engine, const gfx::Typesetter& typesetter) {
  std::vector<std::string> out;
  for (Button* button : engine.findAll<Button>(true)) {
    const TextLabel* label = button->element().getInChildren<TextLabel>(true);
    if (!label || label->plainText().empty()) continue;
    if (std::string why = misfit(typesetter, *label); !why.empty()) out.push_back(why);
  }
  return out;
}

class LabelsFit : public ::testing::TestWithParam<Size> {
 protected:
  void SetUp() override { log::setStderr(false); }
  void TearDown() override { log::setStderr(true); }
};

TEST_P(LabelsFit, ButtonLabelsTheCoinCounterAndTheStorageWarningFit) {
  const Size size = GetParam();
  test::GameSessionOptions options;
  options.fresh = false;
  // Every language's row: the Turkish and the English player.
  options.prepareSave = [](save::Database& db) {
    for (save::User& u : db.userTable) {
      u.level = 1234;
      u.coin = 9'999'999;
    }
  };
  options.screen = Vec2{static_cast<float>(size.width), static_cast<float>(size.height)};
  test::GameSession game(options);
  AssetStore assets;
  sdl::SdlApp desktop(game.engine, assets, {true, size.width, size.height, {}, {}, false, {}});
  const auto* typesetter = dynamic_cast<const gfx::Typesetter*>(&game.engine.textMeasurer());
  ASSERT_NE(typesetter, nullptr);
  game::GamePage& page = game.waitForPage();
  game.play.wait(1);

  for (const char* language : {"tr", "en"}) {
    SCOPED_TRACE(std::string(language) + " at " + std::to_string(size.width) + "x" + std::to_string(size.height));
    ASSERT_TRUE(page.switchLanguage(language));
    game.play.wait(0.5);
    EXPECT_EQ(page.ui.topBar.coinText->text(), "9999999");
    EXPECT_EQ(misfit(*typesetter, *page.ui.topBar.coinText), "");
    EXPECT_EQ(misfit(*typesetter, *page.ui.topBar.levelText), "");
    // The panels that fill their buttons as they open: the calendar ("LEVEL 1234") and the share.
    page.DailyPuzzleButtonClick();
    page.showWhatsappShare();
    game.play.wait(0.5);
    EXPECT_EQ(misfitButtons(game.engine, *typesetter), std::vector<std::string>{});

    // The storage warning, at the phones' widths.
    if (size.width * 2340 <= size.height * 1316) {
      TextLabel& warning = *page.ui.topBar.warningText;
      warning.setText(std::string(text::Localizable::getString("nospace", language)));
      EXPECT_EQ(misfit(*typesetter, warning, 2), "");
    }
    game.play.back();  // the share panel and the calendar go
    game.play.wait(0.5);
  }
}

INSTANTIATE_TEST_SUITE_P(Screens, LabelsFit, ::testing::ValuesIn(kSizes), [](const auto& info) {
  return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
});

}  // namespace
}  // namespace quill::testing
