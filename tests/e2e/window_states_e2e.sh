#!/usr/bin/env bash
# Window states under a real window manager: maximising and restoring from
# the title bar leaves "Ori&ginal" as the size calls for, switching "Hin&w."
# on while maximised keeps the window maximised, and the settings file gets
# the last normal size, never the maximised one.
# Usage: window_states_e2e.sh PROGRAM [SCREENSHOT_DIR]
set -euo pipefail
program=$1
shots=${2:-$PWD}
. "$(dirname "$0")/x_session.sh"
need_tools xprop xwininfo /usr/bin/import /usr/bin/convert /usr/bin/compare

maximised() { xprop -id "$win" _NET_WM_STATE | grep -q _NET_WM_STATE_MAXIMIZED_HORZ; }
size() { (eval "$(xdotool getwindowgeometry --shell "$win")" && echo "${WIDTH}x$HEIGHT"); }
size_is() { [ "$(size)" = "$1" ]; }
normal() { ! maximised; }
value() { sed -n "s/^$1=\(.*\)\r\$/\1/p" "$2"; }

# A double click on the title bar, which the window manager answers by
# maximising or restoring.
toggle_maximised() {
    local x y
    x=$(xwininfo -id "$win" | sed -n 's/.*Absolute upper-left X: *//p')
    y=$(xwininfo -id "$win" | sed -n 's/.*Absolute upper-left Y: *//p')
    xdotool mousemove $((x + 100)) $((y - 8))
    xdotool click --repeat 2 --delay 100 1
    xdotool mousemove $((x + 100)) $((y + 100)) # into the field, away from the buttons
}

# The picture of "Ori&ginal" (at 464,52 in the 200 pixels high bottom panel).
original_button() {
    local height
    height=$(size | cut -dx -f2)
    /usr/bin/import -window "$win" "$work/window.png"
    /usr/bin/convert "$work/window.png" -crop "105x34+464+$((height - 200 + 52))" +repage "$1"
}
same_picture() { /usr/bin/compare -metric AE "$1" "$2" null: 2>/dev/null; }

install_program "$work/app"
start_program "$work/app/zettelwerk"

# "Ori&ginal" at the base size disables itself.
xdotool key --clearmodifiers alt+g
wait_for 30 size_is 591x510 || fail "Original gives $(size), not 591x510"
sleep 0.3
original_button "$work/disabled.png"

# Maximised and restored at the base size, it stays disabled.
toggle_maximised
wait_for 50 maximised || fail "the window does not maximise"
toggle_maximised
wait_for 50 normal || fail "the window is not restored"
wait_for 30 size_is 591x510 || fail "restored to $(size), not 591x510"
sleep 0.5
original_button "$work/restored.png"
same_picture "$work/disabled.png" "$work/restored.png" ||
    { cp "$work"/*.png "$shots/" 2>/dev/null || true; fail "Original is enabled after restoring at the base size"; }

# "Hin&w." off, then on again while maximised: the window stays maximised.
xdotool key --clearmodifiers alt+w
toggle_maximised
wait_for 50 maximised || fail "the window does not maximise again"
sleep 0.3
full=$(size)
xdotool key --clearmodifiers alt+w
sleep 1
maximised || fail "switching Hinweise on un-maximised the window"
[ "$(size)" = "$full" ] || fail "switching Hinweise on changed the maximised size to $(size)"
/usr/bin/import -window "$win" "$shots/window_states.png"

# Ended maximised: the file has the last normal size.
close_with_question
ini=$work/app/zettelwerk.INI
[ "$(value Breite "$ini")x$(value Hoehe "$ini")" = 591x510 ] ||
    fail "the settings file has $(value Breite "$ini")x$(value Hoehe "$ini"), not 591x510"
[ "$(value Hinweise "$ini")" = 1 ] || fail "Hinweise is not on in the settings file"
echo "PASS"
