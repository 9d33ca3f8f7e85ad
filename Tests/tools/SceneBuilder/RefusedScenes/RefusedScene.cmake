# Runs the data tool on a scene it must refuse: it exits non-zero, prints EXPECT and writes no data
# folder at OUT.
#   cmake -DPROGRAM=<data tool> -DCONTENT=<content folder> -DSCENE=<scene> -DOUT=<folder> -DEXPECT=<text>
#     [-DFLAGS=<the tool's options>] -P
file(REMOVE_RECURSE "${OUT}")
execute_process(COMMAND "${PROGRAM}" "${OUT}" --content "${CONTENT}" ${FLAGS} "${SCENE}"
  RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE errors)
if(result EQUAL 0)
  message(FATAL_ERROR "the data tool took ${SCENE}")
endif()
string(FIND "${errors}" "${EXPECT}" at)
if(at EQUAL -1)
  message(FATAL_ERROR "expected '${EXPECT}', the tool said: ${errors}")
endif()
if(EXISTS "${OUT}")
  message(FATAL_ERROR "the refused scene left ${OUT} behind")
endif()
