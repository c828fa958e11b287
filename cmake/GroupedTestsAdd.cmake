# Run after a test program is built (cmake -P): lists its GoogleTest tests and writes the
# ctest file that runs them one process a suite (see tobira_discover_tests in
# TestPrograms.cmake). Each suite's entry is named PROGRAM:SUITE.* (two programs may hold
# suites of one name) and runs exactly the suite's listed tests, writing GoogleTest's XML
# report to REPORT_DIR/PROGRAM_SUITE.*.xml ('/' and ':' written as '_'), from
# which tools/test_summary.py counts and names the tests one by one. A test matching one of
# OWN_PROCESS (GoogleTest patterns, ':' between them) keeps an entry of its own, as in a build
# that runs every test alone.
#   -D PROGRAM=... -D EXECUTOR=... -D EXECUTABLE=... -D CTEST_FILE=... -D REPORT_DIR=... -D FILTER=...
#   -D OWN_PROCESS=... -D PROPERTIES=... -D TIMEOUT=...
cmake_minimum_required(VERSION 3.20)

execute_process(COMMAND ${EXECUTOR} "${EXECUTABLE}" --gtest_list_tests "--gtest_filter=${FILTER}"
                TIMEOUT ${TIMEOUT} OUTPUT_VARIABLE listing RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "listing the tests of ${EXECUTABLE} failed (${result}):\n${listing}")
endif()

# A GoogleTest pattern as a regular expression over SUITE.TEST.
set(own_regexes "")
string(REPLACE ":" ";" own_patterns "${OWN_PROCESS}")
foreach(pattern IN LISTS own_patterns)
  string(REGEX REPLACE "([][.+^$(){}|\\\\])" "\\\\\\1" regex "${pattern}")
  string(REPLACE "*" ".*" regex "${regex}")
  string(REPLACE "?" "." regex "${regex}")
  list(APPEND own_regexes "^${regex}$")
endforeach()

set(properties "")
foreach(value IN LISTS PROPERTIES)
  string(APPEND properties " [==[${value}]==]")
endforeach()
string(REPLACE "\n" ";" lines "${listing}")
set(script "")
set(suites "")
set(suite "")
foreach(line IN LISTS lines)
  if(line MATCHES "^([^ #][^ ]*)\\.( *#.*)?$")
    set(suite "${CMAKE_MATCH_1}")
    list(APPEND suites "${suite}")
    set(members_${suite} "")
  elseif(line MATCHES "^  ([^ ]+)" AND suite)
    set(name "${suite}.${CMAKE_MATCH_1}")
    set(alone FALSE)
    foreach(regex IN LISTS own_regexes)
      if(name MATCHES "${regex}")
        set(alone TRUE)
      endif()
    endforeach()
    if(alone)
      string(APPEND script "add_test([==[${name}]==] ${EXECUTOR} [==[${EXECUTABLE}]==] [==[--gtest_filter=${name}]==])\n"
                           "set_tests_properties([==[${name}]==] PROPERTIES SKIP_REGULAR_EXPRESSION [==[\\[  SKIPPED \\]]==] ${properties})\n")
    else()
      list(APPEND members_${suite} "${name}")
    endif()
  endif()
endforeach()

foreach(suite IN LISTS suites)
  if(NOT members_${suite})
    continue()
  endif()
  string(REPLACE ";" ":" filter "${members_${suite}}")
  set(entry "${PROGRAM}:${suite}.*")
  string(REGEX REPLACE "[/:]" "_" report "${entry}")
  # No skip expression here: one skipped test does not make the suite skipped; the report
  # says which were. A fresh build has no measured times, so a suite's size stands for its
  # cost: ctest starts the large suites (the room's played orders among them) first and the
  # small ones fill in beside them, rather than a large one running alone at the end.
  list(LENGTH members_${suite} size)
  string(APPEND script "add_test([==[${entry}]==] ${EXECUTOR} [==[${EXECUTABLE}]==] [==[--gtest_filter=${filter}]==]"
                       " [==[--gtest_output=xml:${REPORT_DIR}/${report}.xml]==])\n"
                       "set_tests_properties([==[${entry}]==] PROPERTIES COST ${size} ${properties})\n")
endforeach()
file(WRITE "${CTEST_FILE}" "${script}")
