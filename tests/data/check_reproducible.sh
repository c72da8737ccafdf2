#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Two clean builds of the last commit, cloned into two folders of different paths and checked out at
# different times, each configured outside its sources, with no compiler cache and no
# SOURCE_DATE_EPOCH given, make byte-identical packages whose members all carry the commit's time.
# What is not committed is not built.
# Usage: check_reproducible.sh CMAKE CPACK SOURCE_DIR VERSION. Exits 77 when git, dpkg-deb or
# dpkg-buildflags is missing, or when SOURCE_DIR is not a git checkout.
set -uo pipefail
cmake=$1
cpack=$2
source=$3
version=$4
# shellcheck source=../../tools/fail.sh
source "$(dirname "$0")/../../tools/fail.sh"
for tool in git dpkg-deb dpkg-buildflags; do
    command -v "$tool" >/dev/null || { echo "SKIP: $tool is not installed (scripts/setup.sh installs it)"; exit 77; }
done
commit=$(git -C "$source" rev-parse --verify -q HEAD) || { echo "SKIP: $source is not a git checkout"; exit 77; }
epoch=$(git -C "$source" log -1 --format=%ct "$commit")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The browser page is in the package where emscripten can make it.
page=()
command -v em++ >/dev/null && page=(carovana_web)
# Half the machine each, both at once.
jobs=$(( ($(nproc) + 1) / 2 ))
build() { # FOLDER: clone, configure, build the programs, make the package in FOLDER/out
    local dir=$1
    git clone -q --shared --no-checkout "$source" "$dir/src" && git -C "$dir/src" checkout -q --detach "$commit" &&
    env -u SOURCE_DATE_EPOCH -u CMAKE_CXX_COMPILER_LAUNCHER -u CMAKE_C_COMPILER_LAUNCHER CCACHE_DISABLE=1 \
        "$cmake" -S "$dir/src" -B "$dir/out" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_SKIP_INSTALL_ALL_DEPENDENCY=ON \
                 -DCMAKE_CXX_COMPILER_LAUNCHER= -DCMAKE_C_COMPILER_LAUNCHER= &&
    env -u SOURCE_DATE_EPOCH CCACHE_DISABLE=1 "$cmake" --build "$dir/out" -j "$jobs" --target carovana carovana-sim compressed_docs \
        "${page[@]}" &&
    (cd "$dir/out" && env -u SOURCE_DATE_EPOCH "$cpack" -G DEB)
}
build "$work/a" >"$work/a.log" 2>&1 &
first=$!
sleep 2   # the second checkout's files are two seconds younger
build "$work/second-folder" >"$work/second.log" 2>&1
second_status=$?
wait "$first" || { tail -n 40 "$work/a.log"; fail "the build in $work/a failed"; }
[ "$second_status" -eq 0 ] || { tail -n 40 "$work/second.log"; fail "the build in $work/second-folder failed"; }

one=$(find "$work/a/out" -maxdepth 1 -name "carovana_${version}_*.deb")
two=$(find "$work/second-folder/out" -maxdepth 1 -name "carovana_${version}_*.deb")
[ -n "$one" ] && [ -n "$two" ] || fail "a build made no carovana_${version}_<arch>.deb"
if ! cmp -s "$one" "$two"; then
    for deb in "$one" "$two"; do dpkg-deb -R "$deb" "$deb.tree"; done
    diff -r "$one.tree" "$two.tree"
    diff <(dpkg-deb -c "$one") <(dpkg-deb -c "$two")
    fail "two builds of $commit in different folders make different packages"
fi

stamp=$(date -u -d "@$epoch" '+%Y-%m-%d %H:%M:%S')
others=$(dpkg-deb --fsys-tarfile "$one" | TZ=UTC tar -tv --full-time | grep -vF " $stamp ")
[ -z "$others" ] || { echo "$others"; fail "these members do not carry the commit's time $stamp"; }
echo "PASS: two builds of $commit make the same $(basename "$one") ($(stat -c %s "$one") bytes), stamped $stamp"
