#!/usr/bin/env bash
# Times the filter on a 4 MB German text against the usual tools for the same
# chore, in the same run: wrapping against fmt -w 72, quoting against
# sed 's/^/> /'. Prints the best of several runs of each and the ratios.
# Usage: filter_bench.sh PROGRAM_FILE
set -euo pipefail
program=${1:?usage: filter_bench.sh PROGRAM_FILE}
runs=${ZW_FILTER_BENCH_RUNS:-9}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
text="$work/text.txt"
settings="$work/empty.INI"
: > "$settings"

# Lines of up to 72 characters of German words, an empty line now and then;
# the same text on every run.
awk 'BEGIN {
    n = split("Grüße über Straße Mädchen und der die das Käse größer Übung Öl heißt " \
              "Zettel Antwort Nachricht Fußgänger schön wäre müssen können Brief", w, " ")
    srand(7); size = 0; line = ""
    while (size < 4194304) {
        word = w[int(rand() * n) + 1]
        if (length(line) + length(word) + 1 > 72) {
            print line; size += length(line) + 1; line = ""
            if (rand() < 0.15) { print ""; size += 1 }
        }
        line = line == "" ? word : line " " word
    }
    print line
}' > "$text"

# The best wall time of the runs, in microseconds.
best() {
    local best=0 start end took
    for _ in $(seq "$runs"); do
        start=$(date +%s%N)
        "$@" < "$text" > /dev/null
        end=$(date +%s%N)
        took=$(( (end - start) / 1000 ))
        if [ "$best" -eq 0 ] || [ "$took" -lt "$best" ]; then best=$took; fi
    done
    echo "$best"
}

ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", a / b }'; }

wrap=$(best "$program" --filter wrap --join --width 72 --settings "$settings")
fmt=$(best fmt -w 72)
quote=$(best "$program" --filter quote --settings "$settings")
sed=$(best sed 's/^/> /')
start=$(best "$program" --version)

echo "Filter on $(wc -c < "$text") bytes of German text, best of $runs runs:"
printf '  %-44s %8d us\n' "zettelwerk --filter wrap --join --width 72" "$wrap" \
    "fmt -w 72" "$fmt" "zettelwerk --filter quote" "$quote" "sed 's/^/> /'" "$sed" \
    "zettelwerk --version (start-up alone)" "$start"
echo "  wrap / fmt:  $(ratio "$wrap" "$fmt")  (goal: below 1)"
echo "  quote / sed: $(ratio "$quote" "$sed")  (goal: at most 2)"
