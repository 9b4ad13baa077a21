/*
 * Computes the built-in sounds as mono samples from sines, noise and plucked strings. forClipName
 * picks a recipe by words in the clip's name; most recipes fill or mix into a silent buffer, scale
 * it to a chosen peak and ramp its ends. Noise is seeded with fixed values, so a recipe gives the
 * same samples each time.
 */
#include "engine/audio/Synth.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <string>

namespace quill::audio::synth {

namespace {

constexpr float kTwoPi = 2.0f * std::numbers::pi_v<float>;

Samples silence(float seconds) {
  Samples s;
  s.sampleRate = kSampleRate;
  s.data.assign(static_cast<size_t>(seconds * kSampleRate), 0.0f);
  return s;
}

// Adds `src` into `dst` starting at `atSeconds`, scaled.
void mixInto(Samples& dst, const Samples& src, float atSeconds, float gain = 1.0f) {
  // The target grows if the source runs past its end, so a recipe's length holds only while its
  // parts fit inside it.
  const auto start = static_cast<size_t>(atSeconds * kSampleRate);
  if (dst.data.size() < start + src.data.size()) dst.data.resize(start + src.data.size(), 0.0f);
  for (size_t i = 0; i < src.data.size(); ++i) dst.data[start + i] += src.data[i] * gain;
}

// Short linear ramps at both ends so no clip starts or stops with a click.
void deClick(Samples& s, float seconds = 0.004f) {
  // Limited to half the clip so the two ramps cannot overlap; for an empty clip n is 0 and the
  // division below is never reached.
  const size_t n = std::min(s.data.size() / 2, static_cast<size_t>(seconds * kSampleRate));
  for (size_t i = 0; i < n; ++i) {
    const float g = static_cast<float>(i) / static_cast<float>(n);
    s.data[i] *= g;
    s.data[s.data.size() - 1 - i] *= g;
  }
}

void normalise(Samples& s, float peak) {
  float m = 0;
  for (float v : s.data) m = std::max(m, std::fabs(v));
  // A silent clip has no peak to scale from and would divide by zero.
  if (m > 0)
    for (float& v : s.data) v *= peak / m;
}

// A decaying sine with a few bell partials.
Samples bell(float frequency, float seconds, float decay, float gain) {
  Samples s = silence(seconds);
  for (size_t i = 0; i < s.data.size(); ++i) {
    const float t = static_cast<float>(i) / kSampleRate;
    // Rises over the first 2 ms to soften the attack, and falls to about 37 % after `decay`
    // seconds. The upper partials fade faster still, so the tone grows purer as it rings.
    const float env = std::exp(-t / decay) * std::min(1.0f, t / 0.002f);
    s.data[i] = gain * env *
                (std::sin(kTwoPi * frequency * t) + 0.35f * std::sin(kTwoPi * frequency * 2.76f * t) * std::exp(-t / (decay * 0.4f)) +
                 0.15f * std::sin(kTwoPi * frequency * 5.4f * t) * std::exp(-t / (decay * 0.2f)));
  }
  return s;
}

class Noise {
 public:
  explicit Noise(std::uint32_t seed) : state_(seed) {}
  float next() {  // [-1, 1]
    // A linear congruential generator that relies on unsigned wrap-around at 32 bits.
    state_ = state_ * 1664525u + 1013904223u;
    // The low bits of such a generator repeat quickly, so the top 24 are used: 0 to 16777215 maps
    // to -1 up to just under 1.
    return static_cast<float>(state_ >> 8) / 8388608.0f - 1.0f;
  }

 private:
  std::uint32_t state_;
};

float semitones(float base, float steps) { return base * std::pow(2.0f, steps / 12.0f); }

// Reads the last run of digits, even with letters after it: "note12b" gives 12. No digits, or more
// than three in the run, gives 0, which also keeps std::stoi within range.
int trailingNumber(const std::string& s) {
  size_t end = s.size();
  while (end > 0 && !std::isdigit(static_cast<unsigned char>(s[end - 1]))) --end;
  size_t begin = end;
  while (begin > 0 && std::isdigit(static_cast<unsigned char>(s[begin - 1]))) --begin;
  if (begin == end || end - begin > 3) return 0;
  return std::stoi(s.substr(begin, end - begin));
}

}  // namespace

// Karplus-Strong string: a ring holding one period of noise is played round and round, and each
// pass averages neighbouring samples, so high partials die first and a pitched tone remains. The
// frequency must be above zero, as it sets the ring's length.
Samples pluck(float frequency, float seconds, float gain) {
  Samples s = silence(seconds);
  const int period = std::max(2, static_cast<int>(std::lround(kSampleRate / frequency)));
  std::vector<float> ring(static_cast<size_t>(period));
  // Seeding by the period makes a pitch sound the same each time while different periods get
  // different noise.
  Noise noise(0x5EED0000u + static_cast<std::uint32_t>(period));
  // Slightly low-passed noise burst: a warmer, less harsh attack.
  float prev = 0;
  for (float& v : ring) {
    prev = 0.5f * prev + 0.5f * noise.next();
    v = prev;
  }
  // Decay per sample chosen so the note fades by ~60 dB over the clip.
  const float decay = std::pow(0.001f, 1.0f / (seconds * frequency));
  // The ring is passed about seconds × frequency times, 274 for 0.7 s at 392 Hz, and the decay
  // factor raised to that count gives 0.001.
  size_t k = 0;
  for (size_t i = 0; i < s.data.size(); ++i) {
    const size_t next = (k + 1) % ring.size();
    s.data[i] = ring[k];
    ring[k] = decay * 0.5f * (ring[k] + ring[next]);
    k = next;
  }
  normalise(s, gain);
  deClick(s);
  return s;
}

float noteFrequency(int n) {
  // G major from G4 upwards: every note of the wheel is a step higher than the last.
  static constexpr int steps[] = {0, 2, 4, 5, 7, 9, 11, 12, 14, 16, 17, 19};
  // Numbers outside 1 to 12 are clamped. 1 gives 392 Hz; 8 picks 12 semitones, an octave up at 784
  // Hz.
  return semitones(392.0f, static_cast<float>(steps[std::clamp(n, 1, 12) - 1]));
}

Samples note(int n) { return pluck(noteFrequency(n), 0.7f, 0.55f); }

Samples click() {
  Samples s = silence(0.06f);
  Noise noise(7);
  for (size_t i = 0; i < s.data.size(); ++i) {
    const float t = static_cast<float>(i) / kSampleRate;
    s.data[i] = std::exp(-t / 0.008f) * (0.8f * std::sin(kTwoPi * 1500.0f * t) + 0.25f * noise.next());
  }
  normalise(s, 0.5f);
  // The default 4 ms ramp would blunt the attack, as the click has already decayed to about 61 %
  // by then.
  deClick(s, 0.001f);
  return s;
}

Samples coinChime() {
  Samples s = silence(0.55f);
  mixInto(s, bell(semitones(392.0f, 28), 0.12f, 0.05f, 0.6f), 0.0f);  // B6
  // Starts while the first bell still rings and ends at 0.54 s, inside the 0.55 s clip.
  mixInto(s, bell(semitones(392.0f, 33), 0.47f, 0.16f, 0.7f), 0.07f);  // E7
  normalise(s, 0.55f);
  deClick(s);
  return s;
}

Samples successJingle() {
  Samples s = silence(1.3f);
  const float notes[] = {0, 4, 7, 12};  // C E G C
  // Notes start 0.12 s apart; the last, at 0.36 s, is held until 1.26 s, within the 1.3 s buffer.
  for (int i = 0; i < 4; ++i) mixInto(s, pluck(semitones(523.25f, notes[i]), i == 3 ? 0.9f : 0.5f), 0.12f * static_cast<float>(i));
  mixInto(s, bell(semitones(523.25f, 24), 0.8f, 0.3f, 0.2f), 0.36f);
  normalise(s, 0.6f);
  deClick(s);
  return s;
}

Samples musicLoop() {
  // C – Am – F – G, two seconds each, as a soft pad with a gentle plucked arpeggio.
  // Envelopes wrap around the loop's end so it repeats without a seam.
  constexpr float kLoop = 8.0f, kChord = 2.0f;
  Samples s = silence(kLoop);
  const size_t n = s.data.size();
  const float chords[4][3] = {{0, 4, 7}, {-3, 0, 4}, {-7, -3, 0}, {-5, -1, 2}};
  const float root = 261.63f;  // C4
  for (int c = 0; c < 4; ++c) {
    // Each chord begins 0.3 s early and ends 0.3 s late, so neighbours cross-fade for 0.6 s. The
    // first starts at -0.3 s, which lands at 7.7 s in the loop.
    const float start = kChord * static_cast<float>(c) - 0.3f, length = kChord + 0.6f;
    for (size_t i = 0; i < static_cast<size_t>(length * kSampleRate); ++i) {
      const float t = static_cast<float>(i) / kSampleRate;
      // A squared sine is zero at both ends, so the pad swells in and out without a step.
      const float env = std::pow(std::sin(std::numbers::pi_v<float> * t / length), 2.0f);
      float v = 0;
      for (float step : chords[c]) {
        const float f = semitones(root, step);
        v += std::sin(kTwoPi * f * t) + 0.2f * std::sin(kTwoPi * 2 * f * t);
      }
      v += 0.5f * std::sin(kTwoPi * semitones(root, chords[c][0] - 12) * t);  // bass
      const auto at = static_cast<long>(std::lround((start + t) * kSampleRate));
      // In C++ the remainder of a negative index is negative, so n is added and the remainder
      // taken again to bring it into range.
      s.data[static_cast<size_t>((at % static_cast<long>(n) + static_cast<long>(n)) % static_cast<long>(n))] += 0.12f * env * v;
    }
    for (int beat = 0; beat < 4; ++beat) {
      // Beats 0 to 2 walk up the chord; beat 3 comes back to its first note an octave higher.
      const float step = chords[c][beat % 3] + (beat == 3 ? 12.0f : 0.0f);
      const Samples p = pluck(semitones(root * 2, step), 0.45f, 0.12f);
      const float at = kChord * static_cast<float>(c) + 0.5f * static_cast<float>(beat);
      for (size_t i = 0; i < p.data.size(); ++i) s.data[(static_cast<size_t>(at * kSampleRate) + i) % n] += p.data[i];
    }
  }
  // No deClick here: ramps at the ends would make an audible dip each time the loop repeats.
  normalise(s, 0.45f);
  return s;
}

Samples slide() {
  Samples s = silence(0.14f);
  float phase = 0;
  for (size_t i = 0; i < s.data.size(); ++i) {
    const float t = static_cast<float>(i) / kSampleRate;
    const float f = 900.0f - 2800.0f * t;
    // The phase is summed sample by sample because the pitch moves; multiplying the current
    // frequency by t would sweep too fast. It falls from 900 Hz to about 508 Hz at 0.14 s.
    phase += kTwoPi * f / kSampleRate;
    s.data[i] = std::sin(phase) * std::exp(-t / 0.05f);
  }
  normalise(s, 0.4f);
  deClick(s);
  return s;
}

Samples whoosh() {
  Samples s = silence(0.35f);
  Noise noise(99);
  float low = 0;
  for (size_t i = 0; i < s.data.size(); ++i) {
    const float t = static_cast<float>(i) / kSampleRate;
    const float cutoff = 0.05f + 0.25f * std::sin(std::numbers::pi_v<float> * t / 0.35f);
    // One-pole low-pass over the noise: its coefficient rises from 0.05 to 0.30 at mid-clip and
    // falls back, so the sound brightens and dulls again.
    low += cutoff * (noise.next() - low);
    s.data[i] = low * std::sin(std::numbers::pi_v<float> * t / 0.35f);
  }
  normalise(s, 0.4f);
  deClick(s);
  return s;
}

Samples sparkle() {
  Samples s = silence(0.6f);
  const float steps[] = {19, 24, 28};
  // Three rising bells, 60 ms apart; the last ends at 0.52 s, so the 0.6 s buffer does not grow.
  for (int i = 0; i < 3; ++i) mixInto(s, bell(semitones(392.0f, steps[i]), 0.4f, 0.1f, 0.5f), 0.06f * static_cast<float>(i));
  normalise(s, 0.45f);
  deClick(s);
  return s;
}

Samples pop() {
  Samples s = silence(0.09f);
  float phase = 0;
  for (size_t i = 0; i < s.data.size(); ++i) {
    const float t = static_cast<float>(i) / kSampleRate;
    // Rises from 400 Hz to about 940 Hz over the clip, with the phase summed as in slide.
    phase += kTwoPi * (400.0f + 6000.0f * t) / kSampleRate;
    s.data[i] = std::sin(phase) * std::exp(-t / 0.025f);
  }
  normalise(s, 0.5f);
  deClick(s);
  return s;
}

Samples softChime() {
  Samples s = bell(semitones(392.0f, 24), 0.6f, 0.2f, 0.5f);
  // Seven semitones, a fifth, above the first bell; it ends at 0.58 s, inside the first bell's 0.6
  // s.
  mixInto(s, bell(semitones(392.0f, 31), 0.5f, 0.18f, 0.3f), 0.08f);
  normalise(s, 0.45f);
  deClick(s);
  return s;
}

Samples correct() {
  Samples s = silence(0.6f);
  // A fifth above C5, then the octave 90 ms later.
  mixInto(s, pluck(semitones(523.25f, 7), 0.4f), 0.0f);
  mixInto(s, pluck(semitones(523.25f, 12), 0.5f), 0.09f);
  normalise(s, 0.55f);
  deClick(s);
  return s;
}

// The first matching word wins, so the order of the tests is part of the result; matching ignores
// case. A name that matches nothing still gets a click.
Samples forClipName(std::string_view rawName) {
  std::string name(rawName);
  for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  auto has = [&](std::string_view w) { return name.find(w) != std::string::npos; };
  if (has("note")) {
    const int n = trailingNumber(name);
    // A missing number or one outside the scale, as in "note13", plays the first note.
    return note(n >= 1 && n <= 12 ? n : 1);
  }
  if (has("change")) return softChime();  // "changeBackgroundSound" is an effect, not the music
  // Must come before the test for "back", which "background" also contains and which would turn
  // music into a slide.
  if (has("music") || has("background") || has("loop")) return musicLoop();
  // Steps 1 to 3 sound 4, 8 and 12 semitones above C5; a name without a number counts as step 1.
  if (has("progress")) return pluck(semitones(523.25f, 4.0f * static_cast<float>(std::clamp(trailingNumber(name), 1, 3))), 0.5f);
  if (has("coin") || has("collect")) return coinChime();
  if (has("slide") || has("back")) return slide();
  if (has("shuffle")) return whoosh();
  if (has("hint")) return sparkle();
  if (has("pick")) return pop();
  if (has("alternative") || has("extra")) return softChime();
  if (has("correct")) return correct();
  if (has("success") || has("reward") || has("harika") || has("win") || has("jingle")) return successJingle();
  return click();
}

// Part of clipStamp, so recompiling the synthesiser changes the stamp a clip pack is opened with.
const char* stamp() { return __DATE__ " " __TIME__; }

}  // namespace quill::audio::synth
