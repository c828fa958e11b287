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
