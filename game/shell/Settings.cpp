#include "game/shell/Settings.h"

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/ui/Image.h"
#include "game/save/SaveManager.h"
#include "game/shell/GamePage.h"
#include "game/shell/Notify.h"
#include "game/shell/SceneHelpers.h"
#include "game/shell/Sound.h"
#include "game/text/Localizable.h"

namespace quill::game {

void Settings::wire() {
  if (page) page->screen().own(shell::Layer::Settings, *this);
  auto on = [this](const Ref<Button>& b, void (Settings::*fn)()) {
    if (b) b->onClick.addListener([self = Ref<Settings>(this), fn] {
        if (self) (self.get()->*fn)();
      });
  };
  on(settingsButton, &Settings::SettingsButtonClick);
  on(panel.musicButton, &Settings::MusicButtonClick);
  on(panel.soundButton, &Settings::SoundButtonClick);
  on(panel.notificationButton, &Settings::NotificationButtonClick);
  on(panel.closeSetButton, &Settings::CloseSettings);
  on(panel.privacyButton, &Settings::PrivacyButtonClick);
  for (const auto& choice : panel.languageButtons)
    if (choice.button) choice.button->onClick.addListener([self = Ref<Settings>(this), language = choice.code] {
        if (self) self->LanguageButtonClick(language);
      });
}

void Settings::firstRun() {
  user_language = _savemanager->getUserLanguage();
  user_sound = _savemanager->getUserSound();
  user_music = _savemanager->getUserMusic();
  user_notification = _savemanager->getUserNotification();
  SetTexts();
}

void Settings::SetTexts() {
  auto t = [this](std::string_view key) { return std::string(text::Localizable::getString(key, user_language)); };
  setText(panel.musicText, t("music"));
  setText(panel.soundText, t("sound"));
  setText(panel.notificationText, t("notification"));
  setText(panel.settingsText, t("settings"));
  setButtonText(panel.privacyButton, t("privacypolicy"));
  showLanguage();
}

void Settings::showLanguage() const {
  auto paint = [this](const Ref<Button>& b, bool chosen) {
    if (b)
      if (auto* image = b->get<Image>()) image->setSprite(chosen ? languageOnImage : languageOffImage);
  };
  for (const auto& choice : panel.languageButtons) paint(choice.button, user_language == choice.code);
}

void Settings::LanguageButtonClick(std::string_view language) {
  buttonSound();
  if (page && page->switchLanguage(language)) user_language = std::string(language);
  showLanguage();
}

void Settings::showSwitch(const Ref<Button>& button, int value) const {
  if (!button) return;
  if (auto* image = button->get<Image>()) image->setSprite(value != 0 ? onImage : offImage);
}

void Settings::buttonSound() {
  if (_sound) _sound->PlayButtonSound();
}

void Settings::SettingsButtonClick() {
  if (!page || !page->screen().open(shell::Layer::Settings)) return;
  buttonSound();
  showSwitch(panel.musicButton, user_music);
  showSwitch(panel.soundButton, user_sound);
  showSwitch(panel.notificationButton, user_notification);
  setShown(settingsButton, false);
  setShown(backButton, true);
  setShown(panel.settingsPanel, true);
}

void Settings::MusicButtonClick() {
  buttonSound();
  _savemanager->updateUserMusic();
  user_music = _savemanager->getUserMusic();
  showSwitch(panel.musicButton, user_music);
  if (_sound) _sound->PlayMusicSound();
}

void Settings::SoundButtonClick() {
  buttonSound();  // under the old value: turning sound off still clicks
  _savemanager->updateUserSound();
  user_sound = _savemanager->getUserSound();
  showSwitch(panel.soundButton, user_sound);
}

void Settings::NotificationButtonClick() {
  buttonSound();
  _savemanager->updateUserNotification();
  user_notification = _savemanager->getUserNotification();
  showSwitch(panel.notificationButton, user_notification);
  // Reminders scheduled while the switch was on must not fire after it went off.
  if (user_notification != 1 && page) page->notify().cancelPending();
}

void Settings::PrivacyButtonClick() {
  if (privacyPolicyUrl.empty()) {
    log::warning("no privacy-policy address is set for this build");
    return;
  }
  engine().openURL(privacyPolicyUrl);
}

void Settings::CloseSettings() {
  buttonSound();
  if (page) page->screen().close(shell::Layer::Settings);
}

void Settings::closeLayer(shell::Layer) {
  setShown(panel.settingsPanel, false);
  if (!page) return;
  auto& topBar = page->ui.topBar;
  setShown(topBar.shopCoinPanel, true);
  setShown(topBar.levelText, true);
  setShown(topBar.settingsButton, true);
  const shell::Screen& screen = page->screen();
  const auto& st = page->st;
  switch (screen.page()) {
    case shell::Page::Home:
      setShown(topBar.backButton, false);
      page->SetLevelText("normal", st.userlevelno);
      break;
    case shell::Page::Level:
      if (st.loadPlayType == "daily") page->SetLevelText("daily", st.selectedDayno);
      else page->SetLevelText("normal", st.userlevelno);
      // Back leads out of a level in play only; the level-complete panel has none.
      setShown(topBar.backButton, screen.phase() == shell::LevelPhase::Playing);
      break;
    case shell::Page::Calendar:
    case shell::Page::None: break;
  }
}

}  // namespace quill::game
