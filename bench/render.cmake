# Frames per second of a lit, fogged 10,000-triangle scene at 1280x720 (run it under xvfb-run).
if(TARGET holdout_render AND TARGET holdout_window)
  add_executable(render_bench ${CMAKE_CURRENT_LIST_DIR}/render_bench.cpp)
  target_link_libraries(render_bench PRIVATE holdout_options holdout_services holdout_render holdout_window benchmark::benchmark)
endif()
