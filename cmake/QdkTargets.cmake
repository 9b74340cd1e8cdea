# qdk_library(<name> [LINKS <deps>...])
# One static library per source folder: every .cpp and .h directly in the calling folder.
function(qdk_library name)
  cmake_parse_arguments(ARG "" "" "LINKS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS
       ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h ${CMAKE_CURRENT_SOURCE_DIR}/*.qrc)
  if(NOT sources)
    return()
  endif()
  add_library(${name} STATIC ${sources})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${ARG_LINKS})
endfunction()

# qdk_tests(<label> DIR <folder> LINKS <library>)
# One test program per tests/<folder>, from every .cpp in it; every test suite carries <label>.
# Nothing is made while the library under test does not exist yet.
function(qdk_tests label)
  cmake_parse_arguments(ARG "" "DIR" "LINKS" ${ARGN})
  foreach(lib ${ARG_LINKS})
    if(NOT TARGET ${lib})
      return()
    endif()
  endforeach()
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${ARG_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/${ARG_DIR}/*.h)
  if(NOT sources)
    return()
  endif()
  set(target tests_${label})
  add_executable(${target} ${sources})
  target_link_libraries(${target} PRIVATE ${ARG_LINKS} qdk_testsupport GTest::gtest GTest::gmock)
  # One ctest test per test suite, found when ctest loads the tests: a suite's tests share one start
  # of the program, which costs more than most tests.
  set(suites_file ${CMAKE_CURRENT_BINARY_DIR}/${target}_suites.cmake)
  file(GENERATE OUTPUT ${suites_file} CONTENT "set(QDK_TARGET ${target})
set(QDK_LABEL ${label})
set(QDK_PROGRAM [==[$<TARGET_FILE:${target}>]==])
include([==[${PROJECT_SOURCE_DIR}/cmake/QdkTestSuites.cmake]==])
")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${suites_file})
  set(environment "QT_QPA_PLATFORM=offscreen;QTWEBENGINE_DISABLE_SANDBOX=1;LSAN_OPTIONS=suppressions=${PROJECT_SOURCE_DIR}/tests/lsan.supp;UBSAN_OPTIONS=print_stacktrace=1")
  set(environment_file ${CMAKE_CURRENT_BINARY_DIR}/${target}_environment.cmake)
  file(WRITE ${environment_file} "set_tests_properties(\${${target}_TESTS} PROPERTIES ENVIRONMENT [==[${environment}]==])\n")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${environment_file})
endfunction()

# qdk_program_heap(<target>)
# The program's heap from mimalloc, whose regions are advised for huge pages once the program calls
# UseProgramHeap (platform/ProgramHeap.h): a million records' cells and strings fault far less.
# Sanitizer builds keep the sanitizer's allocator.
function(qdk_program_heap target)
  if(NOT QDK_SANITIZE)
    find_package(mimalloc 2 CONFIG REQUIRED)
    target_link_libraries(${target} PRIVATE mimalloc)
    target_compile_definitions(${target} PRIVATE QDK_MIMALLOC)
  endif()
endfunction()
