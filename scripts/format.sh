#!/usr/bin/env bash
# Lays out the tracked C++ files in place as .clang-format says.
#
#   scripts/format.sh             every tracked *.h and *.cpp
#   scripts/format.sh tools/      only those under the paths given
#
# CLANG_FORMAT names another clang-format; keep to version 14 (Debian 12),
# which the style is tuned for, or the layout will drift between machines.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
cd "$top"
clang_format=${CLANG_FORMAT:-clang-format}

version=$("$clang_format" --version | sed -n 's/.*version \([0-9][0-9]*\).*/\1/p')
[ "$version" = 14 ] || echo "warning: $clang_format is version ${version:-unknown}, not 14" >&2

git ls-files -z -- "$@" | grep -zE '\.(h|cpp)$' | xargs -0 -r "$clang_format" -i
