#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Plants one-line faults in a copy of the worktree, one at a time, builds each and runs the tests:
# a fault the tests let through (SURVIVED) marks a check that is missing. Not part of CI.
# Usage: scripts/mutate.sh [-R REGEX] [-t TARGETS] [-k] [NAME...]
#   -R REGEX  run only the tests ctest selects by REGEX (default: the whole suite but the stopped
#             and hung programs' cases)
#   -t TARGETS  build only these targets, space-separated (default: all); with -R, those its tests need
#   -k        keep the scratch folder afterwards
#   NAME...   only these mutations (default: all)
# The scratch folder is $CAROVANA_MUTANTS, or a fresh one under the temporary folder; one build
# folder serves every mutation, so only what a fault touches is built again.
set -uo pipefail
cd "$(dirname "$0")/.."
source_dir=$PWD

regex=''
keep=0
targets=()
while getopts 'R:t:k' option; do
    case $option in
        R) regex=$OPTARG ;;
        k) keep=1 ;;
        t) read -ra targets <<<"$OPTARG" ;;
        *) sed -n '5,10p' "$0"; exit 2 ;;
    esac
done
shift $((OPTIND - 1))

# name | file | sed expression: each changes exactly one line.
mutations=(
    "M1|diagram/diagram_texts.cpp|s/TempoStr(scene.lowerBound)/TempoStr(scene.walkingAlone)/"
    "M2|simulation/trip_lines.cpp|s/bikeSpeed = -kMotoSpeed;/bikeSpeed = kMotoSpeed;/"
    "M3|window/trip/run_pace.cpp|s/waiting->clock.leaveOut(from, now());/(void)waiting;/"
    "M4|files/whole_file.cpp|/faccessat(folder.fd(), name.c_str(), W_OK, 0) != 0/s/^.*$/    \/\/ no check/"
    "M5|window/trip/trip_controller.cpp|s/LegText(d0, decimalSeparator_)/LegText(d0, '.')/"
    "M6|window/trip/run_pace.h|s/{5, \"5 s\"}/{8, \"5 s\"}/"
    "M7|simulation/shuttle_plan.cpp|s/((100 + v) \* (t.S(K) - K + 1));/((100 + v) * (t.S(K) - K + 1.001));/"
    "M8|track/track.cpp|0,/assert(IsCell(index));/s//(void)index;/"
    "M9|window/trip/trip_controller.h|s/kMaxRuns = 100;/kMaxRuns = 200;/"
    "M10|app/main.cpp|s/^    window.show();/    (void)window;/"
)

scratch=${CAROVANA_MUTANTS:-$(mktemp -d "${TMPDIR:-/tmp}/carovana-mutants-XXXXXX")}
mkdir -p "$scratch/src" "$scratch/build"
[ "$keep" = 1 ] || trap 'rm -rf "$scratch"' EXIT
# The worktree as it stands, committed or not, without its builds or its history; stamped now, so
# that a scratch folder used again (CAROVANA_MUTANTS) builds what changed since.
tar -C "$source_dir" --exclude=./build --exclude=./build-debug --exclude=./.git -cf - . | tar -C "$scratch/src" -xmf -
cmake -S "$scratch/src" -B "$scratch/build" -DCMAKE_BUILD_TYPE=RelWithDebInfo >"$scratch/configure.log" 2>&1 ||
    { echo "the copy does not configure: see $scratch/configure.log"; exit 1; }

# The stopped and hung programs' cases run none of the program's code, so no fault can show there.
ctest_args=(--test-dir "$scratch/build" -j "$(nproc)" --timeout 300 -E '_with_a_(stopped|hung)_program$')
[ -n "$regex" ] && ctest_args+=(-R "$regex")

caught=0 survived=0 broken=0
summary=()
for entry in "${mutations[@]}"; do
    IFS='|' read -r name file expression <<<"$entry"
    if [ $# -gt 0 ] && ! printf '%s\n' "$@" | grep -qx "$name"; then continue; fi
    target="$scratch/src/$file"
    cp "$target" "$scratch/original"
    sed -i -e "$expression" "$target"
    changed=$(diff "$scratch/original" "$target" | grep -c '^>')
    if [ "$changed" != 1 ]; then
        verdict="NOT APPLIED ($changed lines changed)"
        broken=$((broken + 1))
    elif ! cmake --build "$scratch/build" -j "$(nproc)" ${targets[@]+--target "${targets[@]}"} >"$scratch/$name-build.log" 2>&1; then
        verdict="DOES NOT BUILD (see $name-build.log)"
        broken=$((broken + 1))
    elif QT_QPA_PLATFORM=offscreen ctest "${ctest_args[@]}" >"$scratch/$name-test.log" 2>&1; then
        verdict="SURVIVED"
        survived=$((survived + 1))
    else
        # The names ctest lists as failed, not those it skipped.
        failing=$(awk '/The following tests FAILED:/ { listed = 1; next }
                       listed && /^[[:space:]]*[0-9]+ - / { sub(/^[[:space:]]*[0-9]+ - /, ""); sub(/ \(.*$/, ""); print }' \
                      "$scratch/$name-test.log" | tr '\n' ' ')
        verdict="CAUGHT by ${failing:-the suite}"
        caught=$((caught + 1))
    fi
    echo "$name $file: $verdict"
    summary+=("$name: ${verdict%% by*}")
    # Back to the original with a fresh time stamp, so that the next build compiles it again.
    cp "$scratch/original" "$target"
done

echo
echo "Summary: ${#summary[@]} mutations, $caught caught, $survived survived, $broken not applied or not built"
printf '  %s\n' "${summary[@]}"
[ "$keep" = 1 ] && echo "scratch folder kept: $scratch"
[ "$survived" = 0 ] && [ "$broken" = 0 ]
