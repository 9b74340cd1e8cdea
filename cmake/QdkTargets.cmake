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
  qdk_precompile(${name} qdk_pch)
endfunction()

# qdk_precompiled_header(<host> <header> LINKS <packages>... SEES <packages>...)
# A header set precompiled once, in an object library <host>; targets share it through qdk_precompile.
# One copy for all targets keeps the build folder gigabytes smaller. g++ uses a precompiled header only
# where every macro of its command line is defined too, so the host links only the packages every
# target links and merely sees the headers of the others.
function(qdk_precompiled_header host header)
  cmake_parse_arguments(ARG "" "" "LINKS;SEES" ${ARGN})
  if(NOT QDK_PRECOMPILED_HEADERS)
    return()
  endif()
  add_library(${host} OBJECT ${PROJECT_SOURCE_DIR}/cmake/QdkPrecompiled.cpp)
  target_link_libraries(${host} PRIVATE ${ARG_LINKS})
  foreach(package ${ARG_SEES})
    target_include_directories(${host} SYSTEM PRIVATE $<TARGET_PROPERTY:${package},INTERFACE_INCLUDE_DIRECTORIES>)
  endforeach()
  target_precompile_headers(${host} PRIVATE ${header})
  set_target_properties(${host} PROPERTIES QDK_HEADER ${header})
endfunction()

# qdk_precompile(<target> <host>)
# <target> compiles with the header set of <host>. g++ reuses the host's precompiled header; clang
# rejects one built with other macros, so there each target precompiles the set itself.
function(qdk_precompile target host)
  if(NOT QDK_PRECOMPILED_HEADERS)
    return()
  endif()
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    target_precompile_headers(${target} REUSE_FROM ${host})
  else()
    get_target_property(header ${host} QDK_HEADER)
    target_precompile_headers(${target} PRIVATE ${header})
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
  qdk_precompile(${target} qdk_pch_tests)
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
