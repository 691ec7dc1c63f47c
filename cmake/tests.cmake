# The game's test program: every tests/<area>/*_test.cpp, run on the headless back end.
if(ZINTRA_TESTS AND NOT EMSCRIPTEN)
  enable_testing()
  find_package(GTest REQUIRED)
  include(GoogleTest)
  file(GLOB ZINTRA_GAME_TESTS CONFIGURE_DEPENDS
    ${CMAKE_CURRENT_SOURCE_DIR}/tests/diagnostics/*_test.cpp
    ${CMAKE_CURRENT_SOURCE_DIR}/tests/foundation/*_test.cpp
    ${CMAKE_CURRENT_SOURCE_DIR}/tests/play/*_test.cpp
    ${CMAKE_CURRENT_SOURCE_DIR}/tests/screens/*_test.cpp
    ${CMAKE_CURRENT_SOURCE_DIR}/tests/services/*_test.cpp)
  add_executable(zintra_tests ${ZINTRA_GAME_TESTS}
    ${CMAKE_CURRENT_SOURCE_DIR}/tests/support/game_session.cpp
    ${CMAKE_CURRENT_SOURCE_DIR}/tests/support/headless_tool.cpp
    ${CMAKE_CURRENT_SOURCE_DIR}/tests/support/scratch_dir.cpp)
  target_include_directories(zintra_tests PRIVATE ${PROJECT_SOURCE_DIR})
  target_link_libraries(zintra_tests PRIVATE zintra_headless GTest::gtest_main GTest::gmock)
  target_compile_definitions(zintra_tests PRIVATE
    ZINTRA_HEADLESS_TOOL="$<TARGET_FILE:zintra-headless>"
    ZINTRA_SOURCE_DIR="${CMAKE_CURRENT_SOURCE_DIR}")
  add_dependencies(zintra_tests zintra-headless)
  gtest_discover_tests(zintra_tests DISCOVERY_TIMEOUT 60)
endif()

# The soak: many runs of autoplay, checking that the heap only grows with the trail of dots.
if(ZINTRA_TESTS AND NOT EMSCRIPTEN)
  add_executable(soak_test ${CMAKE_CURRENT_SOURCE_DIR}/tests/soak/soak_main.cpp)
  target_include_directories(soak_test PRIVATE ${PROJECT_SOURCE_DIR})
  target_link_libraries(soak_test PRIVATE zintra_headless)
  add_test(NAME soak COMMAND soak_test)
  set_tests_properties(soak PROPERTIES LABELS soak TIMEOUT 1800)
endif()
