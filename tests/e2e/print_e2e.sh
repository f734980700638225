#!/usr/bin/env bash
# Printing in the real program under Xvfb, onto a PDF queue of a print
# server of its own: "Drucken..." opens the print dialog, which names the
# queue; "Drucken" there asks about the missing Courier, Yes prints, and the
# job comes out of the queue as a PDF file. Screenshots go to SCREENSHOT_DIR.
# Needs root for the print server; skipped otherwise.
# Usage: print_e2e.sh PROGRAM [SCREENSHOT_DIR]
set -euo pipefail

program=$1
shots=${2:-$PWD}

. "$(dirname "$0")/x_session.sh"
. "$(dirname "$0")/../print/print_server.sh"
need_tools /usr/bin/import

status=0
start_print_server "$work/cups" || status=$?
cleanup_hooks+=(stop_print_server)
[ "$status" -eq 0 ] || exit "$status"

install_program "$work/app"
start_program "$work/app/zettelwerk"

visible() { xdotool search --onlyvisible --name "^$1\$" | head -n 1; }
gone() { ! visible "$1" | grep -q .; }
shot() { sleep 0.4; /usr/bin/import -window "$1" "$shots/$2.png"; }

# Over the hint text the empty field shows.
xdotool key --clearmodifiers ctrl+a
type_text "Ein Brief an die Tante"
xdotool key --clearmodifiers alt+d
wait_for 100 visible "Zettelwerk - Drucken" || fail "no print dialog"
dialog=$(visible "Zettelwerk - Drucken")
shot root print_dialog

# "&Drucken": the system has no Courier, so the dialog asks first.
xdotool key --clearmodifiers Return
wait_for 50 visible "Warnung" || fail "no question about the missing font"
xdotool key --clearmodifiers alt+j
wait_for 50 gone "Zettelwerk - Drucken" || fail "the print dialog stayed open"
wait_for 300 bash -c "ls '$print_output'/*.pdf" || fail "no PDF came out of the queue $print_queue"
echo "PDF: $(ls "$print_output")"
close_with_question
