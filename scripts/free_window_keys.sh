# What the screenshot scripts of the free editor's window (flowfree, flowlesson) do to it under Xvfb
# as a pupil would, sourced by them once the program is started. There is no window manager: a
# dialog gets the keys as it opens, and a click gives them back to the main window.

# Waits for the visible main window whose name holds `$1` and keeps it in `wid`.
find_window() {
  wid=""
  for _ in $(seq 50); do
    wid=$(xdotool search --onlyvisible --name "$1" 2>/dev/null | head -1 || true)
    [ -n "$wid" ] && break
    sleep 0.2
  done
  [ -n "$wid" ] || { echo "the program did not open its window \"$1\"" >&2; exit 1; }
  sleep 0.5
}
# A click at a point of the main window: the palette is the column at x = 17, the scheme's first
# column of blocks is centred at x = 123 and its rows are 70 pixels apart.
click() { xdotool mousemove --window "$wid" "$1" "$2" click 1; sleep 0.5; }
# The window that is open beside the main one (a dialog), or nothing.
dialog() { xdotool search --onlyvisible --name "." 2>/dev/null | grep -vx "$wid" | head -1 || true; }
# Expects the open window titled `$1`.
expect() {
  local other
  other=$(dialog)
  [[ -n "$other" && "$(xdotool getwindowname "$other")" == *"$1"* ]] || { echo "expected the window \"$1\"" >&2; exit 1; }
}
# Fills the open dialog titled `$1`: each further argument into the next field (Tab from field to
# field), then OK with the space bar. With `picture=1` the screen is saved into "$out" just before.
fill() {
  local title=$1
  shift
  expect "$title"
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
