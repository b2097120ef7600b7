#!/usr/bin/env bash
# Makes the README's pictures with the game's own --screenshot, each from a save made for it:
# the menu, the town by day and by night, a fight, the compass strip and the results panel (the
# scripted player's day, stopped at a fixed frame), and the shop. Needs a display; without one it starts Xvfb.
# Usage: scripts/screenshots.sh [OUT]   default: docs/
set -euo pipefail
cd "$(dirname "$0")/.."
out=${1:-docs}
build=${BUILD:-build}
mkdir -p "$out"
[ -x "$build/holdout" ] && [ -x "$build/holdout_makesave" ] || cmake --build "$build" --target holdout holdout_makesave

if [ -z "${DISPLAY:-}" ]; then
  exec xvfb-run -a -s "-screen 0 1920x1080x24" "$0" "$@"
fi

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

# save NAME name=value...: a data directory holding a save with those values.
save() {
  local dir="$scratch/$1"; shift
  "$build/holdout_makesave" "$dir" "$@"
  echo "$dir"
}
# shot FILE DATA-DIR FRAMES [flags...]: one picture at 1280x720 after FRAMES frames.
shot() {
  local file=$1 data=$2 frames=$3; shift 3
  "$build/holdout" --size 1280x720 --data-dir "$data" --frames "$frames" --screenshot "$out/$file" "$@" 2>/dev/null
  echo "$out/$file"
}

shot menu.png "$(save menu daysurvive=6 point=340)" 90 --scene 0 &
shot town.png "$(save day jam=1 daysurvive=6 health=92)" 90 --scene 1 &
shot night.png "$(save night jam=3 daysurvive=9 health=64)" 90 --scene 1 &
shot shop.png "$(save shop daysurvive=6 point=1250)" 90 --scene 2 &

# The scripted player's first day: a quick headless run says at which frames its busiest fight
# and the results panel come, and one seed plays the same frames in a window.
seed=3
frames=$("$build/holdout" --headless --bot 1 --seed "$seed" --data-dir "$scratch/probe" 2>&1 >/dev/null |
  sed -n 's/^bot: day 1 busiest fight at frame \([0-9]*\) .*results panel at frame \([0-9]*\)$/\1 \2/p')
read -r fight results <<<"$frames"
if [ -z "${fight:-}" ] || [ -z "${results:-}" ]; then
  echo "screenshots.sh: the scripted player's day did not say where its pictures are" >&2
  exit 1
fi
mkdir -p "$scratch/fight" "$scratch/results"
# Four seconds after the most zombies came into sight: they have closed in and are being shot.
shot fight.png "$scratch/fight" $((fight + 240)) --bot 1 --seed "$seed" &
# Early in the day, on the way out of the base: the compass strip with the day's boxes and the
# first hint of a new game.
mkdir -p "$scratch/compass"
shot compass.png "$scratch/compass" 700 --bot 1 --seed "$seed" &
# The panel has been up long enough to read, before the scripted player presses on.
shot results.png "$scratch/results" $((results + 45)) --bot 1 --seed "$seed" &
wait
