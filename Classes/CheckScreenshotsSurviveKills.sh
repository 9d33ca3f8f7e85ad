#!/usr/bin/env bash
# Kills the player again and again while it writes a screenshot every frame, then reads every PNG it
# left: a kill may cost the frame being written, never leave an empty or partial image under a
# screenshot's name.
#   CheckScreenshotsSurviveKills.sh <player> <png probe> <data folder> <screenshot folder> <kills>
set -uo pipefail
player="$1" probe="$2" data="$3" shots="$4" kills="$5"
rm -rf "$shots"
mkdir -p "$shots"
for ((i = 0; i < kills; ++i)); do
  # A folder per run: a later run must not overwrite what an earlier kill left.
  "$player" --headless --frames 100000 --screenshot-every 1 --screenshot-dir "$shots/run-$i" "$data" >/dev/null 2>&1 &
  pid=$!
  # Past start-up, at a different moment of a frame each time.
  sleep "$(printf '1.%03d' $((RANDOM % 1000)))"
  kill -KILL "$pid" 2>/dev/null
  wait "$pid" 2>/dev/null
done
count=0
for png in "$shots"/run-*/*.png; do
  [ -e "$png" ] || continue
  count=$((count + 1))
  if [ ! -s "$png" ] || ! "$probe" "$png" 255 0,0=0,0,0 >/dev/null; then
    echo "damaged screenshot after a kill: $png"
    exit 1
  fi
done
if [ "$count" -eq 0 ]; then
  echo "no screenshot was written before the kills"
  exit 1
fi
echo "$kills kills, $count whole screenshots"
