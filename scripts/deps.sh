#!/usr/bin/env bash
# Installs the Debian packages the game needs when any is missing.
# Usage: scripts/deps.sh build|test
set -euo pipefail

build_pkgs=(build-essential cmake ninja-build pkg-config
  libbullet-dev librecast-dev libsdl2-dev libopenal-dev libglm-dev nlohmann-json3-dev
  libstb-dev fonts-dejavu-core libgles-dev libegl-dev libgl1-mesa-dri
  libx11-dev libgtest-dev libgmock-dev libbenchmark-dev)
test_pkgs=(xvfb xauth mono-mcs mono-runtime clang libclang-rt-14-dev)

wanted=("${build_pkgs[@]}")
if [ "${1:-build}" = test ]; then wanted+=("${test_pkgs[@]}"); fi

missing=()
for p in "${wanted[@]}"; do
  status=$(dpkg-query -W -f='${db:Status-Status}' "$p" 2>/dev/null || true)
  [ "$status" = installed ] || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
sudo_cmd=()
[ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)
export DEBIAN_FRONTEND=noninteractive
"${sudo_cmd[@]}" apt-get update -qq
"${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
