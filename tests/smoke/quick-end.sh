#!/usr/bin/env bash
# The program's end never waits for its browser: with the browser's process stopped (SIGSTOP), closing the window
# ends the program, the browser is left as it was and goes once it runs again (it dies with its parent). And a
# program closed right after its window appears, before or while its browser starts, says nothing on stderr.
# Usage: quick-end.sh PROGRAM XCLOSEWINDOW [QUICK-RUNS]
set -uo pipefail
program=$1
closer=$2
quick_runs=${3:-6}
session_bus=$(readlink -f "$(dirname "$0")/../support/session-bus.sh")

work=$(mktemp -d)
mark="quick-end-$$-$RANDOM"
source "$(dirname "$0")/processes.sh"
cleanup() {
    local pids
    pids=$(marked_processes)
    [ -z "$pids" ] || kill -CONT $pids 2>/dev/null
    [ -z "$pids" ] || kill -KILL $pids 2>/dev/null || true
    [ -n "${xvfb:-}" ] && kill "$xvfb" 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT

start_xvfb || { echo "FAIL: Xvfb did not start"; cat "$work/xvfb.log"; exit 1; }

# As root, Chromium runs only with its sandbox off, and then says so once as it starts.
allowed=
sandbox=()
if [ "$(id -u)" -eq 0 ]; then
    sandbox=(QTWEBENGINE_DISABLE_SANDBOX=1)
    allowed="Sandboxing disabled by user."
fi

# start NAME: starts the program with a home of its own and a session bus of its own, as a desktop gives, stderr
# into $work/NAME.err; sets $pid (the bus's runner, which ends with the program's status), $program_pid and $window.
start() {
    local name=$1
    mkdir -p "$work/$name" && chmod 700 "$work/$name"
    local keep=()
    for v in ASAN_OPTIONS LSAN_OPTIONS UBSAN_OPTIONS; do [ -n "${!v:-}" ] && keep+=("$v=${!v}"); done
    env -i PATH=/usr/bin:/bin HOME="$work/$name" DISPLAY="$display" QT_QPA_PLATFORM=xcb QIRNA_SMOKE_RUN="$mark" \
        "${sandbox[@]}" "${keep[@]}" "$session_bus" "$program" >/dev/null 2>"$work/$name.err" &
    pid=$!
    program_pid=
    for _ in $(seq 300); do
        program_pid=$(pgrep -P "$pid" -x "$(basename "$program")" | head -n 1)
        [ -n "$program_pid" ] && break
        sleep 0.1
    done
    [ -n "$program_pid" ] || { echo "FAIL: $name: the program did not start"; return 1; }
    window=
    for _ in $(seq 300); do
        window=$(DISPLAY=$display xdotool search --onlyvisible --pid "$program_pid" --name '^Qirna Ruvi' 2>/dev/null | head -n 1)
        [ -n "$window" ] && break
        sleep 0.1
    done
    [ -n "$window" ] || { echo "FAIL: $name: no window"; return 1; }
}

# ended NAME: waits for the program to end (at most a minute, never for ever), with status 0.
ended() {
    local name=$1
    for _ in $(seq 600); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
    kill -0 "$pid" 2>/dev/null && { echo "FAIL: $name: the program did not end"; return 1; }
    wait "$pid" || { echo "FAIL: $name: exit status $?"; cat "$work/$name.err"; return 1; }
    local written
    written=$(find "$work/$name" -mindepth 1 | head -n 5)
    [ -z "$written" ] || { echo "FAIL: $name: written under HOME: $written"; return 1; }
}

quiet() {
    local name=$1 got
    got=$(cat "$work/$name.err")
    [ -z "$got" ] || [ "$got" = "$allowed" ] && return 0
    echo "FAIL: $name: stderr was:"
    cat "$work/$name.err"
    return 1
}

failed=0

# The browser stopped once Chromium runs under it.
if start stopped; then
    browser=
    for _ in $(seq 600); do
        browser=$(pgrep -P "$program_pid" -f qirna-ruvi-browser-process | head -n 1)
        [ -n "$browser" ] && [ -n "$(pgrep -P "$browser" | head -n 1)" ] && break
        sleep 0.1
    done
    if [ -z "$browser" ]; then
        echo "FAIL: stopped: the browser's process did not start"
        failed=1
    else
        kill -STOP "$browser"
        closed=$(date +%s%N)
        DISPLAY=$display "$closer" "$window"
        if ended stopped; then
            echo "ok: stopped: the program ended $((($(date +%s%N) - closed) / 1000000)) ms after its window was closed"
            state=$(awk '{print $3}' "/proc/$browser/stat" 2>/dev/null)
            if [ "$state" = T ]; then
                echo "ok: stopped: the browser was neither waited for nor killed"
            else
                echo "FAIL: stopped: the browser is in state '${state:-gone}', not stopped"
                failed=1
            fi
            kill -CONT "$browser" 2>/dev/null
            for _ in $(seq 600); do kill -0 "$browser" 2>/dev/null || break; sleep 0.1; done
            if kill -0 "$browser" 2>/dev/null; then
                echo "FAIL: stopped: the browser did not go with its program"
                failed=1
            fi
            quiet stopped || failed=1
        else
            failed=1
        fi
    fi
else
    failed=1
fi

# Closed at once or within a moment of the map, while the browser is starting.
delays=(0 0.1 0.2 0.3)
for run in $(seq "$quick_runs"); do
    name="quick-$run"
    start "$name" || { failed=1; continue; }
    sleep "${delays[$((run % ${#delays[@]}))]}"
    DISPLAY=$display "$closer" "$window"
    ended "$name" || { failed=1; continue; }
    # What the browser's processes would say as they go comes after the program has ended.
    for _ in $(seq 600); do [ -z "$(marked_processes)" ] && break; sleep 0.1; done
    quiet "$name" || failed=1
done
[ $failed -eq 0 ] && echo "ok: $quick_runs quick starts and closes said nothing"
exit $failed
