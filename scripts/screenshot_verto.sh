#!/usr/bin/env bash
# Makes the README's picture of verto_free: the real program on a 1024 × 768 virtual screen, after
# a pupil went through "Начать" and "Разработка", composed an algorithm with loops, a branch and a
# procedure, and ran it at the high speed in "Отладка".
#   scripts/screenshot_verto.sh [output.png]     (default: docs/verto_free.png)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
out=$(realpath -m "${1:-$root/docs/verto_free.png}")

if [ "${VERTO_SCREENSHOT_DISPLAY:-}" != 1 ]; then
  "$root/scripts/setup.sh"
  "$root/scripts/build.sh" --target verto_free "$root/build"
  mkdir -p "$(dirname "$out")"
  VERTO_SCREENSHOT_DISPLAY=1 exec xvfb-run -a -s '-screen 0 1024x768x24' "$0" "$out"
fi

# From here on we are inside the virtual display.
"$root/build/verto_free" &
pid=$!
trap 'kill "$pid" 2>/dev/null || true' EXIT

wid=""
for _ in $(seq 50); do
  wid=$(xdotool search --name "Шустрилка" 2>/dev/null | head -1 || true)
  [ -n "$wid" ] && break
  sleep 0.2
done
[ -n "$wid" ] || { echo "verto_free did not open its window" >&2; exit 1; }
xdotool windowfocus --sync "$wid"
sleep 0.5

key() { xdotool key --window "$wid" "$@"; sleep 0.3; }
# A click on line `row` of the listing (rows are 16 pixels high).
line() { xdotool mousemove --window "$wid" 200 $((65 + 16 * $1)) click 1; sleep 0.3; }

key shift+F1                 # Начать
key shift+F2                 # Разработка
key F8 Tab Return            # ПОКА впереди НЕ стена
key F2                       #     ШАГ
line 8                       # КОН
key F7 Return                # ЕСЛИ впереди стена
key F6
xdotool type --window "$wid" --delay 60 "направо"
key Return                   #    ТО: ДЕЛАЙ направо
line 12                      # ВСЁ
key F3                       #    ИНАЧЕ: ПРЫЖОК
line 14                      # КОН
key F8 Tab Return            # ПОКА впереди НЕ стена
key F2                       #     ШАГ
line 20                      # КОНЕЦ ПРОЦЕДУРЫ
key F4 F4 F4                 # ПРОЦЕДУРА направо: three turns
key shift+F3                 # Отладка
xdotool mousemove --window "$wid" 74 31 click 1   # Выполнять очень быстро
sleep 3
xdotool mousemove --window "$wid" 700 400         # over the field: its hint in the status line
sleep 0.5
import -window root "$out"
echo "Wrote $out"
