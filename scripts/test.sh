#!/usr/bin/env bash
# Checks the layout of the C++ sources, then builds and runs every test: once
# as built normally (warnings are errors), once under AddressSanitizer and
# UndefinedBehaviorSanitizer, then each fuzzer for a few seconds; last the
# Debian package is built, linted, and its program run from the unpacked tree.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
"$top/scripts/setup.sh"
jobs=$(nproc)
"$top/scripts/check-format.sh"

cmake -S "$top" -B "$top/build-test" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DZNO_WERROR=ON -DZNO_BUILD_TESTS=ON -DZNO_BUILD_PACK=ON
cmake --build "$top/build-test"
ctest --test-dir "$top/build-test" --output-on-failure -j "$jobs"

cmake -S "$top" -B "$top/build-asan" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DZNO_WERROR=ON -DZNO_SANITIZE=ON -DZNO_BUILD_TESTS=ON -DZNO_BUILD_PACK=ON
cmake --build "$top/build-asan"
ctest --test-dir "$top/build-asan" --output-on-failure -j "$jobs"

CC=clang CXX=clang++ cmake -S "$top" -B "$top/build-fuzz" -G Ninja -DCMAKE_BUILD_TYPE=Debug \
  -DZNO_BUILD_FUZZERS=ON -DZNO_BUILD_TESTS=OFF -DZNO_BUILD_PACK=OFF
cmake --build "$top/build-fuzz" --target fuzzers
"$top/fuzz/run-fuzzers.sh" "$top/build-fuzz" "${ZNO_FUZZ_SECONDS:-10}"

"$top/scripts/check-package.sh"
