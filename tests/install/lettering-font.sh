#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# lettering-font.sh SOURCE WORK
# The lettering's font is found at configure time through fontconfig,
# wherever the system keeps it; a system without it, or a cache option that
# names no file, fails the configure with a message that says what to do,
# instead of the build failing half-way through the pictures.
set -euo pipefail
. "$(dirname "$0")/common.sh"
source=$1 work=$2
rm -rf "$work"
mkdir -p "$work/fonts" "$work/empty"
installed=$(fc-match -f '%{file}' 'DejaVu Sans:style=Bold')
[ "$(basename "$installed")" = DejaVuSans-Bold.ttf ] || fail "test set-up: no DejaVu Sans Bold here ($installed)"
cp "$installed" "$work/fonts/"

# fonts.conf DIR: a fontconfig configuration that knows the fonts of DIR only.
fonts_conf() {
    cat >"$work/$(basename "$1").conf" <<CONF
<?xml version="1.0"?>
<!DOCTYPE fontconfig SYSTEM "fonts.dtd">
<fontconfig><dir>$1</dir><cachedir>$work/cache</cachedir></fontconfig>
CONF
    echo "$work/$(basename "$1").conf"
}

# said NAME TEXT: the configure output NAME.log says TEXT, however CMake
# wrapped its lines.
said() {
    tr '\n' ' ' <"$work/$1.log" | tr -s ' ' | grep -qF -- "$2"
}

# configure NAME [ARG...]: configures a fresh tree, its output in NAME.log.
configure() {
    local name=$1
    shift
    cmake -S "$source" -B "$work/$name" -DCARGOTTE_TESTS=OFF "$@" >"$work/$name.log" 2>&1
}

# A font at a place of this system's own, found through fontconfig.
FONTCONFIG_FILE=$(fonts_conf "$work/fonts") configure elsewhere ||
    fail "the font in $work/fonts was not found: $(cat "$work/elsewhere.log")"
grep -qF -- "-- Lettering font: $work/fonts/DejaVuSans-Bold.ttf" "$work/elsewhere.log" ||
    fail "not the font fontconfig knows: $(grep -i lettering "$work/elsewhere.log")"

# No DejaVu Sans Bold: fontconfig offers another font or none at all.
if FONTCONFIG_FILE=$(fonts_conf "$work/empty") configure none; then
    fail "configured without the font"
fi
said none "The lettering needs the font DejaVu Sans Bold" ||
    fail "no clear message: $(cat "$work/none.log")"
said none "CARGOTTE_LETTERING_FONT" || fail "the message names no way out: $(cat "$work/none.log")"

# The cache option wins over fontconfig, and must name a file.
configure named "-DCARGOTTE_LETTERING_FONT=$work/fonts/DejaVuSans-Bold.ttf" ||
    fail "the named font was refused: $(cat "$work/named.log")"
grep -qF -- "-- Lettering font: $work/fonts/DejaVuSans-Bold.ttf" "$work/named.log" ||
    fail "the named font was not taken: $(grep -i lettering "$work/named.log")"
if configure missing "-DCARGOTTE_LETTERING_FONT=$work/no-such.ttf"; then
    fail "configured with a font file that is not there"
fi
said missing "CARGOTTE_LETTERING_FONT names $work/no-such.ttf, which is no file" ||
    fail "no clear message: $(cat "$work/missing.log")"
echo "the lettering's font is found through fontconfig or named, and its absence is said at once"
