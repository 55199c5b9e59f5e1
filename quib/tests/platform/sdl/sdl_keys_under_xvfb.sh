#!/bin/sh
# Types keys into the real window on a private X server and checks what the program read.
# Usage: sdl_keys_under_xvfb.sh PROBE
set -u
probe=$1
work=$(mktemp -d)
xvfb_pid=""
probe_pid=""

clean_up() {
    [ -n "$probe_pid" ] && kill "$probe_pid" 2>/dev/null
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null
    wait
    rm -rf "$work"
}
trap clean_up EXIT
trap 'exit 1' HUP INT TERM

fail() {
    echo "sdl_keys_under_xvfb: $*" >&2
    for log in "$work"/*.log; do
        [ -s "$log" ] && { echo "--- $(basename "$log")"; cat "$log"; } >&2
    done
    exit 1
}

# Xvfb chooses a free display itself and writes its number when it is ready.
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

timeout 30 "$probe" >"$work/keys" 2>"$work/probe.log" &
probe_pid=$!
timeout 10 xdotool search --sync --name '^QUIB$' >"$work/window" 2>"$work/xdotool.log" ||
    fail "the window did not appear within 10 s"
# Characters typed as Unicode come through the text path, as an input method sends them;
# xdotool reads its UTF-8 argument through the locale, which may be plain C here. It types a
# character missing from the keymap by remapping a spare key and mapping it back after the
# delay, so the delay must outlast the window's reading of the key even on a busy machine.
{ timeout 10 xdotool key --delay 30 F1 shift+Left alt+o ctrl+r a shift+a &&
  LC_ALL=C.UTF-8 timeout 20 xdotool type --delay 400 'Ω°' &&
  sleep 0.5 &&
  timeout 10 xdotool key Escape; } 2>>"$work/xdotool.log" || fail "xdotool could not type"

wait "$probe_pid"
status=$?
probe_pid=""
[ "$status" -eq 0 ] || fail "the probe ended with status $status (124: it never read Esc)"

cat >"$work/expected" <<'KEYS'
0 59 shift=0
0 75 shift=1
0 24 shift=0
18 19 shift=0
97 30 shift=0
65 30 shift=1
234 0 shift=0
248 0 shift=0
27 1 shift=0
KEYS
diff -u "$work/expected" "$work/keys" >"$work/diff.log" || fail "the probe read other keys than were typed"
echo "sdl_keys_under_xvfb: all keys arrived"
