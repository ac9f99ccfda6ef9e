#!/usr/bin/env bash
# The window benchmarks on an Xvfb X server, each the real program (or its field) against a bare Qt window:
#   ready           the longest wait for an answer to a ping every 5 ms in the 3 s after the first map, against a
#                   bare dialog with four tabs (RUNS runs of each, taken in turn, medians);
#   window-encrypt  a click on 加密 to the completion message mapped, against a bare dialog that writes the same
#                   cipher text into a QPlainTextEdit and shows a QMessageBox (rounds in turn, medians);
#   select-1mb      Shift+Right in a megabyte of text in many lines until the key is handled and the selection
#                   published, the program's multi-line field against a plain QPlainTextEdit (rounds in turn, medians);
#   field-...       every edit of a megabyte of digits, CJK, short CR LF lines, flags and mixed text in the program's
#                   fields, against plain Qt fields where they take the text (bench_edit), and its worst times.
# Usage: bench/window.sh BUILD_DIR [RUNS]
set -euo pipefail
build=$1
runs=${2:-7}
bench=$build/bench
program=$build/app/qirna-ruvi
title="Qirna Ruvi 3.3 241101 "

# Wide enough for two windows side by side; no window manager: the benchmarks answer for one.
. "$(dirname "$0")/xvfb-session.sh" 2560x1200
ratio() { awk -v name="$1" -v p="$2" -v b="$3" 'BEGIN { printf "ratio %s %.2f\n", name, p / b }'; }

# One run of each first, so that neither pays for a cold file cache.
"$bench/bench_ready" "$title" 3000 "$program" >/dev/null 2>>"$work/program.log"
"$bench/bench_ready" "bare dialog" 3000 "$bench/bench_bare_dialog" >/dev/null 2>>"$work/bare.log"
for _ in $(seq "$runs"); do
    "$bench/bench_ready" "$title" 3000 "$program" >>"$work/ready-program.ms" 2>>"$work/program.log"
    "$bench/bench_ready" "bare dialog" 3000 "$bench/bench_bare_dialog" >>"$work/ready-bare.ms" 2>>"$work/bare.log"
done
program_ms=$(median <"$work/ready-program.ms")
bare_ms=$(median <"$work/ready-bare.ms")
echo "longest wait for the window in the 3 s after its first map, median of $runs:" \
    "program $program_ms ms ($(sort -n "$work/ready-program.ms" | xargs)), bare dialog $bare_ms ms ($(sort -n "$work/ready-bare.ms" | xargs))"
ratio ready "$program_ms" "$bare_ms"

read -r program_ms bare_ms < <("$bench/bench_window_encrypt" "$program" "$bench/bench_window_encrypt_dialog" 15 \
    2>>"$work/program.log")
echo "click on 加密 to the completion message, 2993 units, 10240-digit rune key, median of 15:" \
    "program $program_ms ms, bare dialog $bare_ms ms"
ratio window-encrypt "$program_ms" "$bare_ms"

# Text 3 of the long texts: a megabyte in many short lines, which a plain QPlainTextEdit handles well.
read -r ours_ms plain_ms < <("$bench/bench_select" "$bench/bench_select_window" 3 31 2>>"$work/program.log")
echo "Shift+Right in a megabyte of text in many lines, median of 30: program's field $ours_ms ms," \
    "QPlainTextEdit $plain_ms ms"
ratio select-1mb "$ours_ms" "$plain_ms"

# Every edit of a megabyte in the program's fields against plain Qt fields, in windows on the same X server: its
# measures, then its ratio lines and its worst times (the slowest single key, the slowest whole-megabyte edit).
"$bench/bench_edit" 3 2>>"$work/program.log"
