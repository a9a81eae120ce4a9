#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test headless.
#   test.sh             the ordinary build, in build/
#   test.sh --sanitize  the same tests under AddressSanitizer and UndefinedBehaviorSanitizer, in build-sanitize/
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/setup.sh"

dir="$root/build"
options=()
if [ "${1:-}" = "--sanitize" ]; then
  dir="$root/build-sanitize"
  options=(-DSANITIZE=ON -DBUILD_BENCHMARKS=OFF)
  # Leaks are checked; what the libraries below us keep until exit is listed, with its reason, in
  # tests/lsan.supp.
  export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
  export LSAN_OPTIONS=suppressions=$root/tests/lsan.supp:print_suppressions=0
  export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
fi
"$root/scripts/build.sh" "$dir" "${options[@]}"
export QT_QPA_PLATFORM=offscreen
cd "$dir"
ctest --output-on-failure -j "$(nproc)"
