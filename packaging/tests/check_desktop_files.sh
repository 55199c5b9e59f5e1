#!/bin/sh
# The menu entries checked by desktop-file-validate: it must print nothing.
# Usage: check_desktop_files.sh FILE...
set -u
if ! command -v desktop-file-validate >/dev/null 2>&1; then
    echo "check_desktop_files: skipped: desktop-file-validate (Debian package desktop-file-utils) is not installed" >&2
    exit 77
fi
report=$(desktop-file-validate "$@" 2>&1)
status=$?
if [ "$status" -ne 0 ] || [ -n "$report" ]; then
    echo "$report" >&2
    exit 1
fi
echo "check_desktop_files: $# files valid"
