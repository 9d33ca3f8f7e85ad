# Starts the game on the whole save beside another copy: a cloud document, or the progress that an
# earlier version kept in the key-value store, of more progress than the local save and damaged in each
# of the ways a save gets damaged. SAVE_TOOL (ReplaySave.exe, run by MONO with MANAGED on MONO_PATH)
# writes the copies into WORK. PROGRAM runs with ARGS, --replay, --save-folder and SCRIPT (when given) for FRAMES
# frames, each run in a folder of its own under WORK (HOME under it). Each damaged copy is refused with
# its one line and never read or imported; the game runs its frames on the local save (no abort, no
# hang, no save file called damaged) and the save it leaves is the local one's. The whole cloud copy
# reads as whole and, showing more progress, is the save the game goes on with. The script's taps are not checked: the cloud's reads end on a worker thread, so
# the frame the title opens at varies with the machine's load.
cmake_policy(SET CMP0054 NEW)
file(REMOVE_RECURSE "${WORK}")
separate_arguments(args NATIVE_COMMAND "${ARGS}")
set(touch_args)
if(SCRIPT)
  set(touch_args --touches "${SCRIPT}")
endif()
set(ENV{MONO_PATH} "${MANAGED}")
execute_process(COMMAND "${MONO}" "${SAVE_TOOL}" damage "${WORK}/Saves" RESULT_VARIABLE code)
if(NOT code EQUAL 0)
  message(FATAL_ERROR "the copies could not be written: ${code}")
endif()

# Each run: its name, the copy's file under Saves, where the game finds it, and the line the run must
# print once (no semicolons: the runs are a list).
set(cloud_refusal "the cloud document is damaged")
set(store_refusal "SaveUtility: a saved ProgressData is damaged")
set(runs
  "cloud-whole|ahead.dat|cloud|SaveUtility: read the cloud copy"
  "cloud-truncated|ahead-truncated.dat|cloud|${cloud_refusal}"
  "cloud-bad-base64|ahead-bad-base64.dat|cloud|${cloud_refusal}"
  "cloud-wrong-version|ahead-wrong-version.dat|cloud|${cloud_refusal}"
  "cloud-missing-entry|ahead-missing-entry.dat|cloud|${cloud_refusal}"
  "cloud-text-room|ahead-text-room.dat|cloud|${cloud_refusal}"
  "cloud-huge-count|ahead-huge-count.dat|cloud|${cloud_refusal}"
  "cloud-long-list|ahead-long-list.dat|cloud|${cloud_refusal}"
  "cloud-other-record|ahead-other-record.dat|cloud|${cloud_refusal}"
  "store-bad-base64|store-bad-base64.dat|store|${store_refusal}"
  "store-truncated|store-truncated.dat|store|${store_refusal}"
  "store-long-list|store-long-list.dat|store|${store_refusal}"
  "store-other-record|store-other-record.dat|store|${store_refusal}"
  "store-number|store-number.dat|store|nothing imported"
  "store-cut|store-cut.dat|store|the store starts empty")

set(failures 0)
set(damaged 0)
foreach(run IN LISTS runs)
  string(REPLACE "|" ";" fields "${run}")
  list(GET fields 0 kind)
  list(GET fields 1 copy)
  list(GET fields 2 place)
  list(GET fields 3 expected)
  set(folder "${WORK}/${kind}")
  set(save "${folder}/Save/Documents/save.dat")
  if(place STREQUAL "cloud")
    set(target "${folder}/Save/Library/LocalCloud/Documents/save.dat")
    set(taken_line "SaveUtility: read the cloud copy")
  else()
    set(target "${folder}/Save/Library/LocalCloud/KeyValueStore.dat")
    set(taken_line "importing the key-value store's progress")
  endif()
  get_filename_component(target_dir "${target}" DIRECTORY)
  file(MAKE_DIRECTORY "${folder}/Home" "${folder}/Save/Documents" "${target_dir}")
  file(COPY_FILE "${WORK}/Saves/whole.dat" "${save}")
  file(COPY_FILE "${WORK}/Saves/${copy}" "${target}")
  set(ENV{HOME} "${folder}/Home")
  execute_process(COMMAND "${PROGRAM}" ${args} --replay --save-folder "${folder}/Save" --frames ${FRAMES}
      ${touch_args}
    RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err)
  file(WRITE "${folder}/run.log" "${out}${err}")
  set(problems)
  if(NOT code EQUAL 0)
    list(APPEND problems "exit code ${code}")
  endif()
  string(FIND "${out}${err}" "the save file ${save} is damaged" at)
  if(NOT at EQUAL -1)
    list(APPEND problems "the whole local save is called damaged")
  endif()
  string(FIND "${out}" "Ran ${FRAMES} frames" at)
  if(at EQUAL -1)
    list(APPEND problems "it did not run its frames")
  endif()
  string(REGEX MATCHALL "${expected}" lines "${out}${err}")
  list(LENGTH lines line_count)
  if(NOT line_count EQUAL 1)
    list(APPEND problems "${line_count} lines say '${expected}', not one")
  endif()
  if(NOT expected STREQUAL taken_line)
    math(EXPR damaged "${damaged} + 1")
    string(FIND "${out}${err}" "${taken_line}" at)
    if(NOT at EQUAL -1)
      list(APPEND problems "the damaged copy got as far as '${taken_line}'")
    endif()
  endif()
  execute_process(COMMAND "${MONO}" "${SAVE_TOOL}" read "${save}" RESULT_VARIABLE read_code OUTPUT_VARIABLE read_out)
  # The whole copy with more progress is taken (its level finished); every damaged one leaves the local save.
  if(kind STREQUAL "cloud-whole")
    if(NOT read_code EQUAL 0 OR NOT read_out MATCHES "completed:level1")
      list(APPEND problems "the save after the run is not the cloud copy: ${read_out}")
    endif()
  elseif(NOT read_code EQUAL 0 OR NOT read_out MATCHES "Hero level 2 \\(29 experience\\)"
         OR read_out MATCHES "completed:level1")
    list(APPEND problems "the save after the run is not the local one: ${read_out}")
  endif()
  if(problems)
    string(REPLACE ";" "; " problems "${problems}")
    message("${kind}: ${problems}; output in ${folder}/run.log")
    math(EXPR failures "${failures} + 1")
  else()
    message("${kind}: as expected")
  endif()
endforeach()
list(LENGTH runs starts)
message("${damaged} damaged copies")
if(failures GREATER 0)
  message(FATAL_ERROR "${failures} of the ${starts} starts went wrong")
endif()
