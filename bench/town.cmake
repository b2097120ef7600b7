# Loading the town headless: its layout file read and checked, its objects built, its navigation mesh ready.
if(TARGET holdout_content)
  add_executable(town_bench ${CMAKE_CURRENT_LIST_DIR}/town_bench.cpp)
  target_link_libraries(town_bench PRIVATE holdout_options holdout_services holdout_content holdout_navigation holdout_content_sounds benchmark::benchmark)
endif()
# Frames per second of the town at 1280x720 looking down its longest street (run it under xvfb-run).
if(TARGET holdout_content AND TARGET holdout_window)
  add_executable(town_frame_bench ${CMAKE_CURRENT_LIST_DIR}/town_frame_bench.cpp)
  target_link_libraries(town_frame_bench PRIVATE holdout_options holdout_services holdout_content holdout_window holdout_render holdout_navigation holdout_content_sounds benchmark::benchmark)
endif()
# From the menu's New Game press to the first frame of play in the town, in a window (run it under xvfb-run).
if(TARGET holdout_app_lib AND TARGET holdout_window)
  add_executable(town_start_bench ${CMAKE_CURRENT_LIST_DIR}/town_start_bench.cpp)
  target_link_libraries(town_start_bench PRIVATE holdout_options holdout_services holdout_app_lib holdout_content holdout_window holdout_render holdout_content_sounds holdout_town benchmark::benchmark)
  target_include_directories(town_start_bench PRIVATE ${CMAKE_SOURCE_DIR}/src)
endif()
