#!/usr/bin/env bash
# Installs the Debian packages the game needs when any is missing.
# Usage: scripts/deps.sh build|package|test
#   build    what building the game needs
#   package  that, and what scripts/package-test.sh checks the Debian package with
#   test     all of it, and what ./test.sh needs besides
set -euo pipefail

build_pkgs=(build-essential cmake ninja-build pkg-config
  libbullet-dev librecast-dev libsdl2-dev libopenal-dev libglm-dev nlohmann-json3-dev
  libstb-dev libgles-dev libegl-dev libgl1-mesa-dri
  libx11-dev libgtest-dev libgmock-dev libbenchmark-dev)
# Making and checking the package: cpack's dpkg-shlibdeps, the desktop entry's and AppStream
# record's validators, man for the manual page. rsvg-convert is only for scripts/render-icons.sh.
package_pkgs=(dpkg-dev desktop-file-utils appstream man-db)
test_pkgs=(xvfb xauth mono-mcs mono-runtime clang libclang-rt-14-dev)

wanted=("${build_pkgs[@]}")
case "${1:-build}" in
  build) ;;
  package) wanted+=("${package_pkgs[@]}") ;;
  test) wanted+=("${package_pkgs[@]}" "${test_pkgs[@]}") ;;
  *) echo "usage: scripts/deps.sh build|package|test" >&2; exit 2 ;;
esac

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
