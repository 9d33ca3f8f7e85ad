#!/bin/sh
# The two-player sample with a third player: the server and its client as CheckTwoPeers.sh runs them, and,
# once the client has joined, a third player (the intruder's data folder) that joins too and keeps calling
# the cube's "Greet" and "Stopped" for the others, which the server relays to the client naming the third
# player as their sender. The client must take neither: it greets only the server's word, ignores the
# third player's stop and still ends where the server's cube stopped, told so by player 0. The outputs
# stay in OUTDIR.
#   CheckRelayedStop.sh PLAYER DATA_DIR INTRUDER_DATA_DIR OUTDIR
set -u
player="$1" data="$2" intruder_data="$3" out="$4"
rm -rf "$out"
mkdir -p "$out"
NORVO_NET_PORT=$(sh "$(dirname "$0")/FreeUdpPort.sh")
export NORVO_NET_PORT
joined="$out/client-joined"
NORVO_NET_ROLE=server "$player" "$data" --headless --frames 100000 > "$out/server.log" 2>&1 &
server=$!
NORVO_NET_INTRUDE_AFTER="$joined" "$player" "$intruder_data" --headless --frames 100000 > "$out/intruder.log" 2>&1 &
intruder=$!
sleep 1
NORVO_NET_ROLE=client "$player" "$data" --headless --frames 100000 > "$out/client.log" 2>&1 &
client=$!
# The third player joins once the client has (or after 30 s).
for _ in $(seq 120); do
    grep -q "Two peers: joined as player" "$out/client.log" 2>/dev/null && break
    sleep 0.25
done
touch "$joined"
wait $client
client=$?
wait $server
server=$?
wait $intruder
echo "port $NORVO_NET_PORT: server exited with $server, client with $client"

fail() {
    echo "CheckRelayedStop: $1"
    for side in server client intruder; do echo "--- $side"; cat "$out/$side.log"; done
    exit 1
}
[ $server -eq 0 ] && [ $client -eq 0 ] || fail "the server and the client did not both exit with 0"
grep -q "Third player: called Greet and Stopped for the others" "$out/intruder.log" ||
    fail "the third player never made its calls"
grep -q "Two peers: player 2 joined" "$out/server.log" || fail "the third player never joined the server"
grep -q "Two peers: player 2 may not say the cube stopped; ignored" "$out/client.log" ||
    fail "the client never got the third player's relayed stop, or took it"
! grep -q "Two peers: player 2 says the cube stopped" "$out/client.log" || fail "the client took the third player's stop"
! grep -q "a word from the third player" "$out/client.log" || fail "the client took the third player's greeting"
grep -qF "Two peers: greeting 'welcome to the cube' from player 0" "$out/client.log" ||
    fail "the client never got the server's greeting"
stopped=$(sed -n 's/.*Two peers: the cube stopped at \(([^)]*)\).*/\1/p' "$out/server.log" | head -n 1)
[ -n "$stopped" ] || fail "the server's cube never stopped"
grep -qF "Two peers: player 0 says the cube stopped at $stopped; here it ends at $stopped" "$out/client.log" ||
    fail "the client's cube does not end where the server's stopped, $stopped"
! grep -qE "Exception|gave up" "$out/server.log" "$out/client.log" || fail "the server or the client reported a failure"
echo "CheckRelayedStop: the client ignored the third player's calls and ends at $stopped, where the server's stopped"
