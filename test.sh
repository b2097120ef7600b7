#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test with ctest,
# once in a normal build and once under AddressSanitizer and UndefinedBehaviorSanitizer.
set -euo pipefail
cd "$(dirname "$0")"
scripts/deps.sh test
jobs=$(nproc)

run_suite() {
  local dir=$1; shift
  cmake -S . -B "$dir" -G Ninja -DHOLDOUT_WERROR=ON "$@" >/dev/null
  cmake --build "$dir" -j"$jobs"
  # Screenshot tests need a display; one virtual display serves the whole run.
  xvfb-run -a -s "-screen 0 2560x1440x24" \
    ctest --test-dir "$dir" --output-on-failure -j"$jobs" --timeout 600
}

run_suite build -DCMAKE_BUILD_TYPE=RelWithDebInfo
ASAN_OPTIONS=detect_leaks=0:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  run_suite build-asan -DCMAKE_BUILD_TYPE=Debug -DHOLDOUT_SANITIZE=ON -DHOLDOUT_BENCH=OFF
