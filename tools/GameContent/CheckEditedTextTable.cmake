# Compiles the game's content from a copy of CONTENT whose English table gives KEY the text TEXT, runs
# PLAYER on it (ARGS, with a screenshot into WORK), and PROBE checks that the room shows the new text and
# not OLD_TEXT: every point of NEW_POINTS (letters of the new text) matches, and OLD_POINTS (where the old
# text's letters were) do not all match.
#   -DTOOL= -DPLAYER= -DPROBE= -DCONTENT= -DSCENE= -DMANAGED= -DWORK= -DKEY= -DTEXT= -DOLD_TEXT=
#   -DARGS= -DSHOT= -DNEW_POINTS= -DOLD_POINTS=
file(REMOVE_RECURSE "${WORK}")
file(COPY "${CONTENT}/" DESTINATION "${WORK}/Content")
set(table "${WORK}/Content/Texts/EN.texts")
file(READ "${table}" texts)
string(REGEX REPLACE "\n${KEY} =[^\n]*" "\n${KEY} = ${TEXT}" edited "${texts}")
if(edited STREQUAL texts)
  message(FATAL_ERROR "the English table has no line for '${KEY}'")
endif()
file(WRITE "${table}" "${edited}")

file(COPY "${MANAGED}/" DESTINATION "${WORK}/Data/Managed")
execute_process(COMMAND "${TOOL}" "${WORK}/Data" --content "${WORK}/Content" "${SCENE}"
  RESULT_VARIABLE built OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT built EQUAL 0)
  message(FATAL_ERROR "${out}${err}the edited content does not compile: ${built}")
endif()

set(ENV{HOME} "${WORK}")
set(ENV{LANGUAGE} "en")
separate_arguments(args NATIVE_COMMAND "${ARGS}")
execute_process(COMMAND "${PLAYER}" "${WORK}/Data" ${args} --screenshot-dir "${WORK}"
  RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err)
message("${out}")
if(NOT code EQUAL 0)
  message(FATAL_ERROR "${err}the player exited with ${code}")
endif()
execute_process(COMMAND "${PROBE}" "${WORK}/${SHOT}" 3 ${NEW_POINTS} RESULT_VARIABLE probed)
if(NOT probed EQUAL 0)
  message(FATAL_ERROR "the screenshot does not show the edited line where expected")
endif()
execute_process(COMMAND "${PROBE}" "${WORK}/${SHOT}" 3 ${OLD_POINTS} RESULT_VARIABLE probed OUTPUT_QUIET)
if(NOT probed EQUAL 1)
  message(FATAL_ERROR "the screenshot still shows the old line's letters (probe: ${probed})")
endif()
