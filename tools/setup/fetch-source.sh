#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
#
# fetch-source.sh APT_DIR DEST PACKAGE [LABEL]
# Downloads Debian's source package PACKAGE (its .dsc and tarballs) into DEST
# through the private apt state APT_DIR (private-apt.sh), from the machine's
# main archive. A DEST that already holds the files is kept: a second run
# fetches nothing. LABEL starts the progress lines ("web", "windows").
set -euo pipefail
apt_dir=${1:?usage: fetch-source.sh APT_DIR DEST PACKAGE [LABEL]}
dest=${2:?usage: fetch-source.sh APT_DIR DEST PACKAGE [LABEL]}
package=${3:?usage: fetch-source.sh APT_DIR DEST PACKAGE [LABEL]}
label=${4:-fetch-source}
if compgen -G "$dest/*.dsc" >/dev/null; then
    exit 0
fi
apt=("$(cd "$(dirname "$0")" && pwd)/private-apt.sh" --deb-src "$apt_dir")
if ! compgen -G "$apt_dir/state/lists/*Sources*" >/dev/null; then
    echo "$label: fetching the source package lists"
    mkdir -p "$apt_dir"
    "${apt[@]}" update >"$apt_dir/update.log" 2>&1 || { cat "$apt_dir/update.log" >&2; exit 1; }
fi
echo "$label: fetching the source of $package"
rm -rf "$dest"
mkdir -p "$dest"
(cd "$dest" && "${apt[@]}" source --download-only "$package" >fetch.log 2>&1) ||
    { cat "$dest/fetch.log" >&2; rm -rf "$dest"; exit 1; }
