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
  qdk_precompile(${name})
endfunction()

# qdk_precompile(<target>)
# The standard library and Qt headers, precompiled once per target.
function(qdk_precompile target)
  if(QDK_PRECOMPILED_HEADERS)
    target_precompile_headers(${target} PRIVATE ${PROJECT_SOURCE_DIR}/cmake/QdkPrecompiled.h)
  endif()
endfunction()

# qdk_tests(<label> DIR <folder> LINKS <library>)
# One test program per tests/<folder>, from every .cpp in it; every test carries <label>.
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
  target_compile_definitions(${target} PRIVATE QDK_PCH_TESTS)
  qdk_precompile(${target})
  gtest_discover_tests(${target}
    DISCOVERY_MODE PRE_TEST
    DISCOVERY_TIMEOUT 60
    PROPERTIES
      LABELS ${label}
      TIMEOUT 300)
  # PROPERTIES flattens lists, so the environment (a list) is set on the discovered tests afterwards.
  set(environment "QT_QPA_PLATFORM=offscreen;QTWEBENGINE_DISABLE_SANDBOX=1;LSAN_OPTIONS=suppressions=${PROJECT_SOURCE_DIR}/tests/lsan.supp;UBSAN_OPTIONS=print_stacktrace=1")
  set(environment_file ${CMAKE_CURRENT_BINARY_DIR}/${target}_environment.cmake)
  file(WRITE ${environment_file} "set_tests_properties(\${${target}_TESTS} PROPERTIES ENVIRONMENT [==[${environment}]==])\n")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${environment_file})
endfunction()
