#!/usr/bin/env bash
# Installs what is missing, builds the game and starts it. Extra arguments go to the game.
# It builds in build-play/, a folder of its own with every setting given here, so neither an
# earlier configure nor ./test.sh (which builds in build/ and build-asan/) changes what it builds.
set -euo pipefail
cd "$(dirname "$0")"
scripts/deps.sh build
cmake -S . -B build-play -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DHOLDOUT_TESTS=OFF -DHOLDOUT_BENCH=OFF \
  -DHOLDOUT_SANITIZE=OFF -DHOLDOUT_AREAS= >/dev/null
cmake --build build-play --target holdout -j"$(nproc)"
exec build-play/holdout "$@"
