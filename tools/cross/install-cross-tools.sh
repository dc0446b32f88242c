#!/usr/bin/env bash
# Installs the host tools an ARM build needs: the cross compiler of each
# target, qemu's user-mode emulators and lintian. They are ordinary packages of
# this machine's own architecture; the target's libraries never come from
# here (tools/cross/sysroot.sh unpacks them under the build directory).
# Usage: install-cross-tools.sh [arm64|armhf ...]  (both when none is named)
set -euo pipefail

arches=("$@")
[ ${#arches[@]} -gt 0 ] || arches=(arm64 armhf)

missing=()
need_command() { command -v "$1" >/dev/null 2>&1 || missing+=("$2"); }
for arch in "${arches[@]}"; do
    case $arch in
        arm64) need_command aarch64-linux-gnu-g++ g++-aarch64-linux-gnu
               need_command qemu-aarch64-static qemu-user-static ;;
        armhf) need_command arm-linux-gnueabihf-g++ g++-arm-linux-gnueabihf
               need_command qemu-arm-static qemu-user-static ;;
        *) echo "install-cross-tools: unknown architecture '$arch' (arm64 or armhf)" >&2; exit 2 ;;
    esac
done
need_command pkg-config pkg-config
need_command dpkg-deb dpkg
need_command lintian lintian
need_command valgrind valgrind
need_command Xvfb xvfb
need_command xdotool xdotool

[ ${#missing[@]} -eq 0 ] && exit 0
mapfile -t missing < <(printf '%s\n' "${missing[@]}" | sort -u)
if [ "$(id -u)" -eq 0 ]; then
    sudo=()
elif command -v sudo >/dev/null 2>&1; then
    sudo=(sudo)
else
    echo "install-cross-tools: missing ${missing[*]}, and neither root nor sudo is available" >&2
    exit 1
fi
echo "install-cross-tools: installing ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
"${sudo[@]}" apt-get -o DPkg::Lock::Timeout=900 update -qq >/dev/null
"${sudo[@]}" apt-get -o DPkg::Lock::Timeout=900 install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
