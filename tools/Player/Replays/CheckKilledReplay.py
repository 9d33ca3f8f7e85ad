#!/usr/bin/env python3
"""Kills the replay's first script at random frames, then plays the second script on what it left.

Each kill gets a fresh save folder: the first script runs with --replay and a checkpoint at the kill's
frame, and is sent SIGKILL as soon as it reports that checkpoint. The save file and the cloud document
left behind must read whole (the game's own reader, ReplaySave.exe), and the saved room must be the one
the player last reported entering (or the next, when the kill fell between that room's save and its
report). The second script then runs on the same folder a little past the continued game's party line
(the quit hands a save still waiting for a running cloud write to the cloud behind it). It must continue
from that save without calling it damaged: the room it opens in (told by the room's line, whose text the
English table TEXTS gives) and, when the room lets the party walk, its members' levels. After it the save
file and the cloud document hold the same bytes and the preferences read whole, with the same entries
after every kill.

usage: CheckKilledReplay.py PLAYER DATA FIRST_SCRIPT SECOND_SCRIPT MONO SAVE_TOOL MANAGED TEXTS WORK
                            [--kills N] [--seed S] [--first F] [--last L] [--second-frames N] [--jobs J]
"""
import argparse
import os
import random
import re
import shutil
import signal
import subprocess
import sys
import threading

ROOMS = ["Entrance", "Guard Hall", "Keep End"]  # the sample level's rooms by saved index
ROOM_LINES = {"hall_sign": 1, "end_sign": 2}     # the line keys of the rooms past the entrance
# Steps the first script reports (with their frame) and what the continued game then shows: a step
# reported at or before the kill's frame was saved before the kill, so the continued game must show it
# (when it opens in the step's room). Steps reported later may or may not be saved: the kill lands a
# little after its frame.
STEPS = [
    (r"Game entrance: the puzzle door opened \(frame (\d+)\)", "Entrance", r"Game entrance: puzzle door open,"),
    (r"Game entrance: took the bronze key \(frame (\d+)\)", "Entrance", r"Game entrance: .*, key taken,"),
    (r"Game entrance: the lock opened.* \(frame (\d+)\)", "Entrance", r"Game entrance: .*, lock open"),
    (r"Game keep's end: the chest is empty now \(frame (\d+)\)", "Keep End", r"Game keep's end: the chest is open"),
]
SAVE = os.path.join("Documents", "save.dat")
CLOUD = os.path.join("Library", "LocalCloud", "Documents", "save.dat")
PREFERENCES = os.path.join("Documents", "norvo-user-defaults")


def environment(folder):
    # One rasteriser thread: the kills run side by side on few cores.
    return dict(os.environ, HOME=os.path.join(folder, "Home"), LANGUAGE="en", LP_NUM_THREADS="0")


def play_and_kill(options, folder, frame):
    """Plays the first script until it reports the checkpoint at frame, then kills it; its output."""
    command = [options.player, options.data, "--headless", "--accept-terms", "--replay", "--save-folder", os.path.join(folder, "Save"),
               "--frames", "100000", "--screenshot-at", str(frame), "--screenshot-dir", os.path.join(folder, "Shot"),
               "--touches", options.first_script]
    process = subprocess.Popen(command, env=environment(folder), stdout=subprocess.PIPE, stderr=subprocess.STDOUT,
                               universal_newlines=True, errors="replace")
    timer = threading.Timer(480, process.kill)
    timer.start()
    lines = []
    killed = False
    checkpoint = "Checkpoint %05d hash " % frame
    for line in process.stdout:
        lines.append(line)
        if line.startswith(checkpoint):
            process.send_signal(signal.SIGKILL)
            killed = True
            break
    process.wait()
    timer.cancel()
    process.stdout.close()
    output = "".join(lines)
    with open(os.path.join(folder, "first.log"), "w") as log:
        log.write(output)
    return output, killed


def read_saves(options, paths):
    """What ReplaySave.exe says of each file: ("room R; NAME level L (...)...", damaged?)."""
    result = subprocess.run([options.mono, options.save_tool, "read"] + paths, stdout=subprocess.PIPE,
                            stderr=subprocess.STDOUT, universal_newlines=True,
                            env=dict(os.environ, MONO_PATH=options.managed))
    said = {}
    for line in result.stdout.strip().split("\n"):
        for path in paths:
            if line.startswith(path + ": "):
                said[path] = (line[len(path) + 2:], False)
            elif line.startswith(path + " damaged: "):
                said[path] = (line[len(path) + 10:], True)
    for path in paths:
        if path not in said:
            said[path] = ("no answer: " + result.stdout.strip(), True)
    return said


def read_preferences(path):
    """The preference entries, or raises ValueError when the file is not whole."""
    with open(path, "rb") as stream:
        lines = stream.read().decode("utf-8").split("\n")
    if lines and lines[-1] == "":
        lines.pop()
    if not lines or lines[0] != "NorvoUserDefaults 1":
        raise ValueError("bad header")
    if not lines[-1].startswith("end ") or int(lines[-1][4:]) != len(lines) - 2:
        raise ValueError("no closing line for %d entries" % (len(lines) - 2))
    return lines[1:-1]


def room_lines(path):
    """The first line each room shows, text to room index, from the English table."""
    lines = {}
    with open(path, encoding="utf-8") as table:
        for line in table:
            key, _, text = line.partition(" = ")
            if key.strip() in ROOM_LINES:
                lines[text.rstrip("\n")] = ROOM_LINES[key.strip()]
    if len(lines) != len(ROOM_LINES):
        raise ValueError("%s lacks the line of a room: %s" % (path, sorted(ROOM_LINES)))
    return lines


def trial(options, number, frame):
    """One kill and the continued game; (report line, problems, preferences after the second script)."""
    folder = os.path.join(options.work, "kill%02d-frame%05d" % (number, frame))
    os.makedirs(os.path.join(folder, "Home"))
    problems = []
    first, killed = play_and_kill(options, folder, frame)
    if not killed:
        return "kill %d at frame %d: the player ended before it" % (number, frame), ["no kill (first.log)"], None
    entered = re.findall(r"Game room: entered the ([A-Za-z ]+) \(frame", first)
    last_room = ROOMS.index(entered[-1]) if entered and entered[-1] in ROOMS else 0

    save = os.path.join(folder, "Save", SAVE)
    cloud = os.path.join(folder, "Save", CLOUD)
    saved_room, saved_levels = 0, []
    if os.path.exists(save):
        paths = [save] + ([cloud] if os.path.exists(cloud) else [])
        said = read_saves(options, paths)
        for path in paths:
            text, damaged = said[path]
            if damaged:
                problems.append("%s does not read whole after the kill: %s" % (os.path.relpath(path, folder), text))
        text, damaged = said[save]
        if not damaged:
            saved_room = int(re.match(r"room (\d+)", text).group(1))
            saved_levels = sorted(int(level) for level in re.findall(r" level (\d+) ", text))
            if saved_room not in (last_room, last_room + 1):
                problems.append("the save names room %d; the player had last entered %s" % (saved_room, ROOMS[last_room]))
    else:
        text = "no save yet"
    kept = "save: %s (last entered: %s)" % (text, ROOMS[last_room])

    command = [options.player, options.data, "--headless", "--accept-terms", "--replay", "--save-folder", os.path.join(folder, "Save"),
               "--frames", str(options.second_frames), "--touches", options.second_script]
    second = subprocess.run(command, env=environment(folder), stdout=subprocess.PIPE, stderr=subprocess.STDOUT,
                            universal_newlines=True, errors="replace", timeout=480)
    with open(os.path.join(folder, "second.log"), "w") as log:
        log.write(second.stdout)
    if second.returncode != 0:
        problems.append("the second script exited with %d" % second.returncode)
    if "is damaged" in second.stdout:
        problems.append("the second script calls the save damaged")
    line = re.search(r"Game room: the line says '(.*)'", second.stdout)
    room = ROOMS[options.room_lines.get(line.group(1), 0)] if line else None
    if room is None:
        problems.append("the second script shows no room")
    elif room != ROOMS[saved_room]:
        problems.append("the second script continues in the %s, the save holds the %s" % (room, ROOMS[saved_room]))
    levels = re.search(r"Game room: ((?:[A-Za-z]+ level \d+ \(\d+ experience\)(?:, )?)+) \(frame", second.stdout)
    if levels:
        shown_levels = sorted(int(level) for level in re.findall(r" level (\d+) ", levels.group(1)))
        expected_levels = sorted(saved_levels + [1] * (len(shown_levels) - len(saved_levels)))
        if shown_levels != expected_levels:
            problems.append("the second script shows levels %s, the save holds %s" % (shown_levels, expected_levels))
    elif room != "Guard Hall":
        problems.append("the second script shows no party")
    for reported, step_room, shown in STEPS:
        at = re.search(reported, first)
        if at and int(at.group(1)) <= frame and room == step_room and not re.search(shown, second.stdout):
            problems.append("the first script reported '%s' before the kill; the continued game lost it" % at.group(0))
    shared = re.search(r"Game battle: the experience is shared: Hero \d+ \(level (\d+)\), Mage \d+ \(level (\d+)\) "
                       r"\(frame (\d+)\)", first)
    if shared and int(shared.group(3)) <= frame and saved_levels != sorted([int(shared.group(1)), int(shared.group(2))]):
        problems.append("the first script reported '%s' before the kill; the save holds levels %s" %
                        (shared.group(0), saved_levels))

    preferences = None
    if not os.path.exists(save) or not os.path.exists(cloud):
        problems.append("after the second script the save file or the cloud document is missing")
    else:
        with open(save, "rb") as a, open(cloud, "rb") as b:
            if a.read() != b.read():
                problems.append("after the second script the save file and the cloud document differ")
    try:
        preferences = read_preferences(os.path.join(folder, "Save", PREFERENCES))
    except (OSError, ValueError) as error:
        problems.append("the preferences do not read whole: %s" % error)
    return "kill %d at frame %d: %s; continued in the %s" % (number, frame, kept, room or "?"), problems, preferences


def main():
    parser = argparse.ArgumentParser()
    for name in ["player", "data", "first_script", "second_script", "mono", "save_tool", "managed", "texts", "work"]:
        parser.add_argument(name)
    parser.add_argument("--kills", type=int, default=20)
    parser.add_argument("--seed", type=int, default=159)
    parser.add_argument("--first", type=int, default=250)
    parser.add_argument("--last", type=int, default=1400)
    parser.add_argument("--second-frames", type=int, default=998)
    parser.add_argument("--jobs", type=int, default=2)
    options = parser.parse_args()
    options.room_lines = room_lines(options.texts)
    shutil.rmtree(options.work, ignore_errors=True)
    os.makedirs(options.work)

    rng = random.Random(options.seed)
    frames = [rng.randint(options.first, options.last) for _ in range(options.kills)]
    print("seed %d: kills at frames %s" % (options.seed, " ".join(str(frame) for frame in frames)), flush=True)

    results = [None] * len(frames)
    lock = threading.Lock()
    queue = list(enumerate(frames))

    def worker():
        while True:
            with lock:
                if not queue:
                    return
                number, frame = queue.pop(0)
            try:
                results[number] = trial(options, number, frame)
            except Exception as error:  # a run that hangs or a tool that fails is a failed kill, not a crash
                results[number] = ("kill %d at frame %d" % (number, frame), ["%s: %s" % (type(error).__name__, error)],
                                   None)
            with lock:
                line, problems, _ = results[number]
                print(line + ("" if not problems else " -- " + "; ".join(problems)), flush=True)

    threads = [threading.Thread(target=worker) for _ in range(max(1, options.jobs))]
    for thread in threads:
        thread.start()
    for thread in threads:
        thread.join()

    failed = [number for number, (_, problems, _) in enumerate(results) if problems]
    preference_sets = {tuple(preferences) for (_, problems, preferences) in results if preferences is not None}
    if len(preference_sets) > 1:
        print("the preferences differ between the kills: %s" % [list(entries) for entries in preference_sets])
        failed.append(-1)
    if failed:
        print("%d kill(s) went wrong; their folders are under %s" % (len(failed), options.work))
        return 1
    print("every kill continued from the last complete save")
    return 0


if __name__ == "__main__":
    sys.exit(main())
