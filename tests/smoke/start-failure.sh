#!/usr/bin/env bash
# Without a usable display the program says so in one line, the same whatever the cause, ends with status 1 and
# leaves nothing in the temporary folder. It runs under a session bus of its own, as on a desktop.
set -uo pipefail
program=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# A display number with no server behind it.
n=90
while [ -e "/tmp/.X11-unix/X$n" ] || [ -e "/tmp/.X$n-lock" ]; do n=$((n + 1)); done

run() {
    local name=$1
    shift
    mkdir -p "$work/$name/tmp"
    env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM -u XDG_RUNTIME_DIR TMPDIR="$work/$name/tmp" "$@" \
        "$(dirname "$0")/../support/session-bus.sh" "$program" >"$work/$name/out" 2>&1
    echo $? >"$work/$name/status"
}
run none
run unreachable DISPLAY=":$n"
run platform QT_QPA_PLATFORM=no-such-platform

expected=$(cat "$work/none/out")
[[ "$expected" =~ ^qirna-ruvi:\ no\ display\ found ]] || { echo "FAIL: unexpected message: $expected"; exit 1; }
failed=0
for name in none unreachable platform; do
    status=$(cat "$work/$name/status")
    out=$(cat "$work/$name/out")
    lines=$(wc -l <"$work/$name/out")
    left=$(find "$work/$name/tmp" -mindepth 1 | head -n 5)
    if [ "$status" != 1 ] || [ "$lines" != 1 ] || [ "$out" != "$expected" ] || [ -n "$left" ]; then
        echo "FAIL: $name: status $status, $lines lines, left: ${left:-nothing}"
        cat "$work/$name/out"
        failed=1
    else
        echo "ok: $name: status 1, one line: $out"
    fi
done
exit $failed
