#!/usr/bin/env bash
# Kills the player again and again while it writes a screenshot every frame, and after each kill reads
# every PNG in the folder: a kill may cost the frame being written, never leave an empty or partial
# image under a screenshot's name. Four players at a time share one folder, so most writes replace
# another run's image and two players write the same names at once; checking after every round of
# kills keeps a later run from covering up what an earlier one left. The players run a copy of the data
# without its scripts, which starts in a fraction of the time.
#   CheckScreenshotsSurviveKills.sh <player> <png probe> <data folder> <screenshot folder> <kills>
set -uo pipefail
player="$1" probe="$2" data="$(cd "$3" && pwd)" shots="$4" kills="$5"
players=4
work="$shots.work"
rm -rf "$shots" "$work"
mkdir -p "$shots" "$work/Data"
for entry in "$data"/*; do
  [ "${entry##*/}" = Managed ] || ln -s "$entry" "$work/Data/"
done

# Starts one player, waits past a few of its reported screenshots (the later ones are being written
# then) and kills it at a varied moment; fails when it reports none in time.
run_and_kill() {
  local run="$1" log="$work/run-$1.log"
  : >"$log"
  "$player" --headless --frames 100000 --screenshot-every 1 --screenshot-dir "$shots" "$work/Data" >"$log" 2>&1 &
  local pid=$! wanted=$((1 + $1 % 3)) started=$SECONDS
  until [ "$(grep -c '^Screenshot ' "$log")" -ge "$wanted" ]; do
    if ! kill -0 "$pid" 2>/dev/null || ((SECONDS - started > 60)); then
      kill -KILL "$pid" 2>/dev/null
      wait "$pid" 2>/dev/null
      echo "run $run: the player reported no $wanted screenshots:"
      cat "$log"
      return 1
    fi
    sleep 0.02
  done
  sleep "0.0$((RANDOM % 20))"
  kill -KILL "$pid" 2>/dev/null
  wait "$pid" 2>/dev/null
  return 0
}

written=0
for ((first = 0; first < kills; first += players)); do
  runs=()
  for ((run = first; run < first + players && run < kills; ++run)); do
    run_and_kill "$run" &
    runs+=($!)
  done
  for job in "${runs[@]}"; do
    wait "$job" || exit 1
  done
  for file in "$shots"/*; do
    name="${file##*/}"
    case "$name" in
      screenshot-[0-9][0-9][0-9][0-9][0-9].png)
        if [ ! -s "$file" ] || ! "$probe" "$file" 255 0,0=0,0,0 >/dev/null 2>&1; then
          echo "after kill $first: damaged screenshot: $file"
          exit 1
        fi
        written=$((written + 1))
        ;;
      screenshot-[0-9][0-9][0-9][0-9][0-9].png.*.tmp) ;; # a write a kill cut short
      *)
        echo "after kill $first: unexpected file beside the screenshots: $file"
        exit 1
        ;;
    esac
  done
done
echo "$kills kills, $written whole screenshots read"
