#!/usr/bin/env bash
# Global replace and find in the real program under Xvfb, used as a person
# would: "*>" with no pair asks for one, the pair "ss" to "ß" is typed into
# the pairs dialog and applied, and the find dialog selects a word. A
# screenshot of each state goes to SCREENSHOT_DIR.
# Usage: replace_e2e.sh PROGRAM [SCREENSHOT_DIR]
set -euo pipefail

program=$1
shots=${2:-$PWD}

. "$(dirname "$0")/x_session.sh"
need_tools xclip /usr/bin/import

install_program "$work/app"
start_program "$work/app/zettelwerk"

wait_active() {
    wait_for 50 bash -c "[ \"\$(xdotool getactivewindow)\" = $1 ]" ||
        fail "window $1 did not become active"
}

# Whether no window titled $1 is shown.
gone() { ! xdotool search --onlyvisible --name "^$1\$" >/dev/null 2>&1; }

shot() { /usr/bin/import -window "$1" "$shots/replace_$2.png"; }

xdotool mousemove --window "$win" 250 150 click 1
type_over 'Die Strasse ist eine lange Strasse'

# "*>" sits in its small panel 217 pixels right and 134 pixels down the
# button panel, which takes the lowest 200 pixels of the window. No pair is
# usable yet, so the pairs dialog asks first.
height=$(xdotool getwindowgeometry "$win" | sed -n 's/.*Geometry: [0-9]*x\([0-9]*\).*/\1/p')
xdotool mousemove --window "$win" $((217 + 3 + 15)) $((height - 200 + 134 + 4 + 12)) click 1
wait_for 50 window "Global Ersetzen" || fail "no pairs dialog"
pairs=$(window "Global Ersetzen")
wait_active "$pairs"
# The first row's search string has the focus; Tab leads to its replacement.
type_over 'ss'
xdotool key Tab
type_over 'ß'
# Its switch, now that both strings are filled.
xdotool mousemove --window "$pairs" 20 48 click 1
sleep 0.3
shot "$pairs" 1_pairs_dialog
press_until Return gone "Global Ersetzen" || fail "the pairs dialog did not close"
wait_active "$win"
sleep 0.3
shot "$win" 2_replaced
expect_text 'Die Straße ist eine lange Straße' "after *>"

# "Suc&hen..." opens the find dialog; Return is "&Weitersuchen".
xdotool mousemove --window "$win" 250 150 click 1
xdotool key --clearmodifiers ctrl+Home
press_until alt+h window "Suchen" || fail "no find dialog"
find=$(window "Suchen")
wait_active "$find"
type_over 'lange'
xdotool key Return
sleep 0.5
if xdotool search --onlyvisible --name '^Information$' >/dev/null 2>&1; then
    fail "the find dialog found nothing"
fi
/usr/bin/import -window root "$shots/replace_3_found.png"
# Escape closes the dialog; the selection is what the field copies.
press_until Escape gone "Suchen" || fail "the find dialog did not close"
wait_active "$win"
printf '(noch nicht kopiert)' | xclip -i -selection clipboard >/dev/null 2>&1
xdotool key --clearmodifiers ctrl+c
wait_for 30 bash -c '[ "$(xclip -o -selection clipboard)" = lange ]' ||
    fail "the selection is '$(xclip -o -selection clipboard)', not 'lange'"

close_with_question
# The pair reaches the settings file at the end of the run.
grep -q '^GlobalErsetzen1A=ss' "$work/app/zettelwerk.INI" || fail "pair 1 A not stored"
grep -q '^GlobalErsetzen1B=ß' "$work/app/zettelwerk.INI" || fail "pair 1 B not stored"
grep -q '^GlobalErsetzen1OK=1' "$work/app/zettelwerk.INI" || fail "pair 1 not switched on"
echo "PASS"
