#!/usr/bin/env bash
# Plays the whole demonstration of flowtour at its real speed on a 1024 × 768 virtual screen, as a
# pupil would: " Начать демонстрацию ", then a click wherever the demonstration has put the pointer
# once it rests, and the space bar in every dialog and value window (their OK has the focus). A picture of
# the screen is taken before every click; the README's picture is the one taken while the
# assignment "Z := X+Y" is entered.
#   scripts/screenshot_flowtour.sh [output.png] [folder for every picture]
#   (default: docs/flowtour.png, the pictures are not kept)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
out=$(realpath -m "${1:-$root/docs/flowtour.png}")
shots=${2:-}

if [ "${FLOWTOUR_SCREENSHOT_DISPLAY:-}" != 1 ]; then
  "$root/scripts/setup.sh"
  "$root/scripts/build.sh" "$root/build"
  mkdir -p "$(dirname "$out")"
  [ -n "$shots" ] && shots=$(realpath -m "$shots") && mkdir -p "$shots"
  FLOWTOUR_SCREENSHOT_DISPLAY=1 exec xvfb-run -a -s '-screen 0 1024x768x24' "$0" "$out" "$shots"
fi

# From here on we are inside the virtual display.
work=$(mktemp -d)
trap 'kill "$pid" 2>/dev/null || true; rm -rf "$work"' EXIT
cd "$work"
"$root/build/flowtour" &
pid=$!

wid=""
for _ in $(seq 50); do
  wid=$(xdotool search --onlyvisible --name "Пример" 2>/dev/null | head -1 || true)
  [ -n "$wid" ] && break
  sleep 0.2
done
[ -n "$wid" ] || { echo "flowtour did not open its window" >&2; exit 1; }
sleep 1

count=0
# A picture of the screen into the folder of pictures, when one was asked for.
shot() {
  count=$((count + 1))
  [ -z "$shots" ] || import -window root "$shots/$(printf '%03d' "$count").png"
}
pointer() { xdotool getmouselocation 2>/dev/null | sed 's/ screen.*//'; }
caption() { xdotool getwindowname "$wid" 2>/dev/null || true; }

xdotool mousemove --window "$wid" 60 10 click 1   # " Начать демонстрацию ", the only menu item
last=$(pointer)
still=0
assignments=0
testing=0
# Until the run is over and the caption has lost its "Отладка" (at most ten minutes).
for _ in $(seq 6000); do
  kill -0 "$pid" 2>/dev/null || break
  sleep 0.1
  case "$(caption)" in
    *Отладка*|*"Контрольный тест"*) testing=1 ;;
    *Разработка*) ;;
    *) [ "$testing" = 1 ] && break ;;
  esac
  other=$(xdotool search --onlyvisible --name "." 2>/dev/null | grep -vx "$wid" | head -1 || true)
  if [ -n "$other" ]; then
    sleep 1.2   # the pupil reads the window
    shot
    if [[ "$(xdotool getwindowname "$other" 2>/dev/null || true)" == *"Присваивание"* ]]; then
      assignments=$((assignments + 1))
      [ "$assignments" = 2 ] && import -window root "$out"   # "Z := X+Y"
    fi
    # Without a window manager the keys go to the window under the pointer.
    xdotool mousemove --window "$other" 20 20 2>/dev/null || true
    xdotool windowfocus "$other" 2>/dev/null || true
    xdotool key space 2>/dev/null || true   # OK has the focus
    last=$(pointer)
    sleep 0.5
    continue
  fi
  now=$(pointer)
  if [ "$now" = "$last" ]; then
    still=$((still + 1))
  else
    still=0
    last=$now
  fi
  if [ "$still" -ge 12 ]; then   # the pointer has rested for a while: click where it points
    shot
    xdotool click 1
    still=0
    sleep 0.3
  fi
done
sleep 1
shot
[ -f "$out" ] || import -window root "$out"
echo "Wrote $out ($count pictures)"
