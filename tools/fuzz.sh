#!/bin/bash
# Builds the fuzz targets (build-fuzz/, clang) and fuzzes each for SECONDS, resuming from its saved corpus; reports executions per target.
#
# usage: tools/fuzz.sh SECONDS [TARGET...]      every target of tests/fuzz when none is named
#   FUZZ_JOBS=N   targets fuzzed at the same time (default 1; each takes one core)
#
# Each target's grown corpus is kept in build-fuzz/corpus/<target>/ and read again by the next
# run, with the seeds of tests/fuzz/corpus/<target>/ and the once-failing inputs of
# tests/fuzz/found/<target>/. Inputs that crash, hang over 1 s or leak land in
# build-fuzz/crashes/<target>/; the executions of every run add up in build-fuzz/execs/<target>.
# Everything runs at the lowest priority: the cores are shared.
set -e
cd "$(dirname "$0")/.."
if ! [[ "$1" =~ ^[0-9]+$ ]]; then
    sed -n '4,5p' "$0" | sed 's/^# //' >&2
    exit 2
fi
seconds=$1
shift
targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
    read -r -a targets <<<"$(sed -n 's/^set(FUZZ_ENTRIES \(.*\))$/\1/p' tests/fuzz/CMakeLists.txt)"
fi
jobs=${FUZZ_JOBS:-1}
build=build-fuzz

tools/setup.sh clang libclang-rt-dev
cmake -S . -B $build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_C_COMPILER=clang \
      -DCMAKE_CXX_COMPILER=clang++ -DSANDREEF_FUZZ=ON -DSANDREEF_DESKTOP=OFF >/dev/null
nice -n 19 cmake --build $build -j2 --target "${targets[@]/#/fuzz_}" >/dev/null

export ASAN_OPTIONS=detect_leaks=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
export LSAN_OPTIONS=suppressions=$PWD/tests/lsan.supp

# One target's run, in pieces: libFuzzer stops at every input it reports. An input reported as
# a hang is run once more at the normal priority (a lone input for a second at most): at the
# lowest priority on busy cores a second of wall time can pass before an input gets any CPU.
# A hang that does not come back is moved to build-fuzz/crashes/<target>/load/ and fuzzing
# goes on; any other report ends the target's run. Logs: build-fuzz/logs/<target>.log.
fuzzone() {
    local t=$1
    mkdir -p $build/corpus/"$t" $build/crashes/"$t"/load $build/logs $build/execs
    local seeds=(tests/fuzz/corpus/"$t")
    [ -d tests/fuzz/found/"$t" ] && seeds+=(tests/fuzz/found/"$t")
    local log=$build/logs/"$t".log end=$((SECONDS + seconds)) n=0 rc=0 retries=0
    : >"$log"
    while [ $SECONDS -lt $end ]; do
        rc=0
        nice -n 19 $build/tests/fuzz/fuzz_"$t" -max_total_time=$((end - SECONDS)) -timeout=1 \
            -rss_limit_mb=2048 -print_final_stats=1 -artifact_prefix=$build/crashes/"$t"/ \
            $build/corpus/"$t" "${seeds[@]}" >$log.part 2>&1 || rc=$?
        cat $log.part >>"$log"
        n=$((n + $(sed -n 's/^stat::number_of_executed_units: *//p' $log.part | tail -1 | grep . || echo 0)))
        [ $rc = 0 ] && break
        grep -q 'ERROR: libFuzzer: timeout' $log.part || break
        local unit
        unit=$(sed -n 's/.*Test unit written to \(.*\)$/\1/p' $log.part | tail -1)
        if [ -n "$unit" ]; then
            $build/tests/fuzz/fuzz_"$t" -timeout=1 "$unit" >$log.recheck 2>&1 || break
            mv "$unit" $build/crashes/"$t"/load/
        else
            # A hang while the saved inputs were read again: give the cores a moment.
            retries=$((retries + 1))
            [ $retries -gt 3 ] && break
            sleep 5
        fi
        rc=0
    done
    rm -f $log.part
    echo $(($(cat $build/execs/"$t" 2>/dev/null || echo 0) + n)) >$build/execs/"$t"
    echo "$n" >$build/logs/"$t".execs
    echo "$rc" >$build/logs/"$t".rc
}

running=0
for t in "${targets[@]}"; do
    if [ "$running" -ge "$jobs" ]; then
        wait -n || true
        running=$((running - 1))
    fi
    fuzzone "$t" &
    running=$((running + 1))
done
wait

failed=0
printf '%-12s %12s %10s %14s  %s\n' target executions "per s" "all runs" result
for t in "${targets[@]}"; do
    log=$build/logs/$t.log
    n=$(cat $build/logs/"$t".execs)
    rate=$((n / seconds))
    result=clean
    hangs=$(find $build/crashes/"$t"/load -type f | wc -l)
    [ "$hangs" != 0 ] && result="clean ($hangs slow inputs under load only, in $build/crashes/$t/load)"
    if [ "$(cat $build/logs/"$t".rc)" != 0 ]; then
        result="FAULT: $(grep -E 'ERROR: |SUMMARY: |sandreef fuzz: ' "$log" | tail -1 | cut -c1-100) (see $log)"
        failed=1
    fi
    printf '%-12s %12s %10s %14s  %s\n' "$t" "${n:-0}" "${rate:-0}" "$(cat $build/execs/"$t")" "$result"
done
exit $failed
