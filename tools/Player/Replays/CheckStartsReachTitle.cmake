# RUNS starts of PROGRAM (with ARGS, --replay and --frames FRAMES) one after another, each on a fresh copy
# of the save SAVE_TOOL (ReplaySave.exe, run by MONO with MANAGED on MONO_PATH) writes for SAVE_KIND, in
# a home and save folder of its own under WORK. Every start must end by itself within TIME_LIMIT seconds
# (a start that freezes is stopped there and named) and its screenshot at frame SHOT must show the title:
# PROBE finds the colours of POINTS ("x,y=r,g,b ...") on it.
cmake_policy(SET CMP0054 NEW)
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")
set(save "${WORK}/${SAVE_KIND}.dat")
set(ENV{MONO_PATH} "${MANAGED}")
execute_process(COMMAND "${MONO}" "${SAVE_TOOL}" ${SAVE_KIND} "${save}" RESULT_VARIABLE code)
if(NOT code EQUAL 0)
  message(FATAL_ERROR "the ${SAVE_KIND} save could not be written: ${code}")
endif()
unset(ENV{MONO_PATH})
separate_arguments(args NATIVE_COMMAND "${ARGS}")
separate_arguments(points NATIVE_COMMAND "${POINTS}")
string(LENGTH "0000${SHOT}" length)
math(EXPR start "${length} - 5")
string(SUBSTRING "0000${SHOT}" ${start} 5 padded)
foreach(run RANGE 1 ${RUNS})
  set(dir "${WORK}/${run}")
  file(MAKE_DIRECTORY "${dir}/Save/Documents" "${dir}/Home")
  file(COPY_FILE "${save}" "${dir}/Save/Documents/save.dat")
  set(ENV{HOME} "${dir}/Home")
  execute_process(COMMAND "${PROGRAM}" ${args} --replay --save-folder "${dir}/Save" --frames ${FRAMES}
      --screenshot-at ${SHOT} --screenshot-dir "${dir}/Shots"
    TIMEOUT ${TIME_LIMIT} RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err)
  file(WRITE "${dir}/start.log" "${out}${err}")
  if(NOT code EQUAL 0)
    message(FATAL_ERROR "start ${run} of ${RUNS} did not end by itself (${code}); output in ${dir}/start.log")
  endif()
  execute_process(COMMAND "${PROBE}" "${dir}/Shots/screenshot-${padded}.png" 3 ${points}
    RESULT_VARIABLE probed OUTPUT_VARIABLE report ERROR_VARIABLE report)
  if(NOT probed EQUAL 0)
    message(FATAL_ERROR "start ${run} of ${RUNS} shows no title at frame ${SHOT}: ${report}")
  endif()
  file(REMOVE_RECURSE "${dir}")
endforeach()
message("${RUNS} starts reached the title")
