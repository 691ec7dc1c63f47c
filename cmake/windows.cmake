# The Windows build: the executables' icon, version and manifest, and the storage tests that
# run under Windows (or Wine). scripts/windows.sh packs the zip and the installer.
if(WIN32)
  find_program(ZINTRA_CONVERT convert REQUIRED)
  set(ZINTRA_ICON ${PROJECT_BINARY_DIR}/zintra.ico)
  add_custom_command(OUTPUT ${ZINTRA_ICON}
    COMMAND ${ZINTRA_CONVERT} ${ZINTRA_ASSET_DIR}/icon.png -define icon:auto-resize=256,64,48,32,16
      ${ZINTRA_ICON}
    DEPENDS ${ZINTRA_ASSET_DIR}/icon.png VERBATIM)

  set(ZINTRA_FILE_VERSION ${PROJECT_VERSION}.0)
  string(REPLACE "." "," ZINTRA_RC_VERSION ${ZINTRA_FILE_VERSION})
  set(ZINTRA_MANIFEST ${PROJECT_BINARY_DIR}/zintra.manifest)
  configure_file(${PROJECT_SOURCE_DIR}/tools/desktop/windows/zintra.manifest ${ZINTRA_MANIFEST} @ONLY)

  # zintra_windows_resources(TARGET DESCRIPTION)
  function(zintra_windows_resources target description)
    set(ZINTRA_RC_NAME ${target})
    set(ZINTRA_RC_DESCRIPTION ${description})
    set(rc ${PROJECT_BINARY_DIR}/${target}.rc)
    configure_file(${PROJECT_SOURCE_DIR}/tools/desktop/windows/zintra.rc.in ${rc} @ONLY)
    set_source_files_properties(${rc} PROPERTIES OBJECT_DEPENDS "${ZINTRA_ICON};${ZINTRA_MANIFEST}")
    target_sources(${target} PRIVATE ${rc} ${ZINTRA_ICON})
  endfunction()

  if(TARGET zintra)
    # A game started from the Start menu opens no console window.
    target_link_options(zintra PRIVATE -mwindows)
    zintra_windows_resources(zintra "Zintra")
  endif()
  zintra_windows_resources(zintra-headless "Zintra without a window, for scripts and tests")

  find_package(GTest REQUIRED)
  add_executable(windows_storage_tests ${PROJECT_SOURCE_DIR}/tests/windows/file_storage_test.cpp
    ${PROJECT_SOURCE_DIR}/tests/windows/instance_lock_test.cpp)
  target_include_directories(windows_storage_tests PRIVATE ${PROJECT_SOURCE_DIR})
  target_link_libraries(windows_storage_tests PRIVATE zintra_windows zintra_game GTest::gtest_main)
endif()
