#!/bin/sh
# Plays each sample in a window and closes the window as a window manager does (WM_DELETE_WINDOW through
# norvo_window_close): each player must then end by itself within ten seconds, with code 0, having said
# goodbye to the application. Run under a virtual display (xvfb-run), which has no window manager of its
# own to send the close. Each sample has played for two seconds when its window is closed. The players' outputs stay in OUTDIR.
#   CheckWindowClose.sh PLAYER CLOSER OUTDIR DATA_DIR...
set -u
player="$1" closer="$2" out="$3"
shift 3
rm -rf "$out"
mkdir -p "$out"
failed=0
for data in "$@"; do
    name=$(basename "$(dirname "$data")")
    log="$out/$name.log"
    HOME="$out" "$player" "$data" --window > "$log" 2>&1 &
    pid=$!
    # The scene is up and playing, its scripts running, when the close comes.
    sleep 2
    if ! "$closer" "$pid" 30 >> "$log" 2>&1; then
        echo "CheckWindowClose: $name showed no window to close"
        failed=1
        kill -9 "$pid" 2>/dev/null
        wait "$pid" 2>/dev/null
        continue
    fi
    waited=0
    while kill -0 "$pid" 2>/dev/null && [ $waited -lt 100 ]; do
        sleep 0.1
        waited=$((waited + 1))
    done
    if kill -0 "$pid" 2>/dev/null; then
        echo "CheckWindowClose: $name was still running ten seconds after its window was closed"
        kill -9 "$pid" 2>/dev/null
        wait "$pid" 2>/dev/null
        failed=1
        continue
    fi
    wait "$pid"
    code=$?
    if [ $code -ne 0 ] || ! grep -q -- "-> applicationWillTerminate()" "$log"; then
        echo "CheckWindowClose: $name ended with code $code on its window's close"
        tail -5 "$log"
        failed=1
        continue
    fi
    echo "CheckWindowClose: $name quit on its window's close"
done
exit $failed
