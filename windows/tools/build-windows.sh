#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
#
# build-windows.sh NATIVE_BUILD WINDOWS_BUILD VERSION [CMAKE_OPTION]...
# The Windows build: the libraries (build-libs.sh, cached under
# WINDOWS_BUILD/libs), the game cross-built with mingw-w64 on the SDL 1.2
# layer, and what a player gets, laid out in WINDOWS_BUILD: cargotte.exe (a
# 64-bit GUI program, statically linked), media/ (the native build's
# generated files), levels/, licences/ (the game's and those of the
# libraries and runtime built into it), the installer
# Cargotte-VERSION-setup.exe and the portable Cargotte-VERSION-portable.zip.
# The CMake options go to the game's build (the tests' build asks for
# -DCARGOTTE_WINDOWS_TESTS=ON).
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
native=$(cd "${1:?usage: build-windows.sh NATIVE_BUILD WINDOWS_BUILD VERSION}" && pwd)
out=$(mkdir -p "${2:?usage: build-windows.sh NATIVE_BUILD WINDOWS_BUILD VERSION}" && cd "$2" && pwd)
version=${3:?usage: build-windows.sh NATIVE_BUILD WINDOWS_BUILD VERSION}
shift 3
jobs=${JOBS:-6}

"$here/build-libs.sh" "$out/libs"
for needed in "$native/media" "$native/generated/WindowIcon.cpp" "$native/generated/window-icon.png" \
    "$native/generated/Version.h"; do
    [ -e "$needed" ] || { echo "windows: $needed is missing: build the native tree first" >&2; exit 1; }
done

mkdir -p "$out/game"
python3 "$here/png-to-ico.py" "$native/generated/window-icon.png" "$out/game/cargotte.ico.new"
if ! cmp -s "$out/game/cargotte.ico.new" "$out/game/cargotte.ico"; then
    mv "$out/game/cargotte.ico.new" "$out/game/cargotte.ico"
else
    rm -f "$out/game/cargotte.ico.new"
fi
configure=(-DCMAKE_TOOLCHAIN_FILE="$root/windows/cmake/mingw64.cmake"
    -DCARGOTTE_WINDOWS_LIBS="$out/libs/prefix" -DCARGOTTE_NATIVE_GENERATED="$native/generated"
    -DCARGOTTE_ICON="$out/game/cargotte.ico" "$@")
cmake -S "$root/windows" -B "$out/game" "${configure[@]}" >"$out/configure.log" 2>&1 ||
    { cat "$out/configure.log" >&2; exit 1; }
cmake --build "$out/game" -j "$jobs" >"$out/build.log" 2>&1 ||
    { grep -B2 -A8 -E 'error|Error' "$out/build.log" | head -n 60 >&2; exit 1; }

# What the installer and the zip hold, in a folder of its own.
stage=$out/stage
rm -rf "$stage"
mkdir -p "$stage/licences"
x86_64-w64-mingw32-strip -o "$stage/cargotte.exe" "$out/game/cargotte.exe"
cp -R "$native/media" "$stage/media"
find "$stage/media" -name '*.md' -delete
mkdir -p "$stage/levels"
cp "$root"/levels/*.lvl "$stage/levels/"
cp "$root/LICENSE" "$stage/licences/Cargotte.txt"
for lib in SDL2 SDL2_image SDL2_mixer libpng zlib; do
    cp "$out/libs/prefix/LICENSE.$lib" "$stage/licences/$lib.txt"
done
cp /usr/share/doc/gcc-mingw-w64-base/copyright "$stage/licences/GCC-runtime.txt"
cp /usr/share/doc/mingw-w64-common/copyright "$stage/licences/mingw-w64-runtime.txt"
# Windows' own editors want CR LF.
for notice in "$stage"/licences/*.txt; do
    sed -i 's/\r*$/\r/' "$notice"
done

for part in cargotte.exe media levels licences; do
    rm -rf "${out:?}/$part"
    cp -R "$stage/$part" "$out/$part"
done

installer=$out/Cargotte-$version-setup.exe
makensis -V2 -DVERSION="$version" -DSTAGE="$stage" -DICON="$out/game/cargotte.ico" \
    -DOUTFILE="$installer" "$root/windows/installer.nsi" >"$out/installer.log" 2>&1 ||
    { cat "$out/installer.log" >&2; exit 1; }

zip_file=$out/Cargotte-$version-portable.zip
rm -f "$zip_file"
(cd "$stage" && zip -q -r -X "$zip_file" cargotte.exe media levels licences)
echo "windows: $(du -h "$out/cargotte.exe" | cut -f1) program, $(du -h "$installer" | cut -f1) installer, in $out"
