# Licences and packages: the REUSE check, and the Debian packages built, installed and removed.
if(ZINTRA_TESTS AND NOT EMSCRIPTEN AND NOT WIN32)
  enable_testing()
  add_test(NAME reuse_lint COMMAND ${ZINTRA_PYTHON} ${PROJECT_SOURCE_DIR}/tools/licences.py lint)
  add_test(NAME licences_tool
    COMMAND ${ZINTRA_PYTHON} ${PROJECT_SOURCE_DIR}/tests/packaging/licences_test.py)
  set_tests_properties(reuse_lint licences_tool PROPERTIES LABELS licence)
endif()
