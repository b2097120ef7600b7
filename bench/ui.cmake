# Widget frames: a phone HUD of 60 widgets with two fingers down, and wrapped text layout.
if(TARGET holdout_ui)
  add_executable(ui_bench ${CMAKE_CURRENT_LIST_DIR}/ui_bench.cpp)
  target_link_libraries(ui_bench PRIVATE holdout_options holdout_services holdout_ui benchmark::benchmark benchmark::benchmark_main)
endif()
