# The browser build's end-to-end test: builds web-dist with emscripten and plays it in
# headless Chromium (tests/web/run_e2e.sh installs what is missing when run as root).
if(ZINTRA_TESTS AND NOT EMSCRIPTEN)
  enable_testing()
  add_test(NAME web_e2e COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/tests/web/run_e2e.sh)
  set_tests_properties(web_e2e PROPERTIES LABELS web TIMEOUT 600 RUN_SERIAL TRUE)
endif()
