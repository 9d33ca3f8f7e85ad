# Runs PROGRAM with ARGS twice on a save folder of its own (FOLDER, emptied first and passed as
# "--save-folder"), so the second run finds what the first left there. Each run must exit with 0; the
# first run's output must hold every line of FIRST_LINES, the second's every line of SECOND_LINES (both
# ;-separated lists).
file(REMOVE_RECURSE "${FOLDER}")
file(MAKE_DIRECTORY "${FOLDER}")
separate_arguments(args NATIVE_COMMAND "${ARGS}")
foreach(run IN ITEMS FIRST SECOND)
  execute_process(COMMAND "${PROGRAM}" ${args} --save-folder "${FOLDER}" RESULT_VARIABLE code OUTPUT_VARIABLE out
    ERROR_VARIABLE err)
  message("${run} run:\n${out}${err}")
  if(NOT code EQUAL 0)
    message(FATAL_ERROR "the ${run} run ended with ${code}")
  endif()
  foreach(line IN LISTS ${run}_LINES)
    string(FIND "${out}" "${line}" at)
    if(at EQUAL -1)
      message(FATAL_ERROR "the ${run} run is missing the line: ${line}")
    endif()
  endforeach()
endforeach()
