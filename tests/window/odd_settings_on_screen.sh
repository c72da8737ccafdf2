#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Starts carovana on an X server of its own with a settings file it cannot use (a FIFO, a folder)
# and checks that the window opens all the same, that a change of Durata and "Esci" go through,
# and that what stood there is left as it was.
# Usage: odd_settings_on_screen.sh PROGRAM SCREEN_CHECK. Exits 77 (skipped) only when no X server starts.
set -uo pipefail

program=$1
screen_check=$2
# shellcheck source=../../tools/x_session.sh
source "$(dirname "$0")/../../tools/x_session.sh"

fail_counts=yes  # each kind of file is tried, whatever the one before did

start_x_server_for_test xdotool import

settings=$XDG_CONFIG_HOME/carovana/carovana.conf
for kind in fifo folder; do
    rm -rf "$XDG_CONFIG_HOME"
    mkdir -p "$(dirname "$settings")"
    case $kind in
        fifo) mkfifo "$settings" ;;
        folder) mkdir "$settings" ;;
    esac
    # Waits 30 s at most for the window: a start blocked on the file never shows one.
    # A program that cannot be opened once will not be opened for the next kind either.
    open_program || { fail "with a $kind for a settings file: $x_failure"; exit 1; }
    choose_durata 4 || fail "with a $kind: $x_failure"
    press_esci || fail "with a $kind for a settings file: $x_failure"
    case $kind in
        fifo) [ -p "$settings" ] || fail "the FIFO was replaced: $(ls -la "$settings")" ;;
        folder) [ -d "$settings" ] && [ -z "$(ls -A "$settings")" ] || fail "the folder was changed: $(ls -la "$settings")" ;;
    esac
    leftover=$(ls -A "$(dirname "$settings")")
    [ "$leftover" = carovana.conf ] || fail "with a $kind, the settings' folder holds: $leftover"
done

[ "$failures" -eq 0 ] && echo "PASS: the window opens and closes with a FIFO or a folder for its settings file"
[ "$failures" -eq 0 ]
