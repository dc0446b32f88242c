#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
#
# Installs the Debian packages this machine lacks, quietly when nothing is
# missing.
#
#   tools/setup/install-deps.sh [--tests] [--deb] [--web] [--windows] [--cross ARCH]... [--dry-run]
#
# Without options: what building, playing and installing the game need
# (`make run`, `make install`). --tests adds what the test suite needs
# (`make test`). --deb adds what packing the Debian packages needs (`make
# deb`: dpkg's build tools, and `file` for CPack's debug symbol package).
# --cross ARCH (arm64 or armhf) adds the host tools of an ARM
# build: its cross compiler and qemu's user-mode emulators (the target's
# libraries never come from here: tools/setup/cross/sysroot.sh unpacks them under
# the build directory). --web adds the browser build's compiler, the browser
# its tests run in and what fetches and unpacks the libraries' Debian
# sources (web/tools/build-libs.sh builds them under build-web/). --windows
# adds the Windows build's cross compiler, installer maker and Wine, which
# its tests run under, with GoogleTest's sources for its test programs (windows/tools/build-libs.sh builds its libraries under
# build-windows/). --dry-run prints the missing packages, one a line,
# and installs nothing.
#
# Every check asks dpkg whether the package itself is installed. A command of
# the right name proves nothing: `convert`, say, may be GraphicsMagick's or a
# stand-in script, and the tests need ImageMagick's. dpkg-query honours
# DPKG_ADMINDIR, so a scratch package database can stand in for this machine.
set -euo pipefail

usage() {
    echo "usage: $0 [--tests] [--deb] [--web] [--windows] [--cross arm64|armhf]... [--dry-run]" >&2
    exit 2
}
tests=false
deb=false
web=false
windows=false
dry_run=false
cross=()
while [ $# -gt 0 ]; do
    case $1 in
    --tests) tests=true ;;
    --deb) deb=true ;;
    --web) web=true ;;
    --windows) windows=true ;;
    --dry-run) dry_run=true ;;
    --cross)
        [ $# -ge 2 ] || usage
        case $2 in
        arm64) cross+=(g++-aarch64-linux-gnu) ;;
        armhf) cross+=(g++-arm-linux-gnueabihf) ;;
        *) usage ;;
        esac
        shift
        ;;
    *) usage ;;
    esac
    shift
done

# Building the game and its media, playing it, installing it.
play=(
    g++ make cmake pkg-config
    libsdl1.2-compat-dev libsdl-image1.2-dev libsdl-mixer1.2-dev
    libcairo2-dev libfreetype-dev fonts-dejavu-core fontconfig
)
# The suite on top: unit tests and benchmarks, the sanitizer and fuzzer
# build, the real-window tests, screenshots, validators and packaging checks,
# and `make dist`.
test_set=(
    libgtest-dev libbenchmark-dev
    clang libclang-rt-14-dev clang-format shellcheck
    xvfb xdotool x11-apps x11-utils imagemagick gifsicle
    desktop-file-utils appstream
    dpkg-dev file lintian
    git valgrind
    libsdl2-dev libsdl2-image-dev libsdl2-mixer-dev
)
# Packing the .deb files (`make deb`).
deb_set=(dpkg-dev file)
# The browser build and its tests (`make web`, `make test-web`).
web_set=(
    emscripten nodejs chromium dpkg-dev zip python3
)
# The Windows build and its tests under Wine (`make windows`, `make
# test-windows`).
windows_set=(
    mingw-w64 wine wine64 nsis zip python3 dpkg-dev googletest xvfb x11-apps imagemagick xdotool
)

wanted=("${play[@]}")
if $tests; then
    wanted+=("${test_set[@]}")
fi
if $deb; then
    wanted+=("${deb_set[@]}")
fi
if $web; then
    wanted+=("${web_set[@]}")
    # Some builds of the nodejs package bring npm themselves and conflict
    # with Debian's npm package.
    if ! dpkg-query -S /usr/bin/npm >/dev/null 2>&1; then
        wanted+=(npm)
    fi
fi
if $windows; then
    wanted+=("${windows_set[@]}")
fi
if [ ${#cross[@]} -gt 0 ]; then
    wanted+=("${cross[@]}" qemu-user-static)
fi

installed() {
    [ "$(dpkg-query -W -f='${Status}' "$1" 2>/dev/null)" = "install ok installed" ]
}

missing=()
for package in "${wanted[@]}"; do
    installed "$package" || missing+=("$package")
done

if $dry_run; then
    if [ ${#missing[@]} -gt 0 ]; then
        printf '%s\n' "${missing[@]}"
    fi
    exit 0
fi
if [ ${#missing[@]} -eq 0 ]; then
    exit 0
fi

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
# Another apt run on this machine holds the lock for a while at most.
lock=(-o DPkg::Lock::Timeout=900)
"${sudo[@]}" apt-get "${lock[@]}" update -qq >/dev/null
"${sudo[@]}" apt-get "${lock[@]}" install -y -qq --no-install-recommends "${missing[@]}" >/dev/null

# apt reports success also when it was asked for nothing it could find.
still=()
for package in "${missing[@]}"; do
    installed "$package" || still+=("$package")
done
if [ ${#still[@]} -gt 0 ]; then
    echo "install-deps: could not install ${still[*]}" >&2
    exit 1
fi
