#!/usr/bin/env bash
# Makes the README's pictures with the game's own --screenshot, each from a save made for it:
# the menu, the town by day and by night, a fight, the compass strip and the results panel (the
# scripted player's day, stopped at a fixed frame), and the shop. Each game runs on an Xvfb
# display of its own: two windows on one display take the focus from each other, and a game
# whose window loses the focus pauses.
# Usage: scripts/screenshots.sh [OUT]   default: docs/
set -euo pipefail
cd "$(dirname "$0")/.."
out=${1:-docs}
build=${BUILD:-build}
mkdir -p "$out"
[ -x "$build/holdout" ] && [ -x "$build/holdout_makesave" ] || cmake --build "$build" --target holdout holdout_makesave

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
  xvfb-run -a -s "-screen 0 1280x720x24" \
    "$build/holdout" --size 1280x720 --data-dir "$data" --frames "$frames" --screenshot "$out/$file" "$@" 2>/dev/null
  echo "$out/$file"
}
# Starting the displays a moment apart lets each find a free display number.
settle() { sleep 2; }

shot menu.png "$(save menu daysurvive=6 point=340)" 90 --scene 0 &
settle
shot town.png "$(save day jam=1 daysurvive=6 health=92)" 90 --scene 1 &
settle
shot night.png "$(save night jam=3 daysurvive=9 health=64)" 90 --scene 1 &
settle
shot shop.png "$(save shop daysurvive=6 point=1250)" 90 --scene 2 &
settle

# day SEED: the frames of the scripted player's first day with that seed at which its busiest
# fight and its results panel come. A quick headless run says; one seed plays the same frames
# in a window.
day() {
  "$build/holdout" --headless --bot 1 --seed "$1" --data-dir "$scratch/probe-$1" 2>&1 >/dev/null |
    sed -n 's/^bot: day 1 busiest fight at frame \([0-9]*\) .*results panel at frame \([0-9]*\)$/\1 \2/p'
}
# Seed 3 plays a quiet first day; seed 52's busiest fight closes in on the player, so blows land.
read -r calmfight results <<<"$(day 3)"
read -r fight _ <<<"$(day 52)"
if [ -z "${calmfight:-}" ] || [ -z "${results:-}" ] || [ -z "${fight:-}" ]; then
  echo "screenshots.sh: the scripted player's day did not say where its pictures are" >&2
  exit 1
fi
mkdir -p "$scratch/fight" "$scratch/compass" "$scratch/results"
# FIGHT_AFTER frames after the most zombies came into sight they have closed in: one has just
# been shot (its spray, the crosshair's mark) and another's blow reddens the edge of the screen.
shot fight.png "$scratch/fight" $((fight + ${FIGHT_AFTER:-394})) --bot 1 --seed 52 &
settle
# Early in the day, on the way out of the base: the compass strip with the day's boxes and the
# first hint of a new game.
shot compass.png "$scratch/compass" 250 --bot 1 --seed 3 &
settle
# The panel has been up long enough to read, before the scripted player presses on.
shot results.png "$scratch/results" $((results + 45)) --bot 1 --seed 3 &
wait
