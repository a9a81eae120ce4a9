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

source "$root/scripts/free_window_keys.sh"
find_window "Построение схемы алгоритма"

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
