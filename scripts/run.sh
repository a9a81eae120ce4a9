#!/usr/bin/env bash
# Installs what is missing, builds only the program or command-line tool asked for, and starts it:
#   run.sh verto_free|verto_lesson|verto_tasks|flowtour|flowcase_a|flowcase_b|flowfree|flowlesson [scheme file, for flowfree;
#   task file, for flowlesson, verto_lesson and verto_tasks]
#   run.sh flowtask|flowrun|vertorun [arguments of the tool...]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
programs="verto_free verto_lesson verto_tasks flowtour flowcase_a flowcase_b flowfree flowlesson"
tools="flowtask flowrun vertorun"
name=${1:-}
if [ -z "$name" ] || ! grep -qw -- "$name" <<<"$programs $tools"; then
  echo "Usage: ./run PROGRAM, where PROGRAM is one of: $programs" >&2
  echo "       ./run TOOL [ARGUMENTS...], where TOOL is one of: $tools" >&2
  exit 2
fi
shift
"$root/scripts/setup.sh"
build="$root/build"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
# Ninja knows a target only when its folder in apps/ holds a main.cpp.
if ! ninja -C "$build" -t query "$name" >/dev/null 2>&1; then
  if grep -qw -- "$name" <<<"$programs"; then
    echo "$name has no window yet: it is not built in this version." >&2
  else
    echo "$name is not built in this version." >&2
  fi
  exit 1
fi
"$root/scripts/build.sh" --target "$name" "$build"
exec "$build/$name" "$@"
