#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# sysroot.sh ARCH DIR
# Lays out DIR/sysroot: the target's libraries, headers and their whole
# dependency closure, unpacked from Debian's own packages for ARCH. apt runs
# with a state of its own under DIR (its sources copied from this machine's,
# an empty package status), so nothing of this machine's installation changes
# and the native build keeps its own -dev packages. The downloaded packages
# stay in DIR/apt/cache: a second run fetches nothing and unpacks only when
# the set changed.
set -euo pipefail
arch=${1:?usage: sysroot.sh arm64|armhf DIR}
dir=$(mkdir -p "${2:?usage: sysroot.sh arm64|armhf DIR}" && cd "$2" && pwd)

# What the game, its tools, tests and benchmarks link with, and what
# sdl12-compat and SDL 2 load at run time under a real X server.
packages=(
    libstdc++-12-dev libc6-dev
    libsdl1.2-compat-dev libsdl-image1.2-dev libsdl-mixer1.2-dev libsdl2-2.0-0
    libcairo2-dev libfreetype-dev libgtest-dev libbenchmark-dev
    libx11-6 libxext6 libxcursor1 libxi6 libxrandr2 libxss1 libxfixes3 libxkbcommon0
)

case $arch in arm64|armhf) ;; *) echo "sysroot: unknown architecture '$arch'" >&2; exit 2 ;; esac

apt_dir=$dir/apt
sysroot=$dir/sysroot
mkdir -p "$apt_dir/sources.list.d"
# Only the machine's Debian sources, told which architecture to offer.
rm -f "$apt_dir"/sources.list.d/*
for source in /etc/apt/sources.list.d/*.sources; do
    [ -e "$source" ] || continue
    sed "/^Types:/a Architectures: $arch" "$source" >"$apt_dir/sources.list.d/$(basename "$source")"
done
if [ -s /etc/apt/sources.list ]; then
    sed -E "s/^deb(\s+)(\[[^]]*\])?/deb\1[arch=$arch] /" /etc/apt/sources.list >"$apt_dir/sources.list"
else
    : >"$apt_dir/sources.list"
fi
apt=("$(cd "$(dirname "$0")/.." && pwd)/private-apt.sh" "$apt_dir"
    -o APT::Architecture="$arch" -o APT::Architectures="$arch")

# The package lists are fetched once; a second run reuses them.
if ! ls "$apt_dir"/state/lists/*_Packages* >/dev/null 2>&1; then
    echo "sysroot: fetching the $arch package lists"
    "${apt[@]}" update >"$apt_dir/update.log" 2>&1 || { cat "$apt_dir/update.log" >&2; exit 1; }
fi
# Lists kept from an earlier run may name versions the archive has since
# replaced: fetch them again once before giving up, and drop what they no
# longer name.
if ! "${apt[@]}" install --download-only -y "${packages[@]}" >"$apt_dir/download.log" 2>&1; then
    echo "sysroot: refreshing the $arch package lists"
    "${apt[@]}" update >"$apt_dir/update.log" 2>&1 || { cat "$apt_dir/update.log" >&2; exit 1; }
    "${apt[@]}" autoclean >/dev/null 2>&1 || true
    "${apt[@]}" install --download-only -y "${packages[@]}" >"$apt_dir/download.log" 2>&1 ||
        { cat "$apt_dir/download.log" >&2; exit 1; }
fi

# The set of packages the closure resolved to: unpack again only if it changed.
stamp=$sysroot/.packages
wanted=$(cd "$apt_dir/cache/archives" && ls ./*.deb | sort)
if [ -f "$stamp" ] && [ "$(cat "$stamp")" = "$wanted" ] && [ -s "$sysroot/DEBIAN/symbols" ]; then
    exit 0
fi
echo "sysroot: unpacking $(wc -l <<<"$wanted") $arch packages into $sysroot"
rm -rf "$sysroot"
mkdir -p "$sysroot"
for deb in "$apt_dir"/cache/archives/*.deb; do
    dpkg-deb -x "$deb" "$sysroot"
done
# Absolute links point into this machine once the tree is a sysroot: make
# them relative to the sysroot instead.
find "$sysroot" -type l -lname '/*' -print0 | while IFS= read -r -d '' link; do
    target=$(readlink "$link")
    ln -sfn "$(realpath -m --relative-to="$(dirname "$link")" "$sysroot$target")" "$link"
done
# What the libraries' packages promise about their versions, gathered where
# dpkg-shlibdeps looks when it is told the sysroot is a package's build tree
# (-S): the package's Depends then carry versions as a native one does.
mkdir -p "$sysroot/DEBIAN"
: >"$sysroot/DEBIAN/symbols"
: >"$sysroot/DEBIAN/shlibs"
for deb in "$apt_dir"/cache/archives/*.deb; do
    for file in symbols shlibs; do
        dpkg-deb --ctrl-tarfile "$deb" | tar -xO "./$file" 2>/dev/null >>"$sysroot/DEBIAN/$file" || true
    done
done
echo "$wanted" >"$stamp"
