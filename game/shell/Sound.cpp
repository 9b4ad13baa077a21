#include "game/shell/Sound.h"

#include "engine/Log.h"
#include "engine/audio/AudioSystem.h"
#include "game/save/SaveManager.h"

namespace quill::game {

void assignGameClips(Sound& s) {
  s.gamePageBackgroundSound = "sounds/gamePageBackgroundSound";
  s.buttonSound = "sounds/buttonSound";
  s.collectSound = "sounds/collectSound";
  s.alternativeWordSound = "sounds/alternativeWordSound";
  s.successSound = "sounds/successSound";
  s.progress1Sound = "sounds/progress1Sound";
  s.progress2Sound = "sounds/progress2Sound";
  s.progress3Sound = "sounds/progress3Sound";
  s.changeBackgroundSound = "sounds/changeBackgroundSound";
  s.rewardSuccessSound = "sounds/rewardSuccessSound";
  s.pickObjectSound = "sounds/pickObjectSound";
  s.coinSlideSound = "sounds/coinSlideSound";
  s.harikaSound = "sounds/harikaSound";
  s.successLastSound = "sounds/successLastSound";
  s.correctSound = "sounds/correctSound";
  s.shuffleSound = "sounds/shuffleSound";
  s.hintSound = "sounds/hintSound";
  s.backSlide = "sounds/backSlide";
  for (std::size_t i = 0; i < s.note_sounds.size(); ++i) s.note_sounds[i] = "sounds/note_sound_" + std::to_string(i + 1);
  s.successLastMusic = "sounds/successLastMusic";
}

std::vector<std::string_view> Sound::clipNames() const {
  std::vector<std::string_view> names{gamePageBackgroundSound, buttonSound, collectSound, alternativeWordSound, successSound,
                                      progress1Sound, progress2Sound, progress3Sound, changeBackgroundSound,
                                      rewardSuccessSound, pickObjectSound, coinSlideSound, harikaSound, successLastSound,
                                      correctSound, shuffleSound, hintSound, backSlide, successLastMusic};
  names.insert(names.end(), note_sounds.begin(), note_sounds.end());
  return names;
}

void Sound::awake() {
  audio.clear();
  for (auto* source : element().getAll<audio::AudioSource>()) audio.emplace_back(source);
  if (auto* music = player(kMusic)) {
    music->setClip(audio::clips().get(gamePageBackgroundSound));
    music->setLoop(true);
    music->setVolume(0.3f);
  }
}

audio::AudioSource* Sound::player(int position) const {
  if (position < 0 || position >= static_cast<int>(audio.size())) return nullptr;
  return audio[static_cast<std::size_t>(position)].get();
}

bool Sound::soundOn() {
  user_sound = _savemanager ? _savemanager->getUserSound() : 0;
  return user_sound == 1;
}

void Sound::oneShot(int position, const std::string& clip) {
  if (auto* p = player(position)) p->playOneShot(audio::clips().get(clip));
}

void Sound::PlayButtonSound() {
  if (soundOn()) oneShot(kEffects, buttonSound);
}
void Sound::PlayHarikaSound() {
  if (soundOn()) oneShot(kEffects, harikaSound);
}
void Sound::PlaychangeBackgroundSound() {
  if (soundOn()) oneShot(kEffects, changeBackgroundSound);
}
void Sound::SuccessSound() {
  if (soundOn()) oneShot(kEffects, successSound);
}
void Sound::CorrectSound() {
  if (soundOn()) oneShot(kEffects, correctSound);
}
void Sound::ShuffleSound() {
  if (soundOn()) oneShot(kEffects, shuffleSound);
}
void Sound::HintSound() {
  if (soundOn()) oneShot(kEffects, hintSound);
}
void Sound::AlternativeWordSound() {
  if (soundOn()) oneShot(kEffects, alternativeWordSound);
}
void Sound::ProgressSound(int parameter) {
  if (!soundOn()) return;
  if (parameter == 1) oneShot(kEffects, progress1Sound);
  else if (parameter == 2) oneShot(kEffects, progress2Sound);
  else if (parameter == 3) oneShot(kEffects, progress3Sound);
}
void Sound::CoinSlideSound() {
  if (soundOn()) oneShot(kCoins, coinSlideSound);
}
void Sound::PlayBackSlideSound() {
  if (soundOn()) oneShot(kCoins, backSlide);
}
void Sound::PickObjectSound() {
  if (soundOn()) oneShot(kCoins, pickObjectSound);
}

void Sound::CollectCoinSound(float parameter) {
  if (!soundOn()) return;
  if (auto* p = player(kCoins)) {
    p->setClip(audio::clips().get(collectSound));
    p->playDelayed(parameter);
  }
}

Routine Sound::PlayRewardSoundDelayed(float delaytime) {
  co_await wait(delaytime);
  if (soundOn()) oneShot(kEffects, rewardSuccessSound);
}

void Sound::PlayNoteSound(int buttonidcount) {
  // The switch is read on every call: a remembered value would keep the notes silent at
  // the start of a run and playing after sound was turned off.
  if (!soundOn()) return;
  if (buttonidcount >= 1 && buttonidcount <= static_cast<int>(note_sounds.size()))
    oneShot(kEffects, note_sounds[static_cast<std::size_t>(buttonidcount - 1)]);
}

void Sound::PlayMusicSound() {
  user_music = _savemanager ? _savemanager->getUserMusic() : 0;
  auto* music = player(kMusic);
  if (!music) return;
  if (user_music != 0) {
    if (!music->isPlaying()) music->play();
  } else {
    music->stop();
  }
}

void Sound::PlaySuccessLastSound() {
  user_music = _savemanager ? _savemanager->getUserMusic() : 0;
  if (user_music != 1) return;
  if (auto* finale = player(kFinale)) {
    finale->stop();
    if (!finale->clip().valid()) finale->setClip(audio::clips().get(successLastMusic));
    finale->setVolume(0);
    finale->play();
    finale->fadeVolume(1, 15);
  }
  oneShot(kEffects, successLastSound);
}

}  // namespace quill::game
