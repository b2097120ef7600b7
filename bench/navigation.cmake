# Navigation mesh build of a 200 x 200 town, and crowd steps with 200 agents chasing one target.
if(TARGET holdout_navigation)
  add_executable(navigation_bench ${CMAKE_CURRENT_LIST_DIR}/navigation_bench.cpp)
  target_link_libraries(navigation_bench PRIVATE holdout_options holdout_services holdout_navigation benchmark::benchmark)
endif()
