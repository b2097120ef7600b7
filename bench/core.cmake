# Engine core: frames with hundreds of shells and hit effects waiting to be destroyed.
if(TARGET holdout_core)
  add_executable(core_bench ${CMAKE_CURRENT_LIST_DIR}/core_bench.cpp)
  target_link_libraries(core_bench PRIVATE holdout_options holdout_core benchmark::benchmark benchmark::benchmark_main)
endif()
