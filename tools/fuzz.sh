#!/usr/bin/env bash
# Builds the readers' fuzz targets with clang and libFuzzer in build/fuzz and runs
# each for SECONDS (default 60), all at once, at most FUZZ_JOBS (default 7) at a time.
# New inputs that reach new code go to build/fuzz/corpus/<target>/ (the shipped seeds
# in fuzz/corpus/ are only read); a crash leaves its input in build/fuzz/findings/.
# Prints each target's executions, coverage and findings (logs in build/fuzz/logs/);
# exits non-zero on a finding.
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="$root/build/fuzz"
seconds="${1:-60}"
jobs="${FUZZ_JOBS:-7}"

# The fuzz build alone needs clang and its runtime (libFuzzer, the sanitizers).
if ! command -v clang++ >/dev/null || ! ls /usr/lib/llvm-*/lib/clang/*/lib/linux/libclang_rt.fuzzer-x86_64.a >/dev/null 2>&1; then
    echo "fuzz: installing clang and its runtime" >&2
    sudo_cmd=(); ((EUID == 0)) || sudo_cmd=(sudo)
    "${sudo_cmd[@]}" apt-get install -y clang libclang-rt-dev || "${sudo_cmd[@]}" apt-get install -y clang libclang-rt-14-dev
fi

CC=clang CXX=clang++ cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -g1" \
    -DBOWSTAND_FUZZ=ON -DBOWSTAND_TESTS=OFF -DBOWSTAND_BENCH=OFF >/dev/null
cmake --build "$build" --parallel "$jobs"

export ASAN_OPTIONS="detect_leaks=0:allocator_may_return_null=1${ASAN_OPTIONS:+:$ASAN_OPTIONS}"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1${UBSAN_OPTIONS:+:$UBSAN_OPTIONS}"
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy

mkdir -p "$build/findings" "$build/logs"
targets=()
for seeds in "$root"/fuzz/corpus/*/; do targets+=("$(basename "$seeds")"); done

# A finding stops libFuzzer: it is kept and the target goes on for the rest of its time.
run_one() {
    local target="$1" start=$SECONDS
    mkdir -p "$build/corpus/$target"
    rm -f "$build/findings/$target-"*
    : >"$build/logs/$target.log"
    while ((SECONDS - start < seconds)); do
        # -rss_limit and -timeout turn a runaway allocation or a hang into a finding.
        "$build/fuzz/fuzz_$target" "$build/corpus/$target" "$root/fuzz/corpus/$target" \
            -max_total_time=$((seconds - (SECONDS - start))) -timeout=10 -rss_limit_mb=2048 -max_len=65536 \
            -artifact_prefix="$build/findings/$target-" -print_final_stats=1 \
            >>"$build/logs/$target.log" 2>&1 || true
    done
}

running=0
for target in "${targets[@]}"; do
    run_one "$target" &
    if ((++running >= jobs)); then wait -n; ((running--)); fi
done
wait

status=0
for target in "${targets[@]}"; do
    log="$build/logs/$target.log"
    execs="$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$log" | awk '{s += $NF} END {print s + 0}')"
    cov="$(grep -o 'cov: [0-9]*' "$log" | tail -1 | grep -o '[0-9]*' || echo '?')"
    found="$(find "$build/findings" -name "$target-*" -type f | wc -l)"
    printf 'fuzz: %-14s %10s executions, coverage %6s edges, %s finding(s)\n' "$target" "$execs" "$cov" "$found"
    ((found == 0)) || status=1
done
exit "$status"
