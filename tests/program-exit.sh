#!/usr/bin/env bash
# tests/program-exit.sh PROGRAM: starts the program in its portable folder, as
# it is handed out, on a private X server (the platform a student has, with
# its D-Bus and input method plugins), leaves it by the main window's exit
# button and fails unless it then ends by itself with status 0. Under the
# sanitizers a leak at exit makes that status non-zero.
set -euo pipefail
program=$1
if [ "${2:-}" != --on-display ]; then
  exec xvfb-run -a -s "-screen 0 1280x1024x24" "$0" "$program" --on-display
fi

log=$(mktemp)
trap 'rm -f "$log"' EXIT
cd "$(dirname "$program")"
"./$(basename "$program")" >"$log" 2>&1 &
pid=$!

fail() {
  echo "$1"
  kill "$pid" 2>/dev/null || true
  cat "$log"
  exit 1
}

window=
for _ in $(seq 1 60); do
  sleep 1
  kill -0 "$pid" 2>/dev/null || fail "the program ended before showing a window"
  window=$(xdotool search --onlyvisible --pid "$pid" 2>/dev/null || true)
  [ -n "$window" ] && break
done
[ -n "$window" ] || fail "no window of the program appeared"
# The main window takes clicks once its activation has settled; a message
# box beside it would be a second window.
sleep 2
window=$(xdotool search --onlyvisible --pid "$pid" 2>/dev/null || true)
[ "$(echo "$window" | wc -l)" = 1 ] || fail "more than the main window is shown"
# The exit button (Image10): 110 × 35 at 894, 699 of the main window.
xdotool mousemove --window "$window" 949 716 click 1

for _ in $(seq 1 60); do
  kill -0 "$pid" 2>/dev/null || break
  sleep 1
done
kill -0 "$pid" 2>/dev/null && fail "the program is still running after its exit button"
status=0
wait "$pid" || status=$?
[ "$status" = 0 ] || fail "the program ended with status $status"
echo "the program ended by its exit button with status 0"
