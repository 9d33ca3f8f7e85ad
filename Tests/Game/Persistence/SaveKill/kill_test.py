#!/usr/bin/env python3
"""Kills the headless player while it saves every frame, at random moments, and restarts it.

After each kill the save file, the cloud document (both read by the game's own reader) and the
preferences must read whole, each with a counter the player had reached: the one before the kill or
one newer than the last check, never torn and never older. Given a start data folder, the player then
starts once on it, runs the start-up cloud sync and quits: the save file and the cloud document must
then hold the same bytes, and no temporary a killed write left may stay beside the cloud document.

Given LANES above one, the rounds are shared among that many lanes killed side by side, each lane in a
home of its own under the work folder.

usage: kill_test.py PLAYER DATA_FOLDER SAVE_CHECK WORK_FOLDER [ROUNDS [START_DATA_FOLDER|- [LANES]]]
"""
import concurrent.futures
import os
import random
import shutil
import signal
import subprocess
import sys
import time

PREFERENCE = "saveCounter"


def read_preferences(path):
    """The counter preference, or raises when the file is not whole."""
    with open(path, "rb") as stream:
        lines = stream.read().decode("ascii").split("\n")
    if lines[-1] == "":
        lines.pop()
    if not lines or lines[0] != "NorvoUserDefaults 1":
        raise ValueError("bad header")
    if not lines[-1].startswith("end ") or int(lines[-1][4:]) != len(lines) - 2:
        raise ValueError("no closing line for %d entries" % (len(lines) - 2))
    for line in lines[1:-1]:
        fields = line.split(" ")
        if len(fields) == 3 and fields[1] == PREFERENCE:
            return int(fields[2])
    return 0


def read_saves(check, paths):
    result = subprocess.run(["mono", check] + paths, stdout=subprocess.PIPE, stderr=subprocess.STDOUT,
                            universal_newlines=True)
    if result.returncode != 0:
        raise ValueError(result.stdout.strip())
    return [int(line.rsplit(" ", 1)[1]) for line in result.stdout.strip().split("\n")]


def start_and_sync(program, start_data, environment, save_file, cloud_document):
    """Starts the player on the sync scene; None when the copies are alike after it, else what differs.

    The start runs on the replay clock: its 90 frames of game time pass without waiting for a display
    refresh, so each round's start costs half a second rather than three."""
    result = subprocess.run([program, "--headless", "--replay", "--frames", "90", start_data], env=environment,
                            stdout=subprocess.PIPE, stderr=subprocess.STDOUT, universal_newlines=True, timeout=120)
    if "Cloud sync ended" not in result.stdout:
        return "the start's cloud sync did not end (exit %d)" % result.returncode
    with open(save_file, "rb") as stream:
        local = stream.read()
    if not os.path.exists(cloud_document):
        return "no cloud document after the start"
    with open(cloud_document, "rb") as stream:
        cloud = stream.read()
    if local != cloud:
        return "the save file (%d bytes) and the cloud document (%d bytes) differ" % (len(local), len(cloud))
    folder, name = os.path.split(cloud_document)
    left = [entry for entry in os.listdir(folder) if entry.startswith(name + ".tmp-")]
    if left:
        return "temporaries left beside the cloud document: %s" % ", ".join(sorted(left))
    return None


def run_lane(program, data, check, work, rounds, start_data, seed):
    """Plays `rounds` kills in a home of its own under `work`; returns (code, the lines it reports)."""
    lines = []
    report = lines.append
    # The player keeps its documents in the user's data folder: a home of its own gives it a fresh one.
    home = os.path.join(work, "Home")
    os.makedirs(home)
    user_folder = os.path.join(home, ".local", "share", "Norvo")
    save_file = os.path.join(user_folder, "Documents", "save.dat")
    cloud_document = os.path.join(user_folder, "Library", "LocalCloud", "Documents", "save.dat")
    preferences = os.path.join(user_folder, "Documents", "norvo-user-defaults")
    environment = dict(os.environ, HOME=home)

    rng = random.Random(seed)
    last = 0
    checked = 0
    for round_number in range(rounds):
        process = subprocess.Popen([program, "--headless", "--frames", "100000", data], env=environment,
                                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        # Past the start-up now and then; mostly while it saves.
        time.sleep(rng.uniform(0.3, 2.5))
        process.send_signal(signal.SIGKILL)
        process.wait()
        if not os.path.exists(save_file):
            report("round %d: killed before the first save" % round_number)
            continue
        try:
            counters = read_saves(check, [save_file] + ([cloud_document] if os.path.exists(cloud_document) else []))
            counters.append(read_preferences(preferences) if os.path.exists(preferences) else last)
        except (ValueError, OSError) as error:
            report("round %d: a save does not read whole: %s" % (round_number, error))
            return 1, lines
        report("round %d: save file %d, cloud document %s, preference %d" %
               (round_number, counters[0], counters[1] if len(counters) > 2 else "none", counters[-1]))
        for counter in counters:
            if counter < last:
                report("round %d: a counter went back from %d to %d" % (round_number, last, counter))
                return 1, lines
        # The file is written first each frame; the next start goes on from it.
        last = min(counters)
        checked += 1
        if start_data:
            apart = start_and_sync(program, start_data, environment, save_file, cloud_document)
            if apart:
                report("round %d: after the next start %s" % (round_number, apart))
                return 1, lines
    if checked < rounds // 2:
        report("only %d of %d rounds reached a save" % (checked, rounds))
        return 1, lines
    return 0, lines


def main():
    player, data, check, work = sys.argv[1:5]
    rounds = int(sys.argv[5]) if len(sys.argv) > 5 else 30
    start_data = sys.argv[6] if len(sys.argv) > 6 and sys.argv[6] != "-" else None
    lanes = int(sys.argv[7]) if len(sys.argv) > 7 else 1
    shutil.rmtree(work, ignore_errors=True)
    os.makedirs(work)
    # Each round goes on from the save the one before left, so a lane's rounds follow each other; the
    # lanes, each in a home of its own with its own draws, are killed side by side.
    shares = [rounds // lanes + (1 if lane < rounds % lanes else 0) for lane in range(lanes)]
    folders = [os.path.join(work, "Lane%d" % lane) if lanes > 1 else work for lane in range(lanes)]
    with concurrent.futures.ThreadPoolExecutor(max_workers=lanes) as pool:
        runs = [pool.submit(run_lane, player, data, check, folders[lane], shares[lane], start_data, 118 + lane)
                for lane in range(lanes)]
        results = [run.result() for run in runs]
    failed = False
    for lane, (code, lines) in enumerate(results):
        for line in lines:
            print("lane %d %s" % (lane, line) if lanes > 1 else line)
        failed = failed or code != 0
    if failed:
        return 1
    print("%d kills, every save whole" % rounds)
    return 0


if __name__ == "__main__":
    sys.exit(main())
