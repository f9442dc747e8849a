#!/usr/bin/env bash
# fuzz/run-fuzzers.sh BUILD-DIR SECONDS: each fuzzer for the given time; a
# crash fails the run and leaves its input in the current folder.
set -euo pipefail
build=$1
here=$(cd "$(dirname "$0")" && pwd)
seconds=${2:-10}
for name in fuzz_tasklist fuzz_taskfile fuzz_statefiles fuzz_taskdisplay fuzz_answersheet fuzz_reportname; do
  corpus="$build/corpus/$name"
  mkdir -p "$corpus"
  # Seeds kept in the repository are read, never written to.
  seeds=()
  [ -d "$here/seeds/$name" ] && seeds=("$here/seeds/$name")
  log="$build/$name.log"
  if ! "$build/fuzz/$name" -max_total_time="$seconds" -max_len=4096 -print_final_stats=1 "$corpus" "${seeds[@]}" >"$log" 2>&1; then
    tail -n 40 "$log"
    echo "$name: FAILED"
    exit 1
  fi
  runs=$(grep -m1 'stat::number_of_executed_units' "$log" | awk '{print $2}')
  echo "$name: $runs inputs in ${seconds}s, no failure"
done
