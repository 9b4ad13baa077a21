#pragma once
// Sound: every effect and the background music. Each effect reads the sound switch from
// the save manager right before it plays, so a switch changed in settings takes effect
// on the next sound (the wheel's notes included).
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/audio/AudioSource.h"

namespace quill::save {
class SaveManager;
}

namespace quill::game {

class Sound : public ComponentOf<Sound> {
 public:
  // Clips (asset paths; a clip without a file is synthesised from its name).
  std::string gamePageBackgroundSound, buttonSound, collectSound, alternativeWordSound, successSound,
      progress1Sound, progress2Sound, progress3Sound, changeBackgroundSound, rewardSuccessSound, pickObjectSound,
      coinSlideSound, harikaSound, successLastSound, correctSound, shuffleSound, hintSound, backSlide;
  std::array<std::string, 12> note_sounds;  // note_sound_1 … note_sound_12
  std::string successLastMusic;             // the closing music of player 5
  // Every clip above (the build makes the synthesised ones ahead).
  std::vector<std::string_view> clipNames() const;

  save::SaveManager* _savemanager = nullptr;
  // The audio players of this element, in their layout order (positions 0 … 5).
  std::vector<Ref<audio::AudioSource>> audio;
  int user_sound = 0;
  int user_music = 0;

  void awake() override;

  void PlayButtonSound();
  void PlayHarikaSound();
  void PlaychangeBackgroundSound();
  void SuccessSound();
  void CorrectSound();
  void ShuffleSound();
  void HintSound();
  void AlternativeWordSound();
  void ProgressSound(int parameter);
  void CoinSlideSound();
  void PlayBackSlideSound();
  void PickObjectSound();
  void CollectCoinSound(float parameter);
  Routine PlayRewardSoundDelayed(float delaytime);
  void PlayNoteSound(int buttonidcount);
  void PlayMusicSound();
  void PlaySuccessLastSound();

  // The players by role.
  static constexpr int kEffects = 1, kMusic = 2, kCoins = 3, kFinale = 5, kPlayers = 6;
  audio::AudioSource* player(int position) const;

 private:
  bool soundOn();
  void oneShot(int position, const std::string& clip);
};

// Fills a Sound's clip names with the game's clips.
void assignGameClips(Sound& sound);

}  // namespace quill::game
