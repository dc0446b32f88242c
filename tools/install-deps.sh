#!/usr/bin/env bash
# Installs whatever the build, the media generator and the test suite need
# and this machine lacks. Quiet when everything is already there.
set -euo pipefail

missing=()
need_pkgconfig() { pkg-config --exists "$1" 2>/dev/null || missing+=("$2"); }
need_command() { command -v "$1" >/dev/null 2>&1 || missing+=("$2"); }
need_file() { [ -e "$1" ] || missing+=("$2"); }

need_command pkg-config pkg-config
need_command g++ g++
need_command make make
need_command cmake cmake
need_pkgconfig sdl libsdl1.2-compat-dev
need_pkgconfig SDL_image libsdl-image1.2-dev
need_pkgconfig SDL_mixer libsdl-mixer1.2-dev
need_pkgconfig cairo libcairo2-dev
need_file /usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf fonts-dejavu-core
need_file /usr/include/gtest/gtest.h libgtest-dev
need_file /usr/include/benchmark/benchmark.h libbenchmark-dev
need_command Xvfb xvfb
need_command xdotool xdotool
need_command xwd x11-apps
need_command convert imagemagick
need_command clang++ clang
need_file /usr/lib/llvm-14/lib/clang/14.0.6/lib/linux/libclang_rt.fuzzer-x86_64.a libclang-rt-14-dev
need_command desktop-file-validate desktop-file-utils
need_command appstreamcli appstream
need_command dpkg-shlibdeps dpkg-dev

if [ ${#missing[@]} -eq 0 ]; then
    exit 0
fi

# Several checks can name the same package.
mapfile -t missing < <(printf '%s\n' "${missing[@]}" | sort -u)
if [ "$(id -u)" -eq 0 ]; then
    sudo=()
elif command -v sudo >/dev/null 2>&1; then
    sudo=(sudo)
else
    echo "install-deps: missing ${missing[*]}, and neither root nor sudo is available" >&2
    exit 1
fi
echo "install-deps: installing ${missing[*]}${sudo:+ (through sudo)}"
export DEBIAN_FRONTEND=noninteractive
"${sudo[@]}" apt-get update -qq >/dev/null
"${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
