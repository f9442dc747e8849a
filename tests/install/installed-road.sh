#!/usr/bin/env bash
# tests/install/installed-road.sh PREFIX [--no-office]
#
# Runs the program installed under PREFIX (PREFIX/bin/zno-trainer) as a
# student would, on a display of its own, with a fresh home and XDG folders:
# registers, launches the control test, finishes it, looks at the answer
# sheet, goes back and prints the report to a PDF file. Then checks that the
# program wrote only under the temporary home and nothing under PREFIX, and
# that no office is left running. With --no-office the office plugin is
# hidden from the program, and the print button must say what to install.
set -euo pipefail
prefix=$(cd "$1" && pwd)
no_office=${2:-}
program=$prefix/bin/zno-trainer
[ -x "$program" ] || { echo "no program at $program"; exit 1; }

work=$(mktemp -d)
export HOME=$work/home XDG_DATA_HOME=$work/home/.local/share XDG_CONFIG_HOME=$work/home/.config
export XDG_CACHE_HOME=$work/home/.cache XDG_RUNTIME_DIR=$work/runtime
mkdir -p "$HOME" "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"
[ "$no_office" = --no-office ] && export ZNO_OFFICE_PLUGIN=$work/none/zno-office.so

pids=()
finish() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  rm -rf "$work"
}
trap finish EXIT

# A display of its own, with a window manager as a desktop has.
exec 3< <(Xvfb -displayfd 1 -screen 0 1280x1024x24 -nolisten tcp 2>/dev/null)
read -r -t 10 display <&3
pids+=($!)
export DISPLAY=:$display
openbox >/dev/null 2>&1 & pids+=($!)
# A Ukrainian keyboard, as at a Ukrainian school: xdotool then types the
# names with the keys of the layout instead of remapping a spare key for
# each letter, which a busy program may read after the key is remapped again.
setxkbmap -layout ua
sleep 1

stamp=$work/stamp
touch "$stamp"
sleep 1
(cd / && exec "$program" >"$work/program.log" 2>&1) & program_pid=$!
pids+=($program_pid)

main_window() { xdotool search --sync --onlyvisible --pid "$program_pid" --class zno-trainer | head -1; }
# Where the program's window is on the screen, as "X Y".
# (xdotool's own window-relative moves count the frame differently.)
window_origin() {
  local info
  info=$(xwininfo -id "$(main_window)")
  echo "$(awk '/Absolute upper-left X/ {print $4}' <<<"$info") $(awk '/Absolute upper-left Y/ {print $4}' <<<"$info")"
}
# A fingerprint of a part of the window: X Y WIDTH HEIGHT, as the form gives them.
looks() {
  local x y
  read -r x y <<<"$(window_origin)"
  import -window root -crop "$3x$4+$((x + $1))+$((y + $2))" rgb:- 2>/dev/null | md5sum
}
# Clicks at X Y in the program's window and waits until the part AREA
# ("X Y WIDTH HEIGHT") looks different. A busy machine may take seconds to
# answer, and may drop a click that comes while it is still drawing; a click
# that changed nothing in 20 s is given once more.
click_until() {
  local cx=$1 cy=$2 what=$3 x y before
  local -a area
  read -r -a area <<<"$4"
  for attempt in 1 2; do
    read -r x y <<<"$(window_origin)"
    # A student points first: the buttons light up under the pointer, then take the click.
    xdotool mousemove $((x + cx)) $((y + cy))
    sleep 0.5
    before=$(looks "${area[@]}")
    xdotool click 1
    for _ in $(seq 1 40); do
      sleep 0.5
      if [ "$(looks "${area[@]}")" != "$before" ]; then
        sleep 1 # what changed may still be drawing
        return 0
      fi
    done
    echo "the click on $what changed nothing (attempt $attempt)"
  done
  fail "the click on $what changed nothing"
}
# Clicks at X Y when no change can be waited for.
click() {
  local x y
  read -r x y <<<"$(window_origin)"
  xdotool mousemove $((x + $1)) $((y + $2))
  sleep 0.5
  xdotool click 1
  sleep "${3:-1}"
}
# With ZNO_ROAD_SHOTS=DIR, a screenshot after each step lands there.
shot() { [ -z "${ZNO_ROAD_SHOTS:-}" ] || import -window root "$ZNO_ROAD_SHOTS/$1.png" 2>/dev/null || true; }
fail() {
  echo "FAILED: $*"
  # What was on the screen, to tell a slow office from a message.
  xdotool search --onlyvisible --name . 2>/dev/null | while read -r w; do
    echo "  window: $(xdotool getwindowname "$w" 2>/dev/null)"
  done
  tail -n 20 "$work/program.log"
  exit 1
}

main_window >/dev/null
sleep 2
# Typing waits for each name to show: a busy machine may lose keys typed
# ahead of it, and the form then refuses to register.
type_name() {
  local field_y=$1 text=$2 before
  before=$(looks 140 "$field_y" 330 22)
  click 311 $((field_y + 10)) 0.5
  xdotool key ctrl+a BackSpace
  xdotool type --delay 60 "$text"
  for _ in $(seq 1 20); do
    sleep 0.5
    [ "$(looks 140 "$field_y" 330 22)" != "$before" ] && break
  done
  sleep 1
}
type_name 196 "Шевченко"
type_name 233 "Тарас"
type_name 270 "Григорович"
shot 1-registering
# Registering lights up the section entries.
click_until 311 341 "Зареєструватися" "540 280 360 300"
# The test window covers the registration panel; the sheet replaces the
# task; going back brings the section entries again.
click_until 670 531 "Контрольний тест" "120 170 360 200"
shot 2-test
click_until 891 716 "Закінчити тестування" "120 170 360 200"
shot 3-sheet
click_until 126 715 "До головного вікна" "120 170 360 200"
shot 4-main
click 265 509 2 # Роздрукувати звіт
shot 5-report

if [ "$no_office" = --no-office ]; then
  for _ in $(seq 1 20); do
    xdotool search --onlyvisible --name "^Помилка$" >/dev/null 2>&1 && break
    sleep 0.5
  done
  dialog=$(xdotool search --onlyvisible --name "^Помилка$" | head -1) || fail "no message"
  xdotool windowactivate --sync "$dialog" key Return 2>/dev/null || xdotool key Return
  sleep 1
  kill -0 "$program_pid" || fail "the program ended"
else
  # The print dialog: print to the PDF file it proposes.
  # A busy machine may take its time to start the office.
  for _ in $(seq 1 80); do
    xdotool search --onlyvisible --name "^Друк$" >/dev/null 2>&1 && break
    sleep 0.5
  done
  dialog=$(xdotool search --onlyvisible --name "^Друк$" | head -1) || fail "no print dialog"
  xdotool windowactivate --sync "$dialog" key Return
  for _ in $(seq 1 40); do
    ls "$HOME/Documents/Звіти ЗНО/"*.pdf >/dev/null 2>&1 && break
    sleep 0.5
  done
  ls "$HOME/Documents/Звіти ЗНО/"*.rtf >/dev/null 2>&1 || fail "no report in the documents folder"
  ls "$HOME/Documents/Звіти ЗНО/"*.pdf >/dev/null 2>&1 || fail "the report was not printed"
  ls "$XDG_DATA_HOME/zno-trainer/otbor/vybor.txt" >/dev/null || fail "no state file in the data folder"
fi

kill "$program_pid"
wait "$program_pid" 2>/dev/null || true
sleep 1

written=$(find "$prefix" -newer "$stamp" 2>/dev/null || true)
[ -z "$written" ] || fail "written under the install root: $written"
if pgrep -f "$work" >/dev/null; then fail "an office of the run is still running"; fi
echo "installed road: ok (${no_office:-with the office})"
