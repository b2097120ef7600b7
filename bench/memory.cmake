# A day of play's peak resident memory and its split by part (run it under xvfb-run for the window).
if(TARGET holdout_app_lib)
  add_executable(day_memory_bench ${CMAKE_CURRENT_LIST_DIR}/day_memory_bench.cpp)
  target_link_libraries(day_memory_bench PRIVATE holdout_options holdout_app_lib holdout_content_sounds holdout_window holdout_render
                        PkgConfig::GLESV2 holdout_recast PkgConfig::BULLET)
  target_include_directories(day_memory_bench PRIVATE ${CMAKE_SOURCE_DIR}/src)
endif()
