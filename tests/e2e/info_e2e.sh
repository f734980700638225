#!/usr/bin/env bash
# The About window, the help and the options in the real program under Xvfb,
# used as a person would: "Info..." opens the About window, "Readme-Datei
# lesen" in a folder without README.TXT warns, Yes inserts the built-in
# readme; the help opens from the About window and turns to page 4; the
# options dialog opens from the main window; a changed copy of the program
# warns at its start and ends on No. Screenshots go to SCREENSHOT_DIR.
# Usage: info_e2e.sh PROGRAM [SCREENSHOT_DIR]
set -euo pipefail

program=$1
shots=${2:-$PWD}

. "$(dirname "$0")/x_session.sh"
need_tools xclip /usr/bin/import

install_program "$work/app"
[ ! -e "$work/app/README.TXT" ] || fail "the folder holds a README.TXT"
start_program "$work/app/zettelwerk"

visible() { xdotool search --onlyvisible --name "^$1\$" | head -n 1; }
gone() { ! visible "$1" | grep -q .; }
wait_active() {
    wait_for 50 bash -c "[ \"\$(xdotool getactivewindow)\" = $1 ]" || fail "window $1 is not active but $(xdotool getactivewindow getwindowname 2>&1)"
}
shot() { sleep 0.4; /usr/bin/import -window "$1" "$shots/$2.png"; }

# "&Info..." opens the About window.
xdotool key --clearmodifiers alt+i
wait_for 50 visible "Zettelwerk - Info" || fail "no About window"
about=$(visible "Zettelwerk - Info")
wait_active "$about"
shot "$about" about

# "&Readme-Datei lesen": no README.TXT here, so it warns and asks.
xdotool key --clearmodifiers alt+r
wait_for 50 visible "Warnung" || fail "no warning about the missing README.TXT"
warning=$(visible "Warnung")
shot "$warning" readme_warning
xdotool key --clearmodifiers alt+j
wait_for 50 gone "Warnung" || fail "the warning stayed"
wait_for 50 gone "Zettelwerk - Info" || fail "the About window stayed open"
wait_active "$win"

# The field holds the 19 lines of the built-in readme.
xdotool key --clearmodifiers ctrl+a ctrl+c
sleep 0.3
text=$(xclip -o -selection clipboard)
lines=$(printf '%s\n' "$text" | wc -l)
[ "$lines" = 19 ] || fail "the field holds $lines lines, not 19: $text"
head -n 1 <<<"$text" | grep -qx 'ZETTELWERK - eine zusätzliche Zwischenablage für Texte' ||
    fail "the first line is $(head -n 1 <<<"$text")"
grep -q 'https://zettelwerk.github.io/' <<<"$text" || fail "the readme names no homepage"
shot "$win" readme_inserted
xdotool key --clearmodifiers ctrl+Home

# The help, from the About window's help button: page 1, then page 4.
xdotool key --clearmodifiers alt+i
wait_for 50 visible "Zettelwerk - Info" || fail "no About window the second time"
wait_active "$(visible "Zettelwerk - Info")"
xdotool key --clearmodifiers alt+h
wait_for 50 visible "Zettelwerk - Hilfe" || fail "no help window"
help=$(visible "Zettelwerk - Hilfe")
wait_for 50 gone "Zettelwerk - Info" || fail "the About window stayed open"
wait_active "$help"
shot "$help" help1
# The next-page arrow is the last button of the bar at the bottom.
height=$(xdotool getwindowgeometry "$help" | sed -n 's/.*Geometry: [0-9]*x\([0-9]*\).*/\1/p')
for _ in 1 2 3; do
    xdotool mousemove --window "$help" $((529 + 21)) $((height - 47 + 7 + 16)) click 1
    sleep 0.3
done
shot "$help" help4
xdotool key --clearmodifiers alt+s
wait_for 50 gone "Zettelwerk - Hilfe" || fail "the help did not close"

# The options dialog from the main window.
activate "$win"
xdotool key --clearmodifiers alt+o
wait_for 50 visible "Zettelwerk - Optionen" || fail "no options dialog"
options=$(visible "Zettelwerk - Optionen")
wait_active "$options"
shot "$options" options
xdotool key Escape
wait_for 50 gone "Zettelwerk - Optionen" || fail "Escape did not close the options"
wait_active "$win"

close_with_question

# A changed program file or windows module: the start warns, and No ends it
# without settings.
for file in zettelwerk zettelwerk-windows.so; do
    rm -rf "$work/changed"
    install_program "$work/changed"
    printf 'x' >>"$work/changed/$file"
    "$work/changed/zettelwerk" >>"$work/program.log" 2>&1 &
    changed=$!
    pids+=($changed)
    wait_for 100 visible "Warnung" || fail "no warning about the changed $file"
    [ "$file" = zettelwerk ] && shot "$(visible "Warnung")" changed_program_warning
    xdotool key --clearmodifiers alt+n
    wait_for 100 bash -c "! kill -0 $changed" || fail "the program with the changed $file did not end"
    if wait "$changed"; then fail "the program with the changed $file ended as if it had run"; fi
    [ ! -e "$work/changed/zettelwerk.INI" ] || fail "the program with the changed $file wrote its settings"
    if visible "Zettelwerk 1" | grep -q .; then fail "the program with the changed $file showed its window"; fi
done
echo "PASS"
