#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Draws the pictures the README shows with the program itself, so that they stay true to it.
# Usage: scripts/make_readme_pictures.sh; BUILD_DIR selects the build (default build).
set -euo pipefail
cd "$(dirname "$0")/.."
build=${BUILD_DIR:-build}
cmake --build "$build" --target carovana-sim >/dev/null
mkdir -p docs
"$build/cli/carovana-sim" --speeds 5,10,15,20,40 --length 20 --diagram docs/diagram.png >/dev/null
echo "wrote docs/diagram.png"
