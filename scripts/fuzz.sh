#!/usr/bin/env bash
# Builds the save-file reader's fuzz target (libFuzzer with AddressSanitizer and UBSan, no
# CMake needed) and runs it from the seed corpus in tests/state/corpus.
# Usage: scripts/fuzz.sh [libFuzzer options...]   default: -runs=200000 -max_total_time=60
# New inputs go to a scratch directory, so the seed corpus stays as committed.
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

out=build-fuzz
mkdir -p "$out"
"$cxx" -std=c++20 -O1 -g -fno-omit-frame-pointer \
  -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined \
  -Isrc fuzz/nrbf_fuzz.cpp src/state/PlayerdataStream.cpp -o "$out/nrbf_fuzz"

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
if [ $# -eq 0 ]; then set -- -runs=200000 -max_total_time=60; fi
# Room to grow past a whole save (about 770 bytes) without wasting runs on huge inputs.
"$out/nrbf_fuzz" -max_len=2048 "$@" "$scratch" tests/state/corpus
