# The game's first start on a fresh save folder: PROGRAM with ARGS, the touch script SCRIPT and
# "--save-folder" WORK/Save, a screenshot at frame SHOT_FRAME that PROBE finds the terms dialog on
# (DIALOG points), and the preferences afterwards holding the accepted terms (the line ACCEPTED). Then
# the same save folder again without touches: the dialog stays away (CLEAR points at the same frame).
# Then a fresh save folder: the dialog is back.
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")
separate_arguments(args NATIVE_COMMAND "${ARGS}")
math(EXPR frames "${SHOT_FRAME} + 2")
string(LENGTH "${SHOT_FRAME}" digits)
math(EXPR zeros "5 - ${digits}")
string(REPEAT "0" ${zeros} padding)
set(shot "screenshot-${padding}${SHOT_FRAME}.png")

function(run name save touches points)
  set(dir "${WORK}/${name}")
  file(MAKE_DIRECTORY "${dir}")
  set(touch_args "")
  if(touches)
    set(touch_args --touches "${touches}")
    set(run_frames ${FRAMES})
  else()
    set(run_frames ${frames})
  endif()
  execute_process(COMMAND "${PROGRAM}" ${args} --frames ${run_frames} --screenshot-at ${SHOT_FRAME}
      --screenshot-dir "${dir}" --save-folder "${save}" ${touch_args}
    RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT code EQUAL 0)
    message(FATAL_ERROR "${name}: ${out}${err}exit code ${code}")
  endif()
  execute_process(COMMAND "${PROBE}" "${dir}/${shot}" 6 ${points} RESULT_VARIABLE probed
    OUTPUT_VARIABLE report ERROR_VARIABLE report)
  message("${name}: ${report}")
  if(NOT probed EQUAL 0)
    message(FATAL_ERROR "${name}: the screenshot at frame ${SHOT_FRAME} differs from the expected colours")
  endif()
endfunction()

set(defaults "${WORK}/Save/Documents/norvo-user-defaults")
run(first "${WORK}/Save" "${SCRIPT}" "${DIALOG}")
file(STRINGS "${defaults}" lines)
list(FIND lines "${ACCEPTED}" found)
if(found EQUAL -1)
  message(FATAL_ERROR "first: the preferences do not hold '${ACCEPTED}': ${lines}")
endif()
run(second "${WORK}/Save" "" "${CLEAR}")
run(fresh "${WORK}/FreshSave" "" "${DIALOG}")
