#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test with ctest: once in a normal
# build (build/), once under AddressSanitizer and UndefinedBehaviorSanitizer (build-asan/), and
# a short fuzzing run of the save-file reader and of the data-file readers. In each build the
# scripted player then plays real days from the main menu: two in the normal build, one under the sanitizers; the Debian
# package is made from the normal build, unpacked into a scratch folder and played from there.
#
# Every setting of both builds is given here and each configure starts from a fresh cache, so no
# earlier configure (by hand, or an old ./play.sh, which now builds in build-play/) changes what
# is built and tested.
set -euo pipefail
cd "$(dirname "$0")"
scripts/deps.sh test
jobs=$(nproc)

configure_and_build() {
  local dir=$1; shift
  cmake --fresh -S . -B "$dir" -G Ninja -DHOLDOUT_WERROR=ON -DHOLDOUT_TESTS=ON -DHOLDOUT_AREAS= "$@" >/dev/null
  cmake --build "$dir" -j"$jobs"
}

run_ctest() {
  local dir=$1; shift
  # Screenshot tests need a display; one virtual display serves the whole run.
  xvfb-run -a -s "-screen 0 2560x1440x24" \
    ctest --test-dir "$dir" --output-on-failure -j"$jobs" --timeout 600 "$@"
}

# play_days DIR DAYS: the scripted player's days, headless, in a scratch save folder.
play_days() {
  local dir=$1 days=$2 data
  data=$(mktemp -d)
  echo "The scripted player plays $days day(s) in $dir:"
  "$dir/holdout" --headless --bot "$days" --seed 1 --data-dir "$data"
  rm -rf "$data"
}

configure_and_build build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DHOLDOUT_SANITIZE=OFF -DHOLDOUT_BENCH=ON
run_ctest build
play_days build 2
scripts/package-test.sh build

export ASAN_OPTIONS=detect_leaks=0:abort_on_error=1:strict_string_checks=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
configure_and_build build-asan -DCMAKE_BUILD_TYPE=Debug -DHOLDOUT_SANITIZE=ON -DHOLDOUT_BENCH=OFF
# The GL driver is not built with the sanitizers; the screenshot tests run in the normal build.
# The bot's own tests play several days each; under the sanitizers one day is played below.
# The build scripts' own test builds nothing of the game, so once is enough.
run_ctest build-asan -LE 'display|bot|scripts'
play_days build-asan 1

if [ -x scripts/fuzz.sh ]; then
  scripts/fuzz.sh -runs=100000 -max_total_time=45
fi
