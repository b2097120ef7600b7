# Compiler options shared by every target of the project.
add_library(holdout_options INTERFACE)
target_compile_options(holdout_options INTERFACE
  $<$<CXX_COMPILER_ID:GNU,Clang>:-Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor -Wno-missing-field-initializers>)
if(HOLDOUT_WERROR)
  target_compile_options(holdout_options INTERFACE -Werror)
endif()
if(HOLDOUT_FUZZ)
  # The sanitizers everywhere; the readers under test also get libFuzzer's coverage (fuzz/).
  target_compile_options(holdout_options INTERFACE -fsanitize=address,undefined -fno-omit-frame-pointer
                                                   -fno-sanitize-recover=undefined)
  target_link_options(holdout_options INTERFACE -fsanitize=address,undefined)
endif()
if(HOLDOUT_SANITIZE)
  target_compile_options(holdout_options INTERFACE -fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  target_link_options(holdout_options INTERFACE -fsanitize=address,undefined)
endif()

# holdout_library(name SOURCES ... DEPS ...): a static library of one area.
function(holdout_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_library(${name} STATIC ${ARG_SOURCES})
  target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR}/src)
  target_link_libraries(${name} PUBLIC holdout_options ${ARG_DEPS})
endfunction()

# Under an emulator (the arm64 build that scripts/cross-arm64.sh runs under qemu) a frame drawn by
# the software GL takes minutes, and a test with a window hours: there the window tests (label
# `display`) are registered but disabled, and ctest lists them as not run, unless this is on.
option(HOLDOUT_EMULATED_DISPLAY_TESTS "In a cross build, run the window tests too (hours under an emulator)" OFF)

# holdout_test(name SOURCES ... DEPS ... [LABELS ...]): one GoogleTest program registered with CTest.
function(holdout_test name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS;LABELS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR}/tests)
  target_link_libraries(${name} PRIVATE holdout_options ${ARG_DEPS} GTest::gtest GTest::gtest_main GTest::gmock)
  set(props ENVIRONMENT "HOLDOUT_SOURCE_DIR=${CMAKE_SOURCE_DIR}")
  if(ARG_LABELS)
    list(APPEND props LABELS "${ARG_LABELS}")
  endif()
  if(CMAKE_CROSSCOMPILING AND "display" IN_LIST ARG_LABELS)
    if(HOLDOUT_EMULATED_DISPLAY_TESTS)
      list(APPEND props TIMEOUT 14400)
    else()
      list(APPEND props DISABLED TRUE)
    endif()
  endif()
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST PROPERTIES ${props})
endfunction()
