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

# Keys go to the main window only once it is active again.
wait_active() {
    wait_for 50 bash -c "[ \"\$(xdotool getactivewindow)\" = $win ]" ||
        fail "the main window did not become active again"
}

shot() { /usr/bin/import -window "$1" "$shots/processing_steps_$2.png"; }

# Type two lines over the hint text.
xdotool mousemove --window "$win" 250 150 click 1
typed=$'Schöne Grüße\naus Köln, Ärger über Öl'
type_over "$typed"
shot "$win" 1_typed

# "<" (HTML from Windows umlauts) sits in the umlaut panel, 134 pixels down
# the button panel, which takes the lowest 200 pixels of the window.
height=$(xdotool getwindowgeometry "$win" | sed -n 's/.*Geometry: [0-9]*x\([0-9]*\).*/\1/p')
xdotool mousemove --window "$win" $((16 + 42 + 9)) $((height - 200 + 134 + 4 + 12)) click 1
html=$'Sch&ouml;ne Gr&uuml;&szlig;e\naus K&ouml;ln, &Auml;rger &uuml;ber &Ouml;l'
expect_text "$html" "after <"
shot "$win" 2_html

# Alt+Q: the quote dialog asks; Return takes "> " as it stands.
wait_active
press_until alt+q window "Text quoten" || fail "no quote dialog"
dialog=$(window "Text quoten")
wait_for 50 bash -c "[ \"\$(xdotool getactivewindow)\" = $dialog ]" || fail "the quote dialog has no focus"
shot "$dialog" 3_quote_dialog
press_until Return bash -c "! xdotool search --onlyvisible --name '^Text quoten\$'" ||
    fail "the quote dialog did not close"
wait_active
expect_text $'> Sch&ouml;ne Gr&uuml;&szlig;e\n> aus K&ouml;ln, &Auml;rger &uuml;ber &Ouml;l' \
    "after quoting"
shot "$win" 4_quoted

# The undo button, by its mnemonic: the quoting goes, the HTML stays. No
# question, since nothing was typed since the step.
wait_active
press_until alt+udiaeresis text_is "$html" || fail "the undo did not bring back the HTML text"
if xdotool search --onlyvisible --name '^Bestätigen$' >/dev/null 2>&1; then
    fail "undo asked although nothing was typed"
fi
shot "$win" 5_undone

close_with_question
echo "PASS"
