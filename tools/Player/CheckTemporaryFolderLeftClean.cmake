# Starts PROGRAM with ARGS as a session without a runtime folder starts it (no XDG_RUNTIME_DIR, no
# PULSE_RUNTIME_PATH, a fresh home), its temporary folder (TMPDIR) one of its own under WORK, once with the
# save in the home and once with --save-folder; each run must exit with 0 and leave the temporary folder
# empty. The sound server's client library, which the sound output loads, makes its runtime folder
# ("pulse-XXXXXXXXXXXX") there when it is not given one, and nothing ever removes it.
include("${CMAKE_CURRENT_LIST_DIR}/LinkProgram.cmake")
separate_arguments(args NATIVE_COMMAND "${ARGS}")
set(home_args)
set(save_folder_args --save-folder "${WORK}/save_folder/Save")
foreach(run home save_folder)
  set(temporary "${WORK}/${run}/Tmp")
  norvo_link_program("${PROGRAM}" "${WORK}/${run}" program)
  file(MAKE_DIRECTORY "${temporary}")
  execute_process(COMMAND "${CMAKE_COMMAND}" -E env --unset=XDG_RUNTIME_DIR --unset=PULSE_RUNTIME_PATH
                          "TMPDIR=${temporary}" "HOME=${WORK}/${run}/Home" "${program}" ${args} ${${run}_args}
                  RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err)
  file(WRITE "${WORK}/${run}/run.log" "${out}${err}")
  if(NOT code EQUAL 0)
    message(FATAL_ERROR "${run} run: exit code ${code}; output in ${WORK}/${run}/run.log")
  endif()
  file(GLOB left RELATIVE "${temporary}" "${temporary}/*" "${temporary}/.*")
  if(left)
    string(REPLACE ";" ", " left "${left}")
    message(FATAL_ERROR "${run} run: left behind in its temporary folder: ${left}")
  endif()
  message("${run} run: the temporary folder is empty")
endforeach()
