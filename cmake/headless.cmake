# The headless driver: zintra-headless, and the library the tests and benchmarks share with it.
if(NOT EMSCRIPTEN)
  find_package(nlohmann_json 3 REQUIRED)
  file(GLOB ZINTRA_HEADLESS_SOURCES CONFIGURE_DEPENDS
    ${CMAKE_CURRENT_SOURCE_DIR}/platform/headless/*.cpp
    ${CMAKE_CURRENT_SOURCE_DIR}/tools/headless/*.cpp)
  list(FILTER ZINTRA_HEADLESS_SOURCES EXCLUDE REGEX "tools/headless/main\\.cpp$")
  add_library(zintra_headless STATIC ${ZINTRA_HEADLESS_SOURCES})
  target_link_libraries(zintra_headless PUBLIC zintra_game zintra_posix nlohmann_json::nlohmann_json)
  target_compile_definitions(zintra_headless PRIVATE ZINTRA_SOURCE_ASSET_DIR="${ZINTRA_ASSET_DIR}")

  add_executable(zintra-headless ${CMAKE_CURRENT_SOURCE_DIR}/tools/headless/main.cpp)
  target_link_libraries(zintra-headless PRIVATE zintra_headless)
endif()
