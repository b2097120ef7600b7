# A shotgun blast in the real town (all pellets, rays, hits, holes, flash and shell) and a frame
# with the bullet-hole rings full, headless.
if(TARGET holdout_content)
  add_executable(weapons_bench ${CMAKE_CURRENT_LIST_DIR}/weapons_bench.cpp)
  target_link_libraries(weapons_bench PRIVATE holdout_options holdout_services holdout_content holdout_content_sounds benchmark::benchmark)
endif()
