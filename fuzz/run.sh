#!/usr/bin/env bash
# Builds the engine's libFuzzer targets with clang (AddressSanitizer and UBSan on) into build-fuzz/ and runs
# each for SECONDS (default 20), all at once, from its committed seed corpus. Fails on any finding; a finding's
# input is kept in build-fuzz/findings/.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-20}
targets=(FuzzCipherTextReader FuzzDecrypt FuzzRoundTrip FuzzNumberText)

cmake -S . -B build-fuzz -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DQIRNA_WITH_GUI=OFF -DQIRNA_BUILD_TESTS=OFF -DQIRNA_BUILD_BENCH=OFF -DQIRNA_BUILD_FUZZ=ON -DQIRNA_WERROR=ON \
    >/dev/null
cmake --build build-fuzz --parallel "$(nproc)"

findings=build-fuzz/findings
mkdir -p "$findings"
pids=()
for target in "${targets[@]}"; do
    # New inputs go to a scratch corpus: the committed seeds stay as they are.
    work=build-fuzz/corpus/$target
    mkdir -p "$work"
    ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
        "build-fuzz/fuzz/$target" -max_total_time="$seconds" -print_final_stats=1 -artifact_prefix="$findings/$target-" \
        "$work" "fuzz/corpus/$target" >"build-fuzz/$target.log" 2>&1 &
    pids+=($!)
done
failed=0
for i in "${!targets[@]}"; do
    target=${targets[$i]}
    if wait "${pids[$i]}"; then
        runs=$(grep -o 'stat::number_of_executed_units: [0-9]*' "build-fuzz/$target.log" | grep -o '[0-9]*$' || true)
        echo "fuzz: $target: no finding in ${seconds} s (${runs:-?} runs)"
    else
        echo "fuzz: $target: FINDING (log below, input in $findings/)"
        tail -n 60 "build-fuzz/$target.log"
        failed=1
    fi
done
exit $failed
