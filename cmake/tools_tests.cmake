# The build's own tools: the asset catalogue's check, the page's bundler and the release's
# deployment check.
if(ZINTRA_TESTS AND NOT EMSCRIPTEN)
  enable_testing()
  foreach(tool catalogue bundle_page deployment_check)
    add_test(NAME ${tool}_tool COMMAND ${ZINTRA_PYTHON} ${CMAKE_CURRENT_SOURCE_DIR}/tests/tools/${tool}_test.py)
  endforeach()
endif()
