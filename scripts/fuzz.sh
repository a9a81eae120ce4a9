#!/usr/bin/env bash
# Builds the libFuzzer targets of fuzz/ with clang in build-fuzz/ and runs them from their seed corpora.
#   fuzz.sh [TARGET|all] [SECONDS]    TARGET: scheme_file, table_file, task_file, listing,
#                                     verto_task_file, expression,
#                                     declarations, procedures, statements or results; SECONDS per
#                                     target (20)
# A target stops at its first finding (a crash, a sanitizer report, a leak, a broken contract, a
# hang of more than 10 s): the input is left in fuzz-findings/<target>/ and the script exits
# non-zero once every chosen target has run. New inputs that reach new code are kept in
# build-fuzz/corpus/<target>/, never in the seed corpus of the tree.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
choice=${1:-all}
seconds=${2:-20}
"$root/scripts/setup.sh"

targets=()
for source in "$root"/fuzz/*_fuzz.cpp; do
  name=$(basename "$source" _fuzz.cpp)
  if [ "$choice" = all ] || [ "$choice" = "$name" ]; then targets+=("$name"); fi
done
if [ ${#targets[@]} -eq 0 ]; then
  echo "No fuzz target named $choice" >&2
  exit 2
fi

dir="$root/build-fuzz"
cmake -S "$root" -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
  -DFUZZ=ON -DBUILD_BENCHMARKS=OFF >/dev/null
cmake --build "$dir" --target "${targets[@]/#/fuzz_}"

export ASAN_OPTIONS=detect_leaks=1
export LSAN_OPTIONS=suppressions=$root/tests/lsan.supp:print_suppressions=0
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
failed=()
for name in "${targets[@]}"; do
  corpus="$dir/corpus/$name"
  findings="$root/fuzz-findings/$name"
  mkdir -p "$corpus" "$findings"
  echo "== $name: $seconds s"
  if ! "$dir/fuzz/fuzz_$name" -max_total_time="$seconds" -timeout=10 -report_slow_units=60 -print_final_stats=1 \
      -dict="$root/fuzz/notation.dict" -artifact_prefix="$findings/" \
      "$corpus" "$root/fuzz/corpus/$name" 2>"$dir/fuzz_$name.log"; then
    failed+=("$name")
    tail -n 40 "$dir/fuzz_$name.log" >&2
  fi
  grep -E '^stat::number_of_executed_units|^stat::average_exec_per_sec|^stat::peak_rss_mb' "$dir/fuzz_$name.log" || true
done

if [ ${#failed[@]} -gt 0 ]; then
  echo "Findings in: ${failed[*]} (inputs in fuzz-findings/)" >&2
  exit 1
fi
