#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
#
# build-libs.sh DIR
# Builds zlib, libpng, SDL2, SDL2_image and SDL2_mixer for WebAssembly from
# Debian's own source packages, into DIR/prefix (static libraries and
# headers). apt runs with a state of its own under DIR: the machine's main
# archive as a deb-src source, an empty package status, so nothing of this
# machine's installation or apt sources changes. The fetched sources stay in
# DIR/sources and each built library leaves a stamp: a second run fetches and
# builds nothing.
#
# Emscripten refuses to build its own "ports" here, so every library is
# linked later by its full path, never with -lSDL2.
set -euo pipefail
dir=$(mkdir -p "${1:?usage: build-libs.sh DIR}" && cd "$1" && pwd)
jobs=${JOBS:-6}
prefix=$dir/prefix
sources=$dir/sources
apt_dir=$dir/apt
fetch_source=$(cd "$(dirname "$0")/../../tools/setup" && pwd)/fetch-source.sh
stamps=$prefix/.built
mkdir -p "$prefix"/{lib,include} "$sources" "$stamps"

# Debian's emscripten runs its JavaScript tools with the machine's node,
# which finds Debian's node modules only through NODE_PATH.
export NODE_PATH=${NODE_PATH:-/usr/share/nodejs}
export EM_FROZEN_CACHE=1

libs=(zlib libpng1.6 libsdl2 libsdl2-image libsdl2-mixer)
all_built=true
for lib in "${libs[@]}"; do
    [ -f "$stamps/$lib" ] || all_built=false
done
if $all_built; then
    exit 0
fi

fetch() {
    "$fetch_source" "$apt_dir" "$sources/$1-src" "$1" web
}

# Unpacks a fetched source into a fresh build folder and prints its path.
unpack() {
    local package=$1 work=$dir/work/$1
    rm -rf "$work"
    mkdir -p "$work"
    dpkg-source --no-check -x "$sources/$package-src"/*.dsc "$work/src" >"$work/unpack.log" 2>&1 ||
        { cat "$work/unpack.log" >&2; exit 1; }
    echo "$work/src"
}

cflags="-O2"
built() { touch "$stamps/$1"; }

if [ ! -f "$stamps/zlib" ]; then
    fetch zlib
    src=$(unpack zlib)
    echo "web: building zlib"
    # Its CMake build does not work under emscripten; its own configure does.
    (cd "$src" && CFLAGS="$cflags" emconfigure ./configure --static --prefix="$prefix" &&
        emmake make -j "$jobs" libz.a && emmake make install) \
        >"$dir/work/zlib/build.log" 2>&1 || { tail -n 40 "$dir/work/zlib/build.log" >&2; exit 1; }
    cp "$src/LICENSE" "$prefix/LICENSE.zlib" 2>/dev/null || sed -n '/Copyright/,/madler/p' "$src/README" >"$prefix/LICENSE.zlib"
    built zlib
fi

cmake_lib() {
    local package=$1 name=$2
    shift 2
    fetch "$package"
    local src
    src=$(unpack "$package")
    echo "web: building $name"
    (emcmake cmake -S "$src" -B "$dir/work/$package/build" -DCMAKE_BUILD_TYPE=Release \
        -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix" \
        -DBUILD_SHARED_LIBS=OFF -DCMAKE_C_FLAGS="$cflags -I$prefix/include" "$@" &&
        cmake --build "$dir/work/$package/build" -j "$jobs" &&
        cmake --install "$dir/work/$package/build") \
        >"$dir/work/$package/build.log" 2>&1 || { tail -n 60 "$dir/work/$package/build.log" >&2; exit 1; }
    for notice in LICENSE LICENSE.txt COPYING COPYING.txt; do
        if [ -f "$src/$notice" ]; then
            cp "$src/$notice" "$prefix/LICENSE.$name"
            break
        fi
    done
    built "$package"
}

if [ ! -f "$stamps/libpng1.6" ]; then
    cmake_lib libpng1.6 libpng -DPNG_SHARED=OFF -DPNG_TESTS=OFF -DPNG_EXECUTABLES=OFF \
        -DZLIB_LIBRARY="$prefix/lib/libz.a" -DZLIB_INCLUDE_DIR="$prefix/include"
fi
if [ ! -f "$stamps/libsdl2" ]; then
    cmake_lib libsdl2 SDL2 -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_PTHREADS=OFF -DSDL_THREADS=OFF
fi
if [ ! -f "$stamps/libsdl2-image" ]; then
    cmake_lib libsdl2-image SDL2_image -DSDL2IMAGE_VENDORED=OFF -DSDL2IMAGE_SAMPLES=OFF \
        -DSDL2IMAGE_DEPS_SHARED=OFF -DSDL2IMAGE_BACKEND_STB=OFF -DSDL2IMAGE_PNG=ON \
        -DSDL2IMAGE_JPG=OFF -DSDL2IMAGE_TIF=OFF -DSDL2IMAGE_WEBP=OFF -DSDL2IMAGE_JXL=OFF -DSDL2IMAGE_AVIF=OFF \
        -DSDL2IMAGE_BMP=OFF -DSDL2IMAGE_GIF=OFF -DSDL2IMAGE_LBM=OFF -DSDL2IMAGE_PCX=OFF -DSDL2IMAGE_PNM=OFF \
        -DSDL2IMAGE_QOI=OFF -DSDL2IMAGE_SVG=OFF -DSDL2IMAGE_TGA=OFF -DSDL2IMAGE_XCF=OFF -DSDL2IMAGE_XPM=OFF \
        -DSDL2IMAGE_XV=OFF -DPNG_PNG_INCLUDE_DIR="$prefix/include" -DPNG_LIBRARY="$prefix/lib/libpng16.a" \
        -DZLIB_LIBRARY="$prefix/lib/libz.a" -DZLIB_INCLUDE_DIR="$prefix/include" -DSDL2_DIR="$prefix/lib/cmake/SDL2"
fi
if [ ! -f "$stamps/libsdl2-mixer" ]; then
    cmake_lib libsdl2-mixer SDL2_mixer -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_SAMPLES=OFF \
        -DSDL2MIXER_DEPS_SHARED=OFF -DSDL2MIXER_WAVE=ON -DSDL2MIXER_CMD=OFF -DSDL2MIXER_FLAC=OFF \
        -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_OGG=OFF -DSDL2MIXER_OPUS=OFF \
        -DSDL2MIXER_MP3=OFF -DSDL2MIXER_WAVPACK=OFF -DSDL2_DIR="$prefix/lib/cmake/SDL2"
fi
echo "web: the libraries are in $prefix"
