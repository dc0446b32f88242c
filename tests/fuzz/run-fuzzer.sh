#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# run-fuzzer.sh replay|fuzz FUZZER WORKDIR SEED_DIR... [-flag=value...]
#   replay: runs every kept input once and stops.
#   fuzz:   fuzzes from the kept inputs; new inputs go to WORKDIR/corpus and
#           a crashing input to WORKDIR/crash-*, which is what to keep as a
#           regression case in the matching corpus folder once it is fixed.
set -euo pipefail
# Paths are made absolute: the level play target works in a directory of its own.
mode=$1 fuzzer=$(realpath "$2") work=$(realpath -m "$3")
shift 3
dirs=() flags=()
for arg in "$@"; do
    case $arg in
    -dict=*) flags+=("-dict=$(realpath "${arg#-dict=}")") ;;
    -*) flags+=("$arg") ;;
    *) dirs+=("$(realpath -m "$arg")") ;;
    esac
done
mkdir -p "$work/corpus"
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
common=(-artifact_prefix="$work/" -max_len=4096 -timeout=20 -rss_limit_mb=2048 -print_final_stats=1)
case $mode in
replay) exec "$fuzzer" "${common[@]}" -runs=0 "${flags[@]}" "${dirs[@]}" ;;
fuzz) exec "$fuzzer" "${common[@]}" "${flags[@]}" "$work/corpus" "${dirs[@]}" ;;
*) echo "run-fuzzer.sh: unknown mode $mode" >&2; exit 2 ;;
esac
