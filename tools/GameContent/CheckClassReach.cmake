# Builds the chapter's scenes into a scratch data folder with the data tool's --reach check and prints its
# report: "reached N of M game classes", the classes no scene names and those the list leaves out with
# their reason. The figure never fails the check; a list line that no longer holds (a listed class the
# data now names, or one the game no longer has) does, and so does a scene that does not build.
#   cmake -DTOOL=<data tool> -DMANAGED=<Managed folder> -DCONTENT=<content folder> -DLIST=<list file>
#     -DWORK=<scratch folder> "-DSCENES=<scene>;..." -P CheckClassReach.cmake
file(REMOVE_RECURSE "${WORK}")
file(COPY "${MANAGED}" DESTINATION "${WORK}/Data")
execute_process(COMMAND "${TOOL}" "${WORK}/Data" --content "${CONTENT}" --reach "${LIST}" ${SCENES}
  RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE err)
# The scratch data is of no use once the report is read.
file(REMOVE_RECURSE "${WORK}")
string(FIND "${out}" "reached " start)
if(result OR start EQUAL -1)
  message(FATAL_ERROR "the data tool failed (${result}):\n${err}")
endif()
string(SUBSTRING "${out}" ${start} -1 report)
message("${report}")
if(report MATCHES "stale list line")
  message(FATAL_ERROR "${LIST} holds lines that no longer hold (above)")
endif()
