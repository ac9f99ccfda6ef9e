#!/usr/bin/env bash
# Start-up of the real program against a bare Qt dialog (a QDialog with a QTabWidget), each timed from its start
# to the first map of its window, in an Xvfb X server: 10 runs each, taken in turn, and the ratio of the medians.
# Usage: bench/startup.sh BUILD_DIR [RUNS]
set -euo pipefail
build=$1
runs=${2:-10}
program=$build/app/qirna-ruvi
bare=$build/bench/bench_bare_dialog
timer=$build/bench/bench_map_timer

work=$(mktemp -d)
cleanup() {
    [ -n "${xvfb_pid:-}" ] && kill "$xvfb_pid" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

# Other X servers may start at the same moment and take the same number: then try again.
for _ in 1 2 3; do
    rm -f "$work/display"
    Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
    xvfb_pid=$!
    for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
    export DISPLAY=":$(cat "$work/display" 2>/dev/null)"
    xdotool getdisplaygeometry >/dev/null 2>&1 && break
    kill "$xvfb_pid" 2>/dev/null || true
    xvfb_pid=
done
[ -n "$xvfb_pid" ] || { echo "Xvfb did not start" >&2; cat "$work/xvfb.log" >&2; exit 1; }

# A home of its own, as in a first start; the browser runs as in any start (as root its sandbox must be off).
mkdir -p "$work/home" && chmod 700 "$work/home"
export HOME="$work/home" XDG_CONFIG_HOME="$work/home/.config" XDG_CACHE_HOME="$work/home/.cache"
export XDG_RUNTIME_DIR="$work/home" QTWEBENGINE_DISABLE_SANDBOX=1

median() { sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

# One run of each first, so that neither pays for a cold file cache.
"$timer" "Qirna Ruvi 3.3 241101 " "$program" >/dev/null 2>>"$work/program.log"
"$timer" "bare dialog" "$bare" >/dev/null
for _ in $(seq "$runs"); do
    "$timer" "Qirna Ruvi 3.3 241101 " "$program" >>"$work/program.ms" 2>>"$work/program.log"
    "$timer" "bare dialog" "$bare" >>"$work/bare.ms"
done
program_ms=$(median <"$work/program.ms")
bare_ms=$(median <"$work/bare.ms")
echo "start-up to the first map, median of $runs: program $program_ms ms, bare dialog $bare_ms ms"
awk -v p="$program_ms" -v b="$bare_ms" 'BEGIN { printf "ratio startup %.2f\n", p / b }'
