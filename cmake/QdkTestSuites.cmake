# Read by ctest when it loads the tests (through a test include file of qdk_tests): one test per
# test suite of the GoogleTest program QDK_PROGRAM, so that the tests of a suite share one start of
# the program. Sets <QDK_TARGET>_TESTS to the tests added, for further include files.
set(${QDK_TARGET}_TESTS "")
if(NOT EXISTS "${QDK_PROGRAM}")
  add_test(${QDK_TARGET}_NOT_BUILT "${QDK_PROGRAM}")
  set(${QDK_TARGET}_TESTS ${QDK_TARGET}_NOT_BUILT)
  return()
endif()
execute_process(COMMAND "${QDK_PROGRAM}" --gtest_list_tests
                OUTPUT_VARIABLE listing ERROR_VARIABLE errors RESULT_VARIABLE result TIMEOUT 60)
if(NOT result EQUAL 0)
  # A program that cannot list its tests fails as one test that shows why when run.
  add_test(${QDK_TARGET}_CANNOT_LIST "${QDK_PROGRAM}" --gtest_list_tests)
  set(${QDK_TARGET}_TESTS ${QDK_TARGET}_CANNOT_LIST)
  return()
endif()
string(REPLACE "\n" ";" lines "${listing}")
foreach(line IN LISTS lines)
  # Suite lines start in the first column: "Suite." or "Prefix/Suite/0.  # TypeParam = int".
  if(line MATCHES "^([^ #][^ ]*)\\.")
    set(suite "${CMAKE_MATCH_1}")
    add_test("${suite}" "${QDK_PROGRAM}" "--gtest_filter=${suite}.*")
    list(APPEND ${QDK_TARGET}_TESTS "${suite}")
  endif()
endforeach()
if(${QDK_TARGET}_TESTS)
  set_tests_properties(${${QDK_TARGET}_TESTS} PROPERTIES LABELS "${QDK_LABEL}" TIMEOUT 600)
endif()
