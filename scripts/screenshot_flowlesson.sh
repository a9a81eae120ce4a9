#!/usr/bin/env bash
# Makes the README's picture of flowlesson from the real program on a 1024 × 768 virtual screen, as
# a pupil takes a lesson from a task file of three questions: the name typed in the pupil's window,
# question 1 built from the palette (for every block a palette button, a click on the block after
# which it goes, its dialog filled from the keys), «Проверить» pressed with F5. The picture is taken
# while the lesson's message window tells that both test lines failed; then the assignment is put
# right, the second check answers the question, question 2 comes on an empty scheme, and the
# pupil's results file is checked to hold the answered question.
#   scripts/screenshot_flowlesson.sh [output.png]
#   (default: docs/flowlesson.png)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
out=$(realpath -m "${1:-$root/docs/flowlesson.png}")

if [ "${FLOWLESSON_SCREENSHOT_DISPLAY:-}" != 1 ]; then
  "$root/scripts/setup.sh"
  "$root/scripts/build.sh" --target flowlesson "$root/build"
  mkdir -p "$(dirname "$out")"
  FLOWLESSON_SCREENSHOT_DISPLAY=1 exec xvfb-run -a -s '-screen 0 1024x768x24' "$0" "$out"
fi

# From here on we are inside the virtual display, in a folder of our own for the task file and the
# results.
work=$(mktemp -d)
# The program writes the lesson's results as it ends: the folder goes once it has ended.
trap 'kill "$pid" 2>/dev/null || true; wait "$pid" 2>/dev/null || true; rm -rf "$work"' EXIT
cd "$work"
iconv -f UTF-8 -t WINDOWS-1251 > task.prb <<'EOF'
Урок: линейные алгоритмы
$B5
#Время = 5:00
#N = 3
#K = 2
^SB1
%
Дано целое X.
Найдите Z = 2X.
@
X(цел) = 4; -> Z(цел) = 8
X(цел) = -3; -> Z(цел) = -6
^SB2
%
Даны целые X и Y. Найдите их сумму Z.
@
X(цел) = 1; Y(цел) = 2; -> Z(цел) = 3
X(цел) = -2; Y(цел) = 5; -> Z(цел) = 3
^SB3
%
Даны вещественные A и B. Найдите их среднее арифметическое C.
@
A(вещ) = 1; B(вещ) = 2; -> C(вещ) = 1.5
$E5
EOF
"$root/build/flowlesson" task.prb &
pid=$!

source "$root/scripts/free_window_keys.sh"
find_window "^  Урок  -  "

# «Проверить» from the keys, the window's keys back first (there is no window manager to give them).
check() { click 600 300; xdotool key F5; sleep 1.5; }

expect "Начало урока"
xdotool type --delay 20 "Ivanova Maria"
xdotool key Return
sleep 1

insert 167 123 151; fill "Описание переменных" "X, Z" ""   # after the begin block
insert 221 123 220; fill "Ввод данных" "X"                  # after the declaration
insert 275 123 290; fill "Присваивание" "Z" "X + 1"         # after the input: a wrong answer
check
expect "Проверка схемы"
sleep 0.5
import -window root "$out"
xdotool key Return
sleep 0.6

xdotool mousemove --window "$wid" 123 360 click --repeat 2 1   # the assignment's dialog again
sleep 0.6
fill "Присваивание" "" "2*X"
check
expect "Вопрос окончен"
xdotool key Return
sleep 1
[ -z "$(dialog)" ] || { echo "question 2 did not come" >&2; exit 1; }

grep -q '^.*;Ivanova Maria;.*;task.prb;5;1;3;2;1;да;2;2;2;' Результаты/Ivanova_Maria_*.csv &&
  grep -q 'Z := 2\*X' Результаты/Ivanova_Maria_*_вопрос1.txt ||
  { echo "the results were not written as the lesson went" >&2; exit 1; }
echo "Wrote $out"
