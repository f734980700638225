#!/usr/bin/env bash
# Installs the built program into a scratch prefix and checks that a desktop
# finds everything it needs there.
# Usage: install_test.sh BUILD_DIR
set -euo pipefail
build=$1
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

cmake --install "$build" --prefix "$prefix" >/dev/null
for file in bin/zettelwerk share/applications/zettelwerk.desktop \
            share/metainfo/zettelwerk.metainfo.xml share/icons/hicolor/scalable/apps/zettelwerk.svg; do
    [ -f "$prefix/$file" ] || fail "$file was not installed"
done
[ -x "$prefix/bin/zettelwerk" ] || fail "the program is not executable"
if command -v desktop-file-validate >/dev/null 2>&1; then
    desktop-file-validate "$prefix/share/applications/zettelwerk.desktop" || fail "the desktop file is not valid"
fi
grep -q '^Exec=zettelwerk$' "$prefix/share/applications/zettelwerk.desktop" || fail "the desktop file does not start the program"
echo "PASS"
