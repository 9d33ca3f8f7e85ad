# Plays the replay twice, each time in a folder of its own under WORK (emptied first, HOME under it):
# PROGRAM with ARGS, --replay and --save-folder, first on FIRST_SCRIPT with FIRST_SHOTS as checkpoints,
# then on SECOND_SCRIPT with SECOND_SHOTS, which continues from the first script's save. Every run must
# exit with 0 and print a hash for each of its checkpoints; the second script's runs must print every
# line of SECOND_LINES. The two plays must agree on every checkpoint's hash and on the save's bytes
# after each script; on a difference both screenshots are kept and the checkpoint is named.
# The two plays run side by side, each this script run again with PLAY, which writes what its play saw to
# WORK/playPLAY/seen.cmake.
cmake_policy(SET CMP0054 NEW)
set(save_file "Documents/save.dat")
separate_arguments(args NATIVE_COMMAND "${ARGS}")

function(run_script play script frames shots out_var)
  set(folder "${WORK}/play${play}")
  set(shot_args)
  foreach(frame IN LISTS shots)
    list(APPEND shot_args --screenshot-at ${frame})
  endforeach()
  set(ENV{HOME} "${folder}/Home")
  execute_process(COMMAND "${PROGRAM}" ${args} --replay --save-folder "${folder}/Save" --frames ${frames}
      ${shot_args} --screenshot-dir "${folder}/${script}" --touches "${${script}}"
    RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err)
  file(WRITE "${folder}/${script}.log" "${out}${err}")
  if(NOT code EQUAL 0)
    message(FATAL_ERROR "play ${play}, ${script}: exit code ${code}; output in ${folder}/${script}.log")
  endif()
  foreach(frame IN LISTS shots)
    string(LENGTH "0000${frame}" length)
    math(EXPR start "${length} - 5")
    string(SUBSTRING "0000${frame}" ${start} 5 padded)
    string(REGEX MATCH "Checkpoint ${padded} hash ([0-9a-f]+)" found "${out}")
    if(NOT found)
      message(FATAL_ERROR "play ${play}, ${script}: no hash for checkpoint ${frame}; output in ${folder}/${script}.log")
    endif()
    set(hash_${script}_${frame} "${CMAKE_MATCH_1}" PARENT_SCOPE)
  endforeach()
  if(EXISTS "${folder}/Save/${save_file}")
    file(SHA256 "${folder}/Save/${save_file}" digest)
  else()
    set(digest "none")
  endif()
  set(${out_var} "${out}" PARENT_SCOPE)
  set(save_${script} "${digest}" PARENT_SCOPE)
  if(NOT EXISTS "${folder}/Save/${save_file}")
    message(FATAL_ERROR "play ${play}, ${script}: no save written at ${folder}/Save/${save_file}")
  endif()
  file(COPY_FILE "${folder}/Save/${save_file}" "${folder}/save-after-${script}.dat")
endfunction()

if(DEFINED PLAY)
  set(play ${PLAY})
  run_script(${play} FIRST_SCRIPT ${FIRST_FRAMES} "${FIRST_SHOTS}" first_out)
  run_script(${play} SECOND_SCRIPT ${SECOND_FRAMES} "${SECOND_SHOTS}" second_out)
  foreach(line IN LISTS SECOND_LINES)
    string(FIND "${second_out}" "${line}" at)
    if(at EQUAL -1)
      message(FATAL_ERROR "play ${play}, SECOND_SCRIPT: missing output line: ${line}")
    endif()
  endforeach()
  set(seen)
  foreach(script FIRST_SCRIPT SECOND_SCRIPT)
    if(script STREQUAL "FIRST_SCRIPT")
      set(shots ${FIRST_SHOTS})
    else()
      set(shots ${SECOND_SHOTS})
    endif()
    foreach(frame IN LISTS shots)
      string(APPEND seen "set(play${play}_${script}_${frame} \"${hash_${script}_${frame}}\")\n")
    endforeach()
    string(APPEND seen "set(play${play}_save_${script} \"${save_${script}}\")\n")
  endforeach()
  file(WRITE "${WORK}/play${play}/seen.cmake" "${seen}")
  return()
endif()

file(REMOVE_RECURSE "${WORK}")
# Neither play prints to its standard output (its messages go to the error output), so the second never
# reads what the first says. The lists stay whole as quoted arguments.
execute_process(
  COMMAND "${CMAKE_COMMAND}" -DPLAY=1 "-DWORK=${WORK}" "-DPROGRAM=${PROGRAM}" "-DARGS=${ARGS}"
    "-DFIRST_SCRIPT=${FIRST_SCRIPT}" "-DFIRST_FRAMES=${FIRST_FRAMES}" "-DFIRST_SHOTS=${FIRST_SHOTS}"
    "-DSECOND_SCRIPT=${SECOND_SCRIPT}" "-DSECOND_FRAMES=${SECOND_FRAMES}" "-DSECOND_SHOTS=${SECOND_SHOTS}"
    "-DSECOND_LINES=${SECOND_LINES}" -P "${CMAKE_CURRENT_LIST_FILE}"
  COMMAND "${CMAKE_COMMAND}" -DPLAY=2 "-DWORK=${WORK}" "-DPROGRAM=${PROGRAM}" "-DARGS=${ARGS}"
    "-DFIRST_SCRIPT=${FIRST_SCRIPT}" "-DFIRST_FRAMES=${FIRST_FRAMES}" "-DFIRST_SHOTS=${FIRST_SHOTS}"
    "-DSECOND_SCRIPT=${SECOND_SCRIPT}" "-DSECOND_FRAMES=${SECOND_FRAMES}" "-DSECOND_SHOTS=${SECOND_SHOTS}"
    "-DSECOND_LINES=${SECOND_LINES}" -P "${CMAKE_CURRENT_LIST_FILE}"
  RESULTS_VARIABLE codes)
if(NOT codes STREQUAL "0;0")
  message(FATAL_ERROR "the plays went wrong (exit codes ${codes}); see their messages above")
endif()
foreach(play 1 2)
  include("${WORK}/play${play}/seen.cmake")
endforeach()

set(differences 0)
foreach(script FIRST_SCRIPT SECOND_SCRIPT)
  if(script STREQUAL "FIRST_SCRIPT")
    set(shots ${FIRST_SHOTS})
  else()
    set(shots ${SECOND_SHOTS})
  endif()
  foreach(frame IN LISTS shots)
    if(NOT play1_${script}_${frame} STREQUAL play2_${script}_${frame})
      string(LENGTH "0000${frame}" length)
      math(EXPR start "${length} - 5")
      string(SUBSTRING "0000${frame}" ${start} 5 padded)
      message("${script} checkpoint ${frame} differs: ${play1_${script}_${frame}} against "
        "${play2_${script}_${frame}}; see ${WORK}/play1/${script}/screenshot-${padded}.png and "
        "${WORK}/play2/${script}/screenshot-${padded}.png")
      math(EXPR differences "${differences} + 1")
    endif()
  endforeach()
  if(NOT play1_save_${script} STREQUAL play2_save_${script})
    message("the save after ${script} differs: see ${WORK}/play1/save-after-${script}.dat and "
      "${WORK}/play2/save-after-${script}.dat")
    math(EXPR differences "${differences} + 1")
  endif()
endforeach()
if(differences GREATER 0)
  message(FATAL_ERROR "the two plays differ in ${differences} place(s)")
endif()
message("both plays agree on every checkpoint and on the save")
