#!/bin/bash
# Builds the fuzz targets (build-fuzz/, clang) and fuzzes each for SECONDS, resuming from its saved corpus; reports executions per target.
#
# usage: tools/fuzz.sh SECONDS [TARGET...]      every target of tests/fuzz when none is named
#   FUZZ_JOBS=N   targets fuzzed at the same time (default 1; each takes one core)
#
# Each target's grown corpus is kept in build-fuzz/corpus/<target>/ and read again by the next
# run, with the seeds of tests/fuzz/corpus/<target>/ and the once-failing inputs of
# tests/fuzz/found/<target>/. The definition-section targets take inputs of an entry or two
# (longer ones, the whole sections among the seeds, are cut to that when read). Inputs that
# crash, hang over 1 s of processor time or leak land in build-fuzz/crashes/<target>/; the
# executions of every run add up in build-fuzz/execs/<target>.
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
read -r -a sectiontargets <<<"$(sed -n 's/^set(FUZZ_SECTION_ENTRIES \(.*\))$/\1/p' tests/fuzz/CMakeLists.txt)"
jobs=${FUZZ_JOBS:-1}
build=build-fuzz

tools/setup.sh clang libclang-rt-dev
cmake -S . -B $build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_C_COMPILER=clang \
      -DCMAKE_CXX_COMPILER=clang++ -DSANDREEF_FUZZ=ON -DSANDREEF_DESKTOP=OFF >/dev/null
nice cmake --build $build -j2 --target "${targets[@]/#/fuzz_}" >/dev/null

export ASAN_OPTIONS=detect_leaks=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
export LSAN_OPTIONS=suppressions=$PWD/tests/lsan.supp

# The processor time (user and system, seconds) the target spends on one input beyond its own
# start-up: the time of a run over the input less that of a run over an empty one.
cputime() {
    local t=$1 unit=$2 empty=$build/logs/empty
    : >"$empty"
    local TIMEFORMAT='%U %S' with without
    with=$({ time nice -n 19 $build/tests/fuzz/fuzz_"$t" -timeout=120 "$unit" >/dev/null 2>&1; } 2>&1)
    without=$({ time nice -n 19 $build/tests/fuzz/fuzz_"$t" -timeout=120 "$empty" >/dev/null 2>&1; } 2>&1)
    awk -v a="$with" -v b="$without" 'BEGIN { split(a, x, " "); split(b, y, " "); print x[1] + x[2] - y[1] - y[2] }'
}

# One target's run; its log is build-fuzz/logs/<target>.log. At the lowest priority on busy
# cores an input can wait seconds of wall time before it gets the processor, so libFuzzer's
# own clock only stops inputs slower than 30 s, and every input it saw take over a second of
# wall time (a slow unit) or stopped is measured again afterwards in processor time: over a
# second is a hang and stays in build-fuzz/crashes/<target>/; the rest move to its load/.
fuzzone() {
    local t=$1
    mkdir -p $build/corpus/"$t" $build/crashes/"$t"/load $build/logs $build/execs
    local seeds=(tests/fuzz/corpus/"$t")
    [ -d tests/fuzz/found/"$t" ] && seeds+=(tests/fuzz/found/"$t")
    local log=$build/logs/"$t".log rc=0
    # No other process adds to a target's corpus while it runs: rereading it would only cost.
    local flags=(-reload=0)
    # A definition-section target warns about most mutated entries, millions of lines an hour;
    # with the target's stderr closed, libFuzzer and the sanitizers still report on their own.
    [[ " ${sectiontargets[*]} " == *" $t "* ]] && flags+=(-max_len=512 -close_fd_mask=2)
    # The artifact folder is absolute: a target may work in another folder while an input runs
    # (the definitions in the game directory), and a crash saves its input from there.
    # Its processor time too (user and system, seconds): on shared cores the executions per
    # processor second say what a quiet core would run.
    local TIMEFORMAT='%U %S'
    { time nice -n 19 $build/tests/fuzz/fuzz_"$t" -max_total_time="$seconds" -timeout=30 -report_slow_units=1 \
        -rss_limit_mb=2048 -print_final_stats=1 -artifact_prefix=$PWD/$build/crashes/"$t"/ "${flags[@]}" \
        $build/corpus/"$t" "${seeds[@]}" >"$log" 2>&1 || rc=$?; } 2>$build/logs/"$t".cpu
    local n
    n=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1)
    echo $(($(cat $build/execs/"$t" 2>/dev/null || echo 0) + ${n:-0})) >$build/execs/"$t"
    echo "${n:-0}" >$build/logs/"$t".execs
    grep -q 'ERROR: libFuzzer: timeout' "$log" && rc=0
    local unit
    for unit in $build/crashes/"$t"/slow-unit-* $build/crashes/"$t"/timeout-*; do
        [ -f "$unit" ] || continue
        local cpu
        cpu=$(cputime "$t" "$unit")
        if awk -v c="$cpu" 'BEGIN { exit !(c > 1) }'; then
            echo "sandreef fuzz: $unit takes ${cpu} s of processor time" >>"$log"
            rc=1
        else
            mv "$unit" $build/crashes/"$t"/load/
        fi
    done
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
printf '%-12s %12s %10s %10s %14s  %s\n' target executions "per s" "per cpu s" "all runs" result
for t in "${targets[@]}"; do
    log=$build/logs/$t.log
    n=$(cat $build/logs/"$t".execs)
    rate=$((n / seconds))
    cpurate=$(awk -v n="${n:-0}" '{ s = $1 + $2; print (s > 0 ? int(n / s) : 0) }' $build/logs/"$t".cpu)
    result=clean
    hangs=$(find $build/crashes/"$t"/load -type f | wc -l)
    [ "$hangs" != 0 ] && result="clean ($hangs inputs slow only under load: $build/crashes/$t/load)"
    if [ "$(cat $build/logs/"$t".rc)" != 0 ]; then
        result="FAULT: $(grep -E 'ERROR: |SUMMARY: |sandreef fuzz: ' "$log" | tail -1 | cut -c1-100) (see $log)"
        failed=1
    fi
    printf '%-12s %12s %10s %10s %14s  %s\n' "$t" "${n:-0}" "${rate:-0}" "${cpurate:-0}" "$(cat $build/execs/"$t")" "$result"
done
exit $failed
