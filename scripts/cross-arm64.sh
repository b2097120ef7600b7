#!/usr/bin/env bash
# The game built for 64-bit ARM (the phones' CPU) and tested under emulation on this machine:
#   1. installs what is missing: Debian's cross compiler, qemu's user-mode emulator, mmdebstrap;
#   2. makes an arm64 root of the game's Debian packages in a folder of its own (the host's package
#      manager is never given a foreign architecture);
#   3. builds the game and its tests with cmake/aarch64-linux-gnu.cmake in build-arm64/;
#   4. plays one headless bot day under qemu-aarch64-static, then runs the ctest suite there.
# It ends with the bot day's exit code and ctest's own summary line. Slow: plan on an hour or more
# on two cores. Not part of ./test.sh.
# The window tests (ctest label `display`) draw with Mesa's software GL, which under the emulator
# takes hours; they are built but disabled here, and ctest lists them as not run.
# HOLDOUT_ARM64_DISPLAY_TESTS=1 runs them too, each with a four-hour limit.
# Usage: scripts/cross-arm64.sh   (HOLDOUT_ARM64_SYSROOT=DIR to keep the root elsewhere,
#                                  HOLDOUT_JOBS=N for the build's and ctest's parallel jobs)
set -euo pipefail
cd "$(dirname "$0")/.."
repo=$(pwd)
sysroot=${HOLDOUT_ARM64_SYSROOT:-$repo/build-arm64-sysroot}
build=$repo/build-arm64
jobs=${HOLDOUT_JOBS:-$(nproc)}
suite=bookworm

sudo_cmd=()
[ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)

# 1. Host tools, as the host's own (amd64) packages.
host_pkgs=(g++-aarch64-linux-gnu qemu-user-static mmdebstrap cmake ninja-build pkg-config xvfb xauth
  mono-mcs mono-runtime)
missing=()
for p in "${host_pkgs[@]}"; do
  status=$(dpkg-query -W -f='${db:Status-Status}' "$p" 2>/dev/null || true)
  [ "$status" = installed ] || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  "${sudo_cmd[@]}" apt-get update -qq
  "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

# 2. The arm64 root: the game's libraries with their headers, the C++ runtime, and Mesa for the
# screenshot tests. Packages are only unpacked (no maintainer script runs), which is all a
# compiler and the emulator need. A finished root is kept and reused.
target_pkgs=(libc6-dev libstdc++-12-dev libgcc-12-dev
  libbullet-dev librecast-dev libsdl2-dev libopenal-dev libglm-dev nlohmann-json3-dev libstb-dev
  libgles-dev libegl-dev libgl1-mesa-dri libegl-mesa0 libglx-mesa0 libx11-dev
  libgtest-dev libgmock-dev libbenchmark-dev)
stamp=$sysroot/.holdout-packages
if [ ! -f "$stamp" ] || [ "$(cat "$stamp")" != "${target_pkgs[*]}" ]; then
  echo "Making the arm64 root in $sysroot"
  rm -rf "$sysroot"
  include=$(IFS=,; echo "${target_pkgs[*]}")
  mmdebstrap --quiet --variant=extract --architectures=arm64 --include="$include" \
    "$suite" "$sysroot" http://deb.debian.org/debian
  # Absolute links inside the root point at the host; make them point inside the root.
  find "$sysroot" -type l -lname '/*' | while read -r link; do
    target=$(readlink "$link")
    ln -sfn "$sysroot$target" "$link"
  done
  echo "${target_pkgs[*]}" > "$stamp"
fi
export HOLDOUT_ARM64_SYSROOT=$sysroot

# 3. The build: the game and its tests, optimised as the normal build is; without debug
# information or the benchmarks, which would only take disk (nothing is debugged or timed here).
cmake -S . -B "$build" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$repo/cmake/aarch64-linux-gnu.cmake" \
  -DHOLDOUT_ARM64_SYSROOT="$sysroot" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DHOLDOUT_WERROR=ON \
  -DCMAKE_C_FLAGS_RELWITHDEBINFO="-O2 -DNDEBUG" -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O2 -DNDEBUG" -DHOLDOUT_BENCH=OFF \
  -DHOLDOUT_EMULATED_DISPLAY_TESTS="$([ "${HOLDOUT_ARM64_DISPLAY_TESTS:-0}" = 1 ] && echo ON || echo OFF)" >/dev/null
cmake --build "$build" -j"$jobs"

# 4. Under the emulator. The bot day's own outcome may differ from an x86 run with the same seed
# (the libraries' floating point differs); it is judged by its exit code: 0 or 1 is no fault.
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
echo "One bot day under qemu-aarch64-static:"
bot_code=0
qemu-aarch64-static -L "$sysroot" "$build/holdout" --headless --bot 1 --seed 1 \
  --assets "$repo/assets" --data-dir "$data" || bot_code=$?
echo "bot day exit code: $bot_code"

ctest_code=0
xvfb-run -a -s "-screen 0 2560x1440x24" \
  ctest --test-dir "$build" --output-on-failure -j"$jobs" --timeout 3000 > "$build/ctest.log" 2>&1 || ctest_code=$?
grep -v '^\s*$' "$build/ctest.log" | tail -n 40
if [ "${HOLDOUT_ARM64_DISPLAY_TESTS:-0}" != 1 ]; then
  echo "The window tests (label display) were not run under the emulator; HOLDOUT_ARM64_DISPLAY_TESTS=1 runs them."
fi
if [ "$bot_code" -gt 1 ]; then
  echo "the bot day failed with exit code $bot_code"
  exit "$bot_code"
fi
grep -E '^[0-9]+% tests passed' "$build/ctest.log"
exit "$ctest_code"
