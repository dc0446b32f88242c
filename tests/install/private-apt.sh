#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# private-apt.sh SOURCE WORK
# The builds' private apt states read none of the machine's apt
# configuration: with APT_CONFIG naming a machine configuration whose main
# file and parts folder both carry Post-Invoke hooks that leave a mark, an
# update through tools/setup/private-apt.sh, and the source fetch of the
# browser's and the Windows libraries through it, leave no mark, where apt
# started with only -o options (as the builds once did) runs both hooks. And
# no build script starts apt in a state of its own but through it.
set -euo pipefail
. "$(dirname "$0")/common.sh"
source=$1 work=$2

rm -rf "$work"
mkdir -p "$work/machine/apt.conf.d"
marks=$work/marks
mkdir -p "$marks"
cat >"$work/machine/apt.conf" <<CONF
Dir::Etc::Parts "$work/machine/apt.conf.d";
APT::Update::Post-Invoke { "touch '$marks/main'"; };
CONF
cat >"$work/machine/apt.conf.d/50hook" <<CONF
APT::Update::Post-Invoke { "touch '$marks/part'"; };
CONF
export APT_CONFIG=$work/machine/apt.conf

# The fixture itself: apt told its state only by -o options still reads the
# machine's file and parts, and runs their hooks.
old=$work/old
mkdir -p "$old"/{state/lists/partial,cache/archives/partial,sources.list.d}
: >"$old/status.empty"
: >"$old/sources.list"
apt-get -q -o Dir::Etc::SourceList="$old/sources.list" -o Dir::Etc::SourceParts="$old/sources.list.d" \
    -o Dir::State="$old/state" -o Dir::State::status="$old/status.empty" -o Dir::Cache="$old/cache" \
    -o APT::Sandbox::User=root update >"$work/old.log" 2>&1 || { cat "$work/old.log" >&2; fail "apt with -o options did not run"; }
for mark in main part; do
    [ -e "$marks/$mark" ] || fail "the fixture's $mark hook did not run under plain apt: the test proves nothing"
done
rm -f "$marks"/*

# The private state: an update runs none of them.
"$source/tools/setup/private-apt.sh" "$work/state" update >"$work/new.log" 2>&1 ||
    { cat "$work/new.log" >&2; fail "the private apt state's update failed"; }
leftovers=$(ls "$marks")
[ -z "$leftovers" ] || fail "the private apt state ran the machine's hooks: $leftovers"
grep -q 'Dir::Etc::Main "/dev/null"' "$work/state/apt.conf" || fail "no configuration file of the state's own"

# The libraries' source fetch: a state whose source list names no archive
# (kept as it is: it is not empty), so the fetch itself fails offline, after
# the update that would have run the hooks.
mkdir -p "$work/fetch/apt"
echo "# no archive" >"$work/fetch/apt/sources.list"
if "$source/tools/setup/fetch-source.sh" "$work/fetch/apt" "$work/fetch/src" zlib test >"$work/fetch.log" 2>&1; then
    fail "a source fetch from no archive succeeded"
fi
grep -q 'fetching the source package lists' "$work/fetch.log" ||
    fail "the source fetch never updated its lists"
leftovers=$(ls "$marks")
[ -z "$leftovers" ] || fail "the source fetch ran the machine's hooks: $leftovers"

# Every private state goes through the one script: no other build script
# hands apt a state directory of its own. (The package test's simulated
# install asks the machine's own apt on purpose.)
cd "$source"
others=$(git ls-files '*.sh' ':!tests/' | xargs grep -l 'Dir::State' |
    grep -v -x tools/setup/private-apt.sh || true)
[ -z "$others" ] || fail "apt started in a private state outside tools/setup/private-apt.sh: $others"
echo "private apt state: none of the machine's configuration read"
