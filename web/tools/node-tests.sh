# SPDX-License-Identifier: MIT
# shellcheck shell=bash disable=SC2034
# Sourced by test-web.sh and bench-web.sh, with their arguments BUILD and
# WEB_BUILD: sets source_dir, build and web_build, and installs the browser
# tests' locked npm modules (web/tests) for the node scripts that follow.
if [ $# -ne 2 ]; then
    echo "usage: $0 BUILD WEB_BUILD" >&2
    exit 2
fi
source_dir=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
build=$(cd "$1" && pwd)
web_build=$(cd "$2" && pwd)
(cd "$source_dir/web/tests" && npm ci --no-audit --no-fund --silent)
