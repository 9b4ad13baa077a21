#pragma once
// The settings panel's elements (the Settings component binds them).
#include "engine/Element.h"
#include "engine/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"
#include <cctype>
#include <string>
#include <string_view>
#include <vector>

#include "game/shell/scene/SceneIndex.h"
#include "game/text/Languages.h"

namespace quill::game::scene {

// The settings panel's choice of a language: "languageTrButton" for "tr".
inline std::string languageButtonName(std::string_view code) {
  std::string name = "language" + std::string(code) + "Button";
  if (!code.empty()) name[8] = static_cast<char>(std::toupper(static_cast<unsigned char>(name[8])));
  return name;
}

// One choice per row of the language registry, in its order.
struct LanguageChoice {
  std::string code;
  Ref<Button> button;
};

struct SettingsPanel {
  Ref<Element> settingsPanel;
  Ref<Button> closeSetButton;
  Ref<Button> musicButton;
  Ref<Button> soundButton;
  Ref<Button> notificationButton;
  Ref<Button> privacyButton;
  std::vector<LanguageChoice> languageButtons;
  Ref<TextLabel> settingsText;
  Ref<TextLabel> musicText;
  Ref<TextLabel> soundText;
  Ref<TextLabel> notificationText;
  Ref<TextLabel> deviceIDText;

  template <typename B>
  void bind(B& b) {
    QUILL_BIND(b, settingsPanel);
    QUILL_BIND(b, closeSetButton);
    QUILL_BIND(b, musicButton);
    QUILL_BIND(b, soundButton);
    QUILL_BIND(b, notificationButton);
    QUILL_BIND(b, privacyButton);
    languageButtons.clear();
    for (const text::Language* row : text::Languages::all()) {
      languageButtons.push_back({row->code, {}});
      b(languageButtons.back().button, languageButtonName(row->code));
    }
    QUILL_BIND(b, settingsText);
    QUILL_BIND(b, musicText);
    QUILL_BIND(b, soundText);
    QUILL_BIND(b, notificationText);
    QUILL_BIND(b, deviceIDText);
  }
};

}  // namespace quill::game::scene
