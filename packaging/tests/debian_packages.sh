#!/bin/sh
# The two Debian packages made by CPack from the build: their names, dependencies, files,
# stripped programs and changelog, and lintian with neither an error nor a warning.
# Usage: debian_packages.sh BUILD_FOLDER
set -u
build=$1
for tool in lintian dpkg-deb dpkg-shlibdeps readelf; do
    if ! command -v "$tool" >/dev/null 2>&1; then
        echo "debian_packages: skipped: $tool is not installed (scripts/install-deps installs it)" >&2
        exit 77
    fi
done
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() {
    echo "debian_packages: $*" >&2
    exit 1
}

cpack --config "$build/CPackConfig.cmake" -B "$work" >"$work/cpack.log" 2>&1 || { cat "$work/cpack.log" >&2; fail "cpack failed"; }
set -- "$work"/quib_*_*.deb
quib=$1
set -- "$work"/lanvrick_*_*.deb
lanvrick=$1
[ -f "$quib" ] && [ -f "$lanvrick" ] || fail "cpack made no quib and lanvrick packages: $(ls "$work")"

# field PACKAGE NAME PATTERN: the control field matches the grep pattern.
field() {
    dpkg-deb -f "$1" "$2" | grep -Eq "$3" || fail "$(basename "$1"): $2 is '$(dpkg-deb -f "$1" "$2")', wanted $3"
}
field "$quib" Depends 'libsdl2-2\.0-0'
field "$quib" Depends 'libc6 \('
field "$quib" Section '^science$'
field "$lanvrick" Depends 'libqt6svg6'
field "$lanvrick" Depends 'libqt6widgets6 \('
field "$lanvrick" Recommends '^dosbox$'

for package in "$quib" "$lanvrick"; do
    name=$(dpkg-deb -f "$package" Package)
    mkdir "$work/$name"
    dpkg-deb -x "$package" "$work/$name"
    root=$work/$name/usr
    for file in "bin/$name" "share/doc/$name/copyright" "share/doc/$name/changelog.gz" \
        "share/man/man1/$name.1.gz" "share/applications/$name.desktop" \
        "share/icons/hicolor/scalable/apps/$name.svg" "share/icons/hicolor/48x48/apps/$name.png"; do
        [ -f "$root/$file" ] || fail "$name lacks /usr/$file"
    done
    readelf -S "$root/bin/$name" | grep -Eq '\.(symtab|debug_info)' && fail "/usr/bin/$name of $name is not stripped"
    gzip -dc "$root/share/doc/$name/changelog.gz" | head -n 1 | grep -q "^$name ($(dpkg-deb -f "$package" Version))" ||
        fail "the changelog of $name does not start with its version"
done
for file in share/quib/setup.qib share/quib/example.qib share/mime/packages/quib.xml; do
    [ -f "$work/quib/usr/$file" ] || fail "quib lacks /usr/$file"
done
[ -f "$work/lanvrick/usr/share/lanvrick/readme.txt" ] || fail "lanvrick lacks /usr/share/lanvrick/readme.txt"

# lintian ends with 0 only when it found neither an error nor a warning.
lintian --allow-root --fail-on error,warning "$quib" "$lanvrick" >"$work/lintian.log" 2>&1
status=$?
cat "$work/lintian.log"
[ "$status" -eq 0 ] || fail "lintian found errors or warnings (status $status)"
echo "debian_packages: $(basename "$quib") and $(basename "$lanvrick") pass lintian"
