#!/usr/bin/env bash
# Fuzzes the game's readers of outside input with libFuzzer, AddressSanitizer and UBSan:
#   nrbf_fuzz      the save file (built here, no CMake needed), seeded from tests/state/corpus;
#   scenedata_fuzz the town's layout, seeded from assets/scenes/town.json and fuzz/corpus/town;
#   weapons_fuzz   the weapons file, seeded from assets/weapons.json and fuzz/corpus/weapons
#                  (these two are built with CMake in build-fuzz/, -DHOLDOUT_FUZZ=ON, with clang).
# Usage: scripts/fuzz.sh [libFuzzer options...]   default: -runs=200000 -max_total_time=60
# The options go to each target in turn. New inputs go to scratch directories, so the committed
# seeds stay as they are. FUZZ_TARGETS="scenedata_fuzz" picks some of the targets.
set -euo pipefail
cd "$(dirname "$0")/.."

cxx=${FUZZ_CXX:-}
if [ -z "$cxx" ]; then
  for c in clang++ clang++-14; do
    if command -v "$c" >/dev/null; then cxx=$c; break; fi
  done
fi
if [ -z "$cxx" ]; then
  echo "fuzz.sh: clang++ not found (Debian packages clang and libclang-rt-14-dev)" >&2
  exit 1
fi
cc=${cxx/clang++/clang}
targets=${FUZZ_TARGETS:-nrbf_fuzz scenedata_fuzz weapons_fuzz}
if [ $# -eq 0 ]; then set -- -runs=200000 -max_total_time=60; fi

out=build-fuzz
mkdir -p "$out"
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

# The data-file targets need the content's templates, so the libraries are built with CMake.
data_targets=()
for t in $targets; do
  case $t in scenedata_fuzz|weapons_fuzz) data_targets+=("$t") ;; esac
done
if [ ${#data_targets[@]} -gt 0 ]; then
  cmake -S . -B "$out" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_C_COMPILER="$cc" \
    -DCMAKE_CXX_COMPILER="$cxx" -DHOLDOUT_FUZZ=ON -DHOLDOUT_TESTS=OFF -DHOLDOUT_BENCH=OFF >/dev/null
  cmake --build "$out" -j"${FUZZ_JOBS:-$(nproc)}" --target "${data_targets[@]}"
fi

for t in $targets; do
  mkdir -p "$scratch/$t" "$scratch/$t-seeds"
  case $t in
    nrbf_fuzz)
      "$cxx" -std=c++20 -O1 -g -fno-omit-frame-pointer \
        -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined \
        -Isrc fuzz/nrbf_fuzz.cpp src/state/PlayerdataStream.cpp -o "$out/nrbf_fuzz"
      # Room to grow past a whole save (about 770 bytes) without wasting runs on huge inputs.
      "$out/nrbf_fuzz" -max_len=2048 "$@" "$scratch/$t" tests/state/corpus
      ;;
    scenedata_fuzz)
      cp assets/scenes/town.json "$scratch/$t-seeds/"
      # Pieces of the town as seeds; the whole town is read too, but is mostly cut to the length.
      "$out/fuzz/scenedata_fuzz" -max_len=4096 "$@" "$scratch/$t" "$scratch/$t-seeds" fuzz/corpus/town
      ;;
    weapons_fuzz)
      cp assets/weapons.json "$scratch/$t-seeds/"
      "$out/fuzz/weapons_fuzz" -max_len=4096 "$@" "$scratch/$t" "$scratch/$t-seeds" fuzz/corpus/weapons
      ;;
    *) echo "fuzz.sh: no target $t" >&2; exit 2 ;;
  esac
done
