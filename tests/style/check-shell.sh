#!/bin/bash
# SPDX-License-Identifier: MIT
# Fails on any shellcheck warning or error in the project's shell scripts:
# the files named *.sh and those whose first line starts a shell. A script
# without that line is a library the others source, checked as bash.
# Usage: check-shell.sh SOURCE_DIR
set -euo pipefail
source=$1
# shellcheck source=tests/style/files.sh
. "$(dirname "$0")/files.sh"

cd "$source"
scripts=()
while IFS= read -r file; do
    [ -f "$file" ] || continue
    case $file in
    *.sh) scripts+=("$file") ;;
    *) if head -n 1 "$file" | grep -qE '^#!.*/(env +)?(ba|da)?sh( |$)'; then
        scripts+=("$file")
    fi ;;
    esac
done < <(project_files .)
if [ ${#scripts[@]} -eq 0 ]; then
    echo "no shell scripts found under $source" >&2
    exit 1
fi
failed=0
for script in "${scripts[@]}"; do
    shell=()
    if ! head -n 1 "$script" | grep -q '^#!'; then
        shell=(--shell=bash)
    fi
    shellcheck --external-sources --source-path=SCRIPTDIR --severity=warning --format=gcc \
        "${shell[@]}" "$script" || failed=1
done
if [ "$failed" -ne 0 ]; then
    exit 1
fi
echo "${#scripts[@]} scripts clean"
