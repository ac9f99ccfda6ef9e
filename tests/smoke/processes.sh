# Sourced by the smoke tests: a private X server, waiting on a condition, and the processes of one run, found by the mark QIRNA_SMOKE_RUN=$mark that the run puts in
# the environment of what it starts, and every process below those. The web engine's processes are found as
# children: they write their title over the memory where /proc shows their environment, mark and all.
marked_processes() {
    local roots
    roots=$(grep -lzx "QIRNA_SMOKE_RUN=$mark" /proc/[0-9]*/environ 2>/dev/null | cut -d/ -f3 | xargs)
    [ -n "$roots" ] || return 0
    ps -e -o pid=,ppid= | awk -v roots="$roots" '
        BEGIN { n = split(roots, r, " "); for (i = 1; i <= n; i++) found[r[i]] = 1 }
        { parent[$1] = $2 }
        END {
            for (more = 1; more;) {
                more = 0
                for (p in parent)
                    if (!(p in found) && (parent[p] in found)) { found[p] = 1; more = 1 }
            }
            for (p in found) if (p in parent) print p
        }'
}

# until_true SECONDS COMMAND...: true once COMMAND succeeds, false when it has not within SECONDS.
until_true() {
    local deadline=$((SECONDS + $1))
    shift
    until "$@"; do
        [ $SECONDS -lt $deadline ] || return 1
        sleep 0.1
    done
}

# start_xvfb: a private X server that never resets, as a desktop's; sets $xvfb and $display, false when it did not
# start (what it said is in $work/xvfb.log).
start_xvfb() {
    Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -noreset 3>"$work/display" 2>"$work/xvfb.log" &
    xvfb=$!
    until_true 30 test -s "$work/display" || return 1
    display=":$(cat "$work/display")"
}
