#!/usr/bin/env bash
# The real program under Xvfb with a window manager, used as a person would:
# type into the field, read the length above it, start a further copy from
# the window menu, close both.
# Usage: main_window_e2e.sh PROGRAM [SCREENSHOT_DIR]
set -euo pipefail

program=$1
shots=${2:-$PWD}

. "$(dirname "$0")/x_session.sh"
need_tools xclip tesseract /usr/bin/import /usr/bin/convert

install_program "$work/app"
start_program "$work/app/zettelwerk"
first=$pid
w1=$win

# Into the text field (the middle of the window), replacing the hint text.
xdotool mousemove --window "$w1" 250 150 click 1
text='Grüße aus Xvfb'
type_over "$text"

# The length above the field, read from the screen.
/usr/bin/import -window "$w1" "$shots/main_window.png"
width=$(xdotool getwindowgeometry "$w1" | sed -n 's/.*Geometry: \([0-9]*\)x.*/\1/p')
/usr/bin/convert "$shots/main_window.png" -crop "100x23+$((width - 100))+0" +repage \
    -resize 400% -colorspace Gray "$work/length.png"
length=$(tesseract "$work/length.png" - --psm 7 -c tessedit_char_whitelist=0123456789 2>/dev/null |
    tr -dc '0-9')
[ "$length" = "${#text}" ] || fail "the length label reads '$length', expected ${#text}"

# "Neues Zettelwerk" from the window menu (right click on the top panel).
xdotool mousemove --window "$w1" 60 10 click 3
sleep 0.5
xdotool key z
wait_for 150 window "Zettelwerk 2" || fail "no second window titled Zettelwerk 2"
w2=$(window "Zettelwerk 2")
second=$(xdotool getwindowpid "$w2")
pids+=($second)

# The second copy closes after its question, answered Yes.
close_with_question "$w2" "$second"

# The first closes by "Schließen ohne Abfrage" from its window menu.
xdotool windowactivate --sync "$w1"
xdotool mousemove --window "$w1" 60 10 click 3
sleep 0.5
xdotool key h
wait_for 100 bash -c "! kill -0 $first" || fail "the first copy did not end"
wait "$first" || fail "the first copy ended with an error"
echo "PASS"
