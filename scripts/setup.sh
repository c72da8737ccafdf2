#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs what building, running and testing Carovana needs on Debian 12 (the browser page's
# emscripten and, for its tests, Node, Chromium and Selenium included), then configures and builds
# everything, or only the targets named as arguments.
set -euo pipefail
cd "$(dirname "$0")/.."

packages=(g++ cmake make pkg-config qt6-base-dev qt6-svg-dev libgl-dev libxcb1-dev libfontconfig-dev libgtest-dev libgmock-dev
          libbenchmark-dev xvfb xauth x11-utils imagemagick xdotool
          appstream appstream-compose desktop-file-utils dpkg-dev lintian man-db groff-base dbus at-spi2-core
          python3-pyatspi locales time qt6-translations-l10n qt6-l10n-tools qt6-tools-dev
          emscripten nodejs chromium chromium-driver python3-selenium)

missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
    echo "Installing: ${missing[*]}"
    sudo_cmd=()
    [ "$(id -u)" -ne 0 ] && sudo_cmd=(sudo)
    "${sudo_cmd[@]}" apt-get update -q
    DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -q "${missing[@]}"
fi

# The window tests look at the legs under an Italian locale, which writes a decimal comma.
if ! locale -a 2>/dev/null | grep -qix 'it_IT\.utf-\?8'; then
    echo "Generating the locale it_IT.UTF-8"
    sudo_cmd=()
    [ "$(id -u)" -ne 0 ] && sudo_cmd=(sudo)
    "${sudo_cmd[@]}" localedef -i it_IT -f UTF-8 it_IT.UTF-8
fi

# CAROVANA_PRESET chooses the build (default, debug, sanitize: CMakePresets.json).
preset=${CAROVANA_PRESET:-default}
cmake --preset "$preset" >/dev/null
# With targets named (scripts/start names the program), only those are built; otherwise everything.
targets=()
[ $# -gt 0 ] && targets=(--target "$@")
cmake --build --preset "$preset" -j "$(nproc)" "${targets[@]}"
