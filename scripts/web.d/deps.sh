# Builds the libraries the browser build links, from the distribution's own source packages,
# with emscripten, into the prefix $1 (include/, lib/). Sourced by scripts/web; a change to
# this file makes a new cache entry.
#
# Debian's emscripten has no download-on-demand ports, so every library is built here:
# SDL2 (no threads), freetype and SDL2_ttf (no harfbuzz), SDL2_image with its built-in
# loaders only, SDL2_mixer with WAV only (the game's clips are WAV images in memory), fmt,
# simdjson and zlib. utfcpp (header-only) and xxHash (compiled from its header) come from the
# -dev packages the desktop build uses. ICU is not built: the browser's own Unicode tables and
# Intl do upper case, letters and weekday names.
set -euo pipefail

web_deps_build() {
  local prefix=$1 work=$2
  local flags="-O2"
  mkdir -p "$work" "$prefix/include" "$prefix/lib"
  web_deps_fetch "$work"
  local src="$work/src"
  local cm=(emcmake cmake -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix"
            -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix" -DBUILD_SHARED_LIBS=OFF
            -DCMAKE_C_FLAGS="$flags" -DCMAKE_CXX_FLAGS="$flags")

  # zlib (the meaning books' blocks; freetype's gzip fonts use it too, rather than a copy of
  # its own with the same names): its C files as they are; the package's own build wants a
  # configure step for zconf.h, which is zconf.h.in unchanged.
  local z=("$src"/zlib-*)
  mkdir -p "$work/zlib"
  cp "${z[0]}/zlib.h" "$prefix/include/"
  cp "${z[0]}/zconf.h.in" "$prefix/include/zconf.h"
  for f in adler32 compress crc32 deflate gzclose gzlib gzread gzwrite infback inffast inflate inftrees trees uncompr zutil; do
    emcc $flags -DHAVE_UNISTD_H -I"$prefix/include" -c "${z[0]}/$f.c" -o "$work/zlib/$f.o"
  done
  emar rcs "$prefix/lib/libz.a" "$work"/zlib/*.o

  "${cm[@]}" -S "$src"/libsdl2-2.* -B "$work/b-sdl2" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF \
    -DSDL_THREADS=OFF -DSDL_PTHREADS=OFF >/dev/null
  cmake --build "$work/b-sdl2" --target install >/dev/null

  "${cm[@]}" -S "$src"/freetype-2.* -B "$work/b-freetype" -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_PNG=ON \
    -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_BROTLI=ON -DFT_REQUIRE_ZLIB=ON -DZLIB_LIBRARY="$prefix/lib/libz.a" \
    -DZLIB_INCLUDE_DIR="$prefix/include" >/dev/null
  cmake --build "$work/b-freetype" --target install >/dev/null

  "${cm[@]}" -S "$src"/libsdl2-ttf-2.* -B "$work/b-ttf" -DSDL2TTF_SAMPLES=OFF -DSDL2TTF_VENDORED=OFF \
    -DSDL2TTF_HARFBUZZ=OFF -DSDL2TTF_INSTALL=ON >/dev/null
  cmake --build "$work/b-ttf" --target install >/dev/null

  "${cm[@]}" -S "$src"/libsdl2-image-2.* -B "$work/b-image" -DSDL2IMAGE_SAMPLES=OFF -DSDL2IMAGE_VENDORED=OFF \
    -DSDL2IMAGE_DEPS_SHARED=OFF -DSDL2IMAGE_BACKEND_STB=ON -DSDL2IMAGE_PNG=ON -DSDL2IMAGE_JPG=OFF \
    -DSDL2IMAGE_AVIF=OFF -DSDL2IMAGE_JXL=OFF -DSDL2IMAGE_TIF=OFF -DSDL2IMAGE_WEBP=OFF -DSDL2IMAGE_BMP=OFF \
    -DSDL2IMAGE_GIF=OFF -DSDL2IMAGE_LBM=OFF -DSDL2IMAGE_PCX=OFF -DSDL2IMAGE_PNM=OFF -DSDL2IMAGE_QOI=OFF \
    -DSDL2IMAGE_SVG=OFF -DSDL2IMAGE_TGA=OFF -DSDL2IMAGE_XCF=OFF -DSDL2IMAGE_XPM=OFF -DSDL2IMAGE_XV=OFF \
    -DSDL2IMAGE_INSTALL=ON >/dev/null
  cmake --build "$work/b-image" --target install >/dev/null

  "${cm[@]}" -S "$src"/libsdl2-mixer-2.* -B "$work/b-mixer" -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_VENDORED=OFF \
    -DSDL2MIXER_DEPS_SHARED=OFF -DSDL2MIXER_WAVE=ON -DSDL2MIXER_OGG=OFF -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MP3=OFF \
    -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_CMD=OFF -DSDL2MIXER_INSTALL=ON >/dev/null
  cmake --build "$work/b-mixer" --target install >/dev/null

  "${cm[@]}" -S "$src"/fmtlib-* -B "$work/b-fmt" -DFMT_DOC=OFF -DFMT_TEST=OFF -DFMT_INSTALL=ON >/dev/null
  cmake --build "$work/b-fmt" --target install >/dev/null

  # simdjson: its single-file amalgamation, portable (no SIMD kernel in wasm).
  local sj=("$src"/simdjson-*/singleheader)
  em++ -std=c++17 $flags -c "${sj[0]}/simdjson.cpp" -o "$work/simdjson.o"
  emar rcs "$prefix/lib/libsimdjson.a" "$work/simdjson.o"
  cp "${sj[0]}/simdjson.h" "$prefix/include/"

  # Header-only: the same headers the desktop build uses.
  cp -r /usr/include/utf8cpp "$prefix/include/"
  cp /usr/include/xxhash.h "$prefix/include/"
  printf '#define XXH_STATIC_LINKING_ONLY\n#define XXH_IMPLEMENTATION\n#include "xxhash.h"\n' >"$work/xxhash.c"
  emcc $flags -I"$prefix/include" -c "$work/xxhash.c" -o "$work/xxhash.o"
  emar rcs "$prefix/lib/libxxhash.a" "$work/xxhash.o"
  mkdir -p "$prefix/lib/pkgconfig"
  printf 'Name: libxxhash\nDescription: xxHash\nVersion: 0.8\nCflags: -I%s/include\nLibs: -L%s/lib -lxxhash\n' \
    "$prefix" "$prefix" >"$prefix/lib/pkgconfig/libxxhash.pc"
}

# The source packages, through a private list of deb-src entries made from the machine's own
# apt sources; nothing on the machine's apt configuration changes.
web_deps_fetch() {
  local work=$1 apt="$1/apt"
  mkdir -p "$apt/parts" "$apt/lists/partial" "$apt/cache/archives/partial" "$work/src"
  : >"$apt/parts/src.sources"
  for f in /etc/apt/sources.list.d/*.sources; do
    [ -f "$f" ] && sed -E 's/^Types:.*/Types: deb-src/' "$f" >>"$apt/parts/src.sources" && echo >>"$apt/parts/src.sources"
  done
  local list=()
  for f in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do [ -f "$f" ] && list+=("$f"); done
  if [ ${#list[@]} -gt 0 ]; then sed -n -E 's/^deb[[:space:]]/deb-src /p' "${list[@]}" >"$apt/src.list"; else : >"$apt/src.list"; fi
  local o=(-o Dir::Etc::SourceList="$apt/src.list" -o Dir::Etc::SourceParts="$apt/parts"
           -o Dir::State::Lists="$apt/lists" -o Dir::Cache="$apt/cache" -o Debug::NoLocking=1)
  [ "$(id -u)" -eq 0 ] && o+=(-o APT::Sandbox::User=root)
  apt-get "${o[@]}" update -q >/dev/null
  (cd "$work/src" && apt-get "${o[@]}" source -q libsdl2 freetype libsdl2-ttf libsdl2-image libsdl2-mixer fmtlib simdjson zlib >/dev/null)
}
