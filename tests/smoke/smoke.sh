#!/usr/bin/env bash
# Runs the real program in a real X server: two instances side by side open their windows,
# end when their windows are closed, and write nothing under HOME or the XDG folders.
set -euo pipefail
program=$1
closer=$2

work=$(mktemp -d)
cleanup() {
    [ -n "${xvfb_pid:-}" ] && kill "$xvfb_pid" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
xvfb_pid=$!
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
[ -s "$work/display" ] || { echo "FAIL: Xvfb did not start"; cat "$work/xvfb.log"; exit 1; }
export DISPLAY=":$(cat "$work/display")"

home="$work/home"
mkdir -p "$home"
run_program() {
    env -u XDG_CONFIG_DIRS -u XDG_DATA_DIRS \
        HOME="$home" XDG_CONFIG_HOME="$home/.config" XDG_CACHE_HOME="$home/.cache" \
        XDG_DATA_HOME="$home/.local/share" XDG_STATE_HOME="$home/.local/state" XDG_RUNTIME_DIR="$home" \
        QTWEBENGINE_DISABLE_SANDBOX=1 "$program" >"$work/program-$1.log" 2>&1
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

# Let the about page's browser start before closing.
sleep 3
for w in "${windows[@]}"; do "$closer" "$w"; done

for pid in $pid1 $pid2; do
    for _ in $(seq 150); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
    if kill -0 "$pid" 2>/dev/null; then
        echo "FAIL: the program did not end when its window was closed"
        kill "$pid"
        exit 1
    fi
    status=0
    wait "$pid" || status=$?
    [ "$status" -eq 0 ] || { echo "FAIL: exit status $status"; cat "$work"/program-*.log; exit 1; }
done
echo "ok: both instances ended with status 0 when their windows were closed"

left=$(find "$home" -mindepth 1 | head -n 20)
if [ -n "$left" ]; then
    echo "FAIL: the program wrote to disk:"
    echo "$left"
    exit 1
fi
echo "ok: nothing written under HOME and the XDG folders"
