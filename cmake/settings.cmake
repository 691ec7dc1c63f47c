# Saved settings file: its tests, the crash test and the benchmark.
if(ZINTRA_TESTS AND NOT EMSCRIPTEN)
  enable_testing()
  find_package(GTest REQUIRED)
  find_package(benchmark REQUIRED)
  include(GoogleTest)

  set(SETTINGS_SUPPORT ${PROJECT_SOURCE_DIR}/tests/support/scratch_dir.cpp)

  add_executable(settings_tests
    ${PROJECT_SOURCE_DIR}/tests/settings/ini_document_test.cpp
    ${PROJECT_SOURCE_DIR}/tests/settings/settings_file_test.cpp
    ${PROJECT_SOURCE_DIR}/tests/settings/file_storage_test.cpp
    ${PROJECT_SOURCE_DIR}/tests/settings/settings_storage_test.cpp
    ${SETTINGS_SUPPORT})
  target_include_directories(settings_tests PRIVATE ${PROJECT_SOURCE_DIR})
  target_link_libraries(settings_tests PRIVATE zintra_posix zintra_game GTest::gtest_main)
  gtest_discover_tests(settings_tests DISCOVERY_TIMEOUT 30)

  # The crash test finds the writer next to itself.
  add_executable(settings_writer ${PROJECT_SOURCE_DIR}/tests/settings/settings_writer.cpp)
  target_include_directories(settings_writer PRIVATE ${PROJECT_SOURCE_DIR})
  target_link_libraries(settings_writer PRIVATE zintra_posix zintra_game)
  add_executable(settings_crash_tests
    ${PROJECT_SOURCE_DIR}/tests/settings/settings_crash_test.cpp
    ${SETTINGS_SUPPORT})
  target_include_directories(settings_crash_tests PRIVATE ${PROJECT_SOURCE_DIR})
  target_link_libraries(settings_crash_tests PRIVATE zintra_game GTest::gtest_main)
  add_dependencies(settings_crash_tests settings_writer)
  add_test(NAME settings_crash COMMAND settings_crash_tests)
  set_tests_properties(settings_crash PROPERTIES LABELS crash TIMEOUT 60)

  add_executable(settings_bench
    ${PROJECT_SOURCE_DIR}/bench/settings_file_bench.cpp
    ${SETTINGS_SUPPORT})
  target_include_directories(settings_bench PRIVATE ${PROJECT_SOURCE_DIR})
  target_link_libraries(settings_bench PRIVATE
    zintra_posix zintra_game benchmark::benchmark benchmark::benchmark_main)
endif()
