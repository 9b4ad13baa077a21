#pragma once
// The settings panel's elements (the Settings component binds them).
#include "engine/Element.h"
#include "engine/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"
#include "game/shell/scene/SceneIndex.h"

namespace quill::game::scene {

struct SettingsPanel {
  Ref<Element> settingsPanel;
  Ref<Button> closeSetButton;
  Ref<Button> musicButton;
  Ref<Button> soundButton;
  Ref<Button> notificationButton;
  Ref<Button> privacyButton;
  Ref<Button> languageTrButton;
  Ref<Button> languageEnButton;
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
    QUILL_BIND(b, languageTrButton);
    QUILL_BIND(b, languageEnButton);
    QUILL_BIND(b, settingsText);
    QUILL_BIND(b, musicText);
    QUILL_BIND(b, soundText);
    QUILL_BIND(b, notificationText);
    QUILL_BIND(b, deviceIDText);
  }
};

}  // namespace quill::game::scene
