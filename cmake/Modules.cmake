# Helpers shared by every module, test and benchmark.
#
# Modules are static libraries, and every program (the game, each test and
# benchmark) links the modules it uses in whole: a class registers itself
# (reflection) from a static object in its own source file that nobody refers
# to, which a plain static link would drop. The programs are self-contained:
# no module is loaded at run time, so boot costs no dynamic linking of them.

set(CMAKE_POSITION_INDEPENDENT_CODE ON)
set(CMAKE_ARCHIVE_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/lib)
set(CMAKE_LIBRARY_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/lib)
set(CMAKE_RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bin)

if(NOT CMAKE_BUILD_TYPE AND NOT CMAKE_CONFIGURATION_TYPES)
  set(CMAKE_BUILD_TYPE RelWithDebInfo CACHE STRING "Build type" FORCE)
endif()

# Line tables only: enough for a backtrace or a profile to name the line, and a
# tenth of the disk of full debug information, which every statically linked
# test program would otherwise carry in full. The Debug build keeps it all.
set(CMAKE_C_FLAGS_RELWITHDEBINFO "-O2 -g1 -DNDEBUG")
set(CMAKE_CXX_FLAGS_RELWITHDEBINFO "-O2 -g1 -DNDEBUG")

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
endfunction()

# ts_add_module(<target> [DEPS <targets/libs>...] [PRIVATE_DEPS ...])
# Builds every .cpp of the calling folder into one static library whose public
# include root is the project root, so includes read "platform/core/Transform.h".
function(ts_add_module target)
  cmake_parse_arguments(ARG "" "" "DEPS;PRIVATE_DEPS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/*.cpp"
       "${CMAKE_CURRENT_SOURCE_DIR}/*/*.cpp")
  file(GLOB headers CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/*.h"
       "${CMAKE_CURRENT_SOURCE_DIR}/*/*.h")
  if(sources)
    add_library(${target} STATIC ${sources} ${headers})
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
  target_compile_definitions(${target} PRIVATE TS_SOURCE_DIR="${CMAKE_SOURCE_DIR}"
                                                TS_TEST_BINARY_DIR="${CMAKE_CURRENT_BINARY_DIR}")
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
  target_compile_definitions(${target} PRIVATE TS_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
endfunction()

# The modules `item` links, depth first, each after everything that links it
# (appended to the caller's `order`); interface libraries are looked through.
function(ts_visit_module item modules order_var seen_var)
  set(order ${${order_var}})
  set(seen ${${seen_var}})
  if(NOT TARGET ${item} OR item IN_LIST seen)
    return()
  endif()
  list(APPEND seen ${item})
  get_target_property(type ${item} TYPE)
  if(type STREQUAL "INTERFACE_LIBRARY")
    get_target_property(deps ${item} INTERFACE_LINK_LIBRARIES)
  else()
    get_target_property(deps ${item} LINK_LIBRARIES)
  endif()
  if(deps)
    foreach(dep IN LISTS deps)
      ts_visit_module(${dep} "${modules}" order seen)
    endforeach()
  endif()
  get_target_property(imported ${item} IMPORTED)
  if(item IN_LIST modules)
    list(PREPEND order ${item})
  elseif(type STREQUAL "INTERFACE_LIBRARY" AND NOT imported)
    # Ahead of every module: what it brings in must come after it.
    list(APPEND ${order_var}_interfaces ${item})
  endif()
  set(${order_var}_interfaces ${${order_var}_interfaces} PARENT_SCOPE)
  set(${order_var} ${order} PARENT_SCOPE)
  set(${seen_var} ${seen} PARENT_SCOPE)
endfunction()

# ts_tree_targets(<out_var>): every target the tree defines, folder by folder
# from the source root down, in the order the folders were added.
function(ts_tree_targets out_var)
  set(all "")
  set(folders "${CMAKE_SOURCE_DIR}")
  while(folders)
    list(POP_FRONT folders folder)
    get_property(subfolders DIRECTORY "${folder}" PROPERTY SUBDIRECTORIES)
    list(APPEND folders ${subfolders})
    get_property(targets DIRECTORY "${folder}" PROPERTY BUILDSYSTEM_TARGETS)
    list(APPEND all ${targets})
  endwhile()
  set(${out_var} ${all} PARENT_SCOPE)
endfunction()

# ts_link_modules_whole(): called once every target exists. Each program links
# every module it uses, however it reached it (directly or through another
# module), once and with --whole-archive, so that no registration is dropped;
# modules a program does not use stay out of it. The modules come first, each
# before the ones it needs, so the linker meets every archive exactly once.
function(ts_link_modules_whole)
  set(modules "")
  set(programs "")
  ts_tree_targets(targets)
  foreach(target IN LISTS targets)
    get_target_property(type ${target} TYPE)
    if(type STREQUAL "STATIC_LIBRARY")
      list(APPEND modules ${target})
    elseif(type STREQUAL "EXECUTABLE")
      list(APPEND programs ${target})
    endif()
  endforeach()
  if(NOT modules)
    return()
  endif()
  list(JOIN modules "," joined)
  set(header_only "")
  foreach(program IN LISTS programs)
    get_target_property(links ${program} LINK_LIBRARIES)
    if(NOT links)
      continue()
    endif()
    set(order "")
    set(order_interfaces "")
    set(seen "")
    set(others "")
    foreach(item IN LISTS links)
      if(TARGET ${item})
        ts_visit_module(${item} "${modules}" order seen)
      endif()
      if(NOT item IN_LIST modules AND NOT item IN_LIST order_interfaces)
        list(APPEND others ${item})
      endif()
    endforeach()
    # Depth-first post-order, prepended: every module stands before what it needs.
    set_property(TARGET ${program} PROPERTY LINK_LIBRARIES ${order_interfaces} ${order} ${others})
    set_property(TARGET ${program} PROPERTY LINK_LIBRARY_OVERRIDE "WHOLE_ARCHIVE,${joined}")
    list(APPEND header_only ${order_interfaces})
  endforeach()
  # A header-only module's modules are in every program's list already; left
  # in its interface too, they would be placed a second time after it.
  list(REMOVE_DUPLICATES header_only)
  foreach(library IN LISTS header_only)
    get_target_property(deps ${library} INTERFACE_LINK_LIBRARIES)
    if(deps)
      list(REMOVE_ITEM deps ${modules})
      set_property(TARGET ${library} PROPERTY INTERFACE_LINK_LIBRARIES ${deps})
    endif()
  endforeach()
endfunction()

# ts_write_target_graph(<file>): one line per target of the tree, "name<TAB>folder
# relative to the source root<TAB>linked targets joined by ;", for the include
# layering check. Called once, after every folder has been added.
function(ts_write_target_graph file)
  set(lines "")
  ts_tree_targets(targets)
  foreach(target IN LISTS targets)
    get_target_property(type ${target} TYPE)
    if(type STREQUAL "UTILITY")
      continue()
    endif()
    get_target_property(source_dir ${target} SOURCE_DIR)
    file(RELATIVE_PATH relative "${CMAKE_SOURCE_DIR}" "${source_dir}")
    set(links "")
    if(NOT type STREQUAL "INTERFACE_LIBRARY")
      get_target_property(direct ${target} LINK_LIBRARIES)
      if(direct)
        list(APPEND links ${direct})
      endif()
    endif()
    get_target_property(interface ${target} INTERFACE_LINK_LIBRARIES)
    if(interface)
      list(APPEND links ${interface})
    endif()
    list(REMOVE_DUPLICATES links)
    string(APPEND lines "${target}\t${relative}\t${links}\n")
  endforeach()
  file(WRITE "${file}" "${lines}")
endfunction()
