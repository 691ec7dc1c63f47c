# zintra-board, the leaderboard server: its layer (routes, replay verification, stores) and its main.
option(ZINTRA_BOARD "Build the leaderboard server" OFF)
if(NOT EMSCRIPTEN AND NOT WIN32 AND ZINTRA_BOARD AND NOT ZINTRA_RUNTIME_ONLY)
  find_package(PkgConfig REQUIRED)
  find_package(Boost 1.74 REQUIRED)
  pkg_check_modules(SQLITE3 REQUIRED IMPORTED_TARGET sqlite3)
  pkg_check_modules(HIREDIS REQUIRED IMPORTED_TARGET hiredis)
  find_package(OpenSSL REQUIRED)
  find_package(nlohmann_json 3 REQUIRED)
  find_package(Threads REQUIRED)

  zintra_layer(zintra_board FOLDERS board LINKS zintra_headless_backend)
  target_link_libraries(zintra_board PUBLIC Boost::headers PkgConfig::SQLITE3
    PkgConfig::HIREDIS OpenSSL::Crypto nlohmann_json::nlohmann_json Threads::Threads)

  # Asio's coroutines: clang does not announce them to Boost 1.74, and its -fsanitize=function
  # cannot compile them.
  if(CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    target_compile_definitions(zintra_board PRIVATE BOOST_ASIO_HAS_CO_AWAIT=1
      BOOST_ASIO_HAS_STD_COROUTINE=1)
    if(ZINTRA_SANITIZE)
      set_source_files_properties(${CMAKE_CURRENT_SOURCE_DIR}/board/http_server.cpp
        PROPERTIES COMPILE_OPTIONS -fno-sanitize=function)
    endif()
  endif()

  add_executable(zintra-board ${CMAKE_CURRENT_SOURCE_DIR}/tools/board/main.cpp)
  target_link_libraries(zintra-board PRIVATE zintra_board zintra_headless)
  zintra_asset_lookup(zintra-board PRIVATE ${CMAKE_INSTALL_SBINDIR})
endif()

# The board's tests: verification by replay in-process, and the API through real HTTP.
if(NOT EMSCRIPTEN AND NOT WIN32 AND ZINTRA_BOARD AND ZINTRA_TESTS AND NOT ZINTRA_RUNTIME_ONLY)
  enable_testing()
  find_package(GTest REQUIRED)
  include(GoogleTest)
  file(GLOB ZINTRA_BOARD_TESTS CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/tests/board/*.cpp)
  list(FILTER ZINTRA_BOARD_TESTS EXCLUDE REGEX "_test\\.cpp$")
  add_library(board_test_support STATIC ${ZINTRA_BOARD_TESTS}
    ${CMAKE_CURRENT_SOURCE_DIR}/tests/support/game_session.cpp
    ${CMAKE_CURRENT_SOURCE_DIR}/tests/support/command_output.cpp
    ${CMAKE_CURRENT_SOURCE_DIR}/tests/support/headless_tool.cpp
    ${CMAKE_CURRENT_SOURCE_DIR}/tests/support/scratch_dir.cpp)
  target_include_directories(board_test_support PUBLIC ${PROJECT_SOURCE_DIR})
  # The tests and benchmarks talk to the server through a client library of their own.
  pkg_check_modules(CPP_HTTPLIB REQUIRED IMPORTED_TARGET cpp-httplib)
  target_link_libraries(board_test_support PUBLIC zintra_board zintra_headless GTest::gtest
    PkgConfig::CPP_HTTPLIB)
  target_compile_definitions(board_test_support PUBLIC
    ZINTRA_HEADLESS_TOOL="$<TARGET_FILE:zintra-headless>"
    ZINTRA_BOARD_SERVER="$<TARGET_FILE:zintra-board>"
    ZINTRA_SOURCE_DIR="${CMAKE_CURRENT_SOURCE_DIR}")
  add_dependencies(board_test_support zintra-headless zintra-board)

  file(GLOB ZINTRA_BOARD_SUITES CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/tests/board/*_test.cpp)
  add_executable(board_tests ${ZINTRA_BOARD_SUITES})
  target_link_libraries(board_tests PRIVATE board_test_support GTest::gtest_main)
  gtest_discover_tests(board_tests DISCOVERY_TIMEOUT 60 PROPERTIES LABELS board)

  # SIGKILL at random moments under a load of submissions: bounded, about a minute an engine.
  add_executable(board_crash_tests ${CMAKE_CURRENT_SOURCE_DIR}/tests/board/crash/durability_test.cpp)
  target_link_libraries(board_crash_tests PRIVATE board_test_support GTest::gtest_main)
  gtest_discover_tests(board_crash_tests DISCOVERY_TIMEOUT 60
    PROPERTIES LABELS "board;crash" TIMEOUT 600)
endif()

# The board's benchmarks: verification, a board read with a million players, a loopback load,
# the store's space for the kept recordings.
if(NOT EMSCRIPTEN AND NOT WIN32 AND ZINTRA_BOARD AND ZINTRA_TESTS AND NOT ZINTRA_RUNTIME_ONLY)
  find_package(benchmark REQUIRED)
  # They start their servers with the tests' helpers.
  foreach(bench board_verify_bench board_read_bench board_load_bench board_hostile_bench
    recording_store_bench)
    add_executable(${bench} ${PROJECT_SOURCE_DIR}/bench/${bench}.cpp)
    target_link_libraries(${bench} PRIVATE board_test_support benchmark::benchmark)
  endforeach()
endif()
