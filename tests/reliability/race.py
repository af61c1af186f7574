#!/usr/bin/env python3
"""Two runs of the game started at the same moment on one data directory: exactly one plays,
the other says the game is already running and leaves. Meanwhile a watcher copies "data.dat"
as often as it can, and every distinct content it saw must open as a record. The player is
killed at random moments, and the next round's player must resume every acknowledged move.

usage: race.py SIM [--rounds N] [--seconds S]
"""

import argparse
import json
import os
import random
import shutil
import subprocess
import sys
import tempfile
import threading
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from kill_loop import (Runner, continue_after_solve, next_move, one_step, progress,  # noqa: E402
                       to_the_level)


def watch(path, stop, seen):
    """Copies the file's bytes until told to stop; keeps each distinct content once."""
    while not stop.is_set():
        try:
            with open(path, "rb") as f:
                seen.setdefault(f.read(), None)
        except OSError:
            pass
        time.sleep(0.002)


def opens(sim, content, scratch):
    """Whether a run of the game finds this content a whole record."""
    d = tempfile.mkdtemp(dir=scratch)
    with open(os.path.join(d, "data.dat"), "wb") as f:
        f.write(content)
    r = Runner(sim, d, 1)
    r.send("start")
    save = r.ask_state()["save"]
    r.end()
    shutil.rmtree(d, ignore_errors=True)
    return save["loaded"] == "stored" and not save["set_aside"]


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("sim")
    ap.add_argument("--rounds", type=int, default=20)
    ap.add_argument("--seconds", type=float, default=20)
    ap.add_argument("--sample", type=int, default=20)
    ap.add_argument("--seed", type=int, default=int(time.time()))
    args = ap.parse_args()
    rng = random.Random(args.seed)

    top = tempfile.mkdtemp(prefix="pictolex-race-")
    data = os.path.join(top, "data")
    deadline = time.monotonic() + args.seconds
    rounds = refused = together = lost = kills = 0
    contents = {}
    problems = []
    last = None
    try:
        while rounds < args.rounds and time.monotonic() < deadline:
            rounds += 1
            stop = threading.Event()
            seen = {}
            watcher = threading.Thread(target=watch, args=(os.path.join(data, "data.dat"), stop, seen))
            watcher.start()
            pair = [Runner(args.sim, data, 1), Runner(args.sim, data, 2)]
            for r in pair:
                r.send("start")
            for r in pair:
                to_the_level(r)
                r.send("state")
            players = []
            for r in pair:
                line = r.proc.stdout.readline()
                if line:
                    players.append((r, json.loads(line)))
                else:
                    status = r.proc.wait()
                    err = r.proc.stderr.read()
                    if status == 3 and "already running" in err:
                        refused += 1
                    else:
                        problems.append("a second run ended with %d: %s" % (status, err.strip()))
            if len(players) != 1:
                together += 1
                problems.append("%d runs played on one directory at once" % len(players))
            for runner, state in players[:1]:
                record = state["record"]
                if last is not None and (progress(record) < progress(last) or (
                        progress(record) == progress(last) and record != last)):
                    lost += 1
                    problems.append("acknowledged %s, resumed %s" % (progress(last), progress(record)))
                last = record
                solved = False
                for _ in range(rng.randint(1, 5)):
                    if solved:
                        state = continue_after_solve(runner)
                    move, solved = next_move(state)
                    runner.send(move)
                    state = runner.ask_state()
                    if not one_step(last, state["record"]):
                        problems.append("'%s' did not take the game one step on" % move)
                    last = state["record"]
                if rng.random() < 0.6:
                    if solved:
                        state = continue_after_solve(runner)
                    runner.send(next_move(state)[0])
                    time.sleep(rng.uniform(0, 0.01))
                    kills += 1
            for r in pair:
                if r.proc.poll() is None:
                    r.kill()
            stop.set()
            watcher.join()
            for content in seen:
                contents.setdefault(content, None)
        # Every distinct content the watcher saw, up to a bounded sample, must open.
        sample = list(contents)
        rng.shuffle(sample)
        sample = sample[:args.sample]
        unopenable = sum(0 if opens(args.sim, c, top) else 1 for c in sample)
    finally:
        shutil.rmtree(top, ignore_errors=True)

    print("race (seed %d): %d rounds of two runs at once, %d second runs refused, %d played "
          "together; %d kills, %d acknowledged moves lost; %d distinct data.dat contents seen, "
          "%d opened of which %d did not" % (
              args.seed, rounds, refused, together, kills, lost, len(contents), len(sample),
              unopenable))
    for p in problems[:20]:
        print("  " + p)
    return 1 if problems or unopenable or together or lost else 0


if __name__ == "__main__":
    sys.exit(main())
