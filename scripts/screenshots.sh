#!/usr/bin/env bash
# Renews the screenshots in docs/screenshots/ from the real program under an X
# server of its own with openbox: the main window with a sample text, and the
# About, help, options and print windows, at the normal scale, at scale 1.5
# and 2, and under a dark palette (the Fusion style with a dark colour scheme,
# as a desktop that sets one through qt6ct gives it).
# Usage: scripts/screenshots.sh [OUTPUT_DIR]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
out=${1:-$root/docs/screenshots}
build="$root/build-run"

"$root/scripts/install-deps.sh" screenshots
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DZW_BUILD_TESTS=OFF -DZW_BUILD_BENCH=OFF >/dev/null
cmake --build "$build" --parallel --target zettelwerk
mkdir -p "$out"

program=$build/zettelwerk
# Room for the main window at twice the size.
export XVFB_SCREEN=2560x1600x24
. "$root/tests/e2e/x_session.sh"
need_tools xclip /usr/bin/import

sample=$'Hallo Anna,\n\nam Montag schrieb Bernd:\n> Können wir uns nächste Woche treffen? Ich hätte Dienstag\n> oder Mittwoch Zeit, am liebsten gleich nach der Arbeit.\n\nDienstag passt mir gut. Grüße aus Köln,\nJörg'

# The dark palette comes from the platform theme, as on a desktop.
mkdir -p "$XDG_CONFIG_HOME/qt6ct"
cat >"$XDG_CONFIG_HOME/qt6ct/qt6ct.conf" <<'EOF'
[Appearance]
color_scheme_path=/usr/share/qt6ct/colors/darker.conf
custom_palette=true
style=Fusion
EOF

# The id of the window titled exactly $1; fails while there is none.
window_id() {
    local id
    id=$(xdotool search --name "^$1\$" 2>/dev/null | head -n 1)
    [ -n "$id" ] && echo "$id"
}

# The window titled exactly $1 (waits for it), its frame included.
shot_of() {
    local title=$1 name=$2 w
    wait_for 50 window_id "$title" || fail "no window titled $title"
    w=$(window_id "$title")
    sleep 0.5
    /usr/bin/import -frame -window "$w" "$out/$name.png"
}

# Presses Escape in the window titled $1, which closes a dialog.
close_dialog() {
    local w
    w=$(window_id "$1") || return 0
    xdotool windowactivate --sync "$w" key --clearmodifiers Escape
    wait_for 30 bash -c "[ -z \"\$(xdotool search --name '^$1\$' 2>/dev/null)\" ]" || true
}

# One run of the program in mode $1 with the environment that follows.
shoot() {
    local mode=$1; shift
    rm -rf "$work/app"
    install_program "$work/app"
    printf '%s' "$sample" | xclip -selection clipboard
    env "$@" "$work/app/zettelwerk" >>"$work/program.log" 2>&1 &
    pid=$!
    pids+=($pid)
    wait_for 100 window_id "Zettelwerk 1" || fail "no main window in mode $mode"
    win=$(window_id "Zettelwerk 1")
    activate "$win"
    xdotool key --clearmodifiers alt+e
    sleep 0.5
    shot_of "Zettelwerk 1" "main-window$mode"

    xdotool key --clearmodifiers alt+i
    if wait_for 30 window_id "Zettelwerk - Info"; then
        shot_of "Zettelwerk - Info" "about$mode"
        # The help window opens from the About window's help button.
        xdotool key --clearmodifiers alt+h
        if wait_for 30 window_id "Zettelwerk - Hilfe"; then
            shot_of "Zettelwerk - Hilfe" "help$mode"
            xdotool key --clearmodifiers alt+s
            sleep 0.3
        fi
        close_dialog "Zettelwerk - Info"
    fi
    activate "$win"
    xdotool key --clearmodifiers alt+o
    if wait_for 30 window_id "Zettelwerk - Optionen"; then
        shot_of "Zettelwerk - Optionen" "options$mode"
        close_dialog "Zettelwerk - Optionen"
    fi
    activate "$win"
    xdotool key --clearmodifiers alt+d
    if wait_for 30 window_id "Zettelwerk - Drucken"; then
        shot_of "Zettelwerk - Drucken" "print$mode"
        close_dialog "Zettelwerk - Drucken"
    fi
    # A message box instead of the print dialog (no printer) goes away too.
    close_dialog "Information"
    close_dialog "Warnung"
    close_dialog "Fehler"
    activate "$win"
    close_with_question "$win" "$pid"
}

shoot ""
shoot "-scale-1.5" QT_SCALE_FACTOR=1.5
shoot "-scale-2" QT_SCALE_FACTOR=2
shoot "-dark" QT_QPA_PLATFORMTHEME=qt6ct
echo "Screenshots in $out:"
ls "$out"
