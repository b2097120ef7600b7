# One frame (one physics step) of the town with N of the game's zombies chasing the player.
if(TARGET holdout_content)
  add_executable(zombies_bench ${CMAKE_CURRENT_LIST_DIR}/zombies_bench.cpp)
  target_link_libraries(zombies_bench PRIVATE holdout_options holdout_services holdout_content holdout_content_sounds holdout_enemies holdout_town holdout_weapons holdout_scenedata benchmark::benchmark)
endif()
