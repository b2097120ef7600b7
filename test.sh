#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test with ctest: once in a normal
# build (build/), once under AddressSanitizer and UndefinedBehaviorSanitizer (build-asan/), and
# a short fuzzing run of the save-file reader.
set -euo pipefail
cd "$(dirname "$0")"
scripts/deps.sh test
jobs=$(nproc)

configure_and_build() {
  local dir=$1; shift
  cmake -S . -B "$dir" -G Ninja -DHOLDOUT_WERROR=ON "$@" >/dev/null
  cmake --build "$dir" -j"$jobs"
}

run_ctest() {
  local dir=$1; shift
  # Screenshot tests need a display; one virtual display serves the whole run.
  xvfb-run -a -s "-screen 0 2560x1440x24" \
    ctest --test-dir "$dir" --output-on-failure -j"$jobs" --timeout 600 "$@"
}

configure_and_build build -DCMAKE_BUILD_TYPE=RelWithDebInfo
run_ctest build

export ASAN_OPTIONS=detect_leaks=0:abort_on_error=1:strict_string_checks=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
configure_and_build build-asan -DCMAKE_BUILD_TYPE=Debug -DHOLDOUT_SANITIZE=ON -DHOLDOUT_BENCH=OFF
# The GL driver is not built with the sanitizers; the screenshot tests run in the normal build.
run_ctest build-asan -LE display

if [ -x scripts/fuzz.sh ]; then
  scripts/fuzz.sh -runs=100000 -max_total_time=45
fi
