# Runs PROGRAM with ARGS and checks its exit code (EXPECT_CODE) and that its output holds every line
# of EXPECT_LINES (a ;-separated list).
separate_arguments(args NATIVE_COMMAND "${ARGS}")
execute_process(COMMAND "${PROGRAM}" ${args} RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err)
message("${out}${err}")
if(NOT code STREQUAL EXPECT_CODE)
  message(FATAL_ERROR "exit code ${code}, expected ${EXPECT_CODE}")
endif()
foreach(line IN LISTS EXPECT_LINES)
  string(FIND "${out}" "${line}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "missing output line: ${line}")
  endif()
endforeach()
