#!/bin/sh
# The runs without a window load no SDL (it is opened only when a window is): the dynamic
# loader's own list of the files it maps must name the C library and nothing of SDL.
# usage: no_window_library.sh QUIB_PROGRAM DESIGN
set -u
program=$1
design=$2
failed=0
for arguments in "--version" "--help" "--analyze $design"; do
    # shellcheck disable=SC2086
    mapped=$(LD_DEBUG=files "$program" $arguments 2>&1 >/dev/null | grep -o 'file=[^ ]*' | sort -u)
    if ! echo "$mapped" | grep -q 'file=libc\.so'; then
        echo "FAIL quib $arguments: the loader listed no files, so nothing is proved"
        failed=1
    elif echo "$mapped" | grep -qi 'sdl'; then
        echo "FAIL quib $arguments maps SDL:" $mapped
        failed=1
    else
        echo "ok   quib $arguments maps:" $mapped
    fi
done
exit "$failed"
