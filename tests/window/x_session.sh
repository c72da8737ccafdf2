# Sourced by the scripts that drive carovana on an X server of their own, with no window manager:
# where the controls are on the screen, the server's start, and the waits for the window.
# Sets work (a temporary folder, removed at exit), x_pid and app_pid (killed at exit). The
# sourcing script sets screen_check before it calls wait_for or wait_for_state.

caption='Carovana - Almanacco'

# Control centres on the screen: the window opens at (0, 0) and nothing moves it.
convalida=(596 564)
durata=(140 615)       # the pace: the wheel over it steps through its entries
via=(772 612)
ferma=(836 612)
ripristina=(900 612)
esci=(964 612)
manuale=(420 564)      # the "Manuale" option, on its round indicator
man_on_off=(492 564)
setfix_left=(518 517)  # the left arrow of the fixed-speed scroll bar: one click is 1 km/h less

work=$(mktemp -d)
x_pid=''
app_pid=''
x_session_cleanup() {
    [ -n "$app_pid" ] && kill "$app_pid" 2>/dev/null
    [ -n "$x_pid" ] && kill "$x_pid" 2>/dev/null
    wait 2>/dev/null || true
    rm -rf "$work"
}
trap x_session_cleanup EXIT

# Xvfb picks a free display itself and writes its number to fd 3, so parallel runs never collide.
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
    Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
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
}

# For the tests: fails when one of the tools is missing, and skips (status 77, as ctest is told)
# only when no X server can be had at all. Then starts the server.
start_x_server_for_test() {
    for tool in "$@" xdpyinfo; do
        command -v "$tool" >/dev/null || { echo "FAIL: $tool is not installed (scripts/setup.sh installs it)"; exit 1; }
    done
    if ! command -v Xvfb >/dev/null; then
        echo "SKIP: Xvfb is not installed, no X server can be started"
        exit 77
    fi
    if ! start_x_server; then
        echo "SKIP: no X server could be started:"
        cat "$work/xvfb.log"
        exit 77
    fi
}

# Prints the id of the program's window once it is mapped; returns 1 after 10 s, or when the
# program ($app_pid) has ended.
wait_for_window() {
    local window=''
    for _ in $(seq 100); do
        window=$(xdotool search --onlyvisible --name "^${caption}\$" 2>/dev/null | head -n1)
        [ -n "$window" ] && { echo "$window"; return 0; }
        kill -0 "$app_pid" 2>/dev/null || return 1
        sleep 0.1
    done
    return 1
}

# A grab of the whole screen, into $work/shot.png unless told otherwise.
shot() { import -window root "${1:-$work/shot.png}"; }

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
