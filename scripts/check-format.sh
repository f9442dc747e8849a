#!/usr/bin/env bash
# Checks, without changing anything, that the tracked C++ files are laid out
# as .clang-format says. Prints the files that differ and fails if there are
# any; scripts/format.sh puts them right.
#
#   scripts/check-format.sh            every tracked *.h and *.cpp
#   scripts/check-format.sh src/core   only those under the paths given
#
# CLANG_FORMAT names another clang-format. The style is tuned for Debian 12's
# version 14; another version may lay out a few constructs differently.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
cd "$top"
clang_format=${CLANG_FORMAT:-clang-format}

version=$("$clang_format" --version | sed -n 's/.*version \([0-9][0-9]*\).*/\1/p')
[ "$version" = 14 ] || echo "warning: $clang_format is version ${version:-unknown}, not 14" >&2

set +e
report=$(git ls-files -z -- "$@" | grep -zE '\.(h|cpp)$' | xargs -0 -r "$clang_format" --dry-run --Werror 2>&1)
status=$?
set -e
[ $status -eq 0 ] && exit 0

# One line per difference; the same file comes up many times.
differing=$(printf '%s\n' "$report" | sed -n 's/^\(.*\):[0-9]*:[0-9]*: error: code should be clang-formatted.*/\1/p' | sort -u)
if [ -z "$differing" ]; then
  # clang-format itself failed (a broken .clang-format, a file it cannot read).
  printf '%s\n' "$report" >&2
  exit 2
fi
echo "Not laid out as .clang-format says (scripts/format.sh changes them):"
printf '%s\n' "$differing" | sed 's/^/  /'
exit 1
