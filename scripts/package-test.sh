#!/usr/bin/env bash
# Makes the Debian package and checks it the way a player's machine sees it: the package's
# fields and files, the desktop entry, the AppStream record and the manual page through their
# own validators, then the package unpacked into a scratch root and one day played from there
# by the scripted player, with no --assets, so the installed program finds its own data.
#
# Usage: scripts/package-test.sh [BUILD_DIR]
#   BUILD_DIR  a configured and built folder to package (./test.sh passes build/); without it a
#              Release build of its own is made in build-package/.
set -euo pipefail
cd "$(dirname "$0")/.."

fail() {
  echo "package-test: $*" >&2
  exit 1
}

scripts/deps.sh package
build=${1:-}
if [ -z "$build" ]; then
  build=build-package
  cmake --fresh -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DHOLDOUT_TESTS=OFF -DHOLDOUT_BENCH=OFF \
    -DHOLDOUT_SANITIZE=OFF -DHOLDOUT_AREAS= >/dev/null
  cmake --build "$build" -j"$(nproc)"
fi
build=$(cd "$build" && pwd)
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")
[ -n "$version" ] || fail "no project version in $build/CMakeCache.txt"
deb="$build/holdout_${version}_amd64.deb"

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

# ---- the package ----
rm -f "$deb"
(cd "$build" && cpack -G DEB >"$scratch/cpack.log" 2>&1) || { cat "$scratch/cpack.log" >&2; fail "cpack failed"; }
[ -f "$deb" ] || fail "cpack made no $(basename "$deb")"

info=$(dpkg-deb --info "$deb")
field() { dpkg-deb --field "$deb" "$1"; }
[ "$(field Package)" = holdout ] || fail "Package is '$(field Package)'"
[ "$(field Version)" = "$version" ] || fail "Version is '$(field Version)', not $version"
[ "$(field Architecture)" = amd64 ] || fail "Architecture is '$(field Architecture)'"
[ "$(field Section)" = games ] || fail "Section is '$(field Section)', not games"
depends=$(field Depends)
# The libraries the program links, as dpkg-shlibdeps names their packages.
for lib in libc6 libstdc++6 libsdl2-2.0-0 libopenal1 libbullet libgles2; do
  grep -q "\b$lib" <<<"$depends" || fail "Depends lacks $lib: $depends"
done
grep -q "Description: first-person zombie-survival shooter" <<<"$info" || fail "no summary line in the description"
long=$(field Description | tail -n +2)
grep -q "first-person shooter set in a small town overrun" <<<"$long" || fail "the long description does not say what the game is"
[ "$(field Description | sed -n 2p)" != "$(field Description | head -n 1)" ] || fail "the summary is repeated in the description"

contents=$(dpkg-deb --contents "$deb" | awk '{print $NF}')
expected=(./usr/games/holdout ./usr/share/games/holdout/scenes/town.json ./usr/share/games/holdout/weapons.json
  ./usr/share/games/holdout/icon.png ./usr/share/applications/holdout.desktop
  ./usr/share/metainfo/holdout.metainfo.xml ./usr/share/man/man6/holdout.6.gz
  ./usr/share/icons/hicolor/scalable/apps/holdout.svg)
sizes=(16 22 24 32 48 64 128 256 512)
for size in "${sizes[@]}"; do expected+=("./usr/share/icons/hicolor/${size}x${size}/apps/holdout.png"); done
for path in "${expected[@]}"; do
  grep -qxF "$path" <<<"$contents" || fail "the package lacks $path"
done
apt-get install --simulate "$deb" >"$scratch/apt.log" 2>&1 || { cat "$scratch/apt.log" >&2; fail "apt cannot install it"; }

# ---- unpacked ----
root="$scratch/root"
dpkg -x "$deb" "$root"
share="$root/usr/share"

# "NxM" of a PNG, from its header.
png_size() {
  local w h
  w=$(od -An -tu1 -j16 -N4 "$1" | awk '{print $1*16777216 + $2*65536 + $3*256 + $4}')
  h=$(od -An -tu1 -j20 -N4 "$1" | awk '{print $1*16777216 + $2*65536 + $3*256 + $4}')
  echo "${w}x${h}"
}
for size in "${sizes[@]}"; do
  got=$(png_size "$share/icons/hicolor/${size}x${size}/apps/holdout.png")
  [ "$got" = "${size}x${size}" ] || fail "the ${size}x${size} icon is $got"
done
cmp -s "$share/games/holdout/icon.png" "$share/icons/hicolor/128x128/apps/holdout.png" ||
  fail "the window's icon is not the 128 px one"

desktop="$share/applications/holdout.desktop"
desktop-file-validate "$desktop" || fail "desktop-file-validate refused the desktop entry"
for line in Exec=holdout Icon=holdout StartupWMClass=holdout; do
  grep -qx "$line" "$desktop" || fail "the desktop entry lacks $line"
done

metainfo="$share/metainfo/holdout.metainfo.xml"
appstreamcli validate --no-net "$metainfo" >"$scratch/appstream.log" 2>&1 ||
  { cat "$scratch/appstream.log" >&2; fail "appstreamcli refused the AppStream record"; }
grep -q "<release version=\"$version\" date=\"[0-9-]*\"" "$metainfo" || fail "the AppStream record has no release $version"
grep -q '<launchable type="desktop-id">holdout.desktop</launchable>' "$metainfo" || fail "no launchable holdout.desktop"
shots=0
while read -r width height picture; do
  [ -f "docs/$picture" ] || fail "the screenshot $picture is not among the README's pictures in docs/"
  [ "$(png_size "docs/$picture")" = "${width}x${height}" ] || fail "docs/$picture is not ${width}x${height}"
  grep -qF "(docs/$picture)" README.md || fail "docs/$picture is not shown in the README"
  shots=$((shots + 1))
done < <(sed -n 's|.*<image type="source" width="\([0-9]*\)" height="\([0-9]*\)">https://[^<]*/docs/\([^<]*\)</image>.*|\1 \2 \3|p' "$metainfo")
[ "$shots" -gt 0 ] || fail "the AppStream record has no screenshots"

man_page="$share/man/man6/holdout.6.gz"
MANWIDTH=80 man --warnings -l "$man_page" >"$scratch/man.txt" 2>"$scratch/man.err" || fail "man -l failed"
[ ! -s "$scratch/man.err" ] || { cat "$scratch/man.err" >&2; fail "the manual page renders with warnings"; }
grep -q "holdout $version" "$scratch/man.txt" || fail "the manual page does not name version $version"
for flag in $("$root/usr/games/holdout" --help | grep -o -- '--[a-z-]*' | sort -u); do
  grep -q -- "$flag" "$scratch/man.txt" || fail "the manual page does not explain $flag"
done

# ---- played from the unpacked tree ----
program="$root/usr/games/holdout"
[ "$("$program" --version)" = "holdout $version" ] || fail "--version printed '$("$program" --version)'"
mkdir "$scratch/data"
(cd "$scratch" && "$program" --headless --bot 1 --seed 1 --data-dir "$scratch/data") >"$scratch/day.txt" 2>&1 ||
  { cat "$scratch/day.txt" >&2; fail "the scripted player's day from the unpacked package failed"; }
grep -q "^day 1: " "$scratch/day.txt" || fail "no day line from the unpacked package's day"
# The data it read were the package's own: a town file broken there is the one it names.
echo '{' >"$share/games/holdout/scenes/town.json"
set +e
"$program" --headless --scene 1 --frames 3 --data-dir "$scratch/data" >/dev/null 2>"$scratch/broken.txt"
code=$?
set -e
[ "$code" -eq 2 ] && grep -qF "$share/games/holdout/scenes/town.json" "$scratch/broken.txt" ||
  { cat "$scratch/broken.txt" >&2; fail "the unpacked program did not read its town from $share/games/holdout"; }

echo "package-test: $(basename "$deb") ($(du -k "$deb" | cut -f1) KiB): fields, ${#expected[@]} files," \
  "desktop entry, AppStream record ($shots screenshots), manual page and a day played from the unpacked tree: all good"
echo "package-test: $(grep '^day 1: ' "$scratch/day.txt")"
