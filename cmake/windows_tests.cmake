# The Windows build, checked under Wine against this one. The first test builds it with
# scripts/windows.sh (the libraries only when build/windows-deps lacks them), once per run;
# the others use what it made. Label `windows`.
if(ZINTRA_TESTS AND NOT EMSCRIPTEN AND NOT WIN32)
  set(ZINTRA_WINDOWS_BUILD ${PROJECT_SOURCE_DIR}/build/windows)
  set(ZINTRA_WINDOWS_WORK ${PROJECT_BINARY_DIR}/windows-tests)
  set(windows_tests ${PROJECT_SOURCE_DIR}/tests/windows)

  # It compiles on every core, at the lowest priority: the tests beside it, the browser tests
  # above all, mostly wait for the game's clock, and a window's timing is not starved by it.
  add_test(NAME windows_build COMMAND nice -n 19 ${PROJECT_SOURCE_DIR}/scripts/windows.sh
    --for-testing)
  set_tests_properties(windows_build PROPERTIES FIXTURES_SETUP windows_build TIMEOUT 1800)

  add_test(NAME windows_same_numbers COMMAND ${windows_tests}/same_numbers_test.sh
    $<TARGET_FILE:zintra-headless> ${ZINTRA_WINDOWS_BUILD}/zintra-headless.exe
    ${ZINTRA_WINDOWS_WORK}/same_numbers)
  add_test(NAME windows_recordings_cross COMMAND ${windows_tests}/recordings_cross_test.sh
    $<TARGET_FILE:zintra-headless> ${ZINTRA_WINDOWS_BUILD}/zintra-headless.exe
    ${ZINTRA_WINDOWS_WORK}/recordings_cross)
  add_test(NAME windows_storage COMMAND ${windows_tests}/run_under_wine.sh
    ${ZINTRA_WINDOWS_BUILD}/windows_storage_tests.exe ${ZINTRA_WINDOWS_WORK}/storage)
  # Packs its own signed copies, beside the ones the other tests read.
  add_test(NAME windows_signing COMMAND ${windows_tests}/signing_test.sh
    ${ZINTRA_WINDOWS_WORK}/signing)
  set(windows_checks windows_same_numbers windows_recordings_cross windows_storage windows_signing)
  if(ZINTRA_DESKTOP)
    add_test(NAME windows_game_e2e COMMAND ${windows_tests}/game_e2e_test.sh
      ${ZINTRA_WINDOWS_BUILD}/dist/zintra-${PROJECT_VERSION}-windows-x64.zip
      $<TARGET_FILE:zintra-headless>
      ${ZINTRA_WINDOWS_WORK}/game)
    add_test(NAME windows_installer COMMAND ${windows_tests}/installer_test.sh
      ${ZINTRA_WINDOWS_BUILD}/dist/zintra-setup-${PROJECT_VERSION}.exe
      ${ZINTRA_WINDOWS_WORK}/installer)
    list(APPEND windows_checks windows_game_e2e windows_installer)
  endif()
  # One Wine prefix made once, which each test copies cheaply.
  set_tests_properties(${windows_checks} PROPERTIES FIXTURES_REQUIRED windows_build TIMEOUT 600
    ENVIRONMENT ZINTRA_WINE_TEMPLATE=${ZINTRA_WINDOWS_WORK}/wine-template)
  set_tests_properties(windows_build ${windows_checks} PROPERTIES LABELS windows)
endif()
