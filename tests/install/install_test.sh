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

libdir=$(sed -n 's/^CMAKE_INSTALL_LIBDIR:[A-Z]*=//p' "$build/CMakeCache.txt")
module=$libdir/zettelwerk/zettelwerk-windows.so
cmake --install "$build" --prefix "$prefix" >/dev/null
files=(bin/zettelwerk "$module" share/applications/$id.desktop share/metainfo/$id.metainfo.xml
       share/icons/hicolor/scalable/apps/$id.svg share/man/man1/zettelwerk.1
       share/doc/zettelwerk/README.TXT)
for size in 16 32 48 64 128 256; do
    files+=("share/icons/hicolor/${size}x${size}/apps/$id.png")
done
for file in "${files[@]}"; do
    [ -f "$prefix/$file" ] || fail "$file was not installed"
done
[ -x "$prefix/bin/zettelwerk" ] || fail "the program is not executable"
# The start checks the program file and the windows' module against their
# digests, also after stripping.
stripped=$(mktemp -d)
cmake --install "$build" --prefix "$stripped" --strip >/dev/null
for root in "$prefix" "$stripped"; do
    for file in bin/zettelwerk "$module"; do
        "$build/src/zw_stamp_program" --check "$root/$file" || fail "the installed $file fails its check ($root)"
    done
done
rm -rf "$stripped"
# The program file links no Qt library but Core: the windows' libraries are
# the module's.
needed=$(readelf -d "$prefix/bin/zettelwerk" | sed -n 's/.*(NEEDED).*\[\(.*\)\]/\1/p')
grep -qx 'libQt6Core.so.6' <<<"$needed" || fail "the program file does not link Qt Core: $needed"
if grep -v -x 'libQt6Core.so.6' <<<"$needed" | grep -q 'Qt'; then
    fail "the program file links more of Qt than Core: $needed"
fi
# The installed program finds its module: it starts and keeps running until
# it is ended, where a missing module would end it at once.
runtime=$(mktemp -d)
status=0
env XDG_RUNTIME_DIR="$runtime" QT_QPA_PLATFORM=offscreen timeout 5 "$prefix/bin/zettelwerk" \
    >"$runtime/log" 2>&1 || status=$?
[ "$status" -eq 124 ] || { cat "$runtime/log" >&2; fail "the installed program ended with $status"; }
rm -rf "$runtime"
# A program file without its module says why it cannot show its windows.
alone=$(mktemp -d)
cp "$prefix/bin/zettelwerk" "$alone/zettelwerk"
status=0
err=$(env -u DISPLAY -u WAYLAND_DISPLAY "$alone/zettelwerk" 2>&1 >/dev/null) || status=$?
[ "$status" -eq 1 ] || fail "a program file without its module ended with $status"
[ "$(wc -l <<<"$err")" -eq 1 ] || fail "more than one line without the module: $err"
grep -q "Die Fenster lassen sich nicht laden" <<<"$err" || fail "no message without the module: $err"
grep -q "zettelwerk-windows.so" <<<"$err" || fail "the message does not name the module: $err"
out=$(printf 'Gr\xc3\xbc\xc3\x9fe\n' | env -u DISPLAY -u WAYLAND_DISPLAY "$alone/zettelwerk" --filter win-to-html) \
    || fail "the filter needs the windows' module"
[ "$out" = 'Gr&uuml;&szlig;e' ] || fail "the filter without the module gave '$out'"
rm -rf "$alone"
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
