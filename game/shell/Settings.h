#pragma once
// Settings: the panel with the music, sound and reminder switches and the privacy page.
// Each switch is written through the save manager at once.
#include <string>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/TextLabel.h"
#include "game/shell/Screen.h"
#include "game/shell/scene/SettingsGroup.h"

namespace quill::save {
class SaveManager;
}

namespace quill::game {

class Sound;
class GamePage;

class Settings : public ComponentOf<Settings>, public shell::LayerOwner {
 public:
  // Scene values.
  std::string onImage, offImage;  // the switch pictures
  std::string languageOnImage, languageOffImage;  // the chosen language's button, the other
  std::string privacyPolicyUrl;   // a setting of the build

  // Bound by the page at its set-up.
  scene::SettingsPanel panel;
  Ref<Button> settingsButton;  // top bar
  Ref<Button> backButton;      // top bar
  save::SaveManager* _savemanager = nullptr;
  Ref<Sound> _sound;
  Ref<GamePage> page;

  std::string user_language;
  int user_sound = 0;
  int user_music = 0;
  int user_notification = 0;

  // Attaches the buttons (the page calls this once it has bound the scene).
  void wire();
  // First run: the switches and the texts.
  void firstRun();
  void SetTexts();

  void SettingsButtonClick();
  void MusicButtonClick();
  void SoundButtonClick();
  void NotificationButtonClick();
  void PrivacyButtonClick();
  // The language choice (a code of the language registry): the page changes to it, the
  // buttons show it.
  void LanguageButtonClick(std::string_view language);
  void CloseSettings();
  // The settings layer goes: the top bar shows what the page below has.
  void closeLayer(shell::Layer layer) override;

 private:
  void showSwitch(const Ref<Button>& button, int value) const;
  void showLanguage() const;
  void buttonSound();
};

}  // namespace quill::game
