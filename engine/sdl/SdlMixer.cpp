#include "engine/sdl/SdlMixer.h"

#include <SDL.h>
#include <SDL_mixer.h>

#ifdef QUILL_HAVE_ALSA
#include <alsa/asoundlib.h>
#endif

#include <algorithm>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "engine/Log.h"
#include "engine/sdl/MixerLibrary.h"

namespace quill::sdl {

namespace {

#ifdef QUILL_HAVE_ALSA
// ALSA prints every step of a failed probe (no card, no "default" device) to stderr
// itself; open() says once what came of it. The lines stay in the debug log.
__attribute__((format(printf, 5, 6))) void alsaMessage(const char* file, int line, const char* function, int err,
                                                         const char* format, ...) {
  if (log::minimumLevel() > log::Level::Debug) return;
  char text[512];
  va_list args;
  va_start(args, format);
  std::vsnprintf(text, sizeof text, format, args);
  va_end(args);
  log::debug("ALSA {}:{} ({}): {}{}{}", file ? file : "?", line, function ? function : "?", text, err ? ": " : "",
             err ? snd_strerror(err) : "");
}
#endif

// Library messages go to our log, not the terminal. SDL loads ALSA at run time; this is
// the same library, so the handler holds for SDL's calls too.
void quietenAudioLibraries() {
#ifdef QUILL_HAVE_ALSA
  snd_lib_error_set_handler(alsaMessage);
#endif
}

constexpr int kChannels = 24;

int mixVolume(float v) { return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * MIX_MAX_VOLUME)); }

void put16(std::vector<std::uint8_t>& out, std::uint16_t v) {
  out.push_back(static_cast<std::uint8_t>(v & 0xFF));
  out.push_back(static_cast<std::uint8_t>(v >> 8));
}
void put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
  put16(out, static_cast<std::uint16_t>(v & 0xFFFF));
  put16(out, static_cast<std::uint16_t>(v >> 16));
}

// A 16-bit mono WAV image; SDL2_mixer converts it to the device's format on load.
std::vector<std::uint8_t> wavImage(const audio::Samples& s) {
  std::vector<std::uint8_t> out;
  const auto dataBytes = static_cast<std::uint32_t>(s.data.size() * 2);
  out.reserve(44 + dataBytes);
  for (char c : std::string_view("RIFF")) out.push_back(static_cast<std::uint8_t>(c));
  put32(out, 36 + dataBytes);
  for (char c : std::string_view("WAVEfmt ")) out.push_back(static_cast<std::uint8_t>(c));
  put32(out, 16);
  put16(out, 1);  // PCM
  put16(out, 1);  // mono
  put32(out, static_cast<std::uint32_t>(s.sampleRate));
  put32(out, static_cast<std::uint32_t>(s.sampleRate * 2));
  put16(out, 2);
  put16(out, 16);
  for (char c : std::string_view("data")) out.push_back(static_cast<std::uint8_t>(c));
  put32(out, dataBytes);
  for (float v : s.data)
    put16(out, static_cast<std::uint16_t>(static_cast<std::int16_t>(std::lround(std::clamp(v, -1.0f, 1.0f) * 32767.0f))));
  return out;
}

}  // namespace

std::unique_ptr<SdlMixer> SdlMixer::open() {
  quietenAudioLibraries();
  const MixerLibrary* mix = mixerLibrary();
  if (!mix) {
    log::info("sound is off: no SDL2_mixer ({})", SDL_GetError());
    return nullptr;
  }
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    log::info("sound is off: no audio system ({})", SDL_GetError());
    return nullptr;
  }
  mix->init(MIX_INIT_OGG);
  if (mix->openAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
    log::info("sound is off: no audio device ({})", SDL_GetError());
    mix->quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }
  int frequency = 0, channels = 0;
  Uint16 format = 0;
  mix->querySpec(&frequency, &format, &channels);
  mix->allocateChannels(kChannels);
  const char* driver = SDL_GetCurrentAudioDriver();
  log::info("sound is on: {}, {} Hz, {} channels", driver ? driver : "?", frequency, channels);
  return std::unique_ptr<SdlMixer>(new SdlMixer(*mix, frequency, channels, format));
}

SdlMixer::SdlMixer(const MixerLibrary& mix, int frequency, int channels, std::uint16_t format)
    : mix_(mix), frequency_(frequency), outputChannels_(channels), format_(format), voices_(kChannels) {}

SdlMixer::~SdlMixer() {
  mix_.haltChannel(-1);
  for (Mix_Chunk* c : chunks_) mix_.freeChunk(c);
  mix_.closeAudio();
  mix_.quit();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

audio::ClipId SdlMixer::keep(Mix_Chunk* chunk) {
  chunks_.push_back(chunk);
  return static_cast<audio::ClipId>(chunks_.size() - 1);
}

audio::ClipId SdlMixer::loadFile(const std::filesystem::path& file) {
  Mix_Chunk* chunk = mix_.loadWavRw(SDL_RWFromFile(file.string().c_str(), "rb"), 1);
  if (!chunk) {
    log::warning("cannot load sound {}: {}", file.string(), SDL_GetError());
    return -1;
  }
  return keep(chunk);
}

audio::ClipId SdlMixer::loadSamples(const audio::Samples& samples) {
  const std::vector<std::uint8_t> image = wavImage(samples);
  Mix_Chunk* chunk = mix_.loadWavRw(SDL_RWFromConstMem(image.data(), static_cast<int>(image.size())), 1);
  if (!chunk) {
    log::warning("cannot load a synthesised sound: {}", SDL_GetError());
    return -1;
  }
  return keep(chunk);
}

float SdlMixer::clipSeconds(audio::ClipId clip) const {
  if (clip < 0 || static_cast<size_t>(clip) >= chunks_.size()) return 0;
  const int bytesPerFrame = SDL_AUDIO_BITSIZE(format_) / 8 * outputChannels_;
  return static_cast<float>(chunks_[static_cast<size_t>(clip)]->alen) / static_cast<float>(bytesPerFrame * frequency_);
}

int SdlMixer::channelOf(audio::VoiceId voice) const {
  const int c = voices_.channelOf(voice);
  return c >= 0 && mix_.playing(c) ? c : -1;
}

audio::VoiceId SdlMixer::play(audio::ClipId clip, float volume, bool loop, int priority) {
  if (clip < 0 || static_cast<size_t>(clip) >= chunks_.size()) return -1;
  const int channel = voices_.choose(priority, loop, [this](int c) { return mix_.playing(c) != 0; });
  if (channel < 0) return -1;  // every channel holds a more important sound
  mix_.haltChannel(channel);
  mix_.volume(channel, mixVolume(volume));
  if (mix_.playChannel(channel, chunks_[static_cast<size_t>(clip)], loop ? -1 : 0) != channel) {
    voices_.clear(channel);
    return -1;
  }
  return voices_.assign(channel, priority, loop);
}

void SdlMixer::setVolume(audio::VoiceId voice, float volume) {
  if (const int c = channelOf(voice); c >= 0) mix_.volume(c, mixVolume(volume));
}

void SdlMixer::stop(audio::VoiceId voice) {
  if (const int c = channelOf(voice); c >= 0) mix_.haltChannel(c);
}

}  // namespace quill::sdl
