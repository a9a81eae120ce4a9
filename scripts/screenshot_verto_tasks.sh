#!/usr/bin/env bash
# Makes the README's picture of verto_tasks: the real program on a 1366 × 768 virtual screen with
# the shipped corridor task (VERTO_TASK names another shipped task), after the teacher chose a
# field of its family in the preview and pressed «Проверить задание».
#   scripts/screenshot_verto_tasks.sh [output.png]     (default: docs/verto_tasks.png)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
out=$(realpath -m "${1:-$root/docs/verto_tasks.png}")

if [ "${VERTO_SCREENSHOT_DISPLAY:-}" != 1 ]; then
  "$root/scripts/setup.sh"
  "$root/scripts/build.sh" --target verto_tasks "$root/build"
  mkdir -p "$(dirname "$out")"
  VERTO_SCREENSHOT_DISPLAY=1 exec xvfb-run -a -s '-screen 0 1366x768x24' "$0" "$out"
fi

# From here on we are inside the virtual display.
"$root/build/verto_tasks" "$root/grid_executor/tasks/shipped/${VERTO_TASK:-коридор}.vrt" &
pid=$!
trap 'kill "$pid" 2>/dev/null || true' EXIT

wid=""
for _ in $(seq 50); do
  wid=$(xdotool search --name "Шустрилка: задания" 2>/dev/null | head -1 || true)
  [ -n "$wid" ] && break
  sleep 0.2
done
[ -n "$wid" ] || { echo "verto_tasks did not open its window" >&2; exit 1; }
xdotool windowfocus --sync "$wid"
sleep 0.5
# The window's layout is fixed for this screen: the points below are on its controls.
click() { xdotool mousemove --window "$wid" "$1" "$2" click 1; sleep 0.5; }
click 1100 470               # the preview: the third field of the family
click 1190 505               # Проверить задание
sleep 1
import -window root "$out"
echo "Wrote $out"
