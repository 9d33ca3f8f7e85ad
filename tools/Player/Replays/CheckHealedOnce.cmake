# A level's one-time event played twice: the replay of CheckBattleReplay.cmake (SCRIPT, TOUCHES, SAVE_KIND,
# SAVE_READ and the rest as it reads them) with FIRST_SHOTS, then the same script again on the save the
# first run left, with AGAIN_SHOTS (the event's frames showing it not played again); the second save must
# still say each text of SAVE_READ.
cmake_policy(SET CMP0011 NEW) # the included checks set policies of their own
set(base_work "${WORK}")
set(base_script "${SCRIPT}")
set(WORK "${base_work}/first")
set(SHOTS "${FIRST_SHOTS}")
include("${CMAKE_CURRENT_LIST_DIR}/CheckBattleReplay.cmake")
file(COPY_FILE "${WORK}/Save/Documents/save.dat" "${base_work}/after-first.dat")
set(SAVE_KIND "") # given with -D, so emptied rather than unset
set(SAVE "${base_work}/after-first.dat")
set(WORK "${base_work}/again")
set(SCRIPT "${base_script}")
set(SHOTS "${AGAIN_SHOTS}")
include("${CMAKE_CURRENT_LIST_DIR}/CheckBattleReplay.cmake")
