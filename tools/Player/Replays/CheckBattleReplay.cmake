# One case of the battle replays: the touch script SCRIPT followed by the case's own touches TOUCHES
# (";"-separated lines of "frame phase finger x y [tapCount]"), played and checked as CheckTitleReplay.cmake
# plays and checks a script (EXPECT_LINES, FORBID_LINES, SHOTS). When SAVE_KIND is given, the game starts
# on the save that SAVE_TOOL (ReplaySave.exe, run by MONO with MANAGED on MONO_PATH) writes for that kind.
# With SAVE_INT ("KEY = VALUE"), the save left behind must hold that int entry, as SAVE_TOOL reads it.
file(READ "${SCRIPT}" base)
set(case_script "${WORK}.touches")
file(WRITE "${case_script}" "${base}")
foreach(touch IN LISTS TOUCHES)
  file(APPEND "${case_script}" "${touch}\n")
endforeach()
set(SCRIPT "${case_script}")
if(SAVE_KIND)
  set(SAVE "${WORK}-${SAVE_KIND}.dat")
  set(ENV{MONO_PATH} "${MANAGED}")
  execute_process(COMMAND "${MONO}" "${SAVE_TOOL}" ${SAVE_KIND} "${SAVE}" RESULT_VARIABLE code)
  if(NOT code EQUAL 0)
    message(FATAL_ERROR "the ${SAVE_KIND} save could not be written: ${code}")
  endif()
endif()
include("${CMAKE_CURRENT_LIST_DIR}/CheckTitleReplay.cmake")
if(SAVE_INT)
  set(ENV{MONO_PATH} "${MANAGED}")
  string(REGEX MATCH "^[^ ]+" key "${SAVE_INT}")
  execute_process(COMMAND "${MONO}" "${SAVE_TOOL}" int "${WORK}/Save/Documents/save.dat" "${key}"
    RESULT_VARIABLE code OUTPUT_VARIABLE said ERROR_VARIABLE said)
  string(STRIP "${said}" said)
  if(NOT code EQUAL 0 OR NOT said STREQUAL "${SAVE_INT}")
    message(FATAL_ERROR "the save holds '${said}', not '${SAVE_INT}'")
  endif()
endif()
