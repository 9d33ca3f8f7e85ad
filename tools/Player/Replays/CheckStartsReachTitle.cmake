# RUNS starts of PROGRAM (with ARGS, --replay and --frames FRAMES), AT_ONCE of them side by side, each on a
# fresh copy of the save SAVE_TOOL (ReplaySave.exe, run by MONO with MANAGED on MONO_PATH) writes for
# SAVE_KIND, in a home and save folder of its own under WORK. Every start must end by itself within
# TIME_LIMIT seconds (a start that freezes is stopped there and named) and its screenshot at frame SHOT must
# show the title: PROBE finds the colours of POINTS ("x,y=r,g,b ...") on it.
# With RUN given, the script is one start (number RUN, on the save SAVE): the starts side by side are
# this script run again, each writing what went wrong, if anything, to its folder's "problem" file.
cmake_policy(SET CMP0054 NEW)
if(DEFINED RUN)
  set(dir "${WORK}/${RUN}")
  file(MAKE_DIRECTORY "${dir}/Save/Documents" "${dir}/Home")
  file(COPY_FILE "${SAVE}" "${dir}/Save/Documents/save.dat")
  set(ENV{HOME} "${dir}/Home")
  separate_arguments(args NATIVE_COMMAND "${ARGS}")
  separate_arguments(points NATIVE_COMMAND "${POINTS}")
  string(LENGTH "0000${SHOT}" length)
  math(EXPR start "${length} - 5")
  string(SUBSTRING "0000${SHOT}" ${start} 5 padded)
  execute_process(COMMAND "${PROGRAM}" ${args} --replay --save-folder "${dir}/Save" --frames ${FRAMES}
      --screenshot-at ${SHOT} --screenshot-dir "${dir}/Shots"
    TIMEOUT ${TIME_LIMIT} RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err)
  file(WRITE "${dir}/start.log" "${out}${err}")
  if(NOT code EQUAL 0)
    file(WRITE "${dir}/problem" "start ${RUN} of ${RUNS} did not end by itself (${code}); output in ${dir}/start.log")
    return()
  endif()
  execute_process(COMMAND "${PROBE}" "${dir}/Shots/screenshot-${padded}.png" 3 ${points}
    RESULT_VARIABLE probed OUTPUT_VARIABLE report ERROR_VARIABLE report)
  if(NOT probed EQUAL 0)
    file(WRITE "${dir}/problem" "start ${RUN} of ${RUNS} shows no title at frame ${SHOT}: ${report}")
    return()
  endif()
  file(REMOVE_RECURSE "${dir}")
  return()
endif()

file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")
set(save "${WORK}/${SAVE_KIND}.dat")
set(ENV{MONO_PATH} "${MANAGED}")
execute_process(COMMAND "${MONO}" "${SAVE_TOOL}" ${SAVE_KIND} "${save}" RESULT_VARIABLE code)
if(NOT code EQUAL 0)
  message(FATAL_ERROR "the ${SAVE_KIND} save could not be written: ${code}")
endif()
unset(ENV{MONO_PATH})
if(NOT AT_ONCE)
  set(AT_ONCE 1)
endif()
set(first 1)
while(first LESS_EQUAL RUNS)
  # The starts of one round run at once (execute_process runs its commands side by side); none reads
  # what the one before it prints.
  set(commands)
  set(round)
  set(run ${first})
  math(EXPR end "${first} + ${AT_ONCE}")
  while(run LESS_EQUAL RUNS AND run LESS end)
    list(APPEND commands COMMAND "${CMAKE_COMMAND}" "-DRUN=${run}" "-DRUNS=${RUNS}" "-DSAVE=${save}"
      "-DWORK=${WORK}" "-DPROGRAM=${PROGRAM}" "-DARGS=${ARGS}" "-DFRAMES=${FRAMES}" "-DSHOT=${SHOT}"
      "-DTIME_LIMIT=${TIME_LIMIT}" "-DPOINTS=${POINTS}" "-DPROBE=${PROBE}" -P "${CMAKE_CURRENT_LIST_FILE}")
    list(APPEND round ${run})
    math(EXPR run "${run} + 1")
  endwhile()
  execute_process(${commands} RESULT_VARIABLE code)
  foreach(run IN LISTS round)
    if(EXISTS "${WORK}/${run}/problem")
      file(READ "${WORK}/${run}/problem" problem)
      message(FATAL_ERROR "${problem}")
    elseif(EXISTS "${WORK}/${run}")
      message(FATAL_ERROR "start ${run} of ${RUNS} did not finish its check; its folder is ${WORK}/${run}")
    endif()
  endforeach()
  set(first ${run})
endwhile()
message("${RUNS} starts reached the title")
