/*
 * Turns bitmaps into flat blobs and back, and serves a picture by key from the one shared pack;
 * when the pack, its entry or a valid blob is lacking, the picture is painted on the spot.
 */
#include "engine/graphics/ArtPack.h"

#include <cstring>
#include <memory>

#include "engine/graphics/BuiltinArt.h"

namespace quill::gfx {

std::string artStamp() { return std::string("art ") + __DATE__ + " " + __TIME__ + " " + builtinArtStamp(); }

std::string packedArtName(std::string_view picture, int bucket) { return std::string(picture) + "#" + std::to_string(bucket); }

std::vector<std::uint8_t> encodeArt(const Bitmap& bitmap) {
  std::vector<std::uint8_t> out(8 + bitmap.pixels.size() * sizeof(Rgba));
  const std::uint32_t size[2] = {static_cast<std::uint32_t>(bitmap.width), static_cast<std::uint32_t>(bitmap.height)};
  std::memcpy(out.data(), size, 8);
  if (!bitmap.pixels.empty()) std::memcpy(out.data() + 8, bitmap.pixels.data(), bitmap.pixels.size() * sizeof(Rgba));
  return out;
}

std::optional<Bitmap> decodeArt(std::span<const std::uint8_t> blob) {
  if (blob.size() < 8) return std::nullopt;
  std::uint32_t size[2];
  std::memcpy(size, blob.data(), 8);
  // The sides are bounded before they are multiplied into the expected length. An empty bitmap
  // encodes to a bare header, which is refused here.
  if (size[0] == 0 || size[1] == 0 || size[0] > 8192 || size[1] > 8192 ||
      blob.size() != 8 + std::size_t{size[0]} * size[1] * sizeof(Rgba))
    return std::nullopt;
  Bitmap b(static_cast<int>(size[0]), static_cast<int>(size[1]));
  std::memcpy(b.pixels.data(), blob.data() + 8, b.pixels.size() * sizeof(Rgba));
  return b;
}

const Pack* bakedArt() {
  // Opening is tried once; a null result is kept too, so later calls do not retry.
  static const std::unique_ptr<Pack> pack = Pack::open(bakedDir() / "art.pack", artStamp());
  return pack.get();
}

Bitmap bakedOrPainted(std::string_view picture, int bucket) {
  if (const Pack* pack = bakedArt())
    if (const auto blob = pack->find(packedArtName(picture, bucket)))
      if (auto bitmap = decodeArt(*blob)) {
        // decodeArt has copied the pixels, so the blob is no longer needed.
        pack->release(*blob);
        return std::move(*bitmap);
      }
  return generateArt(picture, bucketAspect(bucket));
}

}  // namespace quill::gfx
