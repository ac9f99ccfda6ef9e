#!/usr/bin/env bash
# The smoke test fails here on purpose (its window closer fails), and must still end every process it started.
set -uo pipefail
smoke=$1
program=$2
mark="smoke-cleanup-$$-$RANDOM"
QIRNA_SMOKE_MARK=$mark "$smoke" "$program" /bin/false >/dev/null 2>&1
status=$?
[ "$status" -ne 0 ] || { echo "FAIL: the smoke test passed with a closer that fails"; exit 1; }
source "$(dirname "$0")/processes.sh"
left=$(marked_processes | xargs)
if [ -n "$left" ]; then
    echo "FAIL: processes left running: $left"
    ps -o pid,args -p $left
    kill -KILL $left
    exit 1
fi
echo "ok: a failed smoke run left no process behind"
