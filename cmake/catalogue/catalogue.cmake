# The game's asset lists and palette, and the sprites' tuned geometry, made from the asset
# catalogue (tools/catalogue.py), which also fails the build when the assets disagree with it.
find_program(ZINTRA_PYTHON python3 PATHS /usr/bin NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH)
if(NOT ZINTRA_PYTHON)
  find_program(ZINTRA_PYTHON python3 NO_CMAKE_FIND_ROOT_PATH REQUIRED)
endif()
set(ZINTRA_GENERATED_DIR ${PROJECT_BINARY_DIR}/generated)
set(ZINTRA_CATALOGUE_HEADER ${ZINTRA_GENERATED_DIR}/content/asset_catalogue.h)
set(ZINTRA_COLOUR_HEADER ${ZINTRA_GENERATED_DIR}/content/colour_catalogue.h)
set(ZINTRA_SPRITE_GEOMETRY ${ZINTRA_GENERATED_DIR}/sprite_geometry.txt)
set(ZINTRA_CATALOGUE_STAMP ${ZINTRA_GENERATED_DIR}/catalogue.stamp)
file(GLOB ZINTRA_CATALOGUE_FILES CONFIGURE_DEPENDS
  ${ZINTRA_ASSET_DIR}/sprites/*.png ${ZINTRA_ASSET_DIR}/sounds/* ${ZINTRA_ASSET_DIR}/fonts/*
  ${PROJECT_SOURCE_DIR}/tools/assetgen/*.py)
add_custom_command(OUTPUT ${ZINTRA_CATALOGUE_STAMP}
  BYPRODUCTS ${ZINTRA_CATALOGUE_HEADER} ${ZINTRA_COLOUR_HEADER} ${ZINTRA_SPRITE_GEOMETRY}
  COMMAND ${ZINTRA_PYTHON} ${PROJECT_SOURCE_DIR}/tools/catalogue.py ${ZINTRA_ASSET_DIR}
    ${ZINTRA_CATALOGUE_HEADER} ${ZINTRA_COLOUR_HEADER} ${ZINTRA_SPRITE_GEOMETRY}
  COMMAND ${CMAKE_COMMAND} -E touch ${ZINTRA_CATALOGUE_STAMP}
  DEPENDS ${PROJECT_SOURCE_DIR}/tools/catalogue.py ${ZINTRA_ASSET_DIR}/catalogue.txt
    ${ZINTRA_ASSET_DIR}/manifest.txt ${ZINTRA_CATALOGUE_FILES}
  COMMENT "Checking the assets against the catalogue")
add_custom_target(zintra_catalogue DEPENDS ${ZINTRA_CATALOGUE_STAMP})
add_dependencies(zintra_content zintra_catalogue)
target_include_directories(zintra_content PUBLIC ${ZINTRA_GENERATED_DIR})
