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
       DruckRandLinks PositionX PositionY Breite Hoehe)

# Starts the program at $1 and waits for its window; sets $win and $pid.
start() {
    "$1" >>"$work/program.log" 2>&1 &
    pid=$!
    pids+=($pid)
    wait_for 100 window "Zettelwerk 1" || fail "no window titled Zettelwerk 1"
    win=$(window "Zettelwerk 1")
    xdotool windowactivate --sync "$win"
    wait_for 30 test "$(xdotool getactivewindow)" = "$win" || fail "the window did not get the focus"
    sleep 0.3
}

# Closes the window after its question, answered Yes, and waits for the end.
close_with_question() {
    xdotool windowactivate --sync "$win"
    xdotool key --clearmodifiers alt+F4
    wait_for 50 window "Bestätigen" || fail "no close question"
    xdotool key Return
    wait_for 100 bash -c "! kill -0 $pid" || fail "the program did not end"
    wait "$pid" || fail "the program ended with an error"
    if grep -q . "$work/errors" 2>/dev/null; then fail "an error box was shown"; fi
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
value() { sed -n "s/^$1=\(.*\)\r\$/\1/p" "$2"; }

mkdir -p "$work/app"
cp "$program" "$work/app/zettelwerk"
watch_errors

start "$work/app/zettelwerk"
above && fail "stays on top before the option is on"
xdotool windowsize --sync "$win" 700 560
xdotool windowmove --sync "$win" 60 50
sleep 0.5
stay_on_top
xdotool key --clearmodifiers alt+w   # "Hin&w." off
xdotool key --clearmodifiers alt+f   # "&Fens." on
sleep 0.3
sleep 0.5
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

start "$work/app/zettelwerk"
wait_for 30 test "$(geometry)" = "$before" || fail "the next start shows $(geometry), not $before"
wait_for 30 above || fail "the next start does not stay on top"
close_with_question

# A program in a folder it cannot write to.
mkdir -p "$work/ro"
cp "$program" "$work/ro/zettelwerk"
if [ "$(id -u)" -eq 0 ]; then
    mount --bind "$work/ro" "$work/ro" && mount -o remount,bind,ro "$work/ro" ||
        { echo "SKIP: cannot make a read-only folder here"; exit 77; }
    cleanup_hooks+=("umount '$work/ro'")
else
    chmod 555 "$work/ro"
    cleanup_hooks+=("chmod 755 '$work/ro'")
fi
start "$work/ro/zettelwerk"
stay_on_top
close_with_question
[ ! -e "$work/ro/zettelwerk.INI" ] || fail "a settings file appeared in the read-only folder"
user_ini=$XDG_CONFIG_HOME/zettelwerk/zettelwerk.INI
[ -f "$user_ini" ] || fail "no settings file in the user's configuration folder"
[ "$(value Vordergrund "$user_ini")" = 1 ] || fail "the user's settings file does not hold Vordergrund=1"
echo "PASS"
