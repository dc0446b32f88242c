#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# validate.sh ROOT
# The installed desktop entry and metainfo pass the freedesktop and AppStream
# validators, AppStream's pedantic notes included. Only infos are accepted:
# this AppStream does not know <developer> yet, which newer software centres
# read. Screenshots and a homepage would need a public web address, which the
# project does not have.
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
    if grep -qE '^ *[EWP]:' <<<"$out"; then
        fail "appstreamcli $* reports errors, warnings or pedantic notes"
    fi
}
check_appstream validate --no-net --pedantic "$root/share/metainfo/$app_id.metainfo.xml"
check_appstream validate-tree --no-net --pedantic "$root"

metainfo=$root/share/metainfo/$app_id.metainfo.xml
grep -qx "  <project_license>MIT AND Bitstream-Vera</project_license>" "$metainfo" || fail "the metainfo names no licence"
grep -q '<release version="[0-9.]*" date="[0-9-]*">' "$metainfo" || fail "the metainfo has no release"
grep -q '<developer id="[a-z.]*">' "$metainfo" || fail "the metainfo has no developer id"
