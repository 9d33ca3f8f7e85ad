#!/usr/bin/env python3
"""Kills the replay's first script at random frames, then plays the second script on what it left.

The first script plays once with --replay and a checkpoint at each kill's frame. As soon as it reports a
kill's checkpoint it is stopped (SIGSTOP), and its save folder and home are copied into that kill's folder
as they stand: a stopped process's files are exactly what a SIGKILL at that instant leaves, written or
half-written. It then goes on to the next kill's frame and is sent SIGKILL at the last. The save file and
the cloud document each kill left must read whole (the game's own reader, ReplaySave.exe). The second
script then runs on the kill's folder, which starts the level again at its entrance (the quit hands a
save still waiting for a running cloud write to the cloud behind it). It must continue from that save
without calling it damaged: its save keeps every progress mark the killed save held (doors opened, keys
taken, locks opened, chests opened, events done) and each member's level. After it the save file and the
cloud document hold the same bytes and the preferences read whole, with the same entries after every kill.

The second script may be "none" (no touches), and --second-data names another data folder for it: one whose
boot goes straight into the level (GameRoomData) continues from the save without the splash and the title.

usage: CheckKilledReplay.py PLAYER DATA FIRST_SCRIPT SECOND_SCRIPT MONO SAVE_TOOL MANAGED WORK
                            [--kills N] [--seed S] [--first F] [--last L] [--second-frames N]
                            [--second-data DIR] [--jobs J]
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

SAVE = os.path.join("Documents", "save.dat")
CLOUD = os.path.join("Library", "LocalCloud", "Documents", "save.dat")
PREFERENCES = os.path.join("Documents", "norvo-user-defaults")


def environment(folder):
    # One rasteriser thread: the kills run side by side on few cores.
    return dict(os.environ, HOME=os.path.join(folder, "Home"), LANGUAGE="en", LP_NUM_THREADS="0")


def kill_folder(options, number, frame):
    return os.path.join(options.work, "kill%02d-frame%05d" % (number, frame))


def play_and_kill(options, kills):
    """Plays the first script once; at each kill's checkpoint its files are taken as a kill leaves them.

    kills: (number, frame) pairs. Returns the numbers of the kills reached; the output goes to first.log.
    """
    folder = os.path.join(options.work, "play")
    os.makedirs(os.path.join(folder, "Home"))
    frames = sorted({frame for _, frame in kills})
    command = [options.player, options.data, "--headless", "--accept-terms", "--replay", "--save-folder", os.path.join(folder, "Save"),
               "--frames", "100000", "--screenshot-dir", os.path.join(folder, "Shot"), "--touches", options.first_script]
    for frame in frames:
        command += ["--screenshot-at", str(frame)]
    process = subprocess.Popen(command, env=environment(folder), stdout=subprocess.PIPE, stderr=subprocess.STDOUT,
                               universal_newlines=True, errors="replace")
    timer = threading.Timer(480, process.kill)
    timer.start()
    lines = []
    reached = set()
    checkpoint = re.compile(r"Checkpoint (\d{5}) hash ")
    for line in process.stdout:
        lines.append(line)
        found = checkpoint.match(line)
        if not found or int(found.group(1)) not in frames:
            continue
        frame = int(found.group(1))
        last = frame == frames[-1]
        process.send_signal(signal.SIGKILL if last else signal.SIGSTOP)
        if last:
            process.wait()
        else:
            # Returns once every thread has stopped.
            os.waitpid(process.pid, os.WUNTRACED)
        for number, kill_frame in kills:
            if kill_frame == frame:
                target = kill_folder(options, number, frame)
                os.makedirs(target)
                for part in ["Home", "Save"]:
                    if os.path.exists(os.path.join(folder, part)):
                        shutil.copytree(os.path.join(folder, part), os.path.join(target, part), symlinks=True)
                    else:
                        os.makedirs(os.path.join(target, part))
                reached.add(number)
        if last:
            break
        process.send_signal(signal.SIGCONT)
    process.wait()
    timer.cancel()
    process.stdout.close()
    with open(os.path.join(folder, "first.log"), "w") as log:
        log.write("".join(lines))
    return reached


def read_saves(options, paths):
    """What ReplaySave.exe says of each file: ("marks M...; NAME level L (...)...", damaged?)."""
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


def marks_of(text):
    """The progress marks a save reading names."""
    found = re.match(r"marks ([^;]*)", text)
    return set(found.group(1).split()) - {"none"} if found else set()


def levels_of(text):
    """Each member's saved level, by name."""
    return {name: int(level) for name, level in re.findall(r"([A-Za-z]+) level (\d+) ", text)}


def trial(options, number, frame, reached):
    """One kill and the continued game; (report line, problems, preferences after the second script)."""
    folder = kill_folder(options, number, frame)
    problems = []
    if number not in reached:
        return "kill %d at frame %d: the player ended before it" % (number, frame), ["no kill (play/first.log)"], None
    save = os.path.join(folder, "Save", SAVE)
    cloud = os.path.join(folder, "Save", CLOUD)
    saved_marks, saved_levels = set(), {}
    if os.path.exists(save):
        paths = [save] + ([cloud] if os.path.exists(cloud) else [])
        said = read_saves(options, paths)
        for path in paths:
            text, damaged = said[path]
            if damaged:
                problems.append("%s does not read whole after the kill: %s" % (os.path.relpath(path, folder), text))
        text, damaged = said[save]
        if not damaged:
            saved_marks, saved_levels = marks_of(text), levels_of(text)
    else:
        text = "no save yet"
    kept = "save: %s" % text

    command = [options.player, options.second_data or options.data, "--headless", "--accept-terms", "--replay",
               "--save-folder", os.path.join(folder, "Save"), "--frames", str(options.second_frames)]
    if options.second_script != "none":
        command += ["--touches", options.second_script]
    second = subprocess.run(command, env=environment(folder), stdout=subprocess.PIPE, stderr=subprocess.STDOUT,
                            universal_newlines=True, errors="replace", timeout=480)
    with open(os.path.join(folder, "second.log"), "w") as log:
        log.write(second.stdout)
    if second.returncode != 0:
        problems.append("the second script exited with %d" % second.returncode)
    if "is damaged" in second.stdout:
        problems.append("the second script calls the save damaged")
    continued = "no save"
    if os.path.exists(save):
        continued, damaged = read_saves(options, [save])[save]
        if damaged:
            problems.append("the save does not read whole after the second script: %s" % continued)
        else:
            lost = sorted(saved_marks - marks_of(continued))
            if lost:
                problems.append("the continued game lost the marks %s" % " ".join(lost))
            levels = levels_of(continued)
            for name, level in sorted(saved_levels.items()):
                if levels.get(name, 0) < level:
                    problems.append("the continued game holds %s at level %d, the save at %d" %
                                    (name, levels.get(name, 0), level))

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
    return "kill %d at frame %d: %s; continued: %s" % (number, frame, kept, continued), problems, preferences


def main():
    parser = argparse.ArgumentParser()
    for name in ["player", "data", "first_script", "second_script", "mono", "save_tool", "managed", "work"]:
        parser.add_argument(name)
    parser.add_argument("--kills", type=int, default=20)
    parser.add_argument("--seed", type=int, default=159)
    parser.add_argument("--first", type=int, default=250)
    parser.add_argument("--last", type=int, default=1400)
    parser.add_argument("--second-frames", type=int, default=998)
    parser.add_argument("--second-data", default=None)
    parser.add_argument("--jobs", type=int, default=2)
    options = parser.parse_args()
    shutil.rmtree(options.work, ignore_errors=True)
    os.makedirs(options.work)

    rng = random.Random(options.seed)
    frames = [rng.randint(options.first, options.last) for _ in range(options.kills)]
    print("seed %d: kills at frames %s" % (options.seed, " ".join(str(frame) for frame in frames)), flush=True)

    reached = play_and_kill(options, list(enumerate(frames)))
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
                results[number] = trial(options, number, frame, reached)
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
