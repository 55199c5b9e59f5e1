#!/bin/sh
# Runs QUIB in its real window on a private X server: a part is typed into the parts window,
# laid in the layout window, the window is captured, and Esc Esc ends the program.
# Usage: quib_under_xvfb.sh QUIB SCREENSHOT.png
set -u
program=$1
screenshot=$2
here=$(cd "$(dirname "$0")" && pwd)
name=quib_under_xvfb
. "$here/../support/xvfb_session.sh"
start_xvfb

# A board and no parts yet.
printf '\\b\r\nzd 50 Ohms\r\nfd 5 GHz\r\ner 9.8\r\nh 0.635 mm\r\ns 25.4 mm\r\nc 0 mm\r\nr 0.01 mm\r\na 0 mm\r\np 4\r\nm 0.6\r\n' \
    >"$work/blank.qib"
(cd "$work" && exec timeout 60 "$program" blank.qib) >"$work/quib-out.log" 2>"$work/quib.log" &
program_pid=$!
timeout 10 xdotool search --sync --classname '^quib$' >"$work/window" 2>"$work/xdotool.log" ||
    fail "the window did not appear within 10 s"
window=$(head -n 1 "$work/window")
# The program's icon, read from its data folder, is the window's.
xprop -id "$window" _NET_WM_ICON 2>"$work/xprop.log" | grep -q 'Icon (64 x 64)' ||
    fail "the window does not carry the program's 64x64 icon"

# Row a becomes "a t 50Ω 30°"; F1 goes to the layout window, where a and Right lay it.
{ timeout 20 xdotool type --delay 60 't 50' &&
  timeout 10 xdotool key --delay 60 alt+o &&
  timeout 20 xdotool type --delay 60 ' 30' &&
  timeout 10 xdotool key --delay 60 alt+d F1 a Right &&
  sleep 1; } 2>>"$work/xdotool.log" || fail "xdotool could not type"
xwd -id "$window" -silent >"$work/window.xwd" 2>"$work/xwd.log" || fail "xwd could not capture the window"
/usr/bin/python3 "$here/xwd_to_png.py" "$work/window.xwd" "$screenshot" || fail "the capture could not be converted"
timeout 10 xdotool key --delay 200 Escape Escape 2>>"$work/xdotool.log" || fail "xdotool could not type Esc"

wait "$program_pid"
status=$?
program_pid=""
[ "$status" -eq 0 ] || fail "quib ended with status $status (124: it never ended)"

/usr/bin/python3 - "$here" "$work/window.xwd" <<'CHECK' || fail "the window does not show what was typed"
import sys
sys.path.insert(0, sys.argv[1])
from xwd_to_png import read_xwd

width, height, rows = read_xwd(sys.argv[2])
scale = width // 640
assert (width, height) == (640 * scale, 480 * scale), f"window of {width}x{height}"


def pixel(x, y):
    row = rows[y * scale]
    return tuple(row[3 * x * scale:3 * x * scale + 3])


def cell_shows(column, row, colour):
    return any(pixel(x, y) == colour for y in range(14 * (row - 1), 14 * row) for x in range(8 * (column - 1), 8 * column))


yellow, cyan, green, magenta, grey, white, brown = (
    (0xFF, 0xFF, 0x55), (0x55, 0xFF, 0xFF), (0x55, 0xFF, 0x55), (0xFF, 0x55, 0xFF), (0xAA, 0xAA, 0xAA),
    (0xFF, 0xFF, 0xFF), (0xAA, 0x55, 0x00))
checks = {
    "layout window label": cell_shows(33, 1, yellow),
    "plot window": cell_shows(40, 18, cyan),
    "parts window label": cell_shows(10, 15, green),
    "board window label": cell_shows(10, 26, magenta),
    "F1 marked in white": cell_shows(29, 1, white),
    "row a typed": cell_shows(4, 16, grey) or cell_shows(4, 16, white),
    "the line laid on the board": any(pixel(x, 112) == brown for x in range(305, 400)),
}
failed = [name for name, ok in checks.items() if not ok]
assert not failed, "missing: " + ", ".join(failed)
CHECK
echo "$name: the window showed the four windows and the laid part; exit code 0"
