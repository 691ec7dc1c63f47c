# The browser build: the game on the web back end, compiled by emscripten, laid out in
# web-dist/ with the page, the assets, the web app manifest and the service worker, ready for
# any static web server.
#   emcmake cmake -S . -B build/web -DCMAKE_BUILD_TYPE=MinSizeRel && cmake --build build/web
if(EMSCRIPTEN)
  set(ZINTRA_WEB_DIST "${CMAKE_CURRENT_SOURCE_DIR}/web-dist" CACHE PATH
    "Where the browser build puts the page, the module and the assets")
  # A release refuses the example deployment file; a build for testing takes it, and has the
  # page's test hooks.
  option(ZINTRA_WEB_FOR_TESTING "Lay out the browser build for tests, not for release" OFF)
  set(ZINTRA_WEB_TESTING_OPTION)
  if(ZINTRA_WEB_FOR_TESTING)
    set(ZINTRA_WEB_TESTING_OPTION --for-testing)
  endif()

  # The game throws nothing and catches nothing.
  foreach(layer zintra_platform zintra_runtime zintra_content zintra_services zintra_play
      zintra_screens zintra_game)
    target_compile_options(${layer} PRIVATE -fno-exceptions)
  endforeach()

  # nlohmann-json is header-only; reach the system copy without putting the host's
  # /usr/include (and its libc headers) on the path.
  find_path(ZINTRA_NLOHMANN_DIR nlohmann/json.hpp PATHS /usr/include NO_CMAKE_FIND_ROOT_PATH
    REQUIRED)
  set(ZINTRA_WEB_INCLUDE "${CMAKE_CURRENT_BINARY_DIR}/web-include")
  file(MAKE_DIRECTORY ${ZINTRA_WEB_INCLUDE})
  file(CREATE_LINK ${ZINTRA_NLOHMANN_DIR}/nlohmann ${ZINTRA_WEB_INCLUDE}/nlohmann SYMBOLIC)

  # The page's script: its ES modules (web/page/) bundled into one, put ahead of the module.
  # Debian's python3 runs the build's tools: it is the one with fontTools.
  find_program(ZINTRA_WEB_PYTHON python3 PATHS /usr/bin NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH)
  if(NOT ZINTRA_WEB_PYTHON)
    find_program(ZINTRA_WEB_PYTHON python3 NO_CMAKE_FIND_ROOT_PATH REQUIRED)
  endif()
  file(GLOB ZINTRA_PAGE_MODULES CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/web/page/*.js)
  set(ZINTRA_PAGE_BUNDLER ${CMAKE_CURRENT_SOURCE_DIR}/tools/bundle_page.py)
  set(ZINTRA_PAGE_SCRIPT ${CMAKE_CURRENT_BINARY_DIR}/web-page/page.js)
  add_custom_command(OUTPUT ${ZINTRA_PAGE_SCRIPT}
    COMMAND ${ZINTRA_WEB_PYTHON} ${ZINTRA_PAGE_BUNDLER} ${CMAKE_CURRENT_SOURCE_DIR}/web/page/boot.js
      ${ZINTRA_PAGE_SCRIPT}
    DEPENDS ${ZINTRA_PAGE_BUNDLER} ${ZINTRA_PAGE_MODULES}
    COMMENT "Bundling the page's script")
  add_custom_target(zintra_page_script DEPENDS ${ZINTRA_PAGE_SCRIPT})

  file(GLOB ZINTRA_WEB_SOURCES CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/backends/web/*.cpp)
  add_executable(zintra_web ${ZINTRA_WEB_SOURCES})
  zintra_layer_view(zintra_web backends/web)
  target_link_libraries(zintra_web PRIVATE zintra_diagnostics)
  target_include_directories(zintra_diagnostics SYSTEM PUBLIC ${ZINTRA_WEB_INCLUDE})
  target_compile_definitions(zintra_diagnostics PUBLIC JSON_NOEXCEPTION JSON_NO_IO)
  target_compile_options(zintra_diagnostics PRIVATE -fno-exceptions)
  # No exceptions, and no iostreams pulled in by the JSON library.
  target_compile_options(zintra_web PRIVATE -fno-exceptions)
  set(ZINTRA_WEB_EXPORTS
    _zintra_open _zintra_start _zintra_input _zintra_frame _zintra_state _zintra_focus
    _zintra_recording _zintra_recording_size _zintra_mark_pause _zintra_mark_run _zintra_loading
    _zintra_watch _zintra_watch_frame _zintra_watch_seek _zintra_watch_speed _zintra_watch_pause
    _zintra_watch_state _zintra_watch_stop
    _malloc _free)
  string(REPLACE ";" "," ZINTRA_WEB_EXPORTS "${ZINTRA_WEB_EXPORTS}")
  target_link_options(zintra_web PRIVATE
    -Os
    --no-entry
    --closure=0
    --pre-js=${ZINTRA_PAGE_SCRIPT}
    -sENVIRONMENT=web
    -sALLOW_MEMORY_GROWTH=1
    -sFILESYSTEM=0
    -sMALLOC=emmalloc
    -sTEXTDECODER=2
    -sSUPPORT_LONGJMP=0
    -sDISABLE_EXCEPTION_CATCHING=1
    -sEXPORTED_FUNCTIONS=${ZINTRA_WEB_EXPORTS}
    -sEXPORTED_RUNTIME_METHODS=ccall,UTF8ToString)
  set(ZINTRA_WEB_MODULE_DIR ${CMAKE_CURRENT_BINARY_DIR}/web-module)
  set_target_properties(zintra_web PROPERTIES
    OUTPUT_NAME zintra
    RUNTIME_OUTPUT_DIRECTORY ${ZINTRA_WEB_MODULE_DIR}
    LINK_DEPENDS ${ZINTRA_PAGE_SCRIPT})
  add_dependencies(zintra_web zintra_page_script)

  # The module, the page and the game's files, made small and given hashed names by a build
  # step of their own (tools/web_assets.py).
  set(ZINTRA_WEB_TOOL ${CMAKE_CURRENT_SOURCE_DIR}/tools/web_assets.py)
  set(ZINTRA_WEB_CHECK_TOOL ${CMAKE_CURRENT_SOURCE_DIR}/tools/deployment_check.py)
  set(ZINTRA_WEB_PAGE_FILES
    ${CMAKE_CURRENT_SOURCE_DIR}/web/index.html
    ${CMAKE_CURRENT_SOURCE_DIR}/web/page.css
    ${CMAKE_CURRENT_SOURCE_DIR}/web/check.js
    ${CMAKE_CURRENT_SOURCE_DIR}/web/sw.js)
  file(GLOB_RECURSE ZINTRA_WEB_ASSETS CONFIGURE_DEPENDS ${ZINTRA_ASSET_DIR}/*)
  set(ZINTRA_WEB_STAMP ${CMAKE_CURRENT_BINARY_DIR}/web-dist.stamp)
  add_custom_command(OUTPUT ${ZINTRA_WEB_STAMP}
    COMMAND ${ZINTRA_WEB_PYTHON} ${ZINTRA_WEB_TOOL} ${ZINTRA_ASSET_DIR}
      ${CMAKE_CURRENT_SOURCE_DIR}/web ${ZINTRA_WEB_MODULE_DIR} ${ZINTRA_WEB_DIST}
      ${ZINTRA_WEB_TESTING_OPTION}
    COMMAND ${CMAKE_COMMAND} -E touch ${ZINTRA_WEB_STAMP}
    DEPENDS zintra_web ${ZINTRA_WEB_TOOL} ${ZINTRA_WEB_CHECK_TOOL} ${ZINTRA_WEB_PAGE_FILES}
      ${ZINTRA_WEB_ASSETS}
      ${ZINTRA_WEB_MODULE_DIR}/zintra.js
    COMMENT "Laying out the browser build in ${ZINTRA_WEB_DIST}")
  add_custom_target(zintra_web_files ALL DEPENDS ${ZINTRA_WEB_STAMP})
endif()
