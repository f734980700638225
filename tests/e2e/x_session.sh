# Shared by the end-to-end scripts: an X display of their own with a window
# manager, and small helpers. Set program (the program file under test)
# first, then source it; it sets DISPLAY, $work (a scratch folder removed at
# exit) and the array pids (killed at exit).

# The scripts type, search and compare umlauts, which the shell and xdotool
# take for single characters only in a UTF-8 locale; a machine set up without
# one (LANG unset: the C locale) still has C.UTF-8. One locale for every run
# also keeps what the program shows the same everywhere.
export LC_ALL=C.UTF-8
unset LANGUAGE

need_tools() {
    for tool in "$@"; do
        if ! command -v "$tool" >/dev/null 2>&1; then
            echo "SKIP: $tool is missing (scripts/install-deps.sh test installs it)"
            exit 77
        fi
    done
}

need_tools Xvfb openbox xdotool xdpyinfo setxkbmap

work=$(mktemp -d)
pids=()
cleanup_hooks=()
cleanup() {
    for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
    # A folder cannot be unmounted while a program started from it still runs.
    for pid in "${pids[@]}"; do
        for ((i = 0; i < 50; i++)); do
            kill -0 "$pid" 2>/dev/null || break
            sleep 0.1
        done
    done
    for hook in "${cleanup_hooks[@]}"; do eval "$hook" || true; done
    rm -rf "$work"
}
trap cleanup EXIT

fail() { echo "FAIL: $*" >&2; exit 1; }

# Waits up to $1 tenths of a second for the command after it to succeed.
wait_for() {
    local tries=$1; shift
    for ((i = 0; i < tries; i++)); do
        if "$@" >/dev/null 2>&1; then return 0; fi
        sleep 0.1
    done
    return 1
}

# Types the text $1 key by key. Each character goes as its key name, which
# xdotool finds on the keyboard; "xdotool type" now and then loses an umlaut.
type_text() {
    local text=$1 names=() c i
    for ((i = 0; i < ${#text}; i++)); do
        c=${text:i:1}
        case $c in
            ' ') names+=(space) ;;
            ä) names+=(adiaeresis) ;; ö) names+=(odiaeresis) ;; ü) names+=(udiaeresis) ;;
            Ä) names+=(shift+adiaeresis) ;; Ö) names+=(shift+odiaeresis) ;;
            Ü) names+=(shift+udiaeresis) ;;
            ß) names+=(ssharp) ;; '.') names+=(period) ;; ',') names+=(comma) ;;
            '!') names+=(exclam) ;; '>') names+=(greater) ;; '<') names+=(less) ;;
            [A-Za-z0-9]) names+=("$c") ;;
            *) fail "type_text cannot type '$c'" ;;
        esac
    done
    xdotool key --delay 30 "${names[@]}"
}

# The whole text of the field that has the focus, as a fresh copy gives it
# (line breaks LF). The clipboard holds a mark first, so that an old copy is
# never taken for the new one.
field_text() {
    printf '(noch nicht kopiert)' | xclip -i -selection clipboard >/dev/null 2>&1
    xdotool key --clearmodifiers ctrl+a ctrl+c
    wait_for 30 bash -c '[ "$(xclip -o -selection clipboard)" != "(noch nicht kopiert)" ]'
    xclip -o -selection clipboard
}

# Waits up to ten seconds until the field holds $1, else fails with $2. On a
# busy machine a step may end late, and the keys of a copy that arrive while
# it runs are not for the field (it is disabled then): so copy again until
# the text is there.
expect_text() {
    local got try
    for ((try = 0; try < 20; try++)); do
        got=$(field_text)
        [ "$got" = "$1" ] && return 0
        sleep 0.5
    done
    fail "$2: the field holds '$got', not '$1'"
}

# Types the text $1 over the whole field and checks that it arrived: on a
# busy machine the X server now and then loses a key of a program that has
# only just started, so a text that did not arrive is typed once more (and
# says so on standard error).
type_over() {
    local want=$1
    xdotool key --clearmodifiers ctrl+a
    type_lines "$1"
    if ! expect_text_quietly "$want"; then
        echo "NOTE: a key went missing; typed again" >&2
        xdotool key --clearmodifiers ctrl+a
        type_lines "$1"
    fi
    expect_text "$want" "typed"
}

# Like expect_text, but only says whether the field holds $1 within a few
# seconds.
expect_text_quietly() {
    local try
    for ((try = 0; try < 6; try++)); do
        [ "$(field_text)" = "$1" ] && return 0
        sleep 0.5
    done
    return 1
}

# Types the lines of $1 (separated by LF), each line with type_text, Return
# between them.
type_lines() {
    local first=1 line
    while IFS= read -r line || [ -n "$line" ]; do
        [ $first = 1 ] || xdotool key Return
        first=0
        type_text "$line"
    done <<<"$1"
}

# Whether the field holds $1.
text_is() { [ "$(field_text)" = "$1" ]; }

# Presses the keys $1 and waits up to three seconds for the command after it
# to succeed; a key that a busy machine lost on its way to a window that has
# only just become active is pressed once more (and says so).
press_until() {
    local keys=$1
    shift
    xdotool key --clearmodifiers --delay 50 $keys
    wait_for 30 "$@" && return 0
    echo "NOTE: $keys had no effect; pressed again" >&2
    xdotool key --clearmodifiers --delay 50 $keys
    wait_for 70 "$@"
}

# The id of the first window whose title is exactly $1.
window() { xdotool search --name "^$1\$" | head -n 1; }

# Makes window $1 the active one and waits until it has the focus.
activate() {
    xdotool windowactivate --sync "$1"
    wait_for 50 test "$(xdotool getactivewindow)" = "$1" || fail "window $1 did not become active"
    sleep 0.3
}

# Copies the program under test ($program) and the modules beside it into
# the folder $1, so that its settings file lies in a folder of its own.
install_program() {
    mkdir -p "$1"
    cp "$program" "$1/zettelwerk"
    cp "${program%/*}"/zettelwerk-*.so "$1/"
}

# Starts the program file $1 and waits until its window "Zettelwerk 1" has
# the focus; sets pid and win.
start_program() {
    "$1" >>"$work/program.log" 2>&1 &
    pid=$!
    pids+=($pid)
    wait_for 100 window "Zettelwerk 1" || fail "no window titled Zettelwerk 1"
    win=$(window "Zettelwerk 1")
    activate "$win"
}

# Closes the window $1 (default: $win) after its question, answered Yes, and
# waits for the end of its program (default: $pid).
close_with_question() {
    local w=${1:-$win} p=${2:-$pid}
    xdotool windowactivate --sync "$w"
    press_until alt+F4 window "Bestätigen" || fail "no close question"
    press_until Return bash -c "! xdotool search --onlyvisible --name '^Bestätigen\$'" ||
        fail "the close question stayed"
    wait_for 100 bash -c "! kill -0 $p" || fail "the program did not end"
    # Only a program this script started is its child; a further copy is not.
    if [ "$p" = "$pid" ]; then wait "$p" || fail "the program ended with an error"; fi
    # Scripts that watch for error boxes note them in $work/errors.
    if grep -q . "$work/errors" 2>/dev/null; then fail "an error box was shown"; fi
}

# A display of our own: another Xvfb may run beside this one, so Xvfb picks
# a free number itself and tells it.
exec {display_fd}>"$work/display"
Xvfb -displayfd "$display_fd" -screen 0 "${XVFB_SCREEN:-1280x1024x24}" -nolisten tcp >"$work/xvfb.log" 2>&1 &
pids+=($!)
exec {display_fd}>&-
wait_for 100 test -s "$work/display" || fail "Xvfb did not start: $(cat "$work/xvfb.log")"
export DISPLAY=:$(head -n 1 "$work/display")
wait_for 100 xdpyinfo || fail "Xvfb does not answer: $(cat "$work/xvfb.log")"

# A German keyboard: umlauts and ß are keys of their own.
# Right after the start of a busy Xvfb the keyboard may not take it yet.
wait_for 50 setxkbmap de || fail "cannot set the German keyboard"
openbox >"$work/openbox.log" 2>&1 &
pids+=($!)
sleep 0.5

# Each program run gets a runtime folder (its title registry) and a
# configuration folder of its own.
mkdir -p "$work/run" "$work/config"
chmod 700 "$work/run"
export XDG_RUNTIME_DIR=$work/run
export XDG_CONFIG_HOME=$work/config
unset QT_QPA_PLATFORM
