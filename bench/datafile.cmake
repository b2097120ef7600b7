# The navigation mesh of the largest town a layout file may describe, built on one core.
if(TARGET holdout_content)
  add_executable(datafile_bench ${CMAKE_CURRENT_LIST_DIR}/datafile_bench.cpp)
  target_link_libraries(datafile_bench PRIVATE holdout_options holdout_services holdout_content holdout_navigation holdout_scenedata benchmark::benchmark)
endif()
