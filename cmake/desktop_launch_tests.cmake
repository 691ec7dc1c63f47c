# One game at a time and the start-up box's end: the instance lock's own tests, and the desktop
# game's launches on a virtual X display.
if(ZINTRA_TESTS AND NOT EMSCRIPTEN AND NOT WIN32)
  find_package(GTest REQUIRED)
  include(GoogleTest)
  add_executable(launch_tests ${PROJECT_SOURCE_DIR}/tests/launch/instance_lock_test.cpp
    ${PROJECT_SOURCE_DIR}/tests/support/scratch_dir.cpp)
  target_include_directories(launch_tests PRIVATE ${PROJECT_SOURCE_DIR})
  target_link_libraries(launch_tests PRIVATE zintra_posix GTest::gtest_main)
  gtest_discover_tests(launch_tests DISCOVERY_TIMEOUT 30)

  if(ZINTRA_DESKTOP)
    add_test(NAME desktop_launch_e2e
      COMMAND ${PROJECT_SOURCE_DIR}/tests/desktop/launch_e2e_test.sh $<TARGET_FILE:zintra>)
    set_tests_properties(desktop_launch_e2e PROPERTIES LABELS desktop TIMEOUT 180)
  endif()
endif()
