#!/bin/sh
# Plays the two-player sample as two users do, headless: the host's player with its touch script, then a
# second later the joining player with its own, both on the same data folder and a free UDP port of
# this machine. Both must exit with 0 and their screenshots must show what their keys and buttons did:
# the host's cube (green on its own screen, red on the other's) moved by its keys to the right edge
# (736, 320), the joiner's moved up by its keys (608, 128) and, once destroyed by its button, gone from
# both screens (the background there). The scripts' frames leave a wide margin either side of what the
# other player does, as the two programs' frames need not keep pace. The outputs stay in OUTDIR.
#   CheckTwoPlayers.sh PLAYER DATA_DIR TOUCHES_DIR PROBE OUTDIR
set -u
player="$1" data="$2" touches="$3" probe="$4" out="$5"
rm -rf "$out"
mkdir -p "$out/host" "$out/join"
port=$(python3 -c 'import socket; s = socket.socket(socket.AF_INET, socket.SOCK_DGRAM); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])' 2>/dev/null) ||
    port=$((30000 + $$ % 20000))
export NORVO_NET_PORT="$port"
HOME="$out/host" "$player" "$data" --headless --frames 720 --touches "$touches/TwoPlayersHost.touches" \
    --screenshot-at 400 --screenshot-at 700 --screenshot-dir "$out/host" > "$out/host.log" 2>&1 &
host=$!
sleep 1
HOME="$out/join" "$player" "$data" --headless --frames 580 --touches "$touches/TwoPlayersJoin.touches" \
    --screenshot-at 300 --screenshot-at 560 --screenshot-dir "$out/join" > "$out/join.log" 2>&1
join=$?
wait $host
host=$?
fail() {
    echo "CheckTwoPlayers: $1"
    echo "--- host"; cat "$out/host.log"; echo "--- join"; cat "$out/join.log"
    exit 1
}
[ $host -eq 0 ] && [ $join -eq 0 ] || fail "the players did not both exit with 0 ($host, $join)"
! grep -qE "Exception|must be a prefab|Failed Network" "$out/host.log" "$out/join.log" || fail "a player reported a failure"
mine=59,237,89 theirs=255,89,59 background=31,31,56
check() {
    "$probe" "$out/$1" 3 $2 || fail "$1 does not show what the input did"
}
check host/screenshot-00400.png "736,320=$mine 608,128=$theirs"
check join/screenshot-00300.png "736,320=$theirs 608,128=$mine"
check host/screenshot-00700.png "736,320=$mine 608,128=$background"
check join/screenshot-00560.png "736,320=$theirs 608,128=$background"
echo "CheckTwoPlayers: both screens followed both players' keys and the destroyed cube"
