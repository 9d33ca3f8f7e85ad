# Builds the chapter's scenes into a scratch data folder with the data tool's --reach check and prints its
# report: with RAN (the folder the replays noted the classes that ran in) first "ran in the chapter N1, in
# prepared saves N2, named by data N3 of M" with the classes of the last two groups, then "reached N of M
# game classes", the classes no scene names and those the list leaves out with their reason. The figures
# never fail the check; a list line that no longer holds (a listed class the data now names or a replay
# ran, or one the game no longer has) does, and so does a scene that does not build.
#   cmake -DTOOL=<data tool> -DMANAGED=<Managed folder> -DCONTENT=<content folder> -DLIST=<list file>
#     -DWORK=<scratch folder> "-DSCENES=<scene>;..." [-DRAN=<folder>] -P CheckClassReach.cmake
file(REMOVE_RECURSE "${WORK}")
file(COPY "${MANAGED}" DESTINATION "${WORK}/Data")
set(ran)
if(RAN)
  set(ran --ran "${RAN}")
endif()
execute_process(COMMAND "${TOOL}" "${WORK}/Data" --content "${CONTENT}" --reach "${LIST}" ${ran} ${SCENES}
  RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE err)
# The scratch data is of no use once the report is read.
file(REMOVE_RECURSE "${WORK}")
string(FIND "${out}" "ran in the chapter " start)
if(start EQUAL -1)
  string(FIND "${out}" "reached " start)
endif()
if(result OR start EQUAL -1)
  message(FATAL_ERROR "the data tool failed (${result}):\n${err}")
endif()
string(SUBSTRING "${out}" ${start} -1 report)
message("${report}")
if(report MATCHES "stale list line")
  message(FATAL_ERROR "${LIST} holds lines that no longer hold (above)")
endif()
