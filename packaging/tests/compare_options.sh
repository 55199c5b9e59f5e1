#!/bin/sh
# The options "PROGRAM --help" lists against those the manual page describes: the same names.
# Usage: compare_options.sh PROGRAM PAGE
set -u
program=$1
page=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

"$program" --help >"$work/help" || { echo "compare_options: $program --help failed" >&2; exit 1; }
# "  --keys FILE   read ..." in the usage; ".B \-\-keys" or ".BI \-\-keys" after ".TP" in the page.
sed -n 's/^  \(--[a-z][a-z-]*\).*/\1/p' "$work/help" | sort -u >"$work/from-help"
awk 'previous == ".TP" && ($1 == ".B" || $1 == ".BI") && $2 ~ /^\\-\\-/ { print $2 } { previous = $1 }' "$page" |
    sed 's/\\-/-/g' | sort -u >"$work/from-page"
if [ ! -s "$work/from-help" ]; then
    echo "compare_options: no option found in the usage of $program" >&2
    exit 1
fi
if ! diff -u "$work/from-help" "$work/from-page" >"$work/difference"; then
    echo "compare_options: the options of $program --help (-) and of $page (+) differ:" >&2
    cat "$work/difference" >&2
    exit 1
fi
echo "compare_options: $(wc -l <"$work/from-help") options alike in $program --help and $page"
