#!/bin/bash
# SPDX-License-Identifier: MIT
# Fails when a C or C++ file of the project is not as clang-format, with the
# committed .clang-format, would write it; names each such file.
# Usage: check-format.sh SOURCE_DIR
set -euo pipefail
source=$1
# shellcheck source=tests/style/files.sh
. "$(dirname "$0")/files.sh"

mapfile -t files < <(project_files "$source" | grep -E '\.(c|cc|cpp|h|hpp)$')
if [ ${#files[@]} -eq 0 ]; then
    echo "no C or C++ files found under $source" >&2
    exit 1
fi
cd "$source"
unformatted=()
for file in "${files[@]}"; do
    [ -f "$file" ] || continue
    if ! clang-format --dry-run --Werror --style=file "$file" >/dev/null 2>&1; then
        unformatted+=("$file")
    fi
done
if [ ${#unformatted[@]} -gt 0 ]; then
    printf 'not clang-formatted: %s\n' "${unformatted[@]}" >&2
    exit 1
fi
echo "${#files[@]} files formatted"
