#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
#
# build-libs.sh DIR
# Builds zlib, libpng, SDL2, SDL2_image (PNG only) and SDL2_mixer (WAV only)
# for 64-bit Windows with mingw-w64 from Debian's own source packages, into
# DIR/prefix: static libraries and headers, and the libraries' licence
# notices as DIR/prefix/LICENSE.NAME. The sources come through a private apt
# state under DIR (tools/setup/private-apt.sh) and stay in DIR/sources; each
# built library leaves a stamp, so a second run fetches and builds nothing.
set -euo pipefail
dir=$(mkdir -p "${1:?usage: build-libs.sh DIR}" && cd "$1" && pwd)
root=$(cd "$(dirname "$0")/../.." && pwd)
jobs=${JOBS:-6}
prefix=$dir/prefix
sources=$dir/sources
stamps=$prefix/.built
host=x86_64-w64-mingw32
mkdir -p "$prefix"/{lib/pkgconfig,include} "$sources" "$stamps"

libs=(zlib libpng1.6 libsdl2 libsdl2-image libsdl2-mixer)
all_built=true
for lib in "${libs[@]}"; do
    [ -f "$stamps/$lib" ] || all_built=false
done
if $all_built; then
    exit 0
fi

# Unpacks a fetched source into a fresh build folder and prints its path.
unpack() {
    local package=$1 work=$dir/work/$1
    "$root/tools/setup/fetch-source.sh" "$dir/apt" "$sources/$package-src" "$package" windows >&2
    rm -rf "$work"
    mkdir -p "$work"
    dpkg-source --no-check -x "$sources/$package-src"/*.dsc "$work/src" >"$work/unpack.log" 2>&1 ||
        { cat "$work/unpack.log" >&2; exit 1; }
    echo "$work/src"
}
notice() {
    local src=$1 name=$2
    for file in LICENSE LICENSE.txt COPYING COPYING.txt; do
        if [ -f "$src/$file" ]; then
            cp "$src/$file" "$prefix/LICENSE.$name"
            return
        fi
    done
    echo "windows: no licence notice in $name's source" >&2
    exit 1
}

if [ ! -f "$stamps/zlib" ]; then
    src=$(unpack zlib)
    echo "windows: building zlib"
    # Debian's zlib lacks the resource file its Windows CMake build wants:
    # the static library alone, from its sources.
    (cd "$src" && for c in adler32 compress crc32 deflate gzclose gzlib gzread gzwrite infback \
        inffast inflate inftrees trees uncompr zutil; do
        $host-gcc -O2 -c "$c.c" -o "$c.o" || exit 1
    done && $host-ar rcs "$prefix/lib/libz.a" ./*.o && cp zlib.h zconf.h "$prefix/include/") \
        >"$dir/work/zlib/build.log" 2>&1 || { tail -n 40 "$dir/work/zlib/build.log" >&2; exit 1; }
    version=$(sed -n 's/^#define ZLIB_VERSION "\(.*\)"/\1/p' "$src/zlib.h")
    cat >"$prefix/lib/pkgconfig/zlib.pc" <<PC
prefix=$prefix
libdir=\${prefix}/lib
includedir=\${prefix}/include

Name: zlib
Description: zlib compression library
Version: $version
Libs: -L\${libdir} -lz
Cflags: -I\${includedir}
PC
    sed -n '/Copyright notice/,/madler/p' "$src/README" >"$prefix/LICENSE.zlib"
    [ -s "$prefix/LICENSE.zlib" ] || cp "$src/README" "$prefix/LICENSE.zlib"
    touch "$stamps/zlib"
fi

cmake_lib() {
    local package=$1 name=$2
    shift 2
    local src
    src=$(unpack "$package")
    echo "windows: building $name"
    (PKG_CONFIG_LIBDIR="$prefix/lib/pkgconfig" cmake -S "$src" -B "$dir/work/$package/build" \
        -DCMAKE_TOOLCHAIN_FILE="$root/windows/cmake/mingw64.cmake" -DCARGOTTE_WINDOWS_LIBS="$prefix" \
        -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_PREFIX_PATH="$prefix" \
        -DBUILD_SHARED_LIBS=OFF "$@" &&
        cmake --build "$dir/work/$package/build" -j "$jobs" &&
        cmake --install "$dir/work/$package/build") \
        >"$dir/work/$package/build.log" 2>&1 || { tail -n 60 "$dir/work/$package/build.log" >&2; exit 1; }
    notice "$src" "$name"
    touch "$stamps/$package"
}

zlib_args=(-DZLIB_LIBRARY="$prefix/lib/libz.a" -DZLIB_INCLUDE_DIR="$prefix/include")
if [ ! -f "$stamps/libpng1.6" ]; then
    cmake_lib libpng1.6 libpng -DPNG_SHARED=OFF -DPNG_STATIC=ON -DPNG_TESTS=OFF -DPNG_EXECUTABLES=OFF \
        "${zlib_args[@]}"
fi
if [ ! -f "$stamps/libsdl2" ]; then
    cmake_lib libsdl2 SDL2 -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF
fi
if [ ! -f "$stamps/libsdl2-image" ]; then
    cmake_lib libsdl2-image SDL2_image -DSDL2IMAGE_VENDORED=OFF -DSDL2IMAGE_SAMPLES=OFF \
        -DSDL2IMAGE_DEPS_SHARED=OFF -DSDL2IMAGE_BACKEND_STB=OFF -DSDL2IMAGE_BACKEND_WIC=OFF -DSDL2IMAGE_PNG=ON \
        -DSDL2IMAGE_JPG=OFF -DSDL2IMAGE_TIF=OFF -DSDL2IMAGE_WEBP=OFF -DSDL2IMAGE_JXL=OFF -DSDL2IMAGE_AVIF=OFF \
        -DSDL2IMAGE_BMP=OFF -DSDL2IMAGE_GIF=OFF -DSDL2IMAGE_LBM=OFF -DSDL2IMAGE_PCX=OFF -DSDL2IMAGE_PNM=OFF \
        -DSDL2IMAGE_QOI=OFF -DSDL2IMAGE_SVG=OFF -DSDL2IMAGE_TGA=OFF -DSDL2IMAGE_XCF=OFF -DSDL2IMAGE_XPM=OFF \
        -DSDL2IMAGE_XV=OFF -DPNG_PNG_INCLUDE_DIR="$prefix/include" -DPNG_LIBRARY="$prefix/lib/libpng16.a" \
        "${zlib_args[@]}" -DSDL2_DIR="$prefix/lib/cmake/SDL2"
fi
if [ ! -f "$stamps/libsdl2-mixer" ]; then
    cmake_lib libsdl2-mixer SDL2_mixer -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_SAMPLES=OFF \
        -DSDL2MIXER_DEPS_SHARED=OFF -DSDL2MIXER_WAVE=ON -DSDL2MIXER_CMD=OFF -DSDL2MIXER_FLAC=OFF \
        -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_OGG=OFF -DSDL2MIXER_OPUS=OFF \
        -DSDL2MIXER_MP3=OFF -DSDL2MIXER_WAVPACK=OFF -DSDL2_DIR="$prefix/lib/cmake/SDL2"
fi
echo "windows: the libraries are in $prefix"
