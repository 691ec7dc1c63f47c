# Benchmarks of the game on the headless back end.
if(ZINTRA_TESTS AND NOT EMSCRIPTEN)
  find_package(benchmark REQUIRED)
  add_executable(frame_bench ${CMAKE_CURRENT_SOURCE_DIR}/bench/frame_bench.cpp)
  target_include_directories(frame_bench PRIVATE ${PROJECT_SOURCE_DIR})
  target_link_libraries(frame_bench PRIVATE zintra_headless benchmark::benchmark)
endif()
