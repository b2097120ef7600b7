#!/usr/bin/env bash
# Kills the scripted player with SIGKILL at random moments of its days and checks the save each
# time: the file left behind must be byte for byte one of the saves the game wrote (the game keeps
# a copy of each in a journal before it replaces the file), and the next start must read it
# without keeping a damaged copy aside and play on from it in the town.
# Usage: scripts/killtest.sh [RUNS] [PARALLEL]   default: 200 runs, 4 at a time
# Environment: HOLDOUT (the program, default build/holdout), KILL_MAX_MS (latest kill, default
# 20000), KILL_SEED (first seed of the random moments, default 1).
set -euo pipefail
cd "$(dirname "$0")/.."

runs=${1:-200}
parallel=${2:-4}
program=${HOLDOUT:-build/holdout}
max_ms=${KILL_MAX_MS:-20000}
seed=${KILL_SEED:-1}
[ -x "$program" ] || { echo "killtest.sh: $program not found (build it first)" >&2; exit 1; }

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

# One run: play, kill, check, start again. Prints one line; exit 0 when the save held.
one_run() {
  local n=$1 dir="$scratch/run$1"
  mkdir -p "$dir/data" "$dir/journal"
  RANDOM=$((seed + n))
  local wait_ms=$(( (RANDOM * 32768 + RANDOM) % max_ms + 50 ))
  "$program" --headless --bot 1000 --soak --seed "$((seed + n))" --data-dir "$dir/data" \
    --save-journal "$dir/journal" >"$dir/play.out" 2>"$dir/play.err" &
  local pid=$!
  sleep "$(printf '%d.%03d' $((wait_ms / 1000)) $((wait_ms % 1000)))"
  if ! kill -KILL "$pid" 2>/dev/null; then
    wait "$pid" || true
    echo "run $n: ended by itself before ${wait_ms} ms (see $dir/play.err)"
    return 1
  fi
  wait "$pid" 2>/dev/null || true
  local save="$dir/data/defend.abin" saves found=""
  saves=$(find "$dir/journal" -name 'save-*.abin' | wc -l)
  if [ -e "$save" ]; then
    for copy in "$dir/journal"/save-*.abin; do
      if [ -e "$copy" ] && cmp -s "$save" "$copy"; then found=$(basename "$copy"); fi
    done
    if [ -z "$found" ]; then
      echo "run $n: killed at ${wait_ms} ms; the save is none of the $saves the game wrote"
      return 1
    fi
  else
    found="none yet"
    if [ "$saves" -gt 0 ]; then
      echo "run $n: killed at ${wait_ms} ms; $saves saves written but no file in place"
      return 1
    fi
  fi
  # The next start: the town reads the save and plays on from it for ten seconds.
  local code=0
  "$program" --headless --scene 1 --frames 600 --data-dir "$dir/data" >"$dir/next.out" 2>"$dir/next.err" || code=$?
  if [ "$code" -ne 0 ]; then
    echo "run $n: the next start failed with code $code (see $dir/next.err)"
    return 1
  fi
  if ls "$dir/data" | grep -q '\.bad'; then
    echo "run $n: the next start kept a damaged save aside"
    return 1
  fi
  if grep -q 'could not be read' "$dir/next.err"; then
    echo "run $n: the next start could not read the save"
    return 1
  fi
  echo "run $n: killed at ${wait_ms} ms after $saves saves; in place: $found; next start read it"
  rm -rf "$dir"
}

export -f one_run
export scratch program max_ms seed

failed=0
status=$(seq 1 "$runs" | xargs -P "$parallel" -I{} bash -c 'one_run {} || echo FAILED' | tee /dev/stderr | grep -c FAILED || true)
failed=${status:-0}
echo "killtest: $runs runs, $failed failed"
[ "$failed" -eq 0 ]
