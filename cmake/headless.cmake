# The headless back end (records every call), and zintra-headless: the tool library the tests and
# benchmarks share with it, and its main.
if(NOT EMSCRIPTEN)
  find_package(nlohmann_json 3 REQUIRED)
  target_link_libraries(zintra_diagnostics PUBLIC nlohmann_json::nlohmann_json)
endif()

# Only what runs the game off the desktop needs them: a build of the game alone skips them.
if(NOT EMSCRIPTEN AND (ZINTRA_TOOLS OR ZINTRA_TESTS OR ZINTRA_BOARD OR ZINTRA_FUZZ))
  zintra_layer(zintra_headless_backend FOLDERS backends/headless
    LINKS zintra_diagnostics ${ZINTRA_FILE_STORAGE})

  zintra_layer(zintra_headless FOLDERS tools/headless EXCLUDE "tools/headless/main\\.cpp$"
    LINKS zintra_headless_backend)
  if(ZINTRA_READS_SOURCE_ASSETS)
    target_compile_definitions(zintra_headless PRIVATE ZINTRA_SOURCE_ASSET_DIR="${ZINTRA_ASSET_DIR}")
  endif()

  # The tests run it.
  if(ZINTRA_TOOLS OR ZINTRA_TESTS)
    add_executable(zintra-headless ${CMAKE_CURRENT_SOURCE_DIR}/tools/headless/main.cpp)
    target_link_libraries(zintra-headless PRIVATE zintra_headless)
    zintra_asset_lookup(zintra-headless PRIVATE ${CMAKE_INSTALL_BINDIR})
  endif()
endif()
