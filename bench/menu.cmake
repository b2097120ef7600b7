# Frames per second of the main menu at 1280x720, light effect off and on (run it under xvfb-run).
if(TARGET holdout_content AND TARGET holdout_window)
  add_executable(menu_bench ${CMAKE_CURRENT_LIST_DIR}/menu_bench.cpp)
  target_link_libraries(menu_bench PRIVATE holdout_options holdout_services holdout_content holdout_window holdout_render benchmark::benchmark)
endif()
