#!/usr/bin/env bash
# The clipboard in the real program under Xvfb, used as a person would: with
# "&Clipb." on, type two lines and switch to another program; the X
# clipboard then holds the text. Put a text on the clipboard with xclip,
# come back and press "&Einfügen": the text replaces the field's.
# Usage: clipboard_e2e.sh PROGRAM
set -euo pipefail

program=$1

. "$(dirname "$0")/x_session.sh"
need_tools xclip xmessage

install_program "$work/app"
start_program "$work/app/zettelwerk"

# Another program to switch to.
xmessage -name anderes -title "Anderes Programm" "ein anderes Programm" &
pids+=($!)
wait_for 100 window "Anderes Programm" || fail "no second program"
other=$(window "Anderes Programm")

clipboard() { xclip -o -selection clipboard 2>/dev/null; }
# The clipboard holds $1 within a few seconds.
expect_clipboard() {
    wait_for 30 bash -c "[ \"\$(xclip -o -selection clipboard 2>/dev/null)\" = '$1' ]" ||
        fail "$2: the clipboard holds '$(clipboard)', not '$1'"
}

# The new window may take the focus late: let it have it first.
activate "$other"
activate "$win"
xdotool key --clearmodifiers alt+c # "&Clipb." on

# Something else on the clipboard first, so that only the link can replace it.
printf 'vorher' | xclip -i -selection clipboard
expect_clipboard vorher "xclip"

# Two lines over the hint text; nothing is copied by hand.
xdotool mousemove --window "$win" 250 150 click 1
xdotool key --clearmodifiers ctrl+a
# Plain letters: the key names of umlauts now and then get lost on the way.
type_text 'Hallo vom Zettelwerk'
xdotool key Return
type_text 'zweite Zeile'
sleep 0.3
[ "$(clipboard)" = vorher ] || fail "the clipboard changed before switching: '$(clipboard)'"
activate "$other"
expect_clipboard $'Hallo vom Zettelwerk\nzweite Zeile' "after switching away"

# A text from another program, pasted with "&Einfügen" after coming back.
printf 'Von xclip\nmit Umlaut \303\274' | xclip -i -selection clipboard
expect_clipboard $'Von xclip\nmit Umlaut ü' "xclip"
activate "$win"
xdotool key --clearmodifiers alt+e
sleep 0.3
# The paste put the caret at the start: typing goes in front of the text.
type_text 'Neu '
sleep 0.3
activate "$other"
expect_clipboard $'Neu Von xclip\nmit Umlaut ü' "after pasting and switching away"

close_with_question
echo "PASS"
