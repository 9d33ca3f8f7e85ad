# The whole chapter played twice, each time from nothing (a fresh home and save folder under WORK/One and
# WORK/Two): PROGRAM with ARGS under SCRIPT for FRAMES frames, with the screenshots of SHOTS ("frame=x,y=r,g,b
# ...", ;-separated) as checkpoints that PROBE must find those colours on. A replay keeps the game to its
# own clock and seed, so both plays must leave byte for byte the same checkpoint screenshots and the same
# save. Then the first play's save must give SAVE_TOOL's (ReplaySave.exe, run by MONO with MANAGED on
# MONO_PATH) "levels" report SAVE_LEVELS and a "read" report holding every text of SAVE_READ, and a
# further start on that folder under AGAIN_SCRIPT for AGAIN_FRAMES frames must show AGAIN_SHOTS. No play may
# print a line of FORBID_LINES; the first must print every line of EXPECT_LINES.
# The two plays run side by side, each this script run again with PLAY_FOLDER and PLAY_NAME.
cmake_policy(SET CMP0054 NEW)
separate_arguments(args NATIVE_COMMAND "${ARGS}")
include("${CMAKE_CURRENT_LIST_DIR}/ReplayPlay.cmake")
if(DEFINED PLAY_FOLDER)
  play("${PLAY_FOLDER}" ${PLAY_NAME} "${SCRIPT}" ${FRAMES} "${SHOTS}")
  return()
endif()
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")
set(ENV{MONO_PATH} "${MANAGED}")

# Neither play prints to its standard output (its messages go to the error output), so the second never
# reads what the first says.
execute_process(
  COMMAND "${CMAKE_COMMAND}" "-DPLAY_FOLDER=${WORK}/One" -DPLAY_NAME=first "-DPROGRAM=${PROGRAM}" "-DARGS=${ARGS}"
    "-DSCRIPT=${SCRIPT}" "-DFRAMES=${FRAMES}" "-DSHOTS=${SHOTS}" "-DEXPECT_LINES=${EXPECT_LINES}"
    "-DFORBID_LINES=${FORBID_LINES}" "-DPROBE=${PROBE}" -P "${CMAKE_CURRENT_LIST_FILE}"
  COMMAND "${CMAKE_COMMAND}" "-DPLAY_FOLDER=${WORK}/Two" -DPLAY_NAME=twice "-DPROGRAM=${PROGRAM}" "-DARGS=${ARGS}"
    "-DSCRIPT=${SCRIPT}" "-DFRAMES=${FRAMES}" "-DSHOTS=${SHOTS}" "-DEXPECT_LINES=${EXPECT_LINES}"
    "-DFORBID_LINES=${FORBID_LINES}" "-DPROBE=${PROBE}" -P "${CMAKE_CURRENT_LIST_FILE}"
  RESULTS_VARIABLE codes)
if(NOT codes STREQUAL "0;0")
  message(FATAL_ERROR "the plays went wrong (exit codes ${codes}); see their messages above")
endif()

function(same_bytes what one two)
  if(NOT EXISTS "${one}" OR NOT EXISTS "${two}")
    message(FATAL_ERROR "${what}: ${one} or ${two} is missing")
  endif()
  file(SHA256 "${one}" one_hash)
  file(SHA256 "${two}" two_hash)
  if(NOT one_hash STREQUAL two_hash)
    message(FATAL_ERROR "${what} differs between the two plays: ${one} and ${two}")
  endif()
endfunction()
foreach(shot IN LISTS SHOTS)
  string(REGEX MATCH "^[0-9]+" frame "${shot}")
  string(LENGTH "0000${frame}" length)
  math(EXPR start "${length} - 5")
  string(SUBSTRING "0000${frame}" ${start} 5 padded)
  same_bytes("the checkpoint at frame ${frame}" "${WORK}/One/Shots-first/screenshot-${padded}.png"
    "${WORK}/Two/Shots-twice/screenshot-${padded}.png")
endforeach()
set(save "${WORK}/One/Save/Documents/save.dat")
same_bytes("the save" "${save}" "${WORK}/Two/Save/Documents/save.dat")

execute_process(COMMAND "${MONO}" "${SAVE_TOOL}" levels "${save}" RESULT_VARIABLE code OUTPUT_VARIABLE said
  ERROR_VARIABLE said)
string(STRIP "${said}" said)
if(NOT code EQUAL 0 OR NOT said STREQUAL "${SAVE_LEVELS}")
  message(FATAL_ERROR "the save holds '${said}', not '${SAVE_LEVELS}'")
endif()
execute_process(COMMAND "${MONO}" "${SAVE_TOOL}" read "${save}" RESULT_VARIABLE code OUTPUT_VARIABLE said
  ERROR_VARIABLE said)
message("the save: ${said}")
foreach(part IN LISTS SAVE_READ)
  string(FIND "${said}" "${part}" at)
  if(NOT code EQUAL 0 OR at EQUAL -1)
    message(FATAL_ERROR "the save does not hold '${part}'")
  endif()
endforeach()

if(AGAIN_SCRIPT)
  play("${WORK}/One" again "${AGAIN_SCRIPT}" ${AGAIN_FRAMES} "${AGAIN_SHOTS}")
endif()
