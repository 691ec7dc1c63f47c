# Licences and packages: the REUSE check, and the Debian packages built, installed and removed.
if(ZINTRA_TESTS AND NOT EMSCRIPTEN AND NOT WIN32)
  enable_testing()
  add_test(NAME reuse_lint COMMAND ${ZINTRA_PYTHON} ${PROJECT_SOURCE_DIR}/tools/licences.py lint)
  add_test(NAME licences_tool
    COMMAND ${ZINTRA_PYTHON} ${PROJECT_SOURCE_DIR}/tests/packaging/licences_test.py)
  set_tests_properties(reuse_lint licences_tool PROPERTIES LABELS licence)
endif()

if(ZINTRA_TESTS AND NOT EMSCRIPTEN AND NOT WIN32)
  file(STRINGS ${PROJECT_SOURCE_DIR}/diagnostics/launch_recording.h logic_line
    REGEX "game_logic_version = [0-9]+")
  string(REGEX REPLACE ".*= ([0-9]+).*" "\\1" logic_version "${logic_line}")
  set(executables $<TARGET_FILE:zintra-headless>)
  foreach(target zintra zintra-board)
    if(TARGET ${target})
      list(APPEND executables $<TARGET_FILE:${target}>)
    endif()
  endforeach()
  add_test(NAME help_and_version COMMAND ${PROJECT_SOURCE_DIR}/tests/packaging/help_version_test.sh
    ${PROJECT_VERSION} ${logic_version} ${executables})

  # Built, installed, run and purged on overlays of the machine: root only, a few minutes.
  add_test(NAME deb_packages
    COMMAND ${PROJECT_SOURCE_DIR}/tests/packaging/deb_test.sh ${PROJECT_SOURCE_DIR})
  set_tests_properties(deb_packages PROPERTIES LABELS package TIMEOUT 900 SKIP_RETURN_CODE 77)
endif()
