#!/usr/bin/env bash
# A signal that ends a session (SIGTERM at logout or from kill, SIGHUP, SIGINT) ends the program as its close box
# does: status 0, its private runtime folder removed, the browser's processes ended, the copied text handed to the
# clipboard manager still marked as secret, and nothing written under HOME.
# Usage: signal-end.sh SIGNAL PROGRAM CLIPBOARD-KEEPER
set -uo pipefail
signal=$1
program=$2
keeper=$3
session_bus=$(dirname "$0")/../support/session-bus.sh

work=$(mktemp -d)
chmod 755 "$work"
mark="signal-end-$signal-$$-$RANDOM"
source "$(dirname "$0")/processes.sh"
cleanup() {
    local pids
    pids=$(marked_processes)
    [ -z "$pids" ] || kill -KILL $pids 2>/dev/null
    [ -n "${keeper_pid:-}" ] && kill "$keeper_pid" 2>/dev/null
    [ -n "${xvfb:-}" ] && kill "$xvfb" 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT
fail() {
    echo "FAIL: $signal: $*"
    [ -f "$work/program.log" ] && { echo "--- the program said:"; cat "$work/program.log"; }
    exit 1
}

start_xvfb || fail "Xvfb did not start: $(cat "$work/xvfb.log")"
export DISPLAY=$display

"$keeper" >"$work/keeper.out" 2>&1 &
keeper_pid=$!
until_true 30 grep -qx ready "$work/keeper.out" || fail "the clipboard manager did not start"

home="$work/home"
tmp="$work/tmp"
mkdir -p "$home" "$tmp"
chmod 700 "$home"
keep=()
for v in ASAN_OPTIONS LSAN_OPTIONS UBSAN_OPTIONS; do [ -n "${!v:-}" ] && keep+=("$v=${!v}"); done
# A desktop session's bus, and no runtime folder, so that the program makes its own in TMPDIR. A script's background
# job starts with SIGINT ignored; a program started from a desktop has every signal at its default.
env -i --default-signal PATH=/usr/bin:/bin HOME="$home" TMPDIR="$tmp" DISPLAY="$DISPLAY" QT_QPA_PLATFORM=xcb \
    QTWEBENGINE_DISABLE_SANDBOX=1 QIRNA_SMOKE_RUN="$mark" "${keep[@]}" \
    "$session_bus" "$program" >"$work/program.log" 2>&1 &
session=$!

program_exe=$(readlink -f "$program")
program_pid() {
    local p
    for p in $(marked_processes); do
        [ "$(readlink "/proc/$p/exe" 2>/dev/null)" = "$program_exe" ] && { echo "$p"; return 0; }
    done
    return 1
}
window_shown() {
    window=$(xdotool search --onlyvisible --name '^Qirna Ruvi' 2>/dev/null | head -n 1)
    [ -n "$window" ]
}
browser_runs() {
    local p
    for p in $(marked_processes); do
        [ "$(readlink "/proc/$p/exe" 2>/dev/null)" = /usr/lib/qt6/libexec/QtWebEngineProcess ] && return 0
    done
    return 1
}
runtime_folder() { compgen -G "$tmp/qirna-ruvi-*" >/dev/null; }

until_true 60 window_shown || fail "no window"
pid=$(program_pid) || fail "the program is not running"
until_true 10 runtime_folder || fail "no runtime folder in TMPDIR"
until_true 90 browser_runs || fail "the browser did not start"

# The first page's rune key field, at the top of the window: what is typed there is copied.
text=271828
eval "$(xdotool getwindowgeometry --shell "$window")"
xdotool mousemove --window "$window" $((WIDTH * 30 / 100)) $((HEIGHT * 16 / 100)) click 1
xdotool type --delay 20 "$text"
xdotool key --clearmodifiers ctrl+a ctrl+c
until_true 30 grep -qx copied "$work/keeper.out" || fail "nothing was copied"

kill -s "$signal" "$pid" || fail "cannot signal the program"
until_true 60 bash -c "! kill -0 $session 2>/dev/null" || fail "the program did not end"
status=0
wait "$session" || status=$?
[ "$status" -eq 0 ] || fail "exit status $status, not that of a closed window"
echo "ok: $signal: the program ended with status 0"

no_marked_process() { [ -z "$(marked_processes)" ]; }
until_true 30 no_marked_process || fail "processes still running: $(ps -o pid=,args= -p "$(marked_processes | xargs)")"
echo "ok: $signal: the browser and the session ended with the program"

[ -z "$(ls -A "$tmp")" ] || fail "left in TMPDIR: $(ls -A "$tmp")"
echo "ok: $signal: the runtime folder was removed"

grep -qx "text=$text" "$work/keeper.out" && grep -qx "mark=secret" "$work/keeper.out" ||
    fail "the clipboard manager got: $(cat "$work/keeper.out" | tr '\n' ' ')"
echo "ok: $signal: the copied text was handed to the clipboard manager, marked as secret"

left=$(find "$home" -mindepth 1 | head -n 20)
[ -z "$left" ] || fail "the program wrote under HOME: $left"
echo "ok: $signal: nothing written under HOME"
