/*
 * Stores clips as byte blobs and reads them back from a pack, falling back to synthesis when the
 * pack, the name or a valid blob is missing. A blob is a 4-byte sample rate followed by raw floats
 * in the machine's own byte order, so 3 samples take 16 bytes.
 */
#include "engine/audio/ClipPack.h"

#include <cstring>
#include <memory>

#include "engine/audio/Synth.h"

namespace quill::audio {

std::string clipStamp() { return std::string("clips ") + __DATE__ + " " + __TIME__ + " " + synth::stamp(); }

std::vector<std::uint8_t> encodeClip(const Samples& samples) {
  std::vector<std::uint8_t> out(4 + samples.data.size() * sizeof(float));
  const auto rate = static_cast<std::uint32_t>(samples.sampleRate);
  std::memcpy(out.data(), &rate, 4);
  if (!samples.data.empty()) std::memcpy(out.data() + 4, samples.data.data(), samples.data.size() * sizeof(float));
  return out;
}

std::optional<Samples> decodeClip(std::span<const std::uint8_t> blob) {
  // Rejects a blob without a full header or with a partial float at its end.
  if (blob.size() < 4 || (blob.size() - 4) % sizeof(float) != 0) return std::nullopt;
  std::uint32_t rate = 0;
  std::memcpy(&rate, blob.data(), 4);
  if (rate < 8000 || rate > 192000) return std::nullopt;
  Samples s;
  s.sampleRate = static_cast<int>(rate);
  s.data.resize((blob.size() - 4) / sizeof(float));
  if (!s.data.empty()) std::memcpy(s.data.data(), blob.data() + 4, s.data.size() * sizeof(float));
  return s;
}

const Pack* bakedClips() {
  // Opened once per process; a failed open stays null and is not tried again.
  static const std::unique_ptr<Pack> pack = Pack::open(bakedDir() / "clips.pack", clipStamp());
  return pack.get();
}

Samples bakedOrSynthesised(std::string_view name) {
  if (const Pack* pack = bakedClips())
    if (const auto blob = pack->find(name))
      if (auto samples = decodeClip(*blob)) {
        // decodeClip has copied the samples, so the blob's bytes are no longer needed.
        pack->release(*blob);
        return std::move(*samples);
      }
  return synth::forClipName(name);
}

}  // namespace quill::audio
