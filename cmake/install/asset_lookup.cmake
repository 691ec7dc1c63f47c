# The installed executables find the game's files relative to themselves, so an install can
# move: <bin>/zintra reads <bin>/../<CMAKE_INSTALL_DATADIR>/zintra (on Windows, assets/ beside it).
include(GNUInstallDirs)
set(ZINTRA_INSTALL_ASSET_DIR ${CMAKE_INSTALL_DATADIR}/zintra)

# Only a development build may fall back on the source tree's assets: a release holds no path
# of the machine it was built on, and a broken install fails where it is, not here only.
# AUTO: in the builds that run from the tree (tests, fuzz targets, a debug build). Worked out at
# every configure, so turning the tests on later brings it with them.
set(ZINTRA_SOURCE_ASSETS AUTO CACHE STRING
  "Let a build that is not installed read the source tree's assets: ON, OFF or AUTO")
set_property(CACHE ZINTRA_SOURCE_ASSETS PROPERTY STRINGS AUTO ON OFF)
if(ZINTRA_SOURCE_ASSETS STREQUAL "AUTO")
  if(ZINTRA_TESTS OR ZINTRA_FUZZ OR CMAKE_BUILD_TYPE STREQUAL "Debug")
    set(ZINTRA_READS_SOURCE_ASSETS ON)
  else()
    set(ZINTRA_READS_SOURCE_ASSETS OFF)
  endif()
else()
  set(ZINTRA_READS_SOURCE_ASSETS ${ZINTRA_SOURCE_ASSETS})
endif()
if((ZINTRA_TESTS OR ZINTRA_FUZZ) AND NOT ZINTRA_READS_SOURCE_ASSETS)
  message(FATAL_ERROR "the tests and fuzz targets read the source tree's assets: "
    "ZINTRA_SOURCE_ASSETS cannot be OFF with them")
endif()

function(zintra_absolute_install_dir out dir)
  if(IS_ABSOLUTE "${dir}")
    set(${out} "${dir}" PARENT_SCOPE)
  else()
    set(${out} "${CMAKE_INSTALL_PREFIX}/${dir}" PARENT_SCOPE)
  endif()
endfunction()

# zintra_asset_lookup(TARGET SCOPE BINDIR): TARGET's sources see ZINTRA_INSTALLED_ASSET_DIR, the
# asset folder relative to BINDIR, the folder the executable is installed in; and, in a
# development build, ZINTRA_SOURCE_ASSET_DIR.
function(zintra_asset_lookup target scope bindir)
  if(WIN32)
    set(relative assets)
  else()
    zintra_absolute_install_dir(from "${bindir}")
    zintra_absolute_install_dir(to "${ZINTRA_INSTALL_ASSET_DIR}")
    file(RELATIVE_PATH relative "${from}" "${to}")
  endif()
  target_compile_definitions(${target} ${scope} ZINTRA_INSTALLED_ASSET_DIR="${relative}")
  if(ZINTRA_READS_SOURCE_ASSETS)
    target_compile_definitions(${target} ${scope} ZINTRA_SOURCE_ASSET_DIR="${ZINTRA_ASSET_DIR}")
  endif()
endfunction()
