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
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST PROPERTIES ${props})
endfunction()
