# Helpers shared by every library, test, benchmark and fuzz folder.

# norvo_include_root(<target> <PUBLIC|PRIVATE> [<folders or files...>])
# Makes each folder or file (default: the calling folder) includable as "<its path from the repository
# root>/..." through a link in a staged folder of the target's own, and nothing else of the tree. A
# target sees only the folders of what it links, so an upward include fails to compile.
function(norvo_include_root target scope)
  set(dirs ${ARGN})
  if(NOT dirs)
    set(dirs "${CMAKE_CURRENT_SOURCE_DIR}")
  endif()
  set(root "${CMAKE_BINARY_DIR}/include/${target}")
  foreach(dir IN LISTS dirs)
    get_filename_component(dir "${dir}" ABSOLUTE BASE_DIR "${CMAKE_CURRENT_SOURCE_DIR}")
    file(RELATIVE_PATH rel "${CMAKE_SOURCE_DIR}" "${dir}")
    get_filename_component(parent "${root}/${rel}" DIRECTORY)
    file(MAKE_DIRECTORY "${parent}")
    file(CREATE_LINK "${dir}" "${root}/${rel}" SYMBOLIC)
  endforeach()
  target_include_directories(${target} ${scope} "${root}")
endfunction()

# norvo_library(<target> [DEPS <libs...>] [EXCLUDE <regex>] [ONLY <parts...>])
# One static library made of every .cpp under the calling folder (sub-folders included), compiled
# as a few jumbo units of several sources each, so the engine's headers are parsed once per unit
# rather than once per source: names at file scope must be unique across the library. ONLY makes it
# of some parts of the folder alone, each a sub-folder or a file's name without its extension (its .h
# and its .cpp): its sources are theirs, and its staged include folder shows them and nothing else of
# the folder, so a part that includes another file of the folder fails to compile.
function(norvo_library target)
  cmake_parse_arguments(ARG "" "EXCLUDE" "DEPS;ONLY" ${ARGN})
  set(roots)
  if(ARG_ONLY)
    set(sources)
    foreach(part IN LISTS ARG_ONLY)
      set(path "${CMAKE_CURRENT_SOURCE_DIR}/${part}")
      if(IS_DIRECTORY "${path}")
        file(GLOB_RECURSE part_sources CONFIGURE_DEPENDS "${path}/*.cpp" "${path}/*.c")
        list(APPEND sources ${part_sources})
        list(APPEND roots "${path}")
      else()
        if(EXISTS "${path}.h")
          list(APPEND roots "${path}.h")
        endif()
        if(EXISTS "${path}.cpp")
          list(APPEND sources "${path}.cpp")
        endif()
      endif()
    endforeach()
  else()
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/*.cpp" "${CMAKE_CURRENT_SOURCE_DIR}/*.c")
  endif()
  if(ARG_EXCLUDE)
    list(FILTER sources EXCLUDE REGEX "${ARG_EXCLUDE}")
  endif()
  add_library(${target} STATIC ${sources})
  norvo_jumbo_build(${target})
  norvo_include_root(${target} PUBLIC ${roots})
  target_link_libraries(${target} PUBLIC ${ARG_DEPS})
endfunction()

# norvo_jumbo_build(<target>)
# Compiles the target's sources in jumbo units of NORVO_JUMBO_BATCH_SIZE when NORVO_JUMBO_BUILD is on.
function(norvo_jumbo_build target)
  set_target_properties(${target} PROPERTIES UNITY_BUILD ${NORVO_JUMBO_BUILD} UNITY_BUILD_BATCH_SIZE ${NORVO_JUMBO_BATCH_SIZE})
endfunction()

# norvo_keep_out_of_jumbo(<sources...>)
# Sources that compile on their own: generated ones (parsers, tables), whose file-scope names would
# clash with the hand-written sources of a jumbo unit, and any a link-time wrap must see called from
# other object files. A source with options of its own is never merged into a jumbo unit; unused
# helpers are what generators leave, so that is the option they get.
function(norvo_keep_out_of_jumbo)
  set_property(SOURCE ${ARGN} APPEND PROPERTY COMPILE_OPTIONS -Wno-unused-function)
endfunction()

# norvo_test_program(<target>)
# Settings every test program shares. GoogleTest and GoogleMock are precompiled once, by the first
# test program, and the others reuse that header. Test sources compile with -Og: their optimisation
# costs more build time than it saves test time (the engine libraries keep the build type's).
function(norvo_test_program target)
  target_compile_options(${target} PRIVATE -Og)
  # Every test program, also those made without norvo_test, drops the third-party race reports.
  if(TARGET norvo_thread_suppressions)
    target_link_libraries(${target} PRIVATE norvo_thread_suppressions)
  endif()
  if(NOT NORVO_PRECOMPILED_HEADERS)
    return()
  endif()
  get_property(owner GLOBAL PROPERTY NORVO_TEST_PCH_OWNER)
  if(owner)
    target_precompile_headers(${target} REUSE_FROM ${owner})
  else()
    target_precompile_headers(${target} PRIVATE <gtest/gtest.h> <gmock/gmock.h>)
    set_property(GLOBAL PROPERTY NORVO_TEST_PCH_OWNER ${target})
  endif()
endfunction()

# norvo_test(<target> DIR <folder> [DEPS <libs...>] [BORROW <test folders...>] [EXCLUDE <regex>])
# One GoogleTest executable made of every .cpp under <folder>, registered with CTest. BORROW names
# the header-only helpers of other suites it includes; EXCLUDE leaves out a sub-folder that is a
# suite of its own.
function(norvo_test target)
  cmake_parse_arguments(ARG "" "DIR;EXCLUDE" "DEPS;BORROW" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS "${ARG_DIR}/*.cpp")
  if(ARG_EXCLUDE)
    list(FILTER sources EXCLUDE REGEX "${ARG_EXCLUDE}")
  endif()
  if(NOT sources)
    return()
  endif()
  add_executable(${target} ${sources})
  norvo_include_root(${target} PRIVATE "${ARG_DIR}" ${ARG_BORROW})
  norvo_test_program(${target})
  target_link_libraries(${target} PRIVATE ${ARG_DEPS} norvo_test_support norvo_engine_host GTest::gtest GTest::gtest_main GTest::gmock Threads::Threads)
  gtest_discover_tests(${target} DISCOVERY_TIMEOUT 60 PROPERTIES TIMEOUT 300)
endfunction()

# The embedded managed runtime is not instrumented for ThreadSanitizer. When its collector stops the
# world while another thread waits inside an intercepted lock call (the collector's own allocation lock),
# ThreadSanitizer holds the stop signal until that call returns, the call waits for the collecting
# thread, and the process hangs. Which thread loses depends on timing, so such runs hang now and then.

# norvo_runs_without_collections([<tests...>])
# In thread-checking builds the tests (default: every test the calling folder has registered so far)
# run with the collector switched off (GC_DONT_GC): their runs are short enough to need no collections.
function(norvo_runs_without_collections)
  if(NOT NORVO_SANITIZE MATCHES "thread")
    return()
  endif()
  set(tests ${ARGN})
  if(NOT tests)
    get_property(tests DIRECTORY PROPERTY TESTS)
  endif()
  if(tests)
    set_property(TEST ${tests} APPEND PROPERTY ENVIRONMENT "GC_DONT_GC=1")
  endif()
endfunction()

# Tests that check what the collector does cannot run so; they carry this label, which the
# thread-checking stage (scripts/sanitize thread) leaves out. Every other stage runs them.
set(NORVO_NEEDS_INSTRUMENTED_MONO_LABEL needs-instrumented-mono)

# ThreadSanitizer runs the engine's code many times slower (a data build of the game's chapter takes 22 s
# and over 300 s so). A test whose normal run takes a good share of its time-out multiplies the time-out
# by this factor; in every other build it is 1.
if(NORVO_SANITIZE MATCHES "thread")
  set(NORVO_TIMEOUT_SCALE 4)
else()
  set(NORVO_TIMEOUT_SCALE 1)
endif()

# norvo_bench(<target> SOURCES <files...> [DEPS <libs...>])
# A benchmark links the engine statically; it is linked without the debug information its libraries carry
# in a build with it (some 140 MB a program otherwise), keeping the symbols a profiler names functions by.
function(norvo_bench target)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${target} ${ARG_SOURCES})
  target_link_libraries(${target} PRIVATE ${ARG_DEPS} norvo_engine_host benchmark::benchmark Threads::Threads)
  target_link_options(${target} PRIVATE "LINKER:--strip-debug")
endfunction()

# norvo_fuzz(<target> SOURCES <files...> [DEPS <libs...>])
# With NORVO_FUZZ the libFuzzer program (scripts/fuzz runs it). In the regular build the same sources with
# a replay main, and a test "fuzz.<target>" that runs it over the seeds it writes and over the inputs kept
# in Regressions/<target>/ beside the target's sources, so a target that stops building or a regression
# that comes back fails the suite.
function(norvo_fuzz target)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${target} ${ARG_SOURCES})
  target_include_directories(${target} PRIVATE "${CMAKE_SOURCE_DIR}/fuzz/Support")
  target_link_libraries(${target} PRIVATE ${ARG_DEPS} norvo_engine_host)
  # A replay program runs as a test: it drops the third-party race reports as every test program does.
  if(TARGET norvo_thread_suppressions)
    target_link_libraries(${target} PRIVATE norvo_thread_suppressions)
  endif()
  if(NORVO_FUZZ)
    target_link_options(${target} PRIVATE -fsanitize=fuzzer)
  else()
    target_sources(${target} PRIVATE "${CMAKE_SOURCE_DIR}/fuzz/Support/FuzzReplayMain.cpp")
    add_test(NAME fuzz.${target}
      COMMAND "${CMAKE_COMMAND}" "-DPROGRAM=$<TARGET_FILE:${target}>"
        "-DSEEDS=${CMAKE_CURRENT_BINARY_DIR}/${target}-seeds"
        "-DREGRESSIONS=${CMAKE_CURRENT_SOURCE_DIR}/Regressions/${target}"
        -P "${CMAKE_SOURCE_DIR}/cmake/FuzzReplay.cmake")
    set_tests_properties(fuzz.${target} PROPERTIES LABELS fuzz-replay TIMEOUT 120)
  endif()
endfunction()
