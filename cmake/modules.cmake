# Shared build settings and the one way a module (a static library made of every
# .cpp in its folders) is declared, so adding a source file needs no CMake edit.

# The game's rules are float32 steps that must round exactly as written, on every CPU
# (the hit points, prices, gauges and timers a save depends on). Compilers for arm64
# fuse a*b + c into one multiply-add with a single rounding unless told otherwise, so
# contraction is off for every target, tests and tools included; the build_flags test
# checks each compile command for it.
add_compile_options(-ffp-contract=off)

add_library(tr_warnings INTERFACE)
target_compile_options(tr_warnings INTERFACE -Wall -Wextra -Wpedantic -Wshadow=local
  -Wno-missing-field-initializers)
if(TR_WERROR)
  target_compile_options(tr_warnings INTERFACE -Werror)
endif()
# g++ 12 reports std::string concatenation inside its own headers as overlapping
# copies when optimising (a known false positive of -Wrestrict); the check is off there.
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
  target_compile_options(tr_warnings INTERFACE -Wno-restrict)
endif()
if(TR_SANITIZE)
  # float-cast-overflow is not part of "undefined": a NaN or huge float read from a
  # save and cast to an integer must stop the test build too.
  add_compile_options(-fsanitize=address,undefined,float-cast-overflow -fno-omit-frame-pointer
    -fno-sanitize-recover=undefined,float-cast-overflow)
  add_link_options(-fsanitize=address,undefined,float-cast-overflow)
endif()
if(TR_TSAN)
  if(TR_SANITIZE)
    message(FATAL_ERROR "TR_TSAN and TR_SANITIZE cannot be combined")
  endif()
  add_compile_options(-fsanitize=thread -fno-omit-frame-pointer)
  add_link_options(-fsanitize=thread)
endif()

# tr_module(NAME DIRS dir... DEPS target... [EXCLUDE file...])
function(tr_module name)
  cmake_parse_arguments(M "" "" "DIRS;DEPS;EXCLUDE" ${ARGN})
  set(srcs)
  foreach(d IN LISTS M_DIRS)
    file(GLOB_RECURSE found CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/${d}/*.cpp")
    list(APPEND srcs ${found})
  endforeach()
  foreach(x IN LISTS M_EXCLUDE)
    list(REMOVE_ITEM srcs "${CMAKE_SOURCE_DIR}/${x}")
  endforeach()
  if(NOT srcs)
    # A module whose sources are still to come is a header-only interface.
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE "${CMAKE_SOURCE_DIR}")
    target_link_libraries(${name} INTERFACE ${M_DEPS})
    return()
  endif()
  add_library(${name} STATIC ${srcs})
  target_include_directories(${name} PUBLIC "${CMAKE_SOURCE_DIR}")
  target_link_libraries(${name} PUBLIC ${M_DEPS} PRIVATE tr_warnings)
endfunction()

# tr_test_suite(NAME DIR DEPS target... [EXTRA file...] [EXCLUDE file...]): one test
# executable for a folder of tests.
function(tr_test_suite name dir)
  cmake_parse_arguments(T "" "" "DEPS;EXTRA;EXCLUDE" ${ARGN})
  file(GLOB_RECURSE found CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/${dir}/*.cpp")
  foreach(x IN LISTS T_EXCLUDE)
    list(REMOVE_ITEM found "${CMAKE_SOURCE_DIR}/${x}")
  endforeach()
  foreach(extra IN LISTS T_EXTRA)
    if(EXISTS "${CMAKE_SOURCE_DIR}/${extra}")
      list(APPEND found "${CMAKE_SOURCE_DIR}/${extra}")
    endif()
  endforeach()
  if(NOT found)
    return()
  endif()
  add_executable(${name} ${found})
  target_link_libraries(${name} PRIVATE ${T_DEPS} GTest::gtest GTest::gmock GTest::gtest_main tr_warnings)
  target_compile_definitions(${name} PRIVATE TR_SOURCE_DATA_DIR="${TR_SOURCE_DATA_DIR}")
  include(GoogleTest)
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60
    PROPERTIES ENVIRONMENT "TR_DATA_DIR=${TR_SOURCE_DATA_DIR}")
endfunction()
