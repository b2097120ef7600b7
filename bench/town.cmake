# Loading the town headless: its layout file read and checked, its objects built, its navigation mesh ready.
if(TARGET holdout_content)
  add_executable(town_bench ${CMAKE_CURRENT_LIST_DIR}/town_bench.cpp)
  target_link_libraries(town_bench PRIVATE holdout_options holdout_services holdout_content holdout_navigation benchmark::benchmark)
endif()
