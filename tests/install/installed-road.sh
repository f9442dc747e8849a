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
sleep 1

stamp=$work/stamp
touch "$stamp"
sleep 1
(cd / && exec "$program" >"$work/program.log" 2>&1) & program_pid=$!
pids+=($program_pid)

# Clicks at a place in the program's window, as the form gives it.
main_window() { xdotool search --sync --onlyvisible --pid "$program_pid" --class zno-trainer | head -1; }
# (xdotool's own window-relative moves count the frame differently.)
click() {
  local info x y
  info=$(xwininfo -id "$(main_window)")
  x=$(awk '/Absolute upper-left X/ {print $4}' <<<"$info")
  y=$(awk '/Absolute upper-left Y/ {print $4}' <<<"$info")
  # A student points first: the buttons light up under the pointer, then take the click.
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
click 311 206 0.5
xdotool type --delay 30 "Шевченко"; xdotool key Tab; sleep 0.3
xdotool type --delay 30 "Тарас"; xdotool key Tab; sleep 0.3
xdotool type --delay 30 "Григорович"; sleep 1
shot 1-registering
click 311 341 1.5 # Зареєструватися
click 670 531 4   # Контрольний тест
shot 2-test
click 891 716 3 # Закінчити тестування
shot 3-sheet
click 126 715 2.5 # До головного вікна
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
