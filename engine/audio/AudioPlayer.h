#pragma once
// An audio player (the engine's audio source): one clip, volume, looping, start now
// or after a delay, one-shots over it, and volume fades. Time comes only from
// update(dt), called by the frame loop, so it is deterministic under a fake clock;
// the backend only makes the sound.
#include <string>
#include <vector>

#include "engine/audio/AudioBackend.h"

namespace quill::audio {

struct AudioClip {
  std::string name;
  ClipId id = -1;
  float seconds = 0;
  bool valid() const { return id >= 0; }
};

class AudioPlayer {
 public:
  explicit AudioPlayer(AudioBackend* backend = nullptr) : backend_(backend) {}
  ~AudioPlayer();
  AudioPlayer(const AudioPlayer&) = delete;
  AudioPlayer& operator=(const AudioPlayer&) = delete;

  // Null means the process-wide backend (audio::backend()).
  void setBackend(AudioBackend* backend) { backend_ = backend; }

  AudioClip clip;
  bool loop = false;
  // For its own clip and its one-shots when the device runs out of voices (AudioBackend.h).
  int priority = kDefaultPriority;

  float volume() const { return volume_; }
  // Sets the volume at once (clamped to [0, 1]) and ends a running fade.
  void setVolume(float volume);
  // Moves the volume linearly to `target` over `seconds` of frame time.
  void fadeVolume(float target, float seconds);
  bool fading() const { return fadeRemaining_ > 0; }

  // Starts `clip` from its beginning, replacing what the player's own voice was playing.
  // A looping clip that gets no voice (or loses it) is started again on later updates
  // until it plays or is stopped; a one-shot that gets none is not played.
  void play();
  // Starts `clip` after `seconds` of frame time (replacing an earlier pending start).
  void playDelayed(float seconds);
  // Plays another clip once over whatever is playing, at volume × scale.
  void playOneShot(const AudioClip& oneShot, float volumeScale = 1.0f);
  // Stops the player's voice, its one-shots and a pending delayed start.
  void stop();

  // True while the clip really plays (a looping one until stopped or its voice is lost)
  // or a delayed start is pending.
  bool isPlaying() const;

  void update(float dt);
  // Seconds until an update has something to do on time: 0 while fading, the rest of a
  // delayed start's wait, +infinity otherwise (clip ends and voice retries can wait).
  double secondsUntilDue() const;

 private:
  struct Voice {
    VoiceId id = -1;
    float remaining = 0;  // seconds left; ignored when looping
    float scale = 1;
    bool looping = false;
  };
  AudioBackend& device() const;
  void startMain(float alreadyElapsed);
  void applyVolume();

  AudioBackend* backend_;
  float volume_ = 1.0f;
  float fadeFrom_ = 0, fadeTo_ = 0, fadeDuration_ = 0, fadeRemaining_ = 0;
  bool pending_ = false;
  float pendingDelay_ = 0;
  bool retry_ = false;  // a looping clip waits for a voice
  bool mainActive_ = false;
  Voice main_;
  std::vector<Voice> oneShots_;
};

}  // namespace quill::audio
