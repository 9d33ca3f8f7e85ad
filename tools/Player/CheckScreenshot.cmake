# Runs PROGRAM with ARGS and "--screenshot-dir" DIR (emptied first), then PROBE on DIR/SHOT with
# TOLERANCE and POINTS (a ;-separated list of x,y=r,g,b[/tolerance]). Fails when the program fails,
# writes no such screenshot, or a point does not match. With WORK, the program runs as a hard link in
# that folder (emptied first) with HOME under it, so its documents and saves are its own.
file(REMOVE_RECURSE "${DIR}")
file(MAKE_DIRECTORY "${DIR}")
set(program "${PROGRAM}")
if(WORK)
  include("${CMAKE_CURRENT_LIST_DIR}/LinkProgram.cmake")
  norvo_link_program("${PROGRAM}" "${WORK}" program)
  set(ENV{HOME} "${WORK}/Home")
endif()
separate_arguments(args NATIVE_COMMAND "${ARGS}")
execute_process(COMMAND "${program}" ${args} --screenshot-dir "${DIR}" RESULT_VARIABLE code OUTPUT_VARIABLE out
  ERROR_VARIABLE err)
if(NOT code EQUAL 0)
  message(FATAL_ERROR "${out}${err}exit code ${code}")
endif()
if(NOT EXISTS "${DIR}/${SHOT}")
  message(FATAL_ERROR "${out}${err}no screenshot ${DIR}/${SHOT}")
endif()
execute_process(COMMAND "${PROBE}" "${DIR}/${SHOT}" "${TOLERANCE}" ${POINTS} RESULT_VARIABLE probed
  OUTPUT_VARIABLE report ERROR_VARIABLE report)
message("${report}")
if(NOT probed EQUAL 0)
  message(FATAL_ERROR "the screenshot differs from the expected colours")
endif()
