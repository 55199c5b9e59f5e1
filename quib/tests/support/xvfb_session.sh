# Sourced by the tests that run a program in its real window: a private X server and a work
# folder, both gone when the script ends, and fail, which shows the logs in the work folder.
# The sourcing script sets `name` first and may set `program_pid` to a process to stop.
work=$(mktemp -d)
xvfb_pid=""
program_pid=""

clean_up() {
    [ -n "$program_pid" ] && kill "$program_pid" 2>/dev/null
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null
    wait
    rm -rf "$work"
}
trap clean_up EXIT
trap 'exit 1' HUP INT TERM

fail() {
    echo "$name: $*" >&2
    for log in "$work"/*.log; do
        [ -s "$log" ] && { echo "--- $(basename "$log")"; cat "$log"; } >&2
    done
    exit 1
}

# Xvfb chooses a free display itself and writes its number when it is ready.
start_xvfb() {
    Xvfb -displayfd 3 -nolisten tcp -screen 0 1600x1200x24 3>"$work/display" 2>"$work/xvfb.log" &
    xvfb_pid=$!
    tenths=0
    while [ ! -s "$work/display" ]; do
        kill -0 "$xvfb_pid" 2>/dev/null || fail "Xvfb did not start"
        [ "$tenths" -ge 100 ] && fail "Xvfb gave no display within 10 s"
        sleep 0.1
        tenths=$((tenths + 1))
    done
    DISPLAY=":$(cat "$work/display")"
    export DISPLAY
}
