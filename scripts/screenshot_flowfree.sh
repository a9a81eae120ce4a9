#!/usr/bin/env bash
# Makes the README's picture of flowfree from the real program on a 1024 × 768 virtual screen, as a
# pupil builds the scheme of the greatest common divisor from scratch: for every block a palette
# button, a click on the block after which it goes, and its dialog filled from the keys (Tab from
# field to field, the space bar on OK). The picture is taken while the assignment after the loop,
# "NOD := M", is entered; then the output block is added, the scheme is saved, and its file is
# checked to hold every block.
#   scripts/screenshot_flowfree.sh [output.png]
#   (default: docs/flowfree.png)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
out=$(realpath -m "${1:-$root/docs/flowfree.png}")

if [ "${FLOWFREE_SCREENSHOT_DISPLAY:-}" != 1 ]; then
  "$root/scripts/setup.sh"
  "$root/scripts/build.sh" --target flowfree "$root/build"
  mkdir -p "$(dirname "$out")"
  FLOWFREE_SCREENSHOT_DISPLAY=1 exec xvfb-run -a -s '-screen 0 1024x768x24' "$0" "$out"
fi

# From here on we are inside the virtual display, in a folder of our own for the scheme file.
work=$(mktemp -d)
trap 'kill "$pid" 2>/dev/null || true; rm -rf "$work"' EXIT
cd "$work"
"$root/build/flowfree" &
pid=$!

wid=""
for _ in $(seq 50); do
  wid=$(xdotool search --onlyvisible --name "Построение схемы алгоритма" 2>/dev/null | head -1 || true)
  [ -n "$wid" ] && break
  sleep 0.2
done
[ -n "$wid" ] || { echo "flowfree did not open its window" >&2; exit 1; }
sleep 0.5

# A click at a point of the main window: the palette is the column at x = 17, the scheme's first
# column of blocks is centred at x = 123 and its rows are 70 pixels apart.
click() { xdotool mousemove --window "$wid" "$1" "$2" click 1; sleep 0.5; }
# The window that is open beside the main one (a dialog), or nothing.
dialog() { xdotool search --onlyvisible --name "." 2>/dev/null | grep -vx "$wid" | head -1 || true; }
# Fills the open dialog titled `title`: each text into the next field, then OK.
fill() {
  local title=$1 other
  shift
  other=$(dialog)
  [[ -n "$other" && "$(xdotool getwindowname "$other")" == *"$title"* ]] ||
    { echo "expected the dialog \"$title\"" >&2; exit 1; }
  local first=1
  for text in "$@"; do
    [ "$first" = 1 ] || xdotool key Tab
    first=0
    sleep 0.2
    [ -z "$text" ] || xdotool type --delay 20 "$text"
  done
  xdotool key Tab   # from the last field to OK
  sleep 0.2
  if [ "${picture:-}" = 1 ]; then
    sleep 0.5
    import -window root "$out"
  fi
  xdotool key space
  sleep 0.6
  [ -z "$(dialog)" ] || { echo "the dialog \"$title\" refused its fields" >&2; exit 1; }
}
# A palette button, then the block after which the new one goes.
insert() { click 17 "$1"; click "$2" "$3"; }

insert 167 123 151; fill "Описание переменных" "M, N, NOD" ""   # after the begin block
insert 221 123 220; fill "Ввод данных" "M, N"                     # after the declaration
insert 329 123 290; fill "Цикл" "C1" "M <> N"                     # after the input
insert 302 123 360; fill "Ветвление" "M > N"                      # the loop's body
insert 275 123 431; fill "Присваивание" "M" "M - N"               # the branch's "да" path
insert 275 302 431; fill "Присваивание" "N" "N - M"               # its "нет" path, by its corner
insert 275 123 561                                                # after the loop's end
picture=1 fill "Присваивание" "NOD" "M"
click 17 248                                                      # the output, after the new block
xdotool key Return
sleep 0.6
fill "Вывод данных" "NOD"

click 600 300   # the window's keys back after the dialog (there is no window manager to give them)
xdotool key ctrl+s
sleep 1
xdotool type "nod.txt"
xdotool key Return
sleep 1
[ "$(grep -c '' nod.txt)" -ge 13 ] && grep -q 'NOD := M' nod.txt && grep -q '^4\\ NOD\\ ' nod.txt ||
  { echo "the scheme was not saved as it was built" >&2; exit 1; }
echo "Wrote $out"
