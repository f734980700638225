#!/usr/bin/env bash
# Processing steps in the real program under Xvfb, used as a person would:
# type a text with umlauts, turn them into HTML with a click on "<", quote
# the text with Alt+Q through its dialog, and take the quoting back with the
# undo button. A screenshot of each state goes to SCREENSHOT_DIR.
# Usage: processing_steps_e2e.sh PROGRAM [SCREENSHOT_DIR]
set -euo pipefail

program=$1
shots=${2:-$PWD}

. "$(dirname "$0")/x_session.sh"
need_tools xclip /usr/bin/import

install_program "$work/app"
start_program "$work/app/zettelwerk"

# The whole text of the field, as the clipboard gets it (line breaks LF).
field_text() {
    xdotool key --clearmodifiers ctrl+a ctrl+c
    sleep 0.3
    xclip -o -selection clipboard
}

expect_text() {
    local got
    got=$(field_text)
    [ "$got" = "$1" ] || fail "$2: the field holds '$got', not '$1'"
}

# Keys go to the main window only once it is active again.
wait_active() {
    wait_for 50 bash -c "[ \"\$(xdotool getactivewindow)\" = $win ]" ||
        fail "the main window did not become active again"
}

shot() { /usr/bin/import -window "$1" "$shots/processing_steps_$2.png"; }

# Type two lines over the hint text.
xdotool mousemove --window "$win" 250 150 click 1
xdotool key --clearmodifiers ctrl+a
type_text 'Schöne Grüße'
xdotool key Return
# Capital umlauts with the shift key: their own key names come out small.
type_text 'aus Köln, '
xdotool key shift+adiaeresis
type_text 'rger über '
xdotool key shift+odiaeresis
type_text 'l'
sleep 0.3
typed=$'Schöne Grüße\naus Köln, Ärger über Öl'
shot "$win" 1_typed
expect_text "$typed" "typed"

# "<" (HTML from Windows umlauts) sits in the umlaut panel, 134 pixels down
# the button panel, which takes the lowest 200 pixels of the window.
height=$(xdotool getwindowgeometry "$win" | sed -n 's/.*Geometry: [0-9]*x\([0-9]*\).*/\1/p')
xdotool mousemove --window "$win" $((16 + 42 + 9)) $((height - 200 + 134 + 4 + 12)) click 1
sleep 0.5
html=$'Sch&ouml;ne Gr&uuml;&szlig;e\naus K&ouml;ln, &Auml;rger &uuml;ber &Ouml;l'
shot "$win" 2_html
expect_text "$html" "after <"

# Alt+Q: the quote dialog asks; Return takes "> " as it stands.
wait_active
xdotool key --clearmodifiers --delay 50 alt+q
wait_for 50 window "Text quoten" || fail "no quote dialog"
dialog=$(window "Text quoten")
sleep 0.3
shot "$dialog" 3_quote_dialog
xdotool key Return
wait_for 50 bash -c "! xdotool search --onlyvisible --name '^Text quoten\$'" ||
    fail "the quote dialog did not close"
sleep 0.3
shot "$win" 4_quoted
expect_text $'> Sch&ouml;ne Gr&uuml;&szlig;e\n> aus K&ouml;ln, &Auml;rger &uuml;ber &Ouml;l' \
    "after quoting"

# The undo button, by its mnemonic: the quoting goes, the HTML stays. No
# question, since nothing was typed since the step.
wait_active
xdotool key --clearmodifiers --delay 50 alt+udiaeresis
sleep 0.5
if xdotool search --onlyvisible --name '^Bestätigen$' >/dev/null 2>&1; then
    fail "undo asked although nothing was typed"
fi
shot "$win" 5_undone
expect_text "$html" "after the undo"

close_with_question
echo "PASS"
