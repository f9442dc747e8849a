#!/usr/bin/env bash
# fuzz/run-fuzzers.sh BUILD-DIR SECONDS: each fuzzer for the given time.
set -euo pipefail
build=$1
seconds=${2:-10}
for name in fuzz_tasklist fuzz_taskfile fuzz_statefiles; do
  corpus="$build/corpus/$name"
  mkdir -p "$corpus"
  "$build/fuzz/$name" -max_total_time="$seconds" -max_len=4096 -print_final_stats=1 "$corpus" 2>&1 | tail -n 3
done
