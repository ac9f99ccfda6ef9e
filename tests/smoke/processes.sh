# Sourced by the smoke tests: the processes of one run, found by the mark QIRNA_SMOKE_RUN=$mark that the run puts in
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
