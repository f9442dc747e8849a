#!/usr/bin/env bash
# Builds everything and starts the program from its portable folder, the
# program file beside its content, as it is handed out.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
"$top/scripts/setup.sh"
cmake -S "$top" -B "$top/build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DZNO_BUILD_TESTS=OFF -DZNO_BUILD_PACK=ON
cmake --build "$top/build"
cd "$top/build/portable"
exec ./zno-trainer "$@"
