#!/usr/bin/env bash
# Makes the README's pictures of the example builds: the real program on a 1024 × 768 virtual
# screen, after " Начать ", "Исполнить алгоритм" and a number of clicks on "Исполнить следующий
# блок", every value window confirmed with its OK button as a pupil would.
#   scripts/screenshot_flowcase.sh flowcase_a|flowcase_b [steps] [output.png]
#   (default: docs/<program>.png, 26 steps for flowcase_b, 40 for flowcase_a)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
program=${1:?usage: screenshot_flowcase.sh flowcase_a|flowcase_b [steps] [output.png]}
case "$program" in
  flowcase_a) steps=${2:-40} ;;
  flowcase_b) steps=${2:-26} ;;
  *) echo "no such example build: $program" >&2; exit 2 ;;
esac
out=$(realpath -m "${3:-$root/docs/$program.png}")

if [ "${FLOWCASE_SCREENSHOT_DISPLAY:-}" != 1 ]; then
  "$root/scripts/setup.sh"
  "$root/scripts/build.sh" "$root/build"
  mkdir -p "$(dirname "$out")"
  FLOWCASE_SCREENSHOT_DISPLAY=1 exec xvfb-run -a -s '-screen 0 1024x768x24' "$0" "$program" "$steps" "$out"
fi

# From here on we are inside the virtual display.
"$root/build/$program" &
pid=$!
trap 'kill "$pid" 2>/dev/null || true' EXIT

wid=""
for _ in $(seq 50); do
  wid=$(xdotool search --onlyvisible --name "Схемы алгоритмов" 2>/dev/null | head -1 || true)
  [ -n "$wid" ] && break
  sleep 0.2
done
[ -n "$wid" ] || { echo "$program did not open its window" >&2; exit 1; }
sleep 0.5

# A click at a point of the main window (the menu bar is 20 pixels high, the tool bars below it).
click() { xdotool mousemove --window "$wid" "$1" "$2" click 1; sleep 0.3; }
# Confirms every open value window (its OK button has the focus) until only the main one is left.
confirm() {
  for _ in $(seq 40); do
    other=$(xdotool search --onlyvisible --name "." 2>/dev/null | grep -vx "$wid" | head -1 || true)
    [ -z "$other" ] && return
    xdotool windowfocus "$other" 2>/dev/null || true
    xdotool key --window "$other" Return 2>/dev/null || true
    sleep 0.3
  done
}

click 36 8                   # " Начать "
click 166 36                 # "Исполнить алгоритм"
for _ in $(seq "$steps"); do
  click 193 36               # "Исполнить следующий блок"
  confirm
done
xdotool mousemove --window "$wid" 193 36   # the pointer on the button, its hint shown
sleep 1.2
import -window root "$out"
echo "Wrote $out"
