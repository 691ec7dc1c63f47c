# The build's own tools: the asset catalogue's check and the page's bundler.
if(ZINTRA_TESTS AND NOT EMSCRIPTEN)
  enable_testing()
  foreach(tool catalogue bundle_page)
    add_test(NAME ${tool}_tool COMMAND ${ZINTRA_PYTHON} ${CMAKE_CURRENT_SOURCE_DIR}/tests/tools/${tool}_test.py)
  endforeach()
endif()
