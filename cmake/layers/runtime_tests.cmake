# The runtime's own tests: the platform interfaces and the runtime, with no game and no back end,
# so they also build from a tree that holds only platform/, foundation/ and tests/foundation/.
if(ZINTRA_TESTS AND NOT EMSCRIPTEN)
  enable_testing()
  find_package(GTest REQUIRED)
  include(GoogleTest)
  file(GLOB ZINTRA_RUNTIME_TESTS CONFIGURE_DEPENDS
    ${PROJECT_SOURCE_DIR}/tests/foundation/*_test.cpp)
  add_executable(runtime_tests ${ZINTRA_RUNTIME_TESTS})
  zintra_layer_view(runtime_tests tests/foundation)
  # The tests include one another as tests/foundation/...; the view holds exactly that folder.
  target_link_libraries(runtime_tests PRIVATE zintra_runtime GTest::gtest_main GTest::gmock)
  gtest_discover_tests(runtime_tests DISCOVERY_TIMEOUT 60)
endif()
