#!/bin/sh
# Runs QUIB in its real window on a private X server and uses it as a desktop program: clicks
# and the wheel from xdotool, the clipboard through xclip, the title read back, the window
# captured at two sizes. (Xvfb takes no dropped file; the SDL tests push that event.)
# Usage: quib_desktop_under_xvfb.sh QUIB SCREENSHOT-2x.png SCREENSHOT-RESIZED.png
set -u
program=$1
large_shot=$2
resized_shot=$3
here=$(cd "$(dirname "$0")" && pwd)
name=quib_desktop_under_xvfb
. "$here/../support/xvfb_session.sh"
start_xvfb
xclip_pid=""
trap '[ -n "$xclip_pid" ] && kill "$xclip_pid" 2>/dev/null; clean_up' EXIT

cp "$here/../../data/example.qib" "$work/example.qib"
(cd "$work" && exec timeout 60 "$program" example.qib) >"$work/quib-out.log" 2>"$work/quib.log" &
program_pid=$!
timeout 10 xdotool search --sync --classname '^quib$' >"$work/window" 2>"$work/xdotool.log" ||
    fail "the window did not appear within 10 s"
window=$(head -n 1 "$work/window")

# Waits up to 10 s for a condition the program brings about (a title, the clipboard).
wait_until() {
    tries=0
    until "$@"; do
        tries=$((tries + 1))
        [ "$tries" -ge 100 ] && return 1
        sleep 0.1
    done
}
title_is() { [ "$(xdotool getwindowname "$window" 2>>"$work/xdotool.log")" = "$1" ]; }
clipboard_starts() {
    timeout 5 xclip -o -selection clipboard >"$work/clipboard" 2>>"$work/xclip.log" || return 1
    [ "$(head -c ${#1} "$work/clipboard")" = "$1" ]
}
# A point of the program's 640 by 480 screen, at the window's factor 2.
click_at() { timeout 10 xdotool mousemove --window "$window" $(($1 * 2 + 1)) $(($2 * 2 + 1)) click 1; }
keys() { timeout 10 xdotool key --delay 60 "$@"; }

wait_until title_is "QUIB — example.qib" || fail "the title is not QUIB — example.qib but $(xdotool getwindowname "$window")"

# The plot window by a click; the wheel away from the user steps the markers as PgUp.
{ click_at 400 300 && timeout 10 xdotool click --delay 60 --repeat 3 4 && keys ctrl+shift+c; } 2>>"$work/xdotool.log" ||
    fail "xdotool could not click"
wait_until clipboard_starts "f  5.1500 GHz" || fail "the wheel did not step the markers to 5.15 GHz: $(cat "$work/clipboard")"

# A click on the Smith chart moves the markers to the nearest point.
{ click_at 527 60 && keys ctrl+shift+c; } 2>>"$work/xdotool.log" || fail "xdotool could not click"
wait_until clipboard_starts "f  8.4000 GHz" || fail "the chart click did not move the markers: $(cat "$work/clipboard")"
timeout 20 xwd -id "$window" -silent >"$work/large.xwd" 2>"$work/xwd.log" || fail "xwd could not capture the window"

# Another program's text pasted into row e of the parts window, then copied back from it.
printf 'tline 20Ω 45°' | xclip -i -quiet -selection clipboard 2>>"$work/xclip.log" &
xclip_pid=$!
{ click_at 100 215 && click_at 100 271 && keys ctrl+shift+v ctrl+shift+c; } 2>>"$work/xdotool.log" ||
    fail "xdotool could not paste"
wait_until clipboard_starts "tline 20Ω 45°" || fail "row e does not hold the pasted text: $(cat "$work/clipboard")"
wait_until title_is "QUIB — example.qib *" || fail "the title does not mark the change"

# Smaller than twice the screen, the window shows it once, centred and sharp.
timeout 10 xdotool windowsize "$window" 1000 600 2>>"$work/xdotool.log" || fail "xdotool could not resize"
# The picture's non-black pixels lie within the 640 by 480 centred in 1000 by 600.
shown_once_centred() {
    timeout 20 xwd -id "$window" -silent >"$work/resized.xwd" 2>>"$work/xwd.log" || return 1
    /usr/bin/python3 - "$here" "$work/resized.xwd" <<'CHECK'
import sys
sys.path.insert(0, sys.argv[1])
from xwd_to_png import read_xwd

width, height, rows = read_xwd(sys.argv[2])
lit = [(x, y) for y in range(height) for x in range(width) if rows[y][3 * x:3 * x + 3] != bytes(3)]
xs, ys = [x for x, _ in lit], [y for _, y in lit]
ok = (width, height) == (1000, 600) and min(xs) >= 180 and max(xs) < 820 and min(ys) >= 60 and max(ys) < 540
sys.exit(0 if ok and max(xs) - min(xs) > 600 and max(ys) - min(ys) > 440 else 1)
CHECK
}
wait_until shown_once_centred || fail "the resized window does not show the screen once, centred"
keys Escape Escape 2>>"$work/xdotool.log" || fail "xdotool could not type Esc"

wait "$program_pid"
status=$?
program_pid=""
[ "$status" -eq 0 ] || fail "quib ended with status $status (124: it never ended)"
/usr/bin/python3 "$here/xwd_to_png.py" "$work/large.xwd" "$large_shot" || fail "the capture could not be converted"
/usr/bin/python3 "$here/xwd_to_png.py" "$work/resized.xwd" "$resized_shot" || fail "the capture could not be converted"
echo "$name: clicks, wheel, clipboard and title worked in the real window; exit code 0"
