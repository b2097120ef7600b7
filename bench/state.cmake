add_executable(state_bench ${CMAKE_CURRENT_SOURCE_DIR}/state_bench.cpp)
target_link_libraries(state_bench PRIVATE holdout_options holdout_state benchmark::benchmark)
