# Audio benchmarks: synthesis of the game's sounds, and frames with many voices.
if(TARGET holdout_audio AND TARGET holdout_content_sounds)
  add_executable(audio_bench ${CMAKE_CURRENT_SOURCE_DIR}/audio_bench.cpp)
  target_link_libraries(audio_bench PRIVATE holdout_options holdout_services holdout_content_sounds holdout_audio
    benchmark::benchmark benchmark::benchmark_main)
endif()
