# One case of the battle replays: the touch script SCRIPT followed by the case's own touches TOUCHES
# (";"-separated lines of "frame phase finger x y [tapCount]"), played and checked as CheckTitleReplay.cmake
# plays and checks a script (EXPECT_LINES, FORBID_LINES, SHOTS).
file(READ "${SCRIPT}" base)
set(case_script "${WORK}.touches")
file(WRITE "${case_script}" "${base}")
foreach(touch IN LISTS TOUCHES)
  file(APPEND "${case_script}" "${touch}\n")
endforeach()
set(SCRIPT "${case_script}")
include("${CMAKE_CURRENT_LIST_DIR}/CheckTitleReplay.cmake")
