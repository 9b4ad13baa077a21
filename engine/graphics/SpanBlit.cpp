#include "engine/graphics/SpanBlit.h"

#include <cstring>

namespace quill::gfx {

namespace {

#if defined(__GNUC__)
using U16x16 = std::uint16_t __attribute__((vector_size(32)));
using U8x16 = std::uint8_t __attribute__((vector_size(16)));

// Four pixels of any alpha: mixed, then the transparent ones keep the target and the opaque
// ones take the source.
template <int Tag>
inline __attribute__((always_inline)) void mixFour(const std::uint32_t* s, std::uint32_t* d) {
  U8x16 s8, d8;
  std::memcpy(&s8, s, 16);
  std::memcpy(&d8, d, 16);
  const U16x16 sw = __builtin_convertvector(s8, U16x16);
  const U16x16 dw = __builtin_convertvector(d8, U16x16);
  const std::uint16_t a0 = static_cast<std::uint16_t>(s[0] >> 24), a1 = static_cast<std::uint16_t>(s[1] >> 24);
  const std::uint16_t a2 = static_cast<std::uint16_t>(s[2] >> 24), a3 = static_cast<std::uint16_t>(s[3] >> 24);
  const U16x16 a{a0, a0, a0, a0, a1, a1, a1, a1, a2, a2, a2, a2, a3, a3, a3, a3};
  const U16x16 opaqueAlpha{0, 0, 0, 255, 0, 0, 0, 255, 0, 0, 0, 255, 0, 0, 0, 255};
  U16x16 mixed = (((sw | opaqueAlpha) * a) >> 8) + ((dw * (255 - a)) >> 8);
  const U16x16 opaque = reinterpret_cast<U16x16>(a == 255), clear = reinterpret_cast<U16x16>(a == 0);
  mixed = (mixed & ~(opaque | clear)) | (sw & opaque) | (dw & clear);
  const U8x16 out = __builtin_convertvector(mixed, U8x16);
  std::memcpy(d, &out, 16);
}
#endif

}  // namespace

template <int Tag>
inline __attribute__((always_inline)) void blendRowWith(const std::uint32_t* source, std::uint32_t* target, int count) {
  int i = 0;
#if defined(__GNUC__)
  for (; i + 4 <= count; i += 4) {
    const std::uint32_t* s = source + i;
    const std::uint32_t all = s[0] & s[1] & s[2] & s[3], any = s[0] | s[1] | s[2] | s[3];
    if ((all >> 24) == 255) {
      std::memcpy(target + i, s, 16);  // opaque: copied
    } else if ((any >> 24) != 0) {
      mixFour<Tag>(s, target + i);  // else all four transparent: skipped
    }
  }
#endif
  for (; i < count; ++i) target[i] = blendPixel(source[i], target[i]);
}

#if defined(__GNUC__) && defined(__x86_64__)
// The same code with 256-bit registers: one vector op for each step of four pixels.
__attribute__((target("avx2"))) void blendRowAvx2(const std::uint32_t* source, std::uint32_t* target, int count) {
  blendRowWith<1>(source, target, count);
}
#endif

void blendRow(const std::uint32_t* source, std::uint32_t* target, int count) {
#if defined(__GNUC__) && defined(__x86_64__)
  static const bool avx2 = __builtin_cpu_supports("avx2");
  if (avx2) return blendRowAvx2(source, target, count);
#endif
  blendRowWith<0>(source, target, count);
}

void blendRowPortable(const std::uint32_t* source, std::uint32_t* target, int count) { blendRowWith<0>(source, target, count); }

}  // namespace quill::gfx
