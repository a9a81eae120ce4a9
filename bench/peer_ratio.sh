#!/usr/bin/env bash
# The whole quiet run of flowrun against the speed peer, side by side: the subtractive greatest
# common divisor of 1,000,000 and 1 (about 4 million blocks) in both, run alternately ROUNDS times;
# reports the CPU time (user + system) of each run and the ratio of the total CPU times. Wall time
# says nothing on a shared machine.
#   bench/peer_ratio.sh [ROUNDS] [BUILD-DIR]    ROUNDS: 5; BUILD-DIR: build/ of the repository
# The peer is looked for in ../shared/tools/peer beside the repository (PEER_DIR overrides); without
# it the comparison is skipped with a message and the script succeeds.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
rounds=${1:-5}
build=${2:-"$root/build"}
peer_dir=${PEER_DIR:-"$root/../shared/tools/peer"}
peer="$peer_dir/pseudo_interpreter"
peer_program="$peer_dir/gcd.psc"

if [ ! -x "$peer" ] || [ ! -f "$peer_program" ]; then
  echo "peer_ratio: no speed peer in $peer_dir: skipped"
  exit 0
fi
flowrun="$build/flowrun"
if [ ! -x "$flowrun" ]; then
  echo "peer_ratio: $flowrun is not built (cmake --build $build --target flowrun)" >&2
  exit 2
fi
scheme="$root/tests/trainer/scheme/data/gcd_example.txt"
test_line='M(цел) = 1000000; N(цел) = 1; -> NOD(цел) = 1'

# The CPU seconds (user + system) of one run of the command, which must print its expected result.
# The shell's own timing reads them to the millisecond.
cpu_seconds() {
  local expected=$1
  shift
  local out times
  out=$(mktemp)
  times=$(mktemp)
  local TIMEFORMAT='%3U %3S'
  { time "$@" >"$out" 2>/dev/null; } 2>"$times"
  if ! grep -q "$expected" "$out"; then
    echo "peer_ratio: $1 did not print \"$expected\"" >&2
    rm -f "$out" "$times"
    exit 1
  fi
  tail -n 1 "$times" | awk '{ printf "%.3f", $1 + $2 }'
  rm -f "$out" "$times"
}

total_flowrun=0
total_peer=0
printf '%-6s %12s %12s\n' round flowrun_cpu_s peer_cpu_s
for ((round = 1; round <= rounds; round++)); do
  ours=$(cpu_seconds 'ran to the end in 4000002 steps' "$flowrun" "$scheme" --test "$test_line" --quiet)
  theirs=$(cpu_seconds '^1$' "$peer" "$peer_program" --nouser --noinput)
  printf '%-6s %12s %12s\n' "$round" "$ours" "$theirs"
  total_flowrun=$(awk -v a="$total_flowrun" -v b="$ours" 'BEGIN { print a + b }')
  total_peer=$(awk -v a="$total_peer" -v b="$theirs" 'BEGIN { print a + b }')
done
awk -v a="$total_flowrun" -v b="$total_peer" -v n="$rounds" 'BEGIN {
  printf "mean CPU: flowrun %.3f s, peer %.3f s; ratio flowrun/peer = %.3f\n", a / n, b / n, (b > 0 ? a / b : 0) }'
