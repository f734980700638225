#!/usr/bin/env bash
# The settings file as a person meets it: switch options, move and resize the
# window, close; the file beside the program holds every key, and the next
# start shows the same. Then the same program in a read-only folder: its
# settings go to the user's configuration folder, without any error.
# Usage: settings_e2e.sh PROGRAM
set -euo pipefail
program=$1
. "$(dirname "$0")/x_session.sh"
need_tools xprop

keys=(Vordergrund Proportionalschrift Kleinschrift Hinweise Fensterumbruch Clipboardverknuepfung
      AbfrageProgrammende AbfrageQuote AbfrageGlobalErsetzen Dateimaske Quotezeichen)
for n in 1 2 3 4 5 6 7 8 9; do keys+=("GlobalErsetzen${n}A" "GlobalErsetzen${n}B" "GlobalErsetzen${n}OK"); done
keys+=(Umbruchzeilenlaenge UmbruchEntfernen UmbruchZuSpace Druckerschriftart Druckerschriftgroesse
       DruckRandLinks PositionX PositionY Breite Hoehe UmbruchZitatebenen)

# "Neues &Zettelwerk" from the window menu of $win (a right click on the top
# panel).
further_copy() {
    xdotool windowactivate --sync "$win"
    xdotool mousemove --window "$win" 60 10 click 3
    sleep 0.5
    xdotool key z
}

# Notes every error box that shows up while the program runs.
watch_errors() {
    : >"$work/errors"
    (while sleep 0.1; do window "Fehler" >>"$work/errors" || true; done) &
    pids+=($!)
}

# The window's place and size as the window manager reports them.
geometry() { xdotool getwindowgeometry "$win" | sed -n 's/.*\(Position\|Geometry\): \([0-9x,]*\).*/\2/p' | tr '\n' ' '; }
above() { xprop -id "$win" _NET_WM_STATE | grep -q _NET_WM_STATE_ABOVE; }

# Switches "&Vord." on with its mnemonic and waits until the window stays on
# top. A freshly started program on a busy machine may miss the first key, so
# a key that had no effect after two seconds is given once more.
stay_on_top() {
    xdotool key --clearmodifiers alt+v
    wait_for 20 above && return 0
    xdotool key --clearmodifiers alt+v
    wait_for 30 above || fail "the window does not stay on top after \"&Vord.\""
}
position() { (eval "$(xdotool getwindowgeometry --shell "$1")" && echo "$X $Y"); }
value() { sed -n "s/^$1=\(.*\)\r\$/\1/p" "$2"; }

install_program "$work/app"
watch_errors

start_program "$work/app/zettelwerk"
above && fail "stays on top before the option is on"
xdotool windowsize --sync "$win" 700 560
xdotool windowmove --sync "$win" 60 50
sleep 0.5
stay_on_top
xdotool key --clearmodifiers alt+w   # "Hin&w." off
xdotool key --clearmodifiers alt+f   # "&Fens." on
sleep 0.8
before=$(geometry)
close_with_question

ini=$work/app/zettelwerk.INI
[ -f "$ini" ] || fail "no settings file beside the program"
for key in "${keys[@]}"; do
    grep -q "^$key=" "$ini" || fail "the settings file lacks $key"
done
[ "$(grep -c '=' "$ini")" -eq ${#keys[@]} ] || fail "the settings file holds unexpected keys"
[ "$(value Vordergrund "$ini")" = 1 ] || fail "Vordergrund is not 1"
[ "$(value Hinweise "$ini")" = 0 ] || fail "Hinweise is not 0"
[ "$(value Fensterumbruch "$ini")" = 1 ] || fail "Fensterumbruch is not 1"
[ "$(value Breite "$ini")" = 700 ] || fail "Breite is $(value Breite "$ini"), not 700"
[ "$(value Hoehe "$ini")" = 560 ] || fail "Hoehe is $(value Hoehe "$ini"), not 560"
[ "$(value PositionX "$ini"),$(value PositionY "$ini")" = 60,50 ] || fail "the position is $(value PositionX "$ini"),$(value PositionY "$ini"), not 60,50"
[ "$(value Quotezeichen "$ini")" = '"> "' ] || fail "Quotezeichen is not quoted"

start_program "$work/app/zettelwerk"
wait_for 30 test "$(geometry)" = "$before" || fail "the next start shows $(geometry), not $before"
wait_for 30 above || fail "the next start does not stay on top"

# A further copy reads what this one has just written and opens shifted right
# and down by the same amount. The copy that ends last decides what the file
# holds: here the first, which still stays on top.
further_copy
wait_for 150 window "Zettelwerk 2" || fail "no further copy"
w2=$(window "Zettelwerk 2")
pid2=$(xdotool getwindowpid "$w2")
pids+=($pid2)
read -r x1 y1 <<<"$(position "$win")"
wait_for 30 test "$(xdotool getwindowgeometry "$w2" | grep Geometry)" = \
    "$(xdotool getwindowgeometry "$win" | grep Geometry)" || fail "the further copy has another size"
read -r x2 y2 <<<"$(position "$w2")"
[ $((x2 - x1)) -gt 0 ] && [ $((x2 - x1)) -eq $((y2 - y1)) ] ||
    fail "the further copy opens at $x2,$y2 against $x1,$y1"
xdotool windowactivate --sync "$w2"
xdotool key --clearmodifiers alt+v   # "&Vord." off in the copy
sleep 0.5
close_with_question "$w2" "$pid2"
[ "$(value Vordergrund "$ini")" = 0 ] || fail "the further copy did not write its settings"
close_with_question
[ "$(value Vordergrund "$ini")" = 1 ] || fail "the copy that ended last did not decide the settings"

# Makes the folder $1 read-only until the end (root may write anywhere, so
# for root the folder becomes a read-only mount of itself).
make_read_only() {
    if [ "$(id -u)" -eq 0 ]; then
        mount --bind "$1" "$1" && mount -o remount,bind,ro "$1" ||
            { echo "SKIP: cannot make a read-only folder here"; exit 77; }
        cleanup_hooks+=("umount '$1'")
    else
        chmod 555 "$1"
        cleanup_hooks+=("chmod 755 '$1'")
    fi
}

# A program in a folder it cannot write to: its settings go to the user's
# configuration folder, without any error.
install_program "$work/ro"
make_read_only "$work/ro"
start_program "$work/ro/zettelwerk"
stay_on_top
close_with_question
[ ! -e "$work/ro/zettelwerk.INI" ] || fail "a settings file appeared in the read-only folder"
user_ini=$XDG_CONFIG_HOME/zettelwerk/zettelwerk.INI
[ -f "$user_ini" ] || fail "no settings file in the user's configuration folder"
[ "$(value Vordergrund "$user_ini")" = 1 ] || fail "the user's settings file does not hold Vordergrund=1"

# A settings file beside the program in a read-only folder cannot be
# written: an error box says so, and no further copy starts.
install_program "$work/locked"
printf '[Zettelwerk]\r\nHinweise=1\r\n' >"$work/locked/zettelwerk.INI"
make_read_only "$work/locked"
start_program "$work/locked/zettelwerk"
further_copy
wait_for 50 window "Fehler" || fail "no error box for the settings file that cannot be written"
xdotool key Return
sleep 2
[ -z "$(window "Zettelwerk 2")" ] || fail "a further copy started although the settings were not written"
xdotool windowactivate --sync "$win"
xdotool key --clearmodifiers alt+F4
wait_for 50 window "Bestätigen" || fail "no close question"
xdotool key Return
wait_for 50 window "Fehler" || fail "no error box at the end of the run"
xdotool key Return
wait_for 100 bash -c "! kill -0 $pid" || fail "the program did not end"
echo "PASS"
