# libFuzzer targets, built by the fuzz preset (clang, ZINTRA_FUZZ=ON, the sanitizers): each
# fuzz/<name>_fuzz.cpp becomes <name>_fuzz; its seeds are in fuzz/corpus/<name>_fuzz/.
# scripts/fuzz.sh builds and runs them.
option(ZINTRA_FUZZ "Build the libFuzzer targets (clang only)" OFF)
if(ZINTRA_FUZZ AND NOT EMSCRIPTEN)
  file(GLOB ZINTRA_FUZZ_TARGETS CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/fuzz/*_fuzz.cpp)
  foreach(source IN LISTS ZINTRA_FUZZ_TARGETS)
    get_filename_component(target ${source} NAME_WE)
    add_executable(${target} ${source})
    target_include_directories(${target} PRIVATE ${PROJECT_SOURCE_DIR})
    target_link_libraries(${target} PRIVATE zintra_headless)
    if(target MATCHES "^board_")
      target_link_libraries(${target} PRIVATE zintra_board)
    endif()
    target_link_options(${target} PRIVATE -fsanitize=fuzzer)
  endforeach()
endif()
