# Physics world benchmarks: a town-sized static world with walkers, and ray casts.
if(TARGET holdout_physics)
  add_executable(physics_bench ${CMAKE_CURRENT_LIST_DIR}/physics_bench.cpp)
  target_link_libraries(physics_bench PRIVATE holdout_options holdout_services holdout_physics benchmark::benchmark)
endif()
