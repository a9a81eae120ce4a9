#!/usr/bin/env bash
# Makes the README's picture of verto_lesson: the real program on a 1366 × 768 virtual screen with
# the shipped task of the letter «Т», after a pupil gave a name, composed the first steps of the
# letter over its faint pattern, ran them at the high speed and pressed «Проверить».
#   scripts/screenshot_verto_lesson.sh [output.png]     (default: docs/verto_lesson.png)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
out=$(realpath -m "${1:-$root/docs/verto_lesson.png}")

if [ "${VERTO_SCREENSHOT_DISPLAY:-}" != 1 ]; then
  "$root/scripts/setup.sh"
  "$root/scripts/build.sh" --target verto_lesson "$root/build"
  mkdir -p "$(dirname "$out")"
  VERTO_SCREENSHOT_DISPLAY=1 exec xvfb-run -a -s '-screen 0 1366x768x24' "$0" "$out"
fi

# From here on we are inside the virtual display. The results go to a folder of their own.
results=$(mktemp -d)
export HOME=$results
"$root/build/verto_lesson" "$root/grid_executor/tasks/shipped/буква_Т.vrt" &
pid=$!
trap 'kill "$pid" 2>/dev/null || true; rm -rf "$results"' EXIT

wid=""
for _ in $(seq 50); do
  wid=$(xdotool search --name "Шустрилка: урок" 2>/dev/null | head -1 || true)
  [ -n "$wid" ] && break
  sleep 0.2
done
[ -n "$wid" ] || { echo "verto_lesson did not open its window" >&2; exit 1; }
xdotool windowfocus --sync "$wid"
sleep 0.5

key() { xdotool key --window "$wid" "$@"; sleep 0.3; }
xdotool type --window "$wid" --delay 40 "Иванова Мария"
key Return                   # Начать урок: the listing has the focus
key F2 F2 F2 F2              # ШАГ four times: the top of the letter
key F4 F4 F4                 # ПОВОРОТ three times: heading down
key F2 F2                    # two steps down of the four
key shift+F3                 # Отладка
xdotool mousemove --window "$wid" 74 49 click 1   # Выполнять очень быстро
sleep 2
key F9                       # Проверить
sleep 1
import -window root "$out"
echo "Wrote $out"
