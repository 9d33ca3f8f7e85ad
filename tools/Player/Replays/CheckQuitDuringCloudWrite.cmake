# Plays SCRIPT with --replay in a fresh save folder under WORK (HOME under it) and quits at frame FRAMES,
# among the victory's saves. A replay lets the local cloud finish each frame's calls before the next frame,
# so the quit usually finds no write running; the hand-over is reported, not required, and what must hold
# either way is that the save file and the cloud document hold the same bytes afterwards. The hand-over
# itself is checked in both orders by the save tests.
cmake_policy(SET CMP0054 NEW)
file(REMOVE_RECURSE "${WORK}")
separate_arguments(args NATIVE_COMMAND "${ARGS}")
set(ENV{HOME} "${WORK}/Home")
execute_process(COMMAND "${PROGRAM}" ${args} --replay --save-folder "${WORK}/Save" --frames ${FRAMES}
    --touches "${SCRIPT}"
  RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err)
file(WRITE "${WORK}/run.log" "${out}${err}")
if(NOT code EQUAL 0)
  message(FATAL_ERROR "exit code ${code}; output in ${WORK}/run.log")
endif()
string(FIND "${out}" "SaveUtility: the quit sends the last save to the cloud" at)
if(at EQUAL -1)
  message("the quit at frame ${FRAMES} found no cloud write running; output in ${WORK}/run.log")
else()
  message("the quit handed the last save to the cloud behind the running write")
endif()
set(save "${WORK}/Save/Documents/save.dat")
set(cloud "${WORK}/Save/Library/LocalCloud/Documents/save.dat")
foreach(path IN ITEMS "${save}" "${cloud}")
  if(NOT EXISTS "${path}")
    message(FATAL_ERROR "no ${path} after the quit")
  endif()
endforeach()
file(SHA256 "${save}" save_digest)
file(SHA256 "${cloud}" cloud_digest)
if(NOT save_digest STREQUAL cloud_digest)
  message(FATAL_ERROR "after the quit the save file and the cloud document differ: ${save} against ${cloud}")
endif()
message("the save file and the cloud document agree after the quit")
