#!/usr/bin/env bash
# ./play.sh and ./test.sh must never share a state that changes what the other builds: after
# ./play.sh, and after any earlier configure of build/ (here one with the tests, benchmarks and
# most areas switched off, as an old ./play.sh or a hand configure leaves it), ./test.sh still
# builds and runs every test there is, including one added since the last configure.
#
# The real play.sh and test.sh run on a scratch copy whose project is a small stand-in with the
# same switches (HOLDOUT_TESTS, HOLDOUT_BENCH, HOLDOUT_SANITIZE, HOLDOUT_AREAS), a `holdout`
# program that says what it was asked, and tests found by file name; the scripts test.sh calls
# (deps, fuzzing, the package test) are stand-ins that note they were called. So the whole run
# takes seconds, and what is checked is the scripts' own doing.
#
# Usage: play-then-test.sh SOURCE_DIR
set -euo pipefail
source_dir=$1
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
fail() {
  echo "FAIL: $*" >&2
  exit 1
}

tree="$scratch/tree"
mkdir -p "$tree/scripts" "$tree/tests"
cp "$source_dir/play.sh" "$source_dir/test.sh" "$tree/"
for script in deps.sh fuzz.sh package-test.sh; do
  printf '#!/usr/bin/env bash\necho "%s $*" >>"$(dirname "$0")/../calls.log"\n' "$script" >"$tree/scripts/$script"
  chmod +x "$tree/scripts/$script"
done
cat >"$tree/CMakeLists.txt" <<'CMAKE'
cmake_minimum_required(VERSION 3.25)
project(standin LANGUAGES CXX)
option(HOLDOUT_WERROR "" OFF)
option(HOLDOUT_SANITIZE "" OFF)
option(HOLDOUT_TESTS "" ON)
option(HOLDOUT_BENCH "" ON)
set(HOLDOUT_AREAS "" CACHE STRING "")
add_executable(holdout holdout.cpp)
if(HOLDOUT_BENCH)
  add_executable(standin_bench holdout.cpp)
endif()
if(HOLDOUT_TESTS)
  enable_testing()
  file(GLOB tests CONFIGURE_DEPENDS tests/*.cpp)
  foreach(test IN LISTS tests)
    get_filename_component(name ${test} NAME_WE)
    add_executable(${name} ${test})
    add_test(NAME ${name} COMMAND ${name})
  endforeach()
endif()
CMAKE
cat >"$tree/holdout.cpp" <<'CPP'
#include <cstdio>
int main(int argc, char** argv) {
    std::printf("holdout");
    for (int i = 1; i < argc; ++i) std::printf(" %s", argv[i]);
    std::printf("\n");
    return 0;
}
CPP
add_test_file() {
  printf '#include <cstdio>\nint main() { std::puts("%s ran"); return 0; }\n' "$1" >"$tree/tests/$1.cpp"
}

# ctest's list of tests in build/ and whether test.sh's run passed one.
# (The list is read whole first: grep -q leaving early would end ctest with a broken pipe.)
listed() {
  local list
  list=$(ctest --test-dir "$tree/build" -N)
  grep -q "Test *#[0-9]*: $1\$" <<<"$list"
}
passed() { grep -Eq "Test *#[0-9]+: $1 \.+ *Passed" "$scratch/test.log"; }

cd "$tree"
add_test_file first_test

# 1. ./play.sh builds and starts the game in its own folder and leaves build/ alone.
./play.sh --version >"$scratch/play.log" 2>&1 || { cat "$scratch/play.log"; fail "play.sh failed"; }
grep -qx "holdout --version" "$scratch/play.log" || fail "play.sh did not start the game with its arguments"
[ ! -e build ] || fail "play.sh wrote into build/, which test.sh builds in"

# 2. An earlier configure of build/ with everything off.
cmake -S . -B build -G Ninja -DHOLDOUT_TESTS=OFF -DHOLDOUT_BENCH=OFF -DHOLDOUT_AREAS=core \
  -DCMAKE_BUILD_TYPE=Debug >/dev/null

# 3. ./test.sh builds and runs what is there.
./test.sh >"$scratch/test.log" 2>&1 || { cat "$scratch/test.log"; fail "test.sh failed"; }
listed first_test || fail "ctest in build/ does not list first_test"
passed first_test || { cat "$scratch/test.log"; fail "test.sh did not run first_test"; }
[ -x build/standin_bench ] || fail "test.sh did not build the benchmarks"
grep -qx "HOLDOUT_AREAS:STRING=" build/CMakeCache.txt || fail "test.sh kept an earlier HOLDOUT_AREAS"
grep -qx "CMAKE_BUILD_TYPE:STRING=RelWithDebInfo" build/CMakeCache.txt || fail "test.sh kept an earlier build type"
grep -qx "HOLDOUT_SANITIZE:BOOL=ON" build-asan/CMakeCache.txt || fail "the sanitizer build is not one"
grep -qx "package-test.sh build" calls.log || fail "test.sh did not run the package test on build/"

# 4. A test added after those configures, then ./play.sh, then ./test.sh: it is built and run.
add_test_file added_later_test
./play.sh >"$scratch/play.log" 2>&1 || { cat "$scratch/play.log"; fail "play.sh failed the second time"; }
./test.sh >"$scratch/test.log" 2>&1 || { cat "$scratch/test.log"; fail "test.sh failed the second time"; }
listed added_later_test || fail "ctest in build/ does not list added_later_test"
passed added_later_test || { cat "$scratch/test.log"; fail "test.sh did not run added_later_test"; }
passed first_test || fail "test.sh did not run first_test the second time"
echo "play.sh then test.sh ran the current tests"
