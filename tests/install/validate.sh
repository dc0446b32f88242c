#!/usr/bin/env bash
# validate.sh ROOT
# The installed desktop entry and metainfo pass the freedesktop and AppStream
# validators. AppStream's pedantic notes and infos are accepted (no screenshots
# and no release yet); its warnings and errors are not.
set -euo pipefail
. "$(dirname "$0")/common.sh"
root=$1
app_id=$(app_id_of "$root")

desktop-file-validate "$root/share/applications/$app_id.desktop" ||
    fail "desktop-file-validate rejects the desktop entry"

check_appstream() {
    local out
    if ! out=$(appstreamcli "$@" 2>&1); then
        echo "$out"
        fail "appstreamcli $* failed"
    fi
    echo "$out"
    if grep -q '^[EW]:' <<<"$out"; then
        fail "appstreamcli $* reports warnings or errors"
    fi
}
check_appstream validate --no-net --pedantic "$root/share/metainfo/$app_id.metainfo.xml"
check_appstream validate-tree --no-net --pedantic "$root"
