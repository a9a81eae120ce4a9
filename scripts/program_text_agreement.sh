#!/usr/bin/env bash
# Writes N random schemes (10000 by default) as Python, Pascal and C++ programs, runs each with
# python3, fpc and g++ on the scheme's test line and holds what it prints against the engine; the
# three languages run side by side. Prints how many schemes agreed in each language.
#   program_text_agreement.sh [N] [build-dir]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
count=${1:-10000}
dir=${2:-"$root/build"}
"$root/scripts/build.sh" --target program_text_tests "$dir" >/dev/null
tests="$dir/tests/trainer/program_text/program_text_tests"
logs=$(mktemp -d)
trap 'rm -rf "$logs"' EXIT
for language in py pas cpp; do
  PROGRAM_TEXT_SCHEMES=$count QT_QPA_PLATFORM=offscreen "$tests" \
    --gtest_filter="Languages/RandomSchemes.*/$language" >"$logs/$language.log" 2>&1 &
done
status=0
wait || status=1
for language in py pas cpp; do
  grep -h "schemes agreed" "$logs/$language.log" || { echo "$language: no result"; tail -5 "$logs/$language.log"; }
  grep -h "^scheme [0-9]* (seed [0-9]*):" "$logs/$language.log" || true
done
exit $status
