#!/usr/bin/env bash
# Runs the tests that need an installed printer (WithPrinter.*) under a print
# server of their own with one PDF queue, and checks that the job they send
# comes out of the queue as a PDF file. Skipped (77) without root or cups.
# Usage: cups_queue_test.sh TEST_PROGRAM
set -euo pipefail

tests=$1
work=$(mktemp -d)
. "$(dirname "$0")/print_server.sh"
trap 'stop_print_server; rm -rf "$work"' EXIT

status=0
start_print_server "$work/cups" || status=$?
[ "$status" -eq 0 ] || exit "$status"

ZW_PRINT_QUEUE=$print_queue "$tests" --gtest_filter='WithPrinter.*' 2>&1 | tee "$work/tests.log"
if grep -q 'needs the print server' "$work/tests.log"; then
    echo "FAIL: the tests did not see the queue" >&2
    exit 1
fi
grep -q '\[  PASSED  \]' "$work/tests.log" && ! grep -q '\[  FAILED  \]' "$work/tests.log" || exit 1
for ((i = 0; i < 300; i++)); do
    ls "$print_output"/*.pdf >/dev/null 2>&1 && break
    sleep 0.1
done
ls "$print_output"/*.pdf >/dev/null 2>&1 || { echo "FAIL: no PDF came out of the queue" >&2; exit 1; }
echo "PDF out of the queue: $(ls "$print_output")"
# The spooler shows the job under the window's title.
grep -q ' Zettelwerk [0-9]' "$work/cups/log/page_log" ||
    { echo "FAIL: the job does not bear the window title: $(cat "$work/cups/log/page_log")" >&2; exit 1; }
