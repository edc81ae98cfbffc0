# Helpers shared by every module, test and benchmark.
#
# Modules are shared libraries: a class registers itself (reflection) from a
# static object in its own source file, and a shared library keeps every such
# object, where a static archive would drop the ones nobody links against.

add_link_options(LINKER:--no-as-needed)
set(CMAKE_POSITION_INDEPENDENT_CODE ON)
set(CMAKE_BUILD_RPATH_USE_ORIGIN ON)
set(CMAKE_LIBRARY_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/lib)
set(CMAKE_RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bin)

if(NOT CMAKE_BUILD_TYPE AND NOT CMAKE_CONFIGURATION_TYPES)
  set(CMAKE_BUILD_TYPE RelWithDebInfo CACHE STRING "Build type" FORCE)
endif()

set(TS_WARNINGS -Wall -Wextra -Wpedantic)
set(TS_SANITIZER_FLAGS -fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
if(TS_SANITIZE)
  add_compile_options(${TS_SANITIZER_FLAGS})
  add_link_options(${TS_SANITIZER_FLAGS})
endif()
# libFuzzer builds (clang): everything carries the fuzzer's coverage and the
# sanitizers; only the fuzz targets link libFuzzer itself (tests/fuzz). The
# function check is left out: clang 14 cannot emit it for coroutines.
if(TS_FUZZ)
  add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize=function -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined -fno-sanitize=function)
endif()

function(ts_apply_defaults target)
  target_compile_options(${target} PRIVATE ${TS_WARNINGS})
  target_compile_features(${target} PUBLIC cxx_std_20)
  if(TS_DEVELOPMENT_BUILD)
    target_compile_definitions(${target} PUBLIC TS_DEVELOPMENT_BUILD=1)
  else()
    target_compile_definitions(${target} PUBLIC TS_DEVELOPMENT_BUILD=0)
  endif()
  target_compile_definitions(${target} PUBLIC TS_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
endfunction()

# ts_add_module(<target> [DEPS <targets/libs>...] [PRIVATE_DEPS ...])
# Builds every .cpp of the calling folder into one shared library whose public
# include root is the project root, so includes read "platform/core/Transform.h".
function(ts_add_module target)
  cmake_parse_arguments(ARG "" "" "DEPS;PRIVATE_DEPS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/*.cpp"
       "${CMAKE_CURRENT_SOURCE_DIR}/*/*.cpp")
  file(GLOB headers CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/*.h"
       "${CMAKE_CURRENT_SOURCE_DIR}/*/*.h")
  if(sources)
    add_library(${target} SHARED ${sources} ${headers})
    target_include_directories(${target} PUBLIC ${CMAKE_SOURCE_DIR})
    target_link_libraries(${target} PUBLIC ${ARG_DEPS} PRIVATE ${ARG_PRIVATE_DEPS})
    ts_apply_defaults(${target})
  else()
    add_library(${target} INTERFACE ${headers})
    target_include_directories(${target} INTERFACE ${CMAKE_SOURCE_DIR})
    target_link_libraries(${target} INTERFACE ${ARG_DEPS})
    target_compile_features(${target} INTERFACE cxx_std_20)
  endif()
endfunction()

# ts_add_test(<target> [DEPS ...] [LABELS ...] [ENVIRONMENT <VAR=value>...])
# One GoogleTest binary from the .cpp files of the calling folder; each test is
# its own ctest entry so that ctest -j spreads them over the cores.
function(ts_add_test target)
  cmake_parse_arguments(ARG "" "" "DEPS;LABELS;ENVIRONMENT" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/*.cpp")
  if(NOT sources)
    # A folder still being written must not stop the rest of the tree from configuring.
    message(STATUS "${target}: no sources yet, skipped")
    return()
  endif()
  add_executable(${target} ${sources})
  target_link_libraries(${target} PRIVATE ${ARG_DEPS} GTest::gtest GTest::gmock GTest::gtest_main)
  ts_apply_defaults(${target})
  target_compile_definitions(${target} PRIVATE TS_TEST_BINARY_DIR="${CMAKE_CURRENT_BINARY_DIR}")
  set(test_properties "")
  if(ARG_LABELS)
    list(APPEND test_properties LABELS "${ARG_LABELS}")
  endif()
  if(ARG_ENVIRONMENT)
    list(APPEND test_properties ENVIRONMENT "${ARG_ENVIRONMENT}")
  endif()
  if(test_properties)
    set(test_properties PROPERTIES ${test_properties})
  endif()
  gtest_discover_tests(${target} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60
                       WORKING_DIRECTORY ${CMAKE_SOURCE_DIR} ${test_properties})
endfunction()

# ts_add_bench(<target> [DEPS ...]): a Google Benchmark program; not run by ./test.
function(ts_add_bench target)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/*.cpp")
  if(NOT sources)
    message(STATUS "${target}: no sources yet, skipped")
    return()
  endif()
  add_executable(${target} ${sources})
  target_link_libraries(${target} PRIVATE ${ARG_DEPS} benchmark::benchmark)
  ts_apply_defaults(${target})
endfunction()
