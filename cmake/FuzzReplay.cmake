# A fuzz target's replay test: the target writes its seed corpus with the engine's own writers, then
# runs over those seeds and its regression inputs (the program's main is fuzz/Support/FuzzReplayMain.cpp).
#   cmake -DPROGRAM=<target> -DSEEDS=<folder to write> [-DREGRESSIONS=<folder>] -P FuzzReplay.cmake
file(REMOVE_RECURSE "${SEEDS}")
file(MAKE_DIRECTORY "${SEEDS}")
execute_process(COMMAND "${CMAKE_COMMAND}" -E env "NORVO_FUZZ_SEEDS=${SEEDS}" "${PROGRAM}" RESULT_VARIABLE written)
if(NOT written EQUAL 0)
  message(FATAL_ERROR "${PROGRAM} could not write its seeds (${written})")
endif()
set(inputs "${SEEDS}")
if(REGRESSIONS AND IS_DIRECTORY "${REGRESSIONS}")
  list(APPEND inputs "${REGRESSIONS}")
endif()
execute_process(COMMAND "${PROGRAM}" ${inputs} RESULT_VARIABLE replayed)
if(NOT replayed EQUAL 0)
  message(FATAL_ERROR "${PROGRAM} failed on its corpus (${replayed})")
endif()
