#!/usr/bin/env bash
# Installs the built program into a scratch prefix and checks that a desktop
# finds everything it needs there, and that both metadata validators accept it.
# Usage: install_test.sh BUILD_DIR
set -euo pipefail
build=$1
id=io.github.zettelwerk.zettelwerk
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

cmake --install "$build" --prefix "$prefix" >/dev/null
files=(bin/zettelwerk share/applications/$id.desktop share/metainfo/$id.metainfo.xml
       share/icons/hicolor/scalable/apps/$id.svg share/man/man1/zettelwerk.1
       share/doc/zettelwerk/README.TXT)
for size in 16 32 48 64 128 256; do
    files+=("share/icons/hicolor/${size}x${size}/apps/$id.png")
done
for file in "${files[@]}"; do
    [ -f "$prefix/$file" ] || fail "$file was not installed"
done
[ -x "$prefix/bin/zettelwerk" ] || fail "the program is not executable"
# The start checks the program file against its digest, also after stripping.
"$build/src/zw_stamp_program" --check "$prefix/bin/zettelwerk" || fail "the installed program fails its check"
stripped=$(mktemp -d)
cmake --install "$build" --prefix "$stripped" --strip >/dev/null
"$build/src/zw_stamp_program" --check "$stripped/bin/zettelwerk" || fail "the stripped program fails its check"
rm -rf "$stripped"
for size in 16 32 48 64 128 256; do
    file "$prefix/share/icons/hicolor/${size}x${size}/apps/$id.png" | grep -q "PNG image data, $size x $size" ||
        fail "the ${size}-pixel icon is not a ${size}x${size} PNG"
done
desktop-file-validate "$prefix/share/applications/$id.desktop" || fail "the desktop file is not valid"
appstreamcli validate --no-net --pedantic "$prefix/share/metainfo/$id.metainfo.xml" ||
    fail "the metainfo file is not valid"
grep -q '^Exec=zettelwerk$' "$prefix/share/applications/$id.desktop" || fail "the desktop file does not start the program"
grep -q "^Icon=$id\$" "$prefix/share/applications/$id.desktop" || fail "the desktop file names another icon"
# The filter needs no display.
out=$(printf 'Gr\xc3\xbc\xc3\x9fe\n' | env -u DISPLAY -u WAYLAND_DISPLAY "$prefix/bin/zettelwerk" --filter win-to-html) \
    || fail "the installed filter failed"
[ "$out" = 'Gr&uuml;&szlig;e' ] || fail "the installed filter gave '$out'"
echo "PASS"
