#pragma once
// Sound synthesis for clips that have no file: the game plays with sound before any
// recording exists. Deterministic: the same call gives the same samples.
#include <string_view>

#include "engine/audio/AudioBackend.h"

namespace quill::audio::synth {

inline constexpr int kSampleRate = 44100;

// A plucked string (Karplus-Strong) at `frequency` Hz.
Samples pluck(float frequency, float seconds, float gain = 0.6f);
// Note n of the letter wheel (1 … 12), rising in pitch with n along a major scale.
Samples note(int n);
float noteFrequency(int n);

Samples click();
Samples coinChime();
Samples successJingle();
Samples musicLoop();  // eight seconds that loop without a seam
Samples slide();
Samples whoosh();
Samples sparkle();
Samples pop();
Samples softChime();
Samples correct();

// The synthesised stand-in for a clip of this name: keywords in the name choose
// the sound ("note_sound_7" → note 7, "…music…" → the loop, "…button…" → a click …).
Samples forClipName(std::string_view name);
// Changes whenever the synthesiser is built anew (part of the clip pack's stamp).
const char* stamp();

}  // namespace quill::audio::synth
