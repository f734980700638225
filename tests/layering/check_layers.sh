#!/bin/sh
# Fails when a source file includes what its layer may not:
#   text/      the standard library (and the compiler's vector intrinsics) and
#              text/'s own headers, nothing else;
#   platform/  nothing of the windows (shell/, dialogs/, info/, print/);
#   filter/    nothing of the windows either, but the settings (shell/settings.h):
#              the program file that holds it links Qt Core alone;
#   elsewhere  of the shell only shell/program.h and shell/settings.h, except
#              in shell/ and main.cpp.
# Usage: check_layers.sh SOURCE_FOLDER
src=${1:?usage: check_layers.sh SOURCE_FOLDER}
cd "$src" || exit 2

own=$(ls text | tr '\n' ' ')
find . -name '*.cpp' -o -name '*.h' | sed 's|^\./||' | sort |
    xargs grep -Hn -E '^[[:space:]]*#[[:space:]]*include' |
    awk -v own=" $own " '
    {
        split($0, part, ":")
        file = part[1]
        name = $0
        sub(/^[^<"]*[<"]/, "", name)
        sub(/[>"].*$/, "", name)
        angle = index($0, "<") > 0
        layer = file
        sub(/\/.*$/, "", layer)
        fault = ""
        if (layer == "text") {
            if (angle) {
                # Standard headers: lower-case names without folder or extension.
                if (name !~ /^([a-z_]+|[a-z0-9]*intrin\.h)$/)
                    fault = "text/ includes more than the standard library"
            } else {
                own_name = name
                sub(/^text\//, "", own_name)
                if (index(own, " " own_name " ") == 0)
                    fault = "text/ includes a header not its own"
            }
        } else if (layer == "platform") {
            if (name ~ /^(shell|dialogs|info|print)\//)
                fault = "platform/ includes a window layer"
        } else if (layer == "filter") {
            if (name ~ /^(shell|dialogs|info|print)\// && name != "shell/settings.h")
                fault = "filter/ includes a window layer"
        }
        if (layer != "shell" && file != "main.cpp" && name ~ /^shell\// &&
            name != "shell/program.h" && name != "shell/settings.h")
            fault = "outside shell/ only shell/program.h and shell/settings.h of the shell may be included"
        if (fault != "") {
            print fault ": " $0
            failed = 1
        }
    }
    END { exit failed }'
