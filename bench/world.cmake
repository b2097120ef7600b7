# One game step of the town: physics, 200 crowd agents chasing one target and 200 ray casts.
if(TARGET holdout_navigation AND TARGET holdout_physics)
  add_executable(world_bench ${CMAKE_CURRENT_LIST_DIR}/world_bench.cpp)
  target_link_libraries(world_bench PRIVATE holdout_options holdout_services holdout_navigation holdout_physics benchmark::benchmark)
endif()
