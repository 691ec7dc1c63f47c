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

  add_test(NAME web_e2e COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/tests/web/run_e2e.sh)
  set_tests_properties(web_e2e PROPERTIES LABELS web TIMEOUT 600 RUN_SERIAL TRUE
    ENVIRONMENT ZINTRA_HEADLESS=$<TARGET_FILE:zintra-headless>)
  # After web_e2e, which has built web-dist by then; the two never build it at once.
  add_test(NAME web_engines COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/tests/web/run_e2e.sh engines)
  set_tests_properties(web_engines PROPERTIES LABELS web TIMEOUT 900 DEPENDS web_e2e)
  # The page against a real zintra-board on loopback, after web_e2e has built the module.
  if(TARGET zintra-board)
    set_tests_properties(web_engines PROPERTIES
      ENVIRONMENT ZINTRA_BOARD_SERVER=$<TARGET_FILE:zintra-board>)
    add_test(NAME web_board COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/tests/web/run_e2e.sh board)
    set_tests_properties(web_board PROPERTIES LABELS web TIMEOUT 900 DEPENDS web_e2e
      ENVIRONMENT ZINTRA_BOARD_SERVER=$<TARGET_FILE:zintra-board>)
  endif()
endif()
