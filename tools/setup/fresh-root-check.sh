#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
#
# Proves the README's two commands on a machine that has nothing yet: makes a
# minimal Debian bookworm root, clones the committed state of a checkout into
# it, and inside it runs `make build` (the play set only), `make test` and
# `make run` under a virtual X server, timing each step.
#
#   sudo tools/setup/fresh-root-check.sh CHECKOUT [ROOT]
#
# CHECKOUT is the git checkout whose current branch is cloned (committed work
# only). ROOT, a new directory for the root file system, defaults to one under
# TMPDIR and is kept afterwards for a look inside. Needs root (debootstrap,
# chroot, mounts) and network access to the Debian archive; MIRROR picks
# another mirror than the one this machine's apt uses, JOBS the build's
# parallelism (default 4).
set -euo pipefail

usage() {
    echo "usage: $0 CHECKOUT [ROOT]" >&2
    exit 2
}
[ $# -ge 1 ] && [ $# -le 2 ] || usage
[ "$(id -u)" -eq 0 ] || {
    echo "fresh-root-check: needs root (debootstrap, chroot and mounts)" >&2
    exit 1
}
checkout=$(cd "$1" && pwd)
root=${2:-$(mktemp -d "${TMPDIR:-/tmp}/cargotte-root.XXXXXX")}
# The mirror this machine's own apt uses, unless MIRROR names another.
system_mirror() {
    {
        awk '$1 == "deb" { for (i = 2; i <= NF; i++) if ($i ~ /^[a-z]+:\/\//) { print $i; exit } }' \
            /etc/apt/sources.list 2>/dev/null
        awk '/^URIs:/ { print $2 }' /etc/apt/sources.list.d/*.sources 2>/dev/null
    } | grep -v -- '-security' | head -n 1
}
mirror=${MIRROR:-$(system_mirror)}
[ -n "$mirror" ] || {
    echo "fresh-root-check: no Debian mirror in this machine's apt sources; set MIRROR" >&2
    exit 1
}
jobs=${JOBS:-4}
branch=$(git -C "$checkout" symbolic-ref --short HEAD)

say() { echo "fresh-root-check: $*"; }
started=$SECONDS
step_start=$SECONDS
step() {
    say "$1 took $((SECONDS - step_start)) s"
    step_start=$SECONDS
}

if ! command -v debootstrap >/dev/null 2>&1; then
    apt-get -o DPkg::Lock::Timeout=900 install -y -qq --no-install-recommends debootstrap >/dev/null
fi

mkdir -p "$root"
if [ -n "$(ls -A "$root")" ]; then
    echo "fresh-root-check: $root is not empty" >&2
    exit 1
fi
say "bootstrapping bookworm (minbase) into $root"
debootstrap --variant=minbase bookworm "$root" "$mirror" >"$root.debootstrap.log" 2>&1 || {
    tail -n 20 "$root.debootstrap.log" >&2
    exit 1
}
step "debootstrap"

# A process of the run still holding a device open keeps /dev busy: detach
# it then, so that nothing of this machine stays mounted in the root.
cleanup() {
    umount -R "$root/dev" 2>/dev/null || umount -R -l "$root/dev" 2>/dev/null || true
    umount "$root/proc" 2>/dev/null || umount -l "$root/proc" 2>/dev/null || true
}
trap cleanup EXIT
mount -t proc proc "$root/proc"
mount --rbind /dev "$root/dev"
mount --make-rslave "$root/dev"
cp /etc/resolv.conf "$root/etc/resolv.conf"

# The check works in root's home inside the new root (never this machine's):
# the bundle, the clone, the logs and the lists of packages all lie there.
home=/root
# A bundle carries exactly the committed branch into the root, where it is
# cloned as anybody would clone the project.
git -C "$checkout" bundle create "$root$home/cargotte.bundle" "$branch" 2>/dev/null

cat >"$root$home/check.sh" <<EOF
#!/bin/bash
set -euo pipefail
export DEBIAN_FRONTEND=noninteractive HOME=$home LANG=C.UTF-8
cd "\$HOME"
t=\$SECONDS
step() { echo "fresh-root-check: \$1 took \$((SECONDS - t)) s"; t=\$SECONDS; }
apt-get update -qq >/dev/null
apt-get install -y -qq --no-install-recommends git make ca-certificates >/dev/null
step "installing git and make"
git clone -q --branch "$branch" cargotte.bundle cargotte
cd cargotte
dpkg-query -W -f='\${Package}\n' | sort >\$HOME/packages-before
make build JOBS=$jobs >\$HOME/make-build.log 2>&1 || { tail -n 30 \$HOME/make-build.log; exit 1; }
step "make build (play set, build, media)"
dpkg-query -W -f='\${Package}\n' | sort >\$HOME/packages-play
echo "fresh-root-check: the play set added \$(comm -13 \$HOME/packages-before \$HOME/packages-play | wc -l) packages"
for tool in xvfb xdotool imagemagick clang lintian libgtest-dev appstream; do
    if grep -qx "\$tool" \$HOME/packages-play; then
        echo "fresh-root-check: FAIL: make build installed \$tool"
        exit 1
    fi
done
make test JOBS=$jobs >\$HOME/make-test.log 2>&1 || { tail -n 60 \$HOME/make-test.log; exit 1; }
step "make test"
grep -E 'tests passed|tests failed' \$HOME/make-test.log || true

# make run under a private X server; the root has no sound device.
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>\$HOME/xvfb-display 2>\$HOME/xvfb.log &
xvfb=\$!
for _ in \$(seq 100); do [ -s \$HOME/xvfb-display ] && break; sleep 0.1; done
export DISPLAY=:\$(head -n 1 \$HOME/xvfb-display)
SDL_AUDIODRIVER=dummy make run >\$HOME/make-run.log 2>&1 &
run=\$!
if window=\$(timeout 60 xdotool search --sync --onlyvisible --name '^Cargotte\$' | head -n 1) && [ -n "\$window" ]; then
    echo "fresh-root-check: make run opened a \$(xdotool getwindowgeometry "\$window" | sed -n 's/^ *Geometry: *//p') window"
    status=0
    # The window carries the game's process id: end the game, and make with it.
    kill "\$(xdotool getwindowpid "\$window")" 2>/dev/null || true
else
    echo "fresh-root-check: FAIL: make run opened no window"; cat \$HOME/make-run.log
    status=1
fi
kill \$run 2>/dev/null || true
wait \$run 2>/dev/null || true
kill \$xvfb
wait \$xvfb 2>/dev/null || true
step "make run"
exit \$status
EOF
chmod +x "$root$home/check.sh"
chroot "$root" /usr/bin/env -i PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin "$home/check.sh"
say "passed in $((SECONDS - started)) s; the root stays in $root"
