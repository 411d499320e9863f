#!/bin/sh
# Builds zlib, libpng, FreeType, SDL2, SDL2_image and SDL2_ttf for WebAssembly with
# Debian's emscripten, from Debian's own source packages, into
# DIR/prefix (static libraries with their CMake package files). Each library
# is built once: a second run finds its stamp and does nothing.
#
# Never Emscripten's own SDL "ports" (they download, and cannot here): CMake
# is pointed at our SDL2 so SDL2_image and SDL2_ttf do not find the copy in
# Emscripten's sysroot. Small images decode through SDL2_image's bundled
# stb_image; the app's own decoder reads large pictures a band of rows at a
# time through libpng and keeps their tiles packed with zlib (both ours, not
# Emscripten's ports). Texts are shaped by FreeType alone (no HarfBuzz).
set -eu
here=$(cd "$(dirname "$0")" && pwd)
dir=$(mkdir -p "$1" && cd "$1" && pwd)
jobs=${JOBS:-$(nproc)}
# Emscripten's JavaScript tools need Debian's node modules (acorn), which a
# node not built by Debian does not look for by itself.
export NODE_PATH="${NODE_PATH:+$NODE_PATH:}/usr/share/nodejs"
prefix=$dir/prefix
mkdir -p "$prefix" "$dir/build"

sh "$here/fetch-sources.sh" "$dir"
src() { find "$dir/src" -maxdepth 1 -type d -name "$1-[0-9]*" | head -n 1; }

# -fPIC-free, size-minded static builds; the app links them with -O2.
common="-DCMAKE_BUILD_TYPE=Release -DBUILD_SHARED_LIBS=OFF -DCMAKE_INSTALL_PREFIX=$prefix
 -DCMAKE_PREFIX_PATH=$prefix -DCMAKE_FIND_ROOT_PATH=$prefix -DCMAKE_C_FLAGS=-O2 -G Ninja"

# build NAME [ARGS...]: the source package NAME, once. A build whose
# settings changed has a stamp of its own (stamp_as=NAME@WHAT before it) so that
# caches made before it build it again.
build() {
  name=$1
  shift
  stamp=$dir/build/${stamp_as:-$name}.done
  stamp_as=
  [ -f "$stamp" ] && return 0
  echo "web deps: building $name"
  rm -rf "$dir/build/$name"
  # shellcheck disable=SC2086
  emcmake cmake -S "$(src "$name")" -B "$dir/build/$name" $common "$@" > "$dir/build/$name.log" 2>&1 &&
    cmake --build "$dir/build/$name" -j "$jobs" >> "$dir/build/$name.log" 2>&1 &&
    cmake --install "$dir/build/$name" >> "$dir/build/$name.log" 2>&1 ||
    { tail -n 40 "$dir/build/$name.log" >&2; echo "web deps: $name failed (log: $dir/build/$name.log)" >&2; exit 1; }
  touch "$stamp"
}

# zlib is a handful of C files: compiled here directly, as Debian's source
# leaves out what its CMake file asks for besides them (the Windows resources).
build_zlib() {
  stamp=$dir/build/zlib.done
  [ -f "$stamp" ] && return 0
  echo "web deps: building zlib"
  from=$(src zlib)
  to=$dir/build/zlib
  log=$dir/build/zlib.log
  rm -rf "$to"
  mkdir -p "$to" "$prefix/lib" "$prefix/include"
  (
    set -e
    # zconf.h as shipped (zlib's own CMake file renames the source tree's copy).
    cp "$from/zconf.h.in" "$to/zconf.h"
    for c in adler32 compress crc32 deflate inflate infback inftrees inffast trees uncompr zutil; do
      emcc -O2 -I"$to" -I"$from" -c "$from/$c.c" -o "$to/$c.o"
    done
    emar rcs "$to/libz.a" "$to"/*.o
    cp "$to/libz.a" "$prefix/lib/libz.a"
    cp "$from/zlib.h" "$to/zconf.h" "$prefix/include/"
  ) > "$log" 2>&1 || { tail -n 40 "$log" >&2; echo "web deps: zlib failed (log: $log)" >&2; exit 1; }
  touch "$stamp"
}
build_zlib

build libpng1.6 \
  -DPNG_SHARED=OFF -DPNG_STATIC=ON -DPNG_TESTS=OFF -DPNG_EXECUTABLES=OFF -DPNG_TOOLS=OFF \
  -DPNG_HARDWARE_OPTIMIZATIONS=OFF \
  -DZLIB_LIBRARY="$prefix/lib/libz.a" -DZLIB_INCLUDE_DIR="$prefix/include"

# FreeType's gzip module inflates with our zlib: its own copy would clash
# with it in the app's link.
stamp_as=freetype@zlib
build freetype \
  -DFT_REQUIRE_ZLIB=ON -DZLIB_LIBRARY="$prefix/lib/libz.a" -DZLIB_INCLUDE_DIR="$prefix/include" \
  -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON \
  -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON

build libsdl2 \
  -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL2_DISABLE_SDL2MAIN=ON

build libsdl2-image \
  -DSDL2_DIR="$prefix/lib/cmake/SDL2" \
  -DSDL2IMAGE_VENDORED=OFF -DSDL2IMAGE_SAMPLES=OFF -DSDL2IMAGE_DEPS_SHARED=OFF \
  -DSDL2IMAGE_BACKEND_STB=ON -DSDL2IMAGE_PNG=ON -DSDL2IMAGE_PNG_SAVE=ON \
  -DSDL2IMAGE_JPG=OFF -DSDL2IMAGE_AVIF=OFF -DSDL2IMAGE_JXL=OFF -DSDL2IMAGE_TIF=OFF -DSDL2IMAGE_WEBP=OFF \
  -DSDL2IMAGE_BMP=OFF -DSDL2IMAGE_GIF=OFF -DSDL2IMAGE_LBM=OFF -DSDL2IMAGE_PCX=OFF -DSDL2IMAGE_PNM=OFF \
  -DSDL2IMAGE_QOI=OFF -DSDL2IMAGE_SVG=OFF -DSDL2IMAGE_TGA=OFF -DSDL2IMAGE_XCF=OFF -DSDL2IMAGE_XPM=OFF \
  -DSDL2IMAGE_XV=OFF

build libsdl2-ttf \
  -DSDL2_DIR="$prefix/lib/cmake/SDL2" \
  -DSDL2TTF_VENDORED=OFF -DSDL2TTF_SAMPLES=OFF -DSDL2TTF_HARFBUZZ=OFF \
  -DFREETYPE_LIBRARY="$prefix/lib/libfreetype.a" -DFREETYPE_INCLUDE_DIRS="$prefix/include/freetype2"
