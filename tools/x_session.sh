# SPDX-License-Identifier: GPL-3.0-or-later
# Sourced by the scripts that drive carovana on an X server of their own, with no window manager:
# where the controls are on the screen, the server's start, the waits for the window, and the
# steps every script takes: open the program, choose a Durata, Convalida, Esci.
# Sets work (a temporary folder, removed at exit), x_pid and app_pid (killed at exit). The
# sourcing script sets program and screen_check before it calls the steps and the waits, and
# x_screen_size (WIDTHxHEIGHT, 1280x1024 unless set) before it starts the server.

caption='Carovana - Almanacco'
diagram_caption='Carovana - Diagramma spazio-tempo'  # the window "Diagramma" opens

# Control centres on the screen: the window opens at (0, 0) and nothing moves it.
convalida=(596 564)
durata=(140 615)       # the pace: the wheel over it steps through its entries
via=(772 612)
ferma=(836 612)
ripristina=(900 612)
esci=(964 612)
passo=(252 615)        # the step to the next event of a suspended run
diagramma=(332 615)   # opens the space-time diagram's window
manuale=(420 564)      # the "Manuale" option, on its round indicator
man_on_off=(492 564)
setfix_left=(518 517)  # the left arrow of the fixed-speed scroll bar: one click is 1 km/h less

# shellcheck source=fail.sh
source "$(dirname "${BASH_SOURCE[0]}")/fail.sh"

work=$(mktemp -d)
x_pid=''
app_pid=''
# Ends process pid and reaps it: SIGTERM, with SIGCONT so that a stopped process can act on it,
# and SIGKILL for one still there after 5 s. Whatever state the process is in, this returns.
end_process() {
    local pid=$1 state
    kill -TERM "$pid" 2>/dev/null || true
    kill -CONT "$pid" 2>/dev/null || true
    for _ in $(seq 50); do
        # ps fails once the process has gone, which under set -e would end the caller's cleanup here.
        state=$(ps -o stat= -p "$pid" 2>/dev/null) || state=''
        { [ -z "$state" ] || [[ $state == Z* ]]; } && break
        sleep 0.1
    done
    kill -KILL "$pid" 2>/dev/null || true
    # The status is the ended process's own (Xvfb ends with 1 on SIGTERM): not a failure of ours,
    # and under set -e it would end a script that had done all it should with status 1.
    wait "$pid" 2>/dev/null || true
}

x_session_cleanup() {
    if [ -n "$x_watchdog_pid" ]; then
        pkill -P "$x_watchdog_pid" 2>/dev/null
        kill "$x_watchdog_pid" 2>/dev/null
    fi
    if [ -n "$app_pid" ]; then end_process "$app_pid"; fi
    if [ -n "$x_pid" ]; then end_process "$x_pid"; fi
    rm -rf "$work"
}
trap x_session_cleanup EXIT

# Under ctest, which tells the script its timeout in CAROVANA_TEST_TIMEOUT (seconds), the script ends
# itself 5 s before ctest would, saying what it was at, rather than leaving a bare "Timeout".
x_watchdog_pid=''
x_session_deadline() {
    echo "FAIL: still running $((CAROVANA_TEST_TIMEOUT - 5)) s after the start, 5 s before ctest's timeout"
    [ -n "${x_failure:-}" ] && echo "the last step that failed: $x_failure"
    [ -s "$work/check.log" ] && echo "the last look at the screen: $(cat "$work/check.log")"
    exit 1
}
if [[ ${CAROVANA_TEST_TIMEOUT:-} =~ ^[0-9]+$ ]] && [ "$CAROVANA_TEST_TIMEOUT" -gt 10 ]; then
    trap x_session_deadline USR1
    # The shell runs the trap only once its current command returns, so the commands it waits on
    # (a wait in a command substitution, the program) are ended too.
    (
        sleep $((CAROVANA_TEST_TIMEOUT - 5)) || exit 0  # ended by the cleanup: the script is done
        kill -USR1 $$
        for child in $(pgrep -P $$); do
            [ "$child" != "$BASHPID" ] && kill -TERM "$child" 2>/dev/null
        done
    ) &
    x_watchdog_pid=$!
fi

# Xvfb picks a free display itself and writes its number to fd 3, so parallel runs never collide.
# -noreset: a server resets when its last client leaves, and refuses connections while it does, so
# a program started just after the previous one ended found no display on a busy machine.
# A server may still fail after it has named its display, so a start counts only once the server
# answers; a busy machine gets three tries. Returns 1, with the server's words in
# $work/xvfb.log, when none starts.
start_x_server() {
    for _ in 1 2 3; do
        try_x_server && return 0
        [ -n "$x_pid" ] && kill "$x_pid" 2>/dev/null
        wait "$x_pid" 2>/dev/null
        x_pid=''
    done
    return 1
}

try_x_server() {
    : >"$work/display"
    Xvfb -displayfd 3 -screen 0 "${x_screen_size:-1280x1024}x24" -nolisten tcp -noreset 3>"$work/display" 2>"$work/xvfb.log" &
    x_pid=$!
    for _ in $(seq 100); do
        [ -s "$work/display" ] && break
        kill -0 "$x_pid" 2>/dev/null || return 1
        sleep 0.05
    done
    [ -s "$work/display" ] || return 1
    local display=":$(head -n1 "$work/display")"
    for _ in $(seq 50); do
        xdpyinfo -display "$display" >/dev/null 2>&1 && break
        kill -0 "$x_pid" 2>/dev/null || return 1
        sleep 0.1
    done
    xdpyinfo -display "$display" >/dev/null 2>&1 || return 1
    export DISPLAY=$display
    export QT_QPA_PLATFORM=xcb
    mkdir -p -m 700 "$work/runtime"
    export XDG_RUNTIME_DIR=$work/runtime
    # The program remembers settings; here in a folder of the session's own, never the user's.
    export XDG_CONFIG_HOME=$work/config
}

# A test that cannot have what it needs from the machine: under CI (CI=true), where every test
# must run, it fails saying why; elsewhere it skips (status 77, as ctest is told), saying why.
skip_or_fail() {
    if [ "${CI:-}" = true ]; then
        echo "FAIL: $* (under CI a screen test must run)"
        [ -s "$work/xvfb.log" ] && cat "$work/xvfb.log"
        exit 1
    fi
    echo "SKIP: $*"
    [ -s "$work/xvfb.log" ] && cat "$work/xvfb.log"
    exit 77
}

# For the tests: fails when one of the tools is missing, and skips only when no X server can be
# had at all (see skip_or_fail). Then starts the server.
start_x_server_for_test() {
    for tool in "$@" xdpyinfo; do
        command -v "$tool" >/dev/null || { echo "FAIL: $tool is not installed (scripts/setup.sh installs it)"; exit 1; }
    done
    command -v Xvfb >/dev/null || skip_or_fail "Xvfb is not installed, no X server can be started"
    start_x_server || skip_or_fail "no X server could be started in three tries:"
}

# Prints the id of the program's window called CAPTION (the main one unless told) once it is
# mapped; returns 1 after CAROVANA_WINDOW_WAIT_S seconds of the clock (30 unless set), at once when
# the program ($app_pid) has ended or is stopped (state T: it would never map a window).
# A wait of the clock, not a number of tries: a loaded machine may take long to start the program,
# and each try itself takes long there.
wait_for_window() {
    local window='' name=${1:-$caption} until=$((SECONDS + ${CAROVANA_WINDOW_WAIT_S:-30})) state
    while [ "$SECONDS" -lt "$until" ]; do
        window=$(xdotool search --onlyvisible --name "^${name}\$" 2>/dev/null | head -n1)
        [ -n "$window" ] && { echo "$window"; return 0; }
        state=$(ps -o stat= -p "$app_pid" 2>/dev/null) || return 1
        [[ $state == Z* || $state == T* ]] && return 1
        sleep 0.1
    done
    return 1
}

# Why wait_for_window gave up, for a failure's message.
window_wait_failure() {
    local state
    state=$(ps -o stat= -p "$app_pid" 2>/dev/null) || state=''
    if [ -z "$state" ] || [[ $state == Z* ]]; then
        echo "the program ended before its window '${1:-$caption}' was mapped"
    elif [[ $state == T* ]]; then
        echo "the program was stopped (a SIGSTOP?) before its window '${1:-$caption}' was mapped"
    else
        echo "no window '${1:-$caption}' was mapped within ${CAROVANA_WINDOW_WAIT_S:-30} s"
    fi
}

# A grab of the whole screen, into $work/shot.png unless told otherwise.
shot() { import -window root "${1:-$work/shot.png}"; }

# How many pixels differ between pictures A and B (within the crop geometry CROP, if given). When
# compare cannot read them its message is no count: then x_failure says why and the status is 1.
differing_pixels() {
    local crop=() out status
    [ $# -ge 3 ] && crop=(-crop "$3")
    out=$(compare -metric AE "${crop[@]}" "$1" "$2" null: 2>&1)
    status=$?
    if [ "$status" -gt 1 ] || ! [[ $out =~ ^[0-9][0-9.e+]*$ ]]; then
        x_failure="compare could not compare $1 with $2 (status $status): $out"
        return 1
    fi
    echo "$out"
}

# Polls the screen until `screen_check MODE` accepts it, TRIES times 0.1 s apart (default 50);
# its last verdict stays in $work/check.log.
wait_for() {
    local mode=$1 tries=${2:-50}
    for _ in $(seq "$tries"); do
        shot
        "$screen_check" "$mode" "$work/shot.png" >"$work/check.log" && return 0
        sleep 0.1
    done
    return 1
}

# Polls the screen until the run commands show STATE (validated, running, suspended, ...).
wait_for_state() {
    local want=$1
    for _ in $(seq 50); do
        shot
        "$screen_check" state "$work/shot.png" >"$work/check.log" || break
        grep -q ": ${want}\$" "$work/check.log" && return 0
        sleep 0.1
    done
    return 1
}

# Runs COMMAND [ARGS...] until it succeeds, 0.1 s apart, for at most 30 s of the clock (a loaded
# machine takes long over each try); returns 1 when it never does.
poll() {
    local until=$((SECONDS + 30))
    while :; do
        "$@" && return 0
        [ "$SECONDS" -ge "$until" ] && return 1
        sleep 0.1
    done
}

# Whether the run commands in the last grab ($work/shot.png) show STATE; the verdict in $work/check.log.
state_is() {
    "$screen_check" state "$work/shot.png" >"$work/check.log" && grep -q ": ${1}\$" "$work/check.log"
}

# One try for poll: a fresh grab differs from picture BEFORE within the crop geometry CROP, and
# is the same there as the grab of the try before, so that what changed has stopped changing.
# Start with `cp BEFORE "$work/previous.png"`; the grab stays in $work/shot.png.
changed_and_still() {
    local before=$1 crop=$2 changed still
    shot || return 1
    changed=$(differing_pixels "$before" "$work/shot.png" "$crop") || return 1
    still=$(differing_pixels "$work/previous.png" "$work/shot.png" "$crop") || return 1
    cp "$work/shot.png" "$work/previous.png"
    [ "$changed" != 0 ] && [ "$still" = 0 ]
}

# One try for poll: a fresh grab is the same within CROP as the grab of the try before.
# Start with a grab in "$work/previous.png".
still() {
    local same
    shot || return 1
    same=$(differing_pixels "$work/previous.png" "$work/shot.png" "$1") || return 1
    cp "$work/shot.png" "$work/previous.png"
    [ "$same" = 0 ]
}

# The steps below return 1 when they fail, with what went wrong in x_failure for the caller's
# message; a step that gives up on the program also stops it, so nothing is left running.
x_failure=''

# Ends the program, if one runs, without asking.
stop_program() {
    [ -n "$app_pid" ] || return 0
    end_process "$app_pid"
    app_pid=''
}

# Starts $program with its output in $work/program.log and waits until its window is mapped;
# sets app_pid and window (its X id).
launch_program() {
    "$program" >"$work/program.log" 2>&1 &
    app_pid=$!
    window=$(wait_for_window)
    [ -n "$window" ] && return 0
    x_failure="$(window_wait_failure); the program said:"$'\n'$(cat "$work/program.log")
    stop_program
    return 1
}

# launch_program, then waits for the track of the fresh window: a click before the first paint
# could land on a window that is not ready for it.
open_program() {
    launch_program || return 1
    wait_for check 50 && return 0
    x_failure="the track of the fresh window never appeared: $(cat "$work/check.log")"
    stop_program
    return 1
}

# A click in the middle of a control named above (convalida, via, ...).
press() {
    local -n place=$1
    xdotool mousemove "${place[@]}" click 1
}

# Durata's entry ENTRY (0 "Massima velocità", 1 "5 s", 2 "10 s", 3 "20 s", 4 "60 s", 5 "120 s"):
# the wheel over it goes up to the first entry from wherever it stands, then down ENTRY entries.
# Only the run that follows can tell which entry was taken.
choose_durata() {
    local entry=$1
    xdotool mousemove "${durata[@]}" click --repeat 6 --delay 30 4 || {
        x_failure="xdotool could not turn the wheel over Durata"
        return 1
    }
    [ "$entry" -gt 0 ] || return 0
    xdotool mousemove "${durata[@]}" click --repeat "$entry" --delay 30 5 || {
        x_failure="xdotool could not turn the wheel over Durata"
        return 1
    }
}

# "Convalida", then the validated state on the screen.
press_convalida() {
    press convalida
    wait_for_state validated && return 0
    x_failure="'Convalida' did not lead to the validated state: $(cat "$work/check.log")"
    return 1
}

# Waits up to SECONDS for the program to end after WHAT (for the message, e.g. "'Esci'"), and
# requires status 0. Clears app_pid once the program is gone.
wait_for_exit() {
    local seconds=$1 what=$2 state ended=''
    for _ in $(seq $((seconds * 10))); do
        state=$(ps -o stat= -p "$app_pid" 2>/dev/null)
        if [ -z "$state" ] || [[ $state == Z* ]]; then
            ended=yes
            break
        fi
        if [[ $state == T* ]]; then
            x_failure="the program was stopped (a SIGSTOP?) when $what was awaited"
            stop_program
            return 1
        fi
        sleep 0.1
    done
    if [ -z "$ended" ]; then
        x_failure="the program was still running $seconds s after $what"
        stop_program
        return 1
    fi
    local status=0
    wait "$app_pid" || status=$?
    app_pid=''
    [ "$status" -eq 0 ] && return 0
    x_failure="the program ended with status $status after $what, not 0; it said:"$'\n'$(cat "$work/program.log")
    return 1
}

# "Esci" on a program that still runs; it must end within 2 s with status 0.
press_esci() {
    if ! kill -0 "$app_pid" 2>/dev/null; then
        x_failure="the program ended before 'Esci' was pressed"
        stop_program
        return 1
    fi
    press esci
    wait_for_exit 2 "'Esci'"
}

# utime + stime of process PID, in clock ticks (fields 14 and 15 of /proc/PID/stat; the command
# name in field 2 is in parentheses and may hold spaces, so count from after it).
cpu_ticks() {
    local stat fields
    stat=$(<"/proc/$1/stat") || return 1
    stat=${stat##*) }
    read -r -a fields <<<"$stat"
    echo $((fields[11] + fields[12]))
}

# The processor time of process pid and its threads so far, in nanoseconds, as the scheduler keeps
# it: a clock tick (10 ms) is a fifth of what a paced run spends in 5 s, too coarse to compare.
cpu_ns() {
    local total=0 task run _
    for task in /proc/"$1"/task/*/schedstat; do
        read -r run _ <"$task" 2>/dev/null || continue
        total=$((total + run))
    done
    [ -d "/proc/$1" ] || return 1
    echo "$total"
}

# How many pixels of the drawing area differ between two screenshots.
track_pixels_changed() {
    convert "$1" -crop 1010x481+24+2 +repage "$work/track-a.png" &&
        convert "$2" -crop 1010x481+24+2 +repage "$work/track-b.png" || return 1
    compare -metric AE "$work/track-a.png" "$work/track-b.png" null: 2>&1 || true
}
