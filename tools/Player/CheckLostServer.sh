#!/bin/sh
# The two-player sample's client when its server dies: the host's player hosts (TwoPlayersHost.touches)
# and the joining player joins a second later (LostServerJoin.touches); once both cubes are on the
# joiner's screen the host's process is killed, as a crash or a pulled cable ends it, without a word to
# the client. When the client's connection is declared lost it must hold no network object any more: its
# own cube and the server's copy both gone, so nothing is left moving and a later game starts clean. The
# outputs stay in OUTDIR.
#   CheckLostServer.sh PLAYER DATA_DIR TOUCHES_DIR CLIENT_TOUCHES OUTDIR
set -u
player="$1" data="$2" touches="$3" join_touches="$4" out="$5"
host=""
fail() {
    [ -n "$host" ] && kill -9 "$host" 2>/dev/null
    echo "CheckLostServer: $1"
    echo "--- host"; cat "$out/host.log"; echo "--- join"; cat "$out/join.log"
    exit 1
}
rm -rf "$out"
mkdir -p "$out/host" "$out/join"
NORVO_NET_PORT=$(sh "$(dirname "$0")/FreeUdpPort.sh")
export NORVO_NET_PORT
HOME="$out/host" "$player" "$data" --headless --frames 100000 --touches "$touches/TwoPlayersHost.touches" \
    > "$out/host.log" 2>&1 &
host=$!
sleep 1
HOME="$out/join" "$player" "$data" --headless --frames 900 --touches "$join_touches" > "$out/join.log" 2>&1 &
join=$!
# Both cubes are made once the join is through; then the server goes without a goodbye.
tries=0
until grep -q "Joined as player" "$out/join.log" 2>/dev/null || [ $tries -ge 40 ]; do
    sleep 0.5
    tries=$((tries + 1))
done
sleep 2
kill -9 "$host"
wait "$host" 2>/dev/null
wait "$join"
joined=$?
[ $joined -eq 0 ] || fail "the joining player did not exit with 0 ($joined)"
! grep -qE "Exception|NullReference" "$out/join.log" || fail "the joining player reported a failure"
grep -q "Two players: Left the game: LostConnection; 0 network object(s) left" "$out/join.log" ||
    fail "the client did not lose its connection with no network object left"
echo "CheckLostServer: the client lost its server and kept no network object"
