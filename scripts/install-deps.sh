#!/usr/bin/env bash
# Installs the Debian packages that building, testing and running need, and
# skips what is already there. Usage: install-deps.sh [run|test|bench|screenshots]
set -euo pipefail

purpose=${1:-test}

# Building the program (Qt 6 Widgets and PrintSupport, the X11 clipboard, German standard dialogs,
# the theme's button glyphs and the drawing of our own, and a "Courier" for the text field).
build=(cmake g++ ninja-build pkg-config qt6-base-dev qt6-svg-dev libgl-dev libxcb1-dev qt6-translations-l10n
       adwaita-icon-theme fonts-urw-base35)
# Unit tests, benchmarks, and the end-to-end tests that drive the real program under X;
# the test command also checks the formatting, builds with clang 14 and links with
# lld (g++ brings the sanitizers' run-time libraries; clang's, for the fuzzers
# built by hand, come with libclang-rt-14-dev).
# Printing tests: a print server of their own with a PDF queue.
tests=(googletest libgtest-dev libgmock-dev libbenchmark-dev clang-14 libclang-rt-14-dev clang-format-14 lld
       desktop-file-utils appstream dpkg-dev file xvfb xauth x11-xkb-utils xdotool xclip openbox imagemagick poppler-utils x11-utils
       tesseract-ocr tesseract-ocr-eng
       cups printer-driver-cups-pdf fonts-dejavu-core)

case "$purpose" in
  run) wanted=("${build[@]}") ;;
  test|bench) wanted=("${build[@]}" "${tests[@]}") ;;
  # The dark palette of the screenshots comes from qt6ct's colour schemes.
  screenshots) wanted=("${build[@]}" "${tests[@]}" qt6ct) ;;
  *) echo "usage: $0 [run|test|bench|screenshots]" >&2; exit 2 ;;
esac

missing=()
for pkg in "${wanted[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$pkg")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

echo "Installing: ${missing[*]}"
if [ "$(id -u)" -eq 0 ]; then
  sudo=()
elif command -v sudo >/dev/null 2>&1; then
  sudo=(sudo)
else
  echo "Missing packages and no sudo: please install ${missing[*]}" >&2
  exit 1
fi
# apt-get and dpkg say a line for every package even with -qq: their words go
# to a log, shown only when something fails. On a machine just started, the
# daily package update may hold the lock for a while: wait for it.
log=$(mktemp)
trap 'rm -f "$log"' EXIT
apt() {
  "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=600 "$@" >>"$log" 2>&1
}
# One unreachable source (an installation disc still listed, say) fails the
# update but leaves the others' lists new: the install may still succeed.
if ! apt update -qq; then
  tail -n 10 "$log" >&2
  echo "apt-get update failed for some sources; installing all the same" >&2
fi
if ! apt install -y -qq --no-install-recommends "${missing[@]}"; then
  tail -n 40 "$log" >&2
  echo "apt-get install failed" >&2
  exit 1
fi
echo "Done installing."
