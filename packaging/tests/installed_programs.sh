#!/bin/sh
# Both programs installed into a scratch prefix and run from another folder: QUIB finds its setup
# file and example design, Lanvrick answers --help and --version, and in its window Help >
# Contents (F1) opens the installed readme; both windows carry their icons.
# Usage: installed_programs.sh BUILD_FOLDER
set -u
build=$1
here=$(cd "$(dirname "$0")" && pwd)
name=installed_programs
. "$here/../../quib/tests/support/xvfb_session.sh"
prefix=$work/prefix

cmake --install "$build" --prefix "$prefix" >"$work/install.log" 2>&1 || fail "cmake --install failed"
for file in bin/quib bin/lanvrick share/quib/setup.qib share/quib/example.qib share/quib/quib.png \
    share/lanvrick/readme.txt share/applications/quib.desktop share/applications/lanvrick.desktop \
    share/mime/packages/quib.xml share/man/man1/quib.1.gz share/man/man1/lanvrick.1.gz \
    share/doc/quib/copyright share/doc/quib/changelog.gz share/doc/lanvrick/copyright \
    share/doc/lanvrick/changelog.gz share/icons/hicolor/scalable/apps/quib.svg \
    share/icons/hicolor/scalable/apps/lanvrick.svg; do
    [ -f "$prefix/$file" ] || fail "the installation lacks $file"
done
# "WIDTH HEIGHT" of a PNG, from its header's first chunk.
png_size() {
    od -An -tu1 -j16 -N8 "$1" | awk '{ print $1 * 16777216 + $2 * 65536 + $3 * 256 + $4, $5 * 16777216 + $6 * 65536 + $7 * 256 + $8 }'
}
for size in 16 22 24 32 48 64 128 256; do
    for program in quib lanvrick; do
        icon=$prefix/share/icons/hicolor/${size}x${size}/apps/$program.png
        [ "$(png_size "$icon")" = "$size $size" ] || fail "no $size x $size PNG icon of $program"
    done
done

# Another folder, holding no setup file: started without a name, QUIB reads the installed one
# (without it the start ends with the fatal "setup.qib not found", status 3).
mkdir "$work/elsewhere" "$work/home" "$work/bin"
cd "$work/elsewhere" || fail "no folder to run in"
printf 'Enter Esc Esc\n' >"$work/keys.txt"
"$prefix/bin/quib" --headless --keys "$work/keys.txt" >"$work/quib-start.log" 2>&1 ||
    fail "quib started without a file ended with $? (the setup file not found?)"
"$prefix/bin/quib" --analyze "$prefix/share/quib/example.qib" --points 3 >"$work/analysis.csv" 2>"$work/analysis.log" ||
    fail "quib --analyze of the installed example ended with $?"
[ "$(wc -l <"$work/analysis.csv")" -eq 4 ] || fail "the example's analysis is not a header and 3 points"
"$prefix/bin/lanvrick" --help >"$work/lanvrick-help.log" 2>&1 || fail "lanvrick --help ended with $?"
"$prefix/bin/lanvrick" --version | grep -q '^lanvrick [0-9]' || fail "lanvrick --version says no version"
[ -z "$(ls -A "$work/elsewhere")" ] || fail "the runs left files in the folder they ran in: $(ls -A "$work/elsewhere")"

# The desktop's document handler is a stand-in that notes what it was asked to open.
printf '#!/bin/sh\nprintf "%%s\\n" "$1" >>"%s/opened"\n' "$work" >"$work/bin/xdg-open"
chmod +x "$work/bin/xdg-open"
start_xvfb
HOME=$work/home XDG_CONFIG_HOME=$work/home/.config PATH=$work/bin:$PATH QT_QPA_PLATFORM=xcb \
    timeout 60 "$prefix/bin/lanvrick" >"$work/lanvrick.log" 2>&1 &
program_pid=$!
timeout 10 xdotool search --sync --name '^Lanvrick v' >"$work/window" 2>"$work/xdotool.log" ||
    fail "the Lanvrick window did not appear within 10 s"
window=$(head -n 1 "$work/window")
xprop -id "$window" _NET_WM_ICON 2>>"$work/xdotool.log" | grep -q 'Icon (' || fail "the Lanvrick window has no icon"
timeout 10 xdotool windowfocus --sync "$window" key F1 2>>"$work/xdotool.log" || fail "xdotool could not press F1"
tenths=0
while [ ! -s "$work/opened" ]; do
    [ "$tenths" -ge 200 ] && fail "Help > Contents opened nothing within 20 s"
    sleep 0.1
    tenths=$((tenths + 1))
done
[ "$(cat "$work/opened")" = "file://$prefix/share/lanvrick/readme.txt" ] ||
    fail "Help > Contents opened $(cat "$work/opened"), not the installed readme"
kill -TERM "$program_pid"
wait "$program_pid"
status=$?
program_pid=""
[ "$status" -eq 143 ] || fail "lanvrick ended by SIGTERM with status $status"

(exec timeout 60 "$prefix/bin/quib" "$prefix/share/quib/example.qib") >"$work/quib.log" 2>&1 &
program_pid=$!
timeout 10 xdotool search --sync --classname '^quib$' >"$work/quib-window" 2>>"$work/xdotool.log" ||
    fail "the QUIB window did not appear within 10 s"
xprop -id "$(head -n 1 "$work/quib-window")" _NET_WM_ICON 2>>"$work/xdotool.log" | grep -q 'Icon (64 x 64)' ||
    fail "the QUIB window does not carry the installed 64x64 icon"
timeout 10 xdotool key --delay 200 Escape Escape 2>>"$work/xdotool.log" || fail "xdotool could not type Esc"
wait "$program_pid"
status=$?
program_pid=""
[ "$status" -eq 0 ] || fail "the installed quib ended with status $status"
echo "installed_programs: both programs run from $prefix"
