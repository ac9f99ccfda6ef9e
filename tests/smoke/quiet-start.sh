#!/usr/bin/env bash
# A start says nothing on stderr: as an ordinary user nothing at all; as root without the browser's sandbox switched
# off exactly one line on why the about page stays empty; as root with it switched off only Chromium's own note that
# the user did so. Logging rules that the user sets still apply: asked for, Qt WebEngine's set-up report shows.
# Each run waits until the browser has started (or, as root with the sandbox on, until the program has said why not),
# then closes the window as its close box does; nothing may be written under HOME.
set -uo pipefail
program=$1
closer=$2
session_bus=$(readlink -f "$(dirname "$0")/../support/session-bus.sh")

work=$(mktemp -d)
chmod 755 "$work"
mark="quiet-start-$$-$RANDOM"
source "$(dirname "$0")/processes.sh"
cleanup() {
    local pids
    pids=$(marked_processes)
    [ -z "$pids" ] || kill -KILL $pids 2>/dev/null || true
    [ -n "${xvfb:-}" ] && kill "$xvfb" 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT

start_xvfb || { echo "FAIL: Xvfb did not start"; cat "$work/xvfb.log"; exit 1; }

# browser_runs: whether one of this test's processes is the browser's web engine.
browser_runs() {
    local p
    for p in $(marked_processes); do
        [ "$(readlink "/proc/$p/exe" 2>/dev/null)" = "$(readlink -f /usr/lib/qt6/libexec/QtWebEngineProcess)" ] &&
            return 0
    done
    return 1
}
no_marked_process() { [ -z "$(marked_processes)" ]; }

# run NAME yes|no [PREFIX...] -- [VARIABLE=VALUE...]: one start with a home of its own and a session bus of its own,
# as a desktop gives; stderr goes to $work/NAME.err. It waits until the browser runs, or, where it must not, until the
# program has said why.
run() {
    local name=$1 browser=$2
    shift 2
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
        QIRNA_SMOKE_RUN="$mark" "${keep[@]}" "$@" "$session_bus" "$program" \
        >/dev/null 2>"$work/$name.err" &
    local pid=$!
    window=
    window_shown() {
        window=$(DISPLAY=$display xdotool search --onlyvisible --name '^Qirna Ruvi' 2>/dev/null | head -n 1)
        [ -n "$window" ]
    }
    until_true 60 window_shown
    if [ "$browser" = yes ]; then
        until_true 90 browser_runs
    else
        until_true 90 test -s "$work/$name.err"
    fi
    browser_started=no
    browser_runs && browser_started=yes
    echo "$browser_started" >"$work/$name.browser"
    [ -n "$window" ] && DISPLAY=$display "$closer" "$window"
    until_true 30 bash -c "! kill -0 $pid 2>/dev/null"
    kill -0 "$pid" 2>/dev/null && { echo "FAIL: $name: the program did not end"; return 1; }
    wait "$pid" || { echo "FAIL: $name: exit status $?"; cat "$work/$name.err"; return 1; }
    [ -n "$window" ] || { echo "FAIL: $name: no window"; return 1; }
    # The browser's processes end after the program: what they say is in the file once they have.
    until_true 30 no_marked_process || { echo "FAIL: $name: processes left: $(marked_processes | xargs)"; return 1; }
    local written
    written=$(find "$home" -mindepth 1 | head -n 5)
    [ -z "$written" ] || { echo "FAIL: $name: written under HOME: $written"; return 1; }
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
    run root no -- || failed=1
    expect root "$root_line" no
    run root-sandbox-off yes -- QTWEBENGINE_DISABLE_SANDBOX=1 || failed=1
    expect root-sandbox-off "Sandboxing disabled by user." yes
    run rules yes -- QTWEBENGINE_DISABLE_SANDBOX=1 QT_LOGGING_RULES=qt.webenginecontext.info=true || failed=1
    if grep -q '^qt.webenginecontext: ' "$work/rules.err" && grep -q 'GL Type' "$work/rules.err"; then
        echo "ok: rules: the user's logging rules apply"
    else
        echo "FAIL: rules: Qt WebEngine's report did not show when asked for"
        cat "$work/rules.err"
        failed=1
    fi
    # An ordinary user, with the browser in its sandbox.
    if setpriv --reuid=65534 --regid=65534 --clear-groups true 2>/dev/null; then
        run user yes setpriv --reuid=65534 --regid=65534 --clear-groups -- || failed=1
        expect user "" yes
    else
        echo "skip: cannot start as an ordinary user here"
    fi
else
    run user yes -- || failed=1
    expect user "" yes
fi
exit $failed
