#!/usr/bin/env bash
# Builds the fuzz targets (clang, libFuzzer, ASan and UBSan) and runs each for the given
# number of seconds (default 60), starting from the seeds in tests/fuzz/semillas. The corpus
# grows in build/fuzz/corpus, which later runs start from.
#   bash scripts/fuzz.sh 3600        # an hour each
source "$(dirname "$0")/lib.sh"
segundos=${1:-60}
bash scripts/deps.sh pruebas
say "building the fuzz targets in build/fuzz"
cmake --preset fuzz >/dev/null
build --preset fuzz -j"$(nproc)"
for objetivo in entrada forma busqueda comprueba; do
    corpus=build/fuzz/corpus/$objetivo
    mkdir -p "$corpus"
    say "running fuzz_$objetivo for $segundos s"
    registro=build/fuzz/fuzz_$objetivo.log
    estado=0
    # Each input takes well under a second, so the run ends within a second of its time; the
    # outer limit only stops a run that hangs, which counts as a failure.
    timeout --kill-after=10 $((segundos + 60)) \
        build/fuzz/tests/fuzz/fuzz_$objetivo -max_total_time="$segundos" -timeout=30 \
        -print_final_stats=1 -artifact_prefix=build/fuzz/ "$corpus" tests/fuzz/semillas/$objetivo \
        >"$registro" 2>&1 || estado=$?
    grep -E "^stat::(number_of_executed_units|average_exec_per_sec)|DONE|ERROR|SUMMARY" "$registro" || true
    if [ "$estado" -ne 0 ]; then
        tail -40 "$registro" >&2
        exit "$estado"
    fi
done
