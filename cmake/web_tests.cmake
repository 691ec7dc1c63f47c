# The browser back end's tests: the native unit tests of its pure parts, and the end-to-end
# tests that build web-dist with emscripten and play it in headless Chromium, and in Chromium,
# Firefox ESR and WebKitGTK (tests/web/run_e2e.sh installs what is missing when run as root).
if(ZINTRA_TESTS AND NOT EMSCRIPTEN)
  enable_testing()
  find_package(GTest REQUIRED)
  include(GoogleTest)
  add_executable(web_backend_tests
    ${CMAKE_CURRENT_SOURCE_DIR}/tests/web/port_mapping_test.cpp
    ${CMAKE_CURRENT_SOURCE_DIR}/backends/web/port_mapping.cpp)
  target_include_directories(web_backend_tests PRIVATE ${PROJECT_SOURCE_DIR})
  target_link_libraries(web_backend_tests PRIVATE zintra_platform GTest::gtest_main)
  gtest_discover_tests(web_backend_tests DISCOVERY_TIMEOUT 30)

  # The page's own server keeps to its folder: quick, and needs only node.
  find_program(ZINTRA_NODE node)
  if(ZINTRA_NODE)
    add_test(NAME web_serve COMMAND ${ZINTRA_NODE} --test
      ${CMAKE_CURRENT_SOURCE_DIR}/tests/web/serve_test.mjs)
  endif()

  # One test brings the browsers and builds web-dist (and the maths' table) into build/web;
  # the others then only drive it, side by side.
  set(web_e2e ${CMAKE_CURRENT_SOURCE_DIR}/tests/web/run_e2e.sh)
  set(web_environment ZINTRA_HEADLESS=$<TARGET_FILE:zintra-headless>)
  if(TARGET zintra-board)
    list(APPEND web_environment ZINTRA_BOARD_SERVER=$<TARGET_FILE:zintra-board>)
  endif()
  # At the lowest priority too: it compiles on every core while the other tests run.
  add_test(NAME web_build COMMAND nice -n 19 ${web_e2e} build)
  set_tests_properties(web_build PROPERTIES FIXTURES_SETUP web_dist TIMEOUT 1800
    ENVIRONMENT "${web_environment}")
  add_test(NAME web_e2e COMMAND ${web_e2e})
  add_test(NAME web_engines COMMAND ${web_e2e} engines)
  # A release build as it is served: its headers, no test hooks, Lighthouse's scores.
  add_test(NAME web_release COMMAND ${web_e2e} release)
  set(web_drives web_e2e web_engines web_release)
  # The page against a real zintra-board on loopback; the screen-reader walk uses one too.
  if(TARGET zintra-board)
    add_test(NAME web_board COMMAND ${web_e2e} board)
    add_test(NAME web_watch COMMAND ${web_e2e} watch)
    add_test(NAME web_board_fates COMMAND ${web_e2e} fates)
    add_test(NAME web_a11y COMMAND ${web_e2e} a11y)
    list(APPEND web_drives web_board web_watch web_board_fates web_a11y)
  endif()
  set_tests_properties(${web_drives} PROPERTIES FIXTURES_REQUIRED web_dist TIMEOUT 900
    ENVIRONMENT "${web_environment};ZINTRA_WEB_BUILT=1")
  # Lighthouse simulates a phone from the timings it sees: nothing else of the suite beside it.
  set_tests_properties(web_release PROPERTIES RUN_SERIAL TRUE)
  set_tests_properties(web_build ${web_drives} PROPERTIES LABELS web)
endif()
