#!/bin/sh
# Runs the two-player sample as a user runs it: the player twice on the same data folder, headless, the
# server first and then the client (NORVO_NET_ROLE=client), both on a free UDP port of this machine.
# Both must exit with 0; the server must have seen the player join and leave, and the client must have
# received the server's buffered greeting, at least one position of the cube, end where the server's
# cube stopped and see the count that the server's counter script packed. The outputs stay in OUTDIR.
#   CheckTwoPeers.sh PLAYER DATA_DIR OUTDIR
set -u
player="$1" data="$2" out="$3"
mkdir -p "$out"
# A free port: one the kernel hands out for a moment, else one picked from a quiet range.
port=$(python3 -c 'import socket; s = socket.socket(socket.AF_INET, socket.SOCK_DGRAM); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])' 2>/dev/null) ||
    port=$((30000 + $$ % 20000))
export NORVO_NET_PORT="$port"
NORVO_NET_ROLE=server "$player" "$data" --headless --frames 100000 > "$out/server.log" 2>&1 &
server=$!
sleep 1
NORVO_NET_ROLE=client "$player" "$data" --headless --frames 100000 > "$out/client.log" 2>&1
client=$?
wait $server
server=$?
echo "port $port: server exited with $server, client with $client"

fail() {
    echo "CheckTwoPeers: $1"
    echo "--- server"; cat "$out/server.log"; echo "--- client"; cat "$out/client.log"
    exit 1
}
[ $server -eq 0 ] && [ $client -eq 0 ] || fail "the players did not both exit with 0"
for line in "Two peers: the server started on port $port with NoError" "Two peers: player 1 joined" \
    "Two peers: player 1 left"; do
    grep -qF "$line" "$out/server.log" || fail "missing server line: $line"
done
for line in "Two peers: the client asked to join with NoError" "Two peers: joined as player 1" \
    "Two peers: greeting 'welcome to the cube' from player 0" "Two peers: the cube came to"; do
    grep -qF "$line" "$out/client.log" || fail "missing client line: $line"
done
stopped=$(sed -n 's/.*Two peers: the cube stopped at \(([^)]*)\).*/\1/p' "$out/server.log" | head -n 1)
frames=$(sed -n 's/.*Two peers: the cube stopped at .* after \([0-9]*\) frames.*/\1/p' "$out/server.log" | head -n 1)
[ -n "$stopped" ] || fail "the server's cube never stopped"
grep -qF "Two peers: player 0 says the cube stopped at $stopped; here it ends at $stopped" "$out/client.log" ||
    fail "the client's cube does not end where the server's stopped, $stopped"
# The counter's view carries what its script's OnSerializeNetworkView packed.
[ -n "$frames" ] && grep -qxF "Two peers: the counter came to $frames" "$out/client.log" ||
    fail "the client's counter never came to the server's $frames frames"
for side in server client; do
    ! grep -qE "Exception|gave up|Couldn't|doesn't exist|not found during lookup|Failed to|failed because" "$out/$side.log" ||
        fail "the $side reported a failure"
done
echo "CheckTwoPeers: the client's cube ends at $stopped, where the server's stopped"
