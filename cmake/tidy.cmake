# clang-tidy over the runtime and the game as a test, so a finding fails the suite before it lands.
if(ZINTRA_TESTS AND NOT EMSCRIPTEN)
  enable_testing()
  add_test(NAME clang_tidy COMMAND ${PROJECT_SOURCE_DIR}/scripts/tidy.sh ${PROJECT_BINARY_DIR})
  # The longest test after the browser one: started first, it runs beside the rest.
  set_tests_properties(clang_tidy PROPERTIES LABELS tidy TIMEOUT 900 COST 10000)
endif()
