# The benchmarks of recording a launch (its cost per frame and its size per minute) and of
# replaying one (its memory against the recording's length), and of watching a run.
if(ZINTRA_TESTS AND NOT EMSCRIPTEN)
  find_package(benchmark REQUIRED)
  add_executable(recording_bench ${PROJECT_SOURCE_DIR}/bench/recording_bench.cpp)
  target_include_directories(recording_bench PRIVATE ${PROJECT_SOURCE_DIR})
  target_link_libraries(recording_bench PRIVATE zintra_headless benchmark::benchmark)
  add_executable(replay_bench ${PROJECT_SOURCE_DIR}/bench/replay_bench.cpp)
  target_include_directories(replay_bench PRIVATE ${PROJECT_SOURCE_DIR})
  target_link_libraries(replay_bench PRIVATE zintra_headless benchmark::benchmark)
  # Watching a run from a 10-minute launch: opening it and seeking through it.
  add_executable(watch_bench ${PROJECT_SOURCE_DIR}/bench/watch_bench.cpp)
  target_include_directories(watch_bench PRIVATE ${PROJECT_SOURCE_DIR})
  target_compile_definitions(watch_bench PRIVATE
    ZINTRA_WATCH_LAUNCH="${PROJECT_SOURCE_DIR}/bench/watch_launch.txt")
  target_link_libraries(watch_bench PRIVATE zintra_headless benchmark::benchmark)
endif()
