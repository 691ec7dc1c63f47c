# The benchmark of recording a launch: its cost per frame and its size per minute.
if(ZINTRA_TESTS AND NOT EMSCRIPTEN)
  find_package(benchmark REQUIRED)
  add_executable(recording_bench ${PROJECT_SOURCE_DIR}/bench/recording_bench.cpp)
  target_include_directories(recording_bench PRIVATE ${PROJECT_SOURCE_DIR})
  target_link_libraries(recording_bench PRIVATE zintra_headless benchmark::benchmark)
endif()
