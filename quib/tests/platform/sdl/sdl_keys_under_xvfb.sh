#!/bin/sh
# Types keys into the real window on a private X server and checks what the program read.
# Usage: sdl_keys_under_xvfb.sh PROBE
set -u
probe=$1
name=sdl_keys_under_xvfb
. "$(dirname "$0")/../../support/xvfb_session.sh"
start_xvfb

timeout 30 "$probe" >"$work/keys" 2>"$work/probe.log" &
program_pid=$!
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

wait "$program_pid"
status=$?
program_pid=""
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
echo "$name: all keys arrived"
