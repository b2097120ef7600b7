#!/usr/bin/env bash
# Plays many days with the scripted player under AddressSanitizer and UndefinedBehaviorSanitizer
# (a death starts a new game and the days go on) and reports, at the start of each day, the
# program's memory and how many scene objects, routines, physics bodies and components are alive.
# A sound game has them flat from day to day. The scripted player buys and fires every gun, uses
# the scope, the switch, reloads and medkits, and plays the street-light quest once it holds the
# card, so the run goes through every system; a line says what was played.
# Usage: scripts/soak.sh [DAYS] [SEED]   default: 100 days, seed 7
# Environment: HOLDOUT (the program, default build-soak/holdout, built when missing: an optimised
# build with both sanitizers, so a hundred days take minutes rather than hours).
set -euo pipefail
cd "$(dirname "$0")/.."

days=${1:-100}
seed=${2:-7}
program=${HOLDOUT:-build-soak/holdout}
if [ -z "${HOLDOUT:-}" ]; then
  scripts/deps.sh build
  cmake -S . -B build-soak -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DHOLDOUT_SANITIZE=ON -DHOLDOUT_BENCH=OFF \
    -DHOLDOUT_TESTS=OFF >/dev/null
  cmake --build build-soak -j"$(nproc)" --target holdout
fi

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
# A small quarantine keeps the sanitizer's own holding of freed memory out of the figures;
# leaks are reported when the program ends.
export ASAN_OPTIONS=${ASAN_OPTIONS:-quarantine_size_mb=16:detect_leaks=1:abort_on_error=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}

start=$(date +%s)
code=0
"$program" --headless --bot "$days" --soak --seed "$seed" --data-dir "$scratch" >"$scratch/days.out" 2>"$scratch/days.err" || code=$?
elapsed=$(( $(date +%s) - start ))

cat "$scratch/days.out"
# The day-start lines: "day N start: memory K kB, objects O, routines R, bodies B, colliders C,
# components P".
grep '^day [0-9]* start:' "$scratch/days.err" >"$scratch/starts" || true
if [ ! -s "$scratch/starts" ]; then
  echo "soak.sh: no day-start figures (exit code $code); the end of standard error:" >&2
  tail -20 "$scratch/days.err" >&2
  exit 1
fi
if grep -q 'ERROR: \(Address\|Leak\)Sanitizer\|runtime error:' "$scratch/days.err"; then
  echo "soak.sh: the sanitizers found a fault:" >&2
  grep -A20 'ERROR: \(Address\|Leak\)Sanitizer\|runtime error:' "$scratch/days.err" | head -60 >&2
  exit 1
fi

# What the days played, from the scripted player's lines: "bot: day N played: shots rifle A,
# shotgun B, sniper C (D through the scope), pistol E; switches S, reloads R, medkits M", the
# street-light quest's start and end, and the deaths. A run long enough for the shop's three guns
# and the access card plays every one of them.
awk '
  /^bot: day [0-9]+ played:/ {
    line = $0; gsub(/[:,;()]/, " ", line); n = split(line, f, " ")
    for (i = 1; i < n; i++) {
      if (f[i] == "rifle") rifle += f[i+1]; else if (f[i] == "shotgun") shotgun += f[i+1]
      else if (f[i] == "sniper") { sniper += f[i+1]; scoped += f[i+2] } else if (f[i] == "pistol") pistol += f[i+1]
      else if (f[i] == "switches") switches += f[i+1]; else if (f[i] == "reloads") reloads += f[i+1]
      else if (f[i] == "medkits") medkits += f[i+1]
    }
  }
  /^bot: day [0-9]+: started the street-light quest/ { started++ }
  /^bot: day [0-9]+: the street-light quest is done/ { done++ }
  /^bot: death [0-9]+ on day/ { deaths++ }
  END {
    printf "played: shots rifle %d, shotgun %d, sniper %d (%d through the scope), pistol %d; switches %d, reloads %d, medkits %d; street-light quest started %d times, done %d; deaths %d\n", \
      rifle, shotgun, sniper, scoped, pistol, switches, reloads, medkits, started, done, deaths
    missing = ""
    if (!rifle) missing = missing " rifle"; if (!shotgun) missing = missing " shotgun"; if (!scoped) missing = missing " scope"
    if (!pistol) missing = missing " pistol"; if (!switches) missing = missing " switch"; if (!reloads) missing = missing " reload"
    if (!medkits) missing = missing " medkit"; if (!done) missing = missing " street-light quest"
    if (missing != "") print "not played in this run:" missing
  }' "$scratch/days.err"

awk -v code="$code" -v elapsed="$elapsed" '
  function slope(from, to,    i, x, y, sx, sy, sxx, sxy, m) {
    sx = sy = sxx = sxy = m = 0
    for (i = from; i < to; i++) { x = d[i]; y = mem[i]; sx += x; sy += y; sxx += x * x; sxy += x * y; m++ }
    return (m > 1 && m * sxx - sx * sx != 0) ? (m * sxy - sx * sy) / (m * sxx - sx * sx) : 0
  }
  BEGIN { n = 0 }
  {
    gsub(/[:,]/, "")
    day = $2; mem[n] = $5; obj[n] = $8; rou[n] = $10; bod[n] = $12; col[n] = $14; com[n] = $16; d[n] = day; n++
  }
  END {
    printf "%6s %10s %8s %9s %7s %9s %10s\n", "day", "memory kB", "objects", "routines", "bodies", "colliders", "components"
    for (i = 0; i < n; i++) printf "%6d %10d %8d %9d %7d %9d %10d\n", d[i], mem[i], obj[i], rou[i], bod[i], col[i], com[i]
    # The demand of the town grows for its first month (ten roaming zombies on the first day,
    # three more each day, a hundred from the 31st on), and the high-water mark of the memory
    # with it. What must not climb is the second half of the run: the least-squares slope in kB
    # per day over it. The counts must never pass those of the second day.
    first = n > 1 ? 1 : 0
    half = int(n / 2)
    slope_all = slope(first, n)
    slope_late = slope(half, n)
    maxo = maxr = maxb = maxc = maxp = 0
    for (i = first; i < n; i++) {
      if (obj[i] > maxo) maxo = obj[i]; if (rou[i] > maxr) maxr = rou[i]; if (bod[i] > maxb) maxb = bod[i]
      if (col[i] > maxc) maxc = col[i]; if (com[i] > maxp) maxp = com[i]
    }
    printf "days played: %d in %d s (exit code %d)\n", n, elapsed, code
    printf "memory: %d kB on day %d, %d kB on day %d, %d kB on day %d; slope %.1f kB a day over the run, %.1f over its second half\n", \
      mem[first], d[first], mem[half], d[half], mem[n-1], d[n-1], slope_all, slope_late
    printf "most alive from day %d on: objects %d (day %d: %d), routines %d (%d), bodies %d (%d), colliders %d (%d), components %d (%d)\n", \
      d[first], maxo, d[first], obj[first], maxr, rou[first], maxb, bod[first], maxc, col[first], maxp, com[first]
    grows = (maxo > obj[first] || maxr > rou[first] || maxb > bod[first] || maxc > col[first] || maxp > com[first])
    m = n - half
    climbs = (m > 2 && slope_late * m > 0.05 * mem[half])
    if (grows || climbs) { print "soak: GROWTH"; exit 1 }
    print "soak: flat"
  }' "$scratch/starts"
