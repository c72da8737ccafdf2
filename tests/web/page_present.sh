#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The browser tests need the page the build makes; they never build it themselves, which would
# race the other tests for the programs it relinks.
page=$1
[ -s "$page" ] && exit 0
if [ "${CI:-}" = true ]; then
    echo "FAIL: $page was not built (cmake --build build --target carovana_web)"
    exit 1
fi
echo "SKIP: $page was not built: scripts/setup.sh installs emscripten, then cmake --build build --target carovana_web"
exit 77
