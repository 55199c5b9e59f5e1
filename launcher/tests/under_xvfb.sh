#!/bin/sh
# Runs a Qt program on a private X server of its own.
# Usage: under_xvfb.sh PROGRAM [ARGUMENT...]
set -u
work=$(mktemp -d)
xvfb_pid=""

clean_up() {
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null
    wait
    rm -rf "$work"
}
trap clean_up EXIT
trap 'exit 1' HUP INT TERM

# Xvfb chooses a free display itself and writes its number when it is ready.
Xvfb -displayfd 3 -nolisten tcp -screen 0 1280x1024x24 3>"$work/display" 2>"$work/xvfb.log" &
xvfb_pid=$!
tenths=0
while [ ! -s "$work/display" ]; do
    if ! kill -0 "$xvfb_pid" 2>/dev/null || [ "$tenths" -ge 100 ]; then
        echo "under_xvfb: Xvfb gave no display within 10 s" >&2
        cat "$work/xvfb.log" >&2
        exit 1
    fi
    sleep 0.1
    tenths=$((tenths + 1))
done
DISPLAY=":$(cat "$work/display")" QT_QPA_PLATFORM=xcb "$@"
