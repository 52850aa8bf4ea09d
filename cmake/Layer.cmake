# The heavy headers nearly every source includes (the standard library's, glm's and
# the JSON library's, not the project's: a precompiled header hides its warnings),
# compiled once: about a sixth of the build's time. JsonInstances.h keeps every unit
# from generating its own copy of the JSON value type. Targets of one KIND have the
# same flags, so the first one compiles the headers and the others reuse its result.
function(bowstand_precompile target kind)
  get_property(first GLOBAL PROPERTY bowstand_pch_${kind})
  if(first)
    target_precompile_headers(${target} REUSE_FROM ${first})
    return()
  endif()
  set_property(GLOBAL PROPERTY bowstand_pch_${kind} ${target})
  target_precompile_headers(${target} PRIVATE
    <algorithm> <array> <cmath> <coroutine> <cstdint> <filesystem> <functional> <map>
    <memory> <optional> <string> <string_view> <vector>
    <glm/glm.hpp> <glm/gtc/quaternion.hpp> <nlohmann/json.hpp>
    ${PROJECT_SOURCE_DIR}/engine/core/JsonInstances.h ${ARGN})
endfunction()

# Sources compiled in batches (CMake's unity build): the templates every file
# instantiates (the JSON reader, the test macros, the sanitizers' checks) and the
# inline functions every file uses are then generated once per batch, not once per
# file. A layer's files go sixty-four to a unit: sixteen cost a tenth less processor
# time than eight, and sixty-four a third less than sixteen; a layer has no file-local
# name twice, so any size builds. Test programs repeat fixture names from file to
# file and stay at sixteen. BOWSTAND_UNITY=OFF compiles file by file, which also
# shows a file that forgets one of its includes; BOWSTAND_UNITY_BATCH sets the
# layers' size (a smaller one rebuilds less after an edit).
set(BOWSTAND_UNITY_BATCH 64 CACHE STRING "Sources per unit of a layer's batched build")
function(bowstand_batch target size)
  if(BOWSTAND_UNITY)
    set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE ${size})
    # GCC takes the batched .cpp files for headers and warns that a class there (a test
    # fixture, a coroutine frame) uses a type of the file's anonymous namespace; each
    # file is still one source, so the warning says nothing here.
    if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
      target_compile_options(${target} PRIVATE -Wno-subobject-linkage)
    endif()
  endif()
endfunction()

# A layer is one static library made of every source under its folder, so that
# adding a file never means editing a CMake list (and parallel work never collides).
function(bowstand_layer name dir)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS "${dir}/*.cpp")
  if(NOT sources)
    # A layer that has no code yet still links.
    set(sources "${CMAKE_CURRENT_BINARY_DIR}/${name}_empty.cpp")
    file(CONFIGURE OUTPUT ${sources} CONTENT "")  # rewritten only when it changes
  endif()
  add_library(${name} STATIC ${sources})
  bowstand_batch(${name} ${BOWSTAND_UNITY_BATCH})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  bowstand_precompile(${name} layer)
endfunction()

# One test program per layer, made of every test source under its folder.
function(bowstand_tests name dir)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS "${dir}/*.cpp")
  if(NOT sources)
    return()
  endif()
  add_executable(${name} ${sources})
  bowstand_batch(${name} 16)
  target_link_libraries(${name} PRIVATE ${ARGN} GTest::gtest GTest::gmock GTest::gtest_main)
  bowstand_precompile(${name} tests <gtest/gtest.h>)
  target_compile_definitions(${name} PRIVATE
    BOWSTAND_SOURCE_DIR="${PROJECT_SOURCE_DIR}"
    BOWSTAND_FIXTURES="${PROJECT_SOURCE_DIR}/tests/fixtures"
    BOWSTAND_ASSETS="${PROJECT_SOURCE_DIR}/assets")
  # A test's log file and its cache of rasterised art and sounds go into the build tree,
  # one per tree shared by every test, never the player's own.
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES ENVIRONMENT
    "SDL_VIDEODRIVER=offscreen;SDL_AUDIODRIVER=dummy;XDG_STATE_HOME=${PROJECT_BINARY_DIR}/xdg-state;XDG_CACHE_HOME=${PROJECT_BINARY_DIR}/xdg-cache")
endfunction()
