# The board on several hosts: network namespaces on this machine, each running one part of
# deploy/ (the balancer, three board servers, Redis primary and replica, three Sentinels), with
# faults one at a time under load. Needs root; otherwise the test says so and is skipped.
if(TARGET board_test_support)
  add_executable(cluster_load ${PROJECT_SOURCE_DIR}/tests/cluster/cluster_load.cpp)
  target_link_libraries(cluster_load PRIVATE board_test_support)
  add_test(NAME cluster
    COMMAND ${PROJECT_SOURCE_DIR}/tests/cluster/cluster_test.sh
      $<TARGET_FILE:zintra-board> $<TARGET_FILE:cluster_load>)
  # Exit 77: no root or no namespaces here.
  set_tests_properties(cluster PROPERTIES LABELS cluster TIMEOUT 400 SKIP_RETURN_CODE 77
    RESOURCE_LOCK cluster)
endif()
