# The deterministic maths' table program, natively and for node with the browser toolchain, and
# the test that compares their output bit for bit.
if(EMSCRIPTEN)
  add_executable(det_math_table EXCLUDE_FROM_ALL
    ${PROJECT_SOURCE_DIR}/tests/foundation/det_math_table.cpp)
  target_include_directories(det_math_table PRIVATE ${PROJECT_SOURCE_DIR})
  target_link_libraries(det_math_table PRIVATE zintra_runtime)
  # Compiled synchronously from the file: node's fetch cannot read a path.
  target_link_options(det_math_table PRIVATE -sENVIRONMENT=node -sWASM_ASYNC_COMPILATION=0)
  # A CommonJS script: the repository's package.json makes .js files ES modules.
  set_target_properties(det_math_table PROPERTIES SUFFIX .cjs)
elseif(ZINTRA_TESTS)
  enable_testing()
  add_executable(det_math_table ${PROJECT_SOURCE_DIR}/tests/foundation/det_math_table.cpp)
  target_include_directories(det_math_table PRIVATE ${PROJECT_SOURCE_DIR})
  target_link_libraries(det_math_table PRIVATE zintra_runtime)
  add_test(NAME det_math_across_builds
    COMMAND ${PROJECT_SOURCE_DIR}/tests/foundation/det_math_across_builds.sh
      $<TARGET_FILE:det_math_table>)
  # After web_build, which builds the table into build/web with the page.
  set_tests_properties(det_math_across_builds PROPERTIES LABELS web TIMEOUT 600
    FIXTURES_REQUIRED web_dist ENVIRONMENT ZINTRA_WEB_BUILT=1)
endif()

if(ZINTRA_TESTS AND NOT EMSCRIPTEN)
  find_package(benchmark REQUIRED)
  add_executable(det_math_bench ${PROJECT_SOURCE_DIR}/bench/det_math_bench.cpp)
  target_include_directories(det_math_bench PRIVATE ${PROJECT_SOURCE_DIR})
  target_link_libraries(det_math_bench PRIVATE zintra_runtime benchmark::benchmark)
endif()
