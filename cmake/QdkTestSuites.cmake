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
# The suites that take longest under the sanitizers, with rough seconds: ctest starts the costliest
# first, so that a parallel run does not end on one of them running alone.
set(costs PrintDataStream 500 WorkbookBudget 250 PreviewPrint 220 IniFileTest 130 WorkbookFiles 115
    LabelBytes 105 BitmapRaster 100 FlowStoreTest 100 EscPrintsAsPreviewed 90 PplbPrintsAsPreviewed 90
    PplePrintsAsPreviewed 90 ZplPrintsAsPreviewed 90 PplaPrintsAsPreviewed 80 InkMasks 75 AddinLibraryTest 75
    CanvasSprites 75 CpclPrintsAsPreviewed 75 IplPrintsAsPreviewed 70 FigureFill 65 PrintCodes 65)
while(costs)
  list(POP_FRONT costs suite cost)
  list(FIND ${QDK_TARGET}_TESTS ${suite} found)
  if(found GREATER -1)
    set_tests_properties(${suite} PROPERTIES COST ${cost})
  endif()
endwhile()
