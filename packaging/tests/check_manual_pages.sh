#!/bin/sh
# Every manual page given formatted by man with its warnings on: none may be printed.
# Usage: check_manual_pages.sh PAGE...
set -u
if ! command -v man >/dev/null 2>&1; then
    echo "check_manual_pages: skipped: man (Debian package man-db) is not installed" >&2
    exit 77
fi
status=0
for page in "$@"; do
    warnings=$(MANWIDTH=80 man --warnings -E UTF-8 -l "$page" 2>&1 >/dev/null)
    if [ -n "$warnings" ]; then
        echo "check_manual_pages: $page:" >&2
        echo "$warnings" >&2
        status=1
    fi
done
[ "$status" -eq 0 ] && echo "check_manual_pages: $# pages without a warning"
exit "$status"
