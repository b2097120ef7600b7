# Animation frames: 20 and 100 jointed figures on ten limbs each, crossfading walk and run.
if(TARGET holdout_animation)
  add_executable(animation_bench ${CMAKE_CURRENT_LIST_DIR}/animation_bench.cpp)
  target_link_libraries(animation_bench PRIVATE holdout_options holdout_services holdout_animation benchmark::benchmark)
endif()
