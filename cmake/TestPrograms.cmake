# How the test programs compile. Most of a test file's compile time goes to the headers it
# shares with the others (GoogleTest, the standard library, nlohmann/json, the fixtures), so
# the files are compiled a batch at a time, each batch as one source (a unity build): the
# headers are read once a batch rather than once a file. The tests run the game's libraries,
# which keep the build type's optimisation; the tests' own code is optimised lightly, which
# makes it compile about a third faster at no cost to the tests' run time that shows.
#   TOBIRA_TEST_BATCH  test files compiled together (1 compiles each on its own; so does
#                      TOBIRA_UNITY=OFF)
set(TOBIRA_TEST_BATCH 8 CACHE STRING "test files compiled together as one source (1: each alone)")

function(tobira_test_program target)
  if(TOBIRA_UNITY AND TOBIRA_TEST_BATCH GREATER 1)
    set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE ${TOBIRA_TEST_BATCH})
  else()
    set_target_properties(${target} PROPERTIES UNITY_BUILD OFF)
  endif()
  target_compile_options(${target} PRIVATE $<$<CONFIG:Release,RelWithDebInfo,MinSizeRel>:-O1>)
endfunction()

# Registers a test program's GoogleTest tests with ctest; the arguments are
# gtest_discover_tests' (TEST_FILTER, DISCOVERY_TIMEOUT, PROPERTIES). Each test runs in a
# process of its own, except under an emulator (TOBIRA_TEST_GROUPS, on there by default):
# qemu takes about a second to start a program, more than most tests take, so each suite runs
# in one process, an entry named PROGRAM:SUITE.*, and tools/test_summary.py counts and names its tests
# from GoogleTest's report. A test that cannot share its process with others (it sets state
# of the whole process, or measures it) is named in TOBIRA_OWN_PROCESS_GTESTS (patterns, ':'
# between them) and keeps an entry of its own.
if(CMAKE_CROSSCOMPILING_EMULATOR)
  set(tobira_groups_default ON)
else()
  set(tobira_groups_default OFF)
endif()
option(TOBIRA_TEST_GROUPS "Run each GoogleTest suite in one process (ctest entry PROGRAM:SUITE.*)" ${tobira_groups_default})
set(TOBIRA_GTEST_REPORT_DIR "${CMAKE_BINARY_DIR}/gtest-reports")
# The soak's seeds play side by side, each a long test of its own.
set(TOBIRA_OWN_PROCESS_GTESTS "Seeds/Soak.*" CACHE STRING "GoogleTest patterns of tests that need a process of their own")

function(tobira_discover_tests target)
  if(NOT TOBIRA_TEST_GROUPS)
    gtest_discover_tests(${target} ${ARGN})
    return()
  endif()
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "TEST_FILTER;DISCOVERY_TIMEOUT" "PROPERTIES")
  if(NOT arg_TEST_FILTER)
    set(arg_TEST_FILTER "*")
  endif()
  if(NOT arg_DISCOVERY_TIMEOUT)
    set(arg_DISCOVERY_TIMEOUT 300)
  endif()
  get_property(count TARGET ${target} PROPERTY TOBIRA_DISCOVERY_COUNT)
  math(EXPR count "${count} + 1")
  set_property(TARGET ${target} PROPERTY TOBIRA_DISCOVERY_COUNT ${count})
  set(ctest_file "${CMAKE_CURRENT_BINARY_DIR}/${target}_groups_${count}.cmake")
  add_custom_command(TARGET ${target} POST_BUILD
    BYPRODUCTS "${ctest_file}"
    COMMAND "${CMAKE_COMMAND}" "-DPROGRAM=${target}" "-DEXECUTOR=${CMAKE_CROSSCOMPILING_EMULATOR}"
            "-DEXECUTABLE=$<TARGET_FILE:${target}>" "-DCTEST_FILE=${ctest_file}"
            "-DREPORT_DIR=${TOBIRA_GTEST_REPORT_DIR}" "-DFILTER=${arg_TEST_FILTER}"
            "-DOWN_PROCESS=${TOBIRA_OWN_PROCESS_GTESTS}" "-DPROPERTIES=${arg_PROPERTIES}"
            "-DTIMEOUT=${arg_DISCOVERY_TIMEOUT}" -P "${PROJECT_SOURCE_DIR}/cmake/GroupedTestsAdd.cmake"
    VERBATIM)
  # The program lists its tests again when the script that writes the file changes.
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS "${PROJECT_SOURCE_DIR}/cmake/GroupedTestsAdd.cmake")
  # ctest reads the file when it exists (a program not yet built has no tests to run).
  file(WRITE "${ctest_file}.include" "if(EXISTS \"${ctest_file}\")\n  include(\"${ctest_file}\")\nendif()\n")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES "${ctest_file}.include")
endfunction()
