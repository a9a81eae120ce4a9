#!/usr/bin/env bash
# Installs what is missing, builds, and starts one program: run.sh verto_free|flowtour|flowcase_a|flowcase_b
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
programs="verto_free flowtour flowcase_a flowcase_b"
name=${1:-}
if [ -z "$name" ] || ! grep -qw -- "$name" <<<"$programs"; then
  echo "Usage: ./run PROGRAM, where PROGRAM is one of: $programs" >&2
  exit 2
fi
"$root/scripts/setup.sh"
"$root/scripts/build.sh" "$root/build"
if [ ! -x "$root/build/$name" ]; then
  echo "$name has no window yet: it is not built in this version." >&2
  exit 1
fi
exec "$root/build/$name"
