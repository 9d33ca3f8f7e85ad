# Runs scripts/random-play (SCRIPT, by PYTHON) over a stand-in player in BUILD that hangs after its
# first frames: the run must end with exit code 1 well before the stand-in's own end, and say it froze,
# with its seed and the frame and touch the hang came after.
string(TIMESTAMP started "%s")
execute_process(COMMAND "${PYTHON}" "${SCRIPT}" --build "${BUILD}" --seed 5 --events 50 --work "${WORK}"
  RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err)
string(TIMESTAMP ended "%s")
math(EXPR seconds "${ended} - ${started}")
if(NOT code EQUAL 1)
  message(FATAL_ERROR "exit code ${code}, not 1: ${out}${err}")
endif()
foreach(expected "FREEZE with seed 5" "no frame for 10 s after frame 600, after event ")
  string(FIND "${out}" "${expected}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "no '${expected}' in: ${out}${err}")
  endif()
endforeach()
if(seconds GREATER 60)
  message(FATAL_ERROR "the hang was reported after ${seconds} s")
endif()
