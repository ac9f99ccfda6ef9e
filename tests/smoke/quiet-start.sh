#!/usr/bin/env bash
# A start says nothing on stderr: as an ordinary user nothing at all; as root without the browser's sandbox switched
# off exactly one line on why the about page stays empty; as root with it switched off only Chromium's own note that
# the user did so. Logging rules that the user sets still apply: asked for, Qt WebEngine's set-up report shows.
# Each run waits until the browser has started and its page has failed to load (there is no network), then closes
# the window as its close box does.
set -uo pipefail
program=$1
closer=$2

work=$(mktemp -d)
chmod 755 "$work"
mark="quiet-start-$$-$RANDOM"
marked_processes() {
    grep -lzx "QIRNA_SMOKE_RUN=$mark" /proc/[0-9]*/environ 2>/dev/null | cut -d/ -f3 || true
}
cleanup() {
    local pids
    pids=$(marked_processes)
    [ -z "$pids" ] || kill -KILL $pids 2>/dev/null || true
    [ -n "${xvfb:-}" ] && kill "$xvfb" 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT

Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -noreset 3>"$work/display" 2>"$work/xvfb.log" &
xvfb=$!
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
[ -s "$work/display" ] || { echo "FAIL: Xvfb did not start"; cat "$work/xvfb.log"; exit 1; }
display=":$(cat "$work/display")"

# run NAME [PREFIX...] -- [VARIABLE=VALUE...]: one start with a home of its own; stderr goes to $work/NAME.err.
run() {
    local name=$1
    shift
    local prefix=()
    while [ "$1" != -- ]; do prefix+=("$1"); shift; done
    shift
    local home="$work/$name"
    mkdir -p "$home" && chmod 700 "$home"
    [ ${#prefix[@]} -gt 0 ] && chown 65534:65534 "$home"
    # Nothing of the caller's environment but the sanitizers' settings, which a sanitizer build runs under.
    local keep=()
    for v in ASAN_OPTIONS LSAN_OPTIONS UBSAN_OPTIONS; do [ -n "${!v:-}" ] && keep+=("$v=${!v}"); done
    "${prefix[@]}" env -i PATH=/usr/bin:/bin HOME="$home" DISPLAY="$display" QT_QPA_PLATFORM=xcb \
        QIRNA_SMOKE_RUN="$mark" "${keep[@]}" "$@" "$program" >/dev/null 2>"$work/$name.err" &
    local pid=$!
    local window=
    for _ in $(seq 300); do
        window=$(DISPLAY=$display xdotool search --onlyvisible --pid "$pid" --name '^Qirna Ruvi' 2>/dev/null | head -n 1)
        [ -n "$window" ] && break
        sleep 0.1
    done
    # The browser starts after the first paint and gives up on its page within seconds.
    sleep 6
    browser_started=no
    for p in $(marked_processes); do
        [ "$(readlink "/proc/$p/exe" 2>/dev/null)" = "$(readlink -f /usr/lib/qt6/libexec/QtWebEngineProcess)" ] &&
            browser_started=yes
    done
    echo "$browser_started" >"$work/$name.browser"
    [ -n "$window" ] && DISPLAY=$display "$closer" "$window"
    for _ in $(seq 100); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
    kill -0 "$pid" 2>/dev/null && { echo "FAIL: $name: the program did not end"; return 1; }
    wait "$pid" || { echo "FAIL: $name: exit status $?"; cat "$work/$name.err"; return 1; }
    [ -n "$window" ] || { echo "FAIL: $name: no window"; return 1; }
}

failed=0
# expect NAME STDERR BROWSER: what the start said, and whether the browser's processes ran.
expect() {
    local name=$1 expected=$2 browser=$3
    if [ "$(cat "$work/$name.browser")" != "$browser" ]; then
        echo "FAIL: $name: the browser started: $(cat "$work/$name.browser"), expected: $browser"
        failed=1
    fi
    local got
    got=$(cat "$work/$name.err")
    if [ "$got" = "$expected" ]; then
        echo "ok: $name: stderr is as expected (${expected:-empty})"
    else
        echo "FAIL: $name: stderr was:"
        cat "$work/$name.err"
        echo "--- expected: ${expected:-nothing}"
        failed=1
    fi
}

root_line="qirna-ruvi: the about page stays empty: running as root, where the web browser's sandbox cannot run. To show it anyway, at your own risk, start with QTWEBENGINE_DISABLE_SANDBOX=1."
if [ "$(id -u)" -eq 0 ]; then
    run root -- || failed=1
    expect root "$root_line" no
    run root-sandbox-off -- QTWEBENGINE_DISABLE_SANDBOX=1 || failed=1
    expect root-sandbox-off "Sandboxing disabled by user." yes
    run rules -- QTWEBENGINE_DISABLE_SANDBOX=1 QT_LOGGING_RULES=qt.webenginecontext.info=true || failed=1
    if grep -q '^qt.webenginecontext: ' "$work/rules.err" && grep -q 'GL Type' "$work/rules.err"; then
        echo "ok: rules: the user's logging rules apply"
    else
        echo "FAIL: rules: Qt WebEngine's report did not show when asked for"
        cat "$work/rules.err"
        failed=1
    fi
    # An ordinary user, with the browser in its sandbox.
    if setpriv --reuid=65534 --regid=65534 --clear-groups true 2>/dev/null; then
        run user setpriv --reuid=65534 --regid=65534 --clear-groups -- || failed=1
        expect user "" yes
    else
        echo "skip: cannot start as an ordinary user here"
    fi
else
    run user -- || failed=1
    expect user "" yes
fi
exit $failed
