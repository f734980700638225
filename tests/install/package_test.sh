#!/usr/bin/env bash
# Builds the Debian package from the build folder and checks its contents and
# its dependency fields.
# Usage: package_test.sh BUILD_DIR
set -euo pipefail
build=$1
id=io.github.zettelwerk.zettelwerk
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

cpack --config "$build/CPackConfig.cmake" -G DEB -B "$out" >"$out/cpack.log" 2>&1 ||
    { cat "$out/cpack.log" >&2; fail "cpack failed"; }
debs=("$out"/zettelwerk_*.deb)
[ -f "${debs[0]}" ] || fail "no zettelwerk_*.deb was made"
deb=${debs[0]}

libdir=$(sed -n 's/^CMAKE_INSTALL_LIBDIR:[A-Z]*=//p' "$build/CMakeCache.txt")
module=./usr/$libdir/zettelwerk/zettelwerk-windows.so
contents=$(dpkg-deb -c "$deb" | awk '{print $6}')
for file in ./usr/bin/zettelwerk "$module" ./usr/share/applications/$id.desktop \
            ./usr/share/metainfo/$id.metainfo.xml ./usr/share/icons/hicolor/scalable/apps/$id.svg \
            ./usr/share/icons/hicolor/48x48/apps/$id.png ./usr/share/doc/zettelwerk/README.TXT; do
    grep -qx -- "$file" <<<"$contents" || fail "$file is not in the package"
done
if grep -q -- '^\./usr/local/' <<<"$contents"; then fail "the package installs below /usr/local"; fi
# The packaged program and module are stripped and still match their digests.
dpkg-deb -x "$deb" "$out/root"
for file in ./usr/bin/zettelwerk "$module"; do
    "$build/src/zw_stamp_program" --check "$out/root/$file" || fail "the packaged $file fails its check"
done

[ "$(dpkg-deb -f "$deb" Package)" = zettelwerk ] || fail "the package has another name"
depends=$(dpkg-deb -f "$deb" Depends)
for lib in libqt6widgets6 libqt6printsupport6 libqt6svg6 libqt6gui6 libqt6core6 libc6 libstdc++6; do
    grep -q "$lib" <<<"$depends" || fail "Depends lacks $lib: $depends"
done
grep -q 'qt6-translations-l10n' <<<"$(dpkg-deb -f "$deb" Recommends)" || fail "Recommends lacks qt6-translations-l10n"
echo "PASS"
