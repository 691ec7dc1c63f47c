# The desktop game: zintra on SDL2, its tests and its performance floor.
if(ZINTRA_DESKTOP AND NOT EMSCRIPTEN)
  find_package(PkgConfig REQUIRED)
  pkg_check_modules(SDL2 REQUIRED IMPORTED_TARGET sdl2 SDL2_image SDL2_ttf SDL2_mixer)

  find_package(Threads REQUIRED)
  zintra_layer(zintra_sdl FOLDERS backends/sdl LINKS zintra_diagnostics ${ZINTRA_FILE_STORAGE})
  target_link_libraries(zintra_sdl PUBLIC PkgConfig::SDL2 Threads::Threads)
  zintra_asset_lookup(zintra_sdl PRIVATE ${CMAKE_INSTALL_BINDIR})

  add_executable(zintra ${CMAKE_CURRENT_SOURCE_DIR}/tools/desktop/main.cpp)
  target_link_libraries(zintra PRIVATE zintra_sdl)

  if(ZINTRA_TESTS)
    enable_testing()
    find_package(GTest REQUIRED)
    include(GoogleTest)
    file(GLOB ZINTRA_DESKTOP_TESTS CONFIGURE_DEPENDS
      ${CMAKE_CURRENT_SOURCE_DIR}/tests/desktop/*_test.cpp)
    # The game runs headless in some of them, so texts are measured as the desktop draws them.
    add_executable(desktop_tests ${ZINTRA_DESKTOP_TESTS}
      ${CMAKE_CURRENT_SOURCE_DIR}/tests/support/game_session.cpp)
    target_include_directories(desktop_tests PRIVATE ${PROJECT_SOURCE_DIR})
    target_link_libraries(desktop_tests PRIVATE zintra_sdl zintra_headless GTest::gtest_main)
    target_compile_definitions(desktop_tests PRIVATE ZINTRA_SOURCE_DIR="${CMAKE_CURRENT_SOURCE_DIR}"
      ZINTRA_SPRITE_GEOMETRY="${ZINTRA_SPRITE_GEOMETRY}")
    gtest_discover_tests(desktop_tests DISCOVERY_TIMEOUT 60 PROPERTIES LABELS desktop)

    add_test(NAME desktop_e2e
      COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/tests/desktop/e2e_test.sh $<TARGET_FILE:zintra>)
    set_tests_properties(desktop_e2e PROPERTIES LABELS desktop TIMEOUT 300
      ENVIRONMENT ZINTRA_HEADLESS=$<TARGET_FILE:zintra-headless>)
    add_test(NAME desktop_window_e2e
      COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/tests/desktop/window_e2e_test.sh $<TARGET_FILE:zintra>)
    set_tests_properties(desktop_window_e2e PROPERTIES LABELS desktop TIMEOUT 600)
    add_test(NAME desktop_keyboard_e2e
      COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/tests/desktop/keyboard_e2e_test.sh $<TARGET_FILE:zintra>)
    set_tests_properties(desktop_keyboard_e2e PROPERTIES LABELS desktop TIMEOUT 420
      ENVIRONMENT ZINTRA_HEADLESS=$<TARGET_FILE:zintra-headless>)
    add_test(NAME desktop_sharp_art_e2e
      COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/tests/desktop/sharp_art_e2e_test.sh $<TARGET_FILE:zintra>)
    set_tests_properties(desktop_sharp_art_e2e PROPERTIES LABELS desktop TIMEOUT 420)
    add_test(NAME desktop_watch_e2e
      COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/tests/desktop/watch_e2e_test.sh $<TARGET_FILE:zintra>
        $<TARGET_FILE:zintra-headless>)
    set_tests_properties(desktop_watch_e2e PROPERTIES LABELS desktop TIMEOUT 180)
    add_test(NAME desktop_leak_judge
      COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/tests/desktop/leaks_of_ours_test.sh)
    set_tests_properties(desktop_leak_judge PROPERTIES LABELS desktop)

    add_executable(sdl_floor ${CMAKE_CURRENT_SOURCE_DIR}/bench/sdl_floor.cpp)
    target_link_libraries(sdl_floor PRIVATE zintra_sdl)
    target_include_directories(sdl_floor PRIVATE ${PROJECT_SOURCE_DIR})
  endif()
endif()
