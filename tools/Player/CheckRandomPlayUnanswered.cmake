# Runs scripts/random-play (SCRIPT, by PYTHON) over a stand-in player in BUILD whose screen keeps moving
# and shows the pause buttons, but whose presses open no pause menu: the run must end with exit code 1
# and say which press went unanswered, with its seed.
execute_process(COMMAND "${PYTHON}" "${SCRIPT}" --build "${BUILD}" --seed 5 --events 200 --work "${WORK}"
  RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT code EQUAL 1)
  message(FATAL_ERROR "exit code ${code}, not 1: ${out}${err}")
endif()
foreach(expected "FREEZE with seed 5" "the pause button at (160, 51) pressed at frame "
    ": the pause menu not up within a second")
  string(FIND "${out}" "${expected}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "no '${expected}' in: ${out}${err}")
  endif()
endforeach()
