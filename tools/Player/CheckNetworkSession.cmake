# Runs the network sample as a user runs it: the master server program (SERVICES) on MASTER_PORT, and
# at once the player (PROGRAM) twice, on SERVER_DATA and on CLIENT_DATA, headless. Both players must
# exit with 0, the server's output must hold every line of SERVER_LINES and the client's every line of
# CLIENT_LINES (;-separated); neither may print a line of FORBID_LINES. The outputs stay in DIR.
file(MAKE_DIRECTORY "${DIR}")
set(script [=[
"$1" master --port "$2" > "$6/master.log" 2>&1 & master=$!
"$3" "$4" --headless --frames 100000 > "$6/server.log" 2>&1 & server=$!
"$3" "$5" --headless --frames 100000 > "$6/client.log" 2>&1; client=$?
wait $server; server=$?
kill $master; wait $master
echo "server $server client $client"
test $server -eq 0 && test $client -eq 0
]=])
execute_process(COMMAND sh -c "${script}" sh "${SERVICES}" "${MASTER_PORT}" "${PROGRAM}" "${SERVER_DATA}"
                        "${CLIENT_DATA}" "${DIR}"
  RESULT_VARIABLE code OUTPUT_VARIABLE codes)
file(READ "${DIR}/server.log" server_out)
file(READ "${DIR}/client.log" client_out)
message("--- server\n${server_out}--- client\n${client_out}--- ${codes}")
if(NOT code EQUAL 0)
  message(FATAL_ERROR "the players did not both exit with 0: ${codes}")
endif()
foreach(side server client)
  string(TOUPPER "${side}" upper)
  foreach(line IN LISTS ${upper}_LINES)
    string(FIND "${${side}_out}" "${line}" at)
    if(at EQUAL -1)
      message(FATAL_ERROR "missing ${side} line: ${line}")
    endif()
  endforeach()
  foreach(line IN LISTS FORBID_LINES)
    string(FIND "${${side}_out}" "${line}" at)
    if(NOT at EQUAL -1)
      message(FATAL_ERROR "unexpected ${side} line: ${line}")
    endif()
  endforeach()
endforeach()
