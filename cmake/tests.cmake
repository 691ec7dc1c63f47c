include(${CMAKE_CURRENT_SOURCE_DIR}/cmake/layers/runtime_tests.cmake)

# The layers: every include of the tree points down them, and a planted wrong-way one is refused.
if(ZINTRA_TESTS AND NOT EMSCRIPTEN)
  find_package(Python3 REQUIRED COMPONENTS Interpreter)
  add_test(NAME layers COMMAND Python3::Interpreter
    ${CMAKE_CURRENT_SOURCE_DIR}/tools/layers/check_layers.py ${CMAKE_CURRENT_SOURCE_DIR})
  add_test(NAME layers_refuse_planted_include
    COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/tests/layers/planted_include_test.sh
      ${CMAKE_CURRENT_SOURCE_DIR} ${PROJECT_BINARY_DIR}/layer-views)
  set_tests_properties(layers_refuse_planted_include PROPERTIES
    ENVIRONMENT "CXX=${CMAKE_CXX_COMPILER}")
  add_test(NAME runtime_alone
    COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/tests/layers/runtime_alone_test.sh ${CMAKE_CURRENT_SOURCE_DIR})
  set_tests_properties(layers layers_refuse_planted_include runtime_alone PROPERTIES LABELS layers)
  set_tests_properties(runtime_alone PROPERTIES TIMEOUT 300)
endif()

# The game's test program: every tests/<area>/*_test.cpp, run on the headless back end.
if(ZINTRA_TESTS AND NOT EMSCRIPTEN)
  enable_testing()
  find_package(GTest REQUIRED)
  include(GoogleTest)
  file(GLOB ZINTRA_GAME_TESTS CONFIGURE_DEPENDS
    ${CMAKE_CURRENT_SOURCE_DIR}/tests/diagnostics/*_test.cpp
    ${CMAKE_CURRENT_SOURCE_DIR}/tests/game/*_test.cpp
    ${CMAKE_CURRENT_SOURCE_DIR}/tests/play/*_test.cpp
    ${CMAKE_CURRENT_SOURCE_DIR}/tests/screens/*_test.cpp
    ${CMAKE_CURRENT_SOURCE_DIR}/tests/services/*_test.cpp)
  add_executable(zintra_tests ${ZINTRA_GAME_TESTS}
    ${CMAKE_CURRENT_SOURCE_DIR}/tests/support/game_session.cpp
    ${CMAKE_CURRENT_SOURCE_DIR}/tests/support/command_output.cpp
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
