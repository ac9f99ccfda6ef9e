#!/usr/bin/env bash
# Runs the real program in a real X server, each instance under a session bus of its own as a desktop gives one:
# two instances side by side open their windows, end when their windows are closed, and write nothing under HOME
# or the XDG folders.
set -euo pipefail
program=$1
closer=$2
session_bus=$(dirname "$0")/../support/session-bus.sh

work=$(mktemp -d)
# Every process this test starts carries QIRNA_SMOKE_RUN=mark in its environment, so that all of them and theirs can
# be found and ended, pass or fail. The caller may choose the mark to look for them itself.
mark=${QIRNA_SMOKE_MARK:-$work}
source "$(dirname "$0")/processes.sh"
cleanup() {
    local pids
    pids=$(marked_processes)
    if [ -n "$pids" ]; then
        kill $pids 2>/dev/null || true
        for _ in $(seq 50); do [ -z "$(marked_processes)" ] && break; sleep 0.1; done
        pids=$(marked_processes)
        [ -z "$pids" ] || kill -KILL $pids 2>/dev/null || true
    fi
    rm -rf "$work"
}
trap cleanup EXIT

env QIRNA_SMOKE_RUN="$mark" Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -noreset 3>"$work/display" 2>"$work/xvfb.log" &
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
[ -s "$work/display" ] || { echo "FAIL: Xvfb did not start"; cat "$work/xvfb.log"; exit 1; }
export DISPLAY=":$(cat "$work/display")"
# The program runs on this X server, whatever platform the caller's environment names.
export QT_QPA_PLATFORM=xcb
unset WAYLAND_DISPLAY

home="$work/home"
tmp="$work/tmp"
mkdir -p "$home" "$tmp"
# The first instance has a runtime directory; the second has none, as on a bare console login, and must leave
# nothing in the temporary folder either.
run_program() {
    local runtime=(XDG_RUNTIME_DIR="$home")
    [ "$1" = 2 ] && runtime=(-u XDG_RUNTIME_DIR)
    env -u XDG_CONFIG_DIRS -u XDG_DATA_DIRS "${runtime[@]}" \
        HOME="$home" XDG_CONFIG_HOME="$home/.config" XDG_CACHE_HOME="$home/.cache" \
        XDG_DATA_HOME="$home/.local/share" XDG_STATE_HOME="$home/.local/state" TMPDIR="$tmp" \
        QTWEBENGINE_DISABLE_SANDBOX=1 QIRNA_SMOKE_RUN="$mark" "$session_bus" "$program" \
        >"$work/program-$1.log" 2>&1
}
chmod 700 "$home"

title='Qirna Ruvi 3.3 241101 '
run_program 1 & pid1=$!
run_program 2 & pid2=$!

windows=()
for _ in $(seq 300); do
    mapfile -t windows < <(xdotool search --onlyvisible --name "^Qirna Ruvi 3\.3 241101 \$" 2>/dev/null || true)
    [ ${#windows[@]} -ge 2 ] && break
    sleep 0.1
done
[ ${#windows[@]} -eq 2 ] || { echo "FAIL: expected two main windows, found ${#windows[@]}"; exit 1; }
for w in "${windows[@]}"; do
    name=$(xdotool getwindowname "$w")
    [ "$name" = "$title" ] || { echo "FAIL: window title is '$name'"; exit 1; }
done
echo "ok: two windows titled '$title'"

# Let the about page's browser start before closing: the web engine of each instance, a process whose parent is not
# one of the web engine's own. It joins the shown windows: they are still the same ones.
engine=$(readlink -f /usr/lib/qt6/libexec/QtWebEngineProcess)
engines_started() {
    local p parent count=0
    for p in $(marked_processes); do
        [ "$(readlink "/proc/$p/exe" 2>/dev/null)" = "$engine" ] || continue
        parent=$(awk '{ print $4 }' "/proc/$p/stat" 2>/dev/null) || continue
        [ "$(readlink "/proc/$parent/exe" 2>/dev/null)" = "$engine" ] || count=$((count + 1))
    done
    [ $count -ge 2 ]
}
for _ in $(seq 900); do engines_started && break; sleep 0.1; done
engines_started || { echo "FAIL: the browsers did not start"; cat "$work"/program-*.log; exit 1; }
mapfile -t after < <(xdotool search --onlyvisible --name "^Qirna Ruvi 3\.3 241101 \$" 2>/dev/null | sort || true)
if [ "${after[*]}" != "$(printf '%s\n' "${windows[@]}" | sort | xargs)" ]; then
    echo "FAIL: the main windows changed while the browser started: ${windows[*]} became ${after[*]}"
    exit 1
fi
echo "ok: the browser started inside the windows first shown"
for w in "${windows[@]}"; do "$closer" "$w"; done

for pid in $pid1 $pid2; do
    for _ in $(seq 150); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
    if kill -0 "$pid" 2>/dev/null; then
        echo "FAIL: the program did not end when its window was closed"
        exit 1
    fi
    status=0
    wait "$pid" || status=$?
    [ "$status" -eq 0 ] || { echo "FAIL: exit status $status"; cat "$work"/program-*.log; exit 1; }
done
echo "ok: both instances ended with status 0 when their windows were closed"
if grep -h "about page has no browser" "$work"/program-*.log; then
    echo "FAIL: the browser was not made"
    exit 1
fi

left=$(find "$home" "$tmp" -mindepth 1 | head -n 20)
if [ -n "$left" ]; then
    echo "FAIL: the program wrote to disk:"
    echo "$left"
    exit 1
fi
echo "ok: nothing written under HOME, the XDG folders and the temporary folder"
