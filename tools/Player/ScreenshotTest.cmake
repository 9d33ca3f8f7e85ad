# A test that runs the player with ARGS and checks one of its screenshots with CheckScreenshot.cmake:
# the shot SHOT written in DIR must match POINTS (x,y=r,g,b[/tolerance], ;-separated) within TOLERANCE.
# With WORK, the player runs from that folder of its own.
#
#   norvo_player_screenshot_test(<test name> ARGS <args> [WORK <dir>] DIR <dir> SHOT <file>
#     TOLERANCE <n> POINTS <points>)
function(norvo_player_screenshot_test name)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "ARGS;WORK;DIR;SHOT;TOLERANCE;POINTS" "")
  if(NOT DEFINED arg_ARGS OR NOT arg_DIR OR NOT arg_SHOT OR NOT DEFINED arg_TOLERANCE OR NOT DEFINED arg_POINTS
     OR arg_UNPARSED_ARGUMENTS)
    message(FATAL_ERROR "norvo_player_screenshot_test(${name}): needs ARGS, DIR, SHOT, TOLERANCE and POINTS"
      " (unparsed: ${arg_UNPARSED_ARGUMENTS})")
  endif()
  # The check empties DIR before the run, so two tests sharing one would delete each other's shots when
  # ctest runs them side by side.
  get_property(dirs GLOBAL PROPERTY NORVO_PLAYER_SCREENSHOT_DIRS)
  if("${arg_DIR}" IN_LIST dirs)
    message(FATAL_ERROR "norvo_player_screenshot_test(${name}): another test already writes to ${arg_DIR}")
  endif()
  set_property(GLOBAL APPEND PROPERTY NORVO_PLAYER_SCREENSHOT_DIRS "${arg_DIR}")
  set(work "")
  if(DEFINED arg_WORK)
    set(work "-DWORK=${arg_WORK}")
  endif()
  add_test(NAME ${name}
    COMMAND ${CMAKE_COMMAND} -DPROGRAM=$<TARGET_FILE:norvo_player_app> "-DARGS=${arg_ARGS}" ${work}
      "-DDIR=${arg_DIR}" "-DSHOT=${arg_SHOT}" -DPROBE=$<TARGET_FILE:norvo_screenshot_probe>
      "-DTOLERANCE=${arg_TOLERANCE}" "-DPOINTS=${arg_POINTS}"
      -P "${CMAKE_CURRENT_SOURCE_DIR}/CheckScreenshot.cmake")
endfunction()
