#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
#
# private-apt.sh [--deb-src] DIR [apt-get ARGUMENT]...
# Runs apt-get in a package state of its own under DIR, for the builds that
# fetch Debian's packages or sources without installing them (the browser's
# and the Windows libraries, the ARM sysroots). The caller writes the sources
# it wants into DIR/sources.list and DIR/sources.list.d/, or with --deb-src
# has this script write the source packages of the machine's main Debian
# archive there once; the lists, the downloads and an empty package status
# stay under DIR too.
#
# apt reads the file APT_CONFIG names, then every part of Dir::Etc::Parts,
# then Dir::Etc::Main, all before it looks at a -o option: the machine's
# parts would come in, and their hooks (Post-Invoke and the like) run as
# whoever runs the build. So apt starts with a configuration file of this
# state's own, whose parts folder is empty and whose main file is /dev/null:
# nothing of the machine's apt configuration is read.
set -euo pipefail
deb_src=false
if [ "${1:-}" = --deb-src ]; then
    deb_src=true
    shift
fi
dir=$(mkdir -p "${1:?usage: private-apt.sh [--deb-src] DIR [apt-get ARGUMENT]...}" && cd "$1" && pwd)
shift
case $dir in
*'"'* | *$'\n'*)
    echo "private-apt: apt's configuration cannot name '$dir'" >&2
    exit 2
    ;;
esac

mkdir -p "$dir"/{state/lists/partial,cache/archives/partial,sources.list.d,apt.conf.d,preferences.d}
# The main archive only: the security archive's sources of the libraries
# are not always kept beside its binaries.
if $deb_src && [ ! -s "$dir/sources.list" ]; then
    mirror=$(sed -n 's/^URIs:[[:space:]]*//p' /etc/apt/sources.list.d/*.sources 2>/dev/null |
        grep -v security | head -n 1 || true)
    if [ -z "$mirror" ] && [ -s /etc/apt/sources.list ]; then
        mirror=$(awk '$1 == "deb" && $0 !~ /security/ { for (i = 2; i <= NF; i++) if ($i ~ /^https?:/) { print $i; exit } }' /etc/apt/sources.list)
    fi
    mirror=${mirror:-http://deb.debian.org/debian}
    signed=
    if [ -f /usr/share/keyrings/debian-archive-keyring.gpg ]; then
        signed=" [signed-by=/usr/share/keyrings/debian-archive-keyring.gpg]"
    fi
    echo "deb-src$signed $mirror bookworm main" >"$dir/sources.list"
fi
[ -f "$dir/sources.list" ] || : >"$dir/sources.list"
: >"$dir/status.empty"
cat >"$dir/apt.conf" <<CONF
Dir::Etc::Main "/dev/null";
Dir::Etc::Parts "$dir/apt.conf.d";
Dir::Etc::SourceList "$dir/sources.list";
Dir::Etc::SourceParts "$dir/sources.list.d";
Dir::Etc::Preferences "/dev/null";
Dir::Etc::PreferencesParts "$dir/preferences.d";
Dir::State "$dir/state";
Dir::State::status "$dir/status.empty";
Dir::Cache "$dir/cache";
APT::Install-Recommends "false";
APT::Sandbox::User "root";
CONF
# A part left in the state's own folder by anyone would be read as well.
if compgen -G "$dir/apt.conf.d/*" >/dev/null; then
    rm -f "$dir"/apt.conf.d/*
fi
APT_CONFIG=$dir/apt.conf exec apt-get -q "$@"
