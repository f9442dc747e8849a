#!/usr/bin/env bash
# Runs clang-tidy, with the checks .clang-tidy names, over the program's
# sources in src/, from the compile commands of a build folder of its own.
#
#   scripts/tidy.sh                 every source file under src/
#   scripts/tidy.sh src/core        only those under the paths given
#
# Prints each finding once, then how many there are of each check. Exits 1
# when there are findings and 2 when a file could not be parsed.
# ZNO_TIDY_BUILD names another build folder (one already configured is used
# as it is); the default, build-tidy, is configured here on first use.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build=${ZNO_TIDY_BUILD:-$top/build-tidy}
[ $# -eq 0 ] && set -- src

# The top CMakeLists has every build folder write compile_commands.json;
# nothing needs compiling for clang-tidy except the headers that the build
# generates, so tests, the pack and -Werror stay off.
if [ ! -f "$build/CMakeCache.txt" ]; then
  cmake -S "$top" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug \
    -DZNO_WERROR=OFF -DZNO_BUILD_TESTS=OFF -DZNO_BUILD_PACK=OFF >/dev/null
fi
# The office bridge includes the UNO headers made from the office's types.
cmake --build "$build" --target zno_uno_headers >/dev/null

# run-clang-tidy takes regular expressions over the absolute file names.
escape() { printf '%s' "$1" | sed 's/[][\.*^$+?(){}|]/\\&/g'; }
patterns=()
for path in "$@"; do
  path=${path%/}
  patterns+=("^$(escape "$top/$path")(/|\$)")
done

log=$(mktemp)
trap 'rm -f "$log"' EXIT
# run-clang-tidy 14 always asks for colour; the summary below reads plain text.
run-clang-tidy -p "$build" -quiet -j "$(nproc)" "${patterns[@]}" 2>&1 \
  | sed 's/\x1b\[[0-9;]*m//g' >"$log" || true

# A header's findings come once for every file that includes it.
findings=$(grep -E '^/.*:[0-9]+:[0-9]+: (warning|error): .*\[[a-z0-9.,-]+\]$' "$log" | sort -u || true)
if [ -z "$findings" ]; then
  if grep -q 'error:' "$log"; then
    cat "$log" >&2
    exit 2
  fi
  echo "No findings."
  exit 0
fi
printf '%s\n' "${findings//"$top/"/}"
echo
echo "Findings per check:"
printf '%s\n' "$findings" | sed 's/.*\[\([^]]*\)\]$/\1/' | sort | uniq -c | sort -rn
if printf '%s\n' "$findings" | grep -q ': error: '; then
  exit 2
fi
exit 1
