# Runs the content build's class count (CheckClassReach.cmake) on the fixture game: the engine's
# assemblies with the fixture's Assembly-CSharp.dll in place of the game's, and the fixture scene. Each
# line of EXPECT must be in the check's output; with FAILS the check must fail, otherwise pass.
#   cmake -DCHECK=<CheckClassReach.cmake> -DTOOL=<data tool> -DMANAGED=<Managed folder> -DFIXTURE=<assembly>
#     -DLIST=<list file> -DSCENE=<scene> -DWORK=<scratch folder> "-DEXPECT=<line>;..." [-DRAN=<folder>] [-DFAILS=1]
#     -P CheckReachFixture.cmake
file(REMOVE_RECURSE "${WORK}")
file(COPY "${MANAGED}" DESTINATION "${WORK}")
file(COPY_FILE "${FIXTURE}" "${WORK}/Managed/Assembly-CSharp.dll")
get_filename_component(content "${SCENE}" DIRECTORY)
execute_process(COMMAND "${CMAKE_COMMAND}" "-DTOOL=${TOOL}" "-DMANAGED=${WORK}/Managed" "-DCONTENT=${content}"
  "-DLIST=${LIST}" "-DWORK=${WORK}/Check" "-DSCENES=${SCENE}" "-DRAN=${RAN}" -P "${CHECK}"
  RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE err)
file(REMOVE_RECURSE "${WORK}")
set(said "${out}${err}")
if(FAILS AND NOT result)
  message(FATAL_ERROR "the check passed where it must fail:\n${said}")
elseif(NOT FAILS AND result)
  message(FATAL_ERROR "the check failed:\n${said}")
endif()
foreach(line IN LISTS EXPECT)
  string(FIND "${said}" "${line}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "'${line}' is not in the check's report:\n${said}")
  endif()
endforeach()
