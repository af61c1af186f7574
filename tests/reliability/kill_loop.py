#!/usr/bin/env python3
"""Kills the runner with SIGKILL at random moments of play, hundreds of times, and checks after
every kill that no acknowledged move was lost and that the save file still opens.

Each round starts the runner on the same data directory, reads the record it resumed, plays a
few moves (each acknowledged by the state line the runner prints once the move's save is done),
then sends one more move and kills the process after a random delay, mostly while that move is
being saved. Every move places the answer's next letter, so the game's progress, (level, filled
boxes), grows by exactly one step a move: after a kill the resumed record must be the last
acknowledged one, or the one step further that the move in flight had saved.

usage: kill_loop.py SIM [--kills N] [--seconds S] [--min-kills M] [--workers W]
"""

import argparse
import json
import os
import random
import shutil
import signal
import subprocess
import sys
import tempfile
import threading
import time


class Runner:
    """One run of pictolex-sim, spoken to line by line."""

    def __init__(self, sim, data_dir, seed):
        self.proc = subprocess.Popen(
            [sim, "--data-dir", data_dir, "--seed", str(seed)],
            stdin=subprocess.PIPE, stdout=subprocess.PIPE, stderr=subprocess.PIPE,
            text=True, bufsize=1)

    def send(self, line):
        self.proc.stdin.write(line + "\n")
        self.proc.stdin.flush()

    def ask_state(self):
        self.send("state")
        line = self.proc.stdout.readline()
        if not line:
            raise RuntimeError("the runner ended: " + self.proc.stderr.read())
        return json.loads(line)

    def kill(self):
        self.proc.send_signal(signal.SIGKILL)
        self.proc.wait()
        for f in (self.proc.stdin, self.proc.stdout, self.proc.stderr):
            try:
                f.close()
            except (BrokenPipeError, OSError):
                pass

    def end(self):
        try:
            self.proc.stdin.close()
        except (BrokenPipeError, OSError):
            pass
        self.proc.wait(timeout=60)
        self.proc.stdout.close()
        self.proc.stderr.close()


def progress(record):
    return (record["nivel"], len(record["letras_insertadas_en_casillas"]))


def one_step(before, after):
    """Whether a move took the game exactly one step on: a box filled, or the level solved."""
    (n0, b0), (n1, b1) = progress(before), progress(after)
    return (n1 == n0 and b1 == b0 + 1) or (n1 == n0 + 1 and b1 == 0)


def to_the_level(runner):
    """Past the splash and the main menu, as a player would, to the level in play."""
    runner.send("wait 1.6")
    runner.send("press BotonJugar")
    runner.send("wait 1")


def next_move(state):
    """The press that puts the answer's next letter in the first empty box, and whether it
    solves the level."""
    record = state["record"]
    answer = record["entrada"]["solution"]
    filled = len(record["letras_insertadas_en_casillas"])
    letter = answer[filled]
    hidden = set(record["letras_removidas_de_letras"])
    for i, on_button in enumerate(record["posibles_letras"]):
        if on_button == letter and i not in hidden:
            return "press Letra %d" % i, filled + 1 == len(answer)
    raise RuntimeError("letter %s is not on offer: %s" % (letter, json.dumps(state)))


class Counts:
    def __init__(self):
        self.lock = threading.Lock()
        self.kills = 0
        self.lost = 0
        self.unreadable = 0
        self.acknowledged = 0
        self.in_flight_kept = 0
        self.problems = []

    def add(self, **kw):
        with self.lock:
            for k, v in kw.items():
                setattr(self, k, getattr(self, k) + v)

    def problem(self, text):
        with self.lock:
            self.problems.append(text)


def worker(sim, data_dir, seed, counts, deadline, kills_wanted, rng):
    last = None  # the last acknowledged record
    while time.monotonic() < deadline:
        with counts.lock:
            if counts.kills >= kills_wanted:
                return
        runner = Runner(sim, data_dir, seed)
        try:
            last = play_and_kill(runner, counts, rng, last)
        finally:
            if runner.proc.poll() is None:
                runner.kill()


def continue_after_solve(runner):
    """Through the level-complete panel to the next level; its state."""
    runner.send("wait 2")
    runner.send("press BotonContinuar")
    runner.send("wait 1")
    return runner.ask_state()


def play_and_kill(runner, counts, rng, last):
    """One round; returns the last acknowledged record."""
    runner.send("start")
    if rng.random() < 0.1:
        # Killed during the start-up itself: the load, or a first start's saves.
        time.sleep(rng.uniform(0, 0.3))
        runner.kill()
        counts.add(kills=1)
        return last
    to_the_level(runner)
    state = runner.ask_state()
    save = state["save"]
    if save["set_aside"] or save["loaded"] == "unread":
        counts.add(unreadable=1)
        counts.problem("after a kill the save did not open: %s" % json.dumps(save))
    record = state["record"]
    if last is not None:
        if progress(record) < progress(last) or (
                progress(record) == progress(last) and record != last):
            counts.add(lost=1)
            counts.problem("acknowledged %s, resumed %s" % (
                json.dumps(progress(last)), json.dumps(progress(record))))
        elif progress(record) != progress(last):
            counts.add(in_flight_kept=1)
    last = record
    solved = False
    for _ in range(rng.randint(0, 6)):
        if solved:
            state = continue_after_solve(runner)
        move, solved = next_move(state)
        runner.send(move)
        state = runner.ask_state()
        if not one_step(last, state["record"]):
            counts.problem("'%s' did not take the game one step on: %s to %s" % (
                move, progress(last), progress(state["record"])))
        last = state["record"]
        counts.add(acknowledged=1)
    if solved:
        state = continue_after_solve(runner)
    move, _ = next_move(state)
    runner.send(move)
    # Most of a move's time is its save: a short random delay lands inside it.
    time.sleep(rng.choice([0, rng.uniform(0, 0.004), rng.uniform(0, 0.03)]))
    runner.kill()
    counts.add(kills=1)
    return last


def guarded(counts, *args):
    try:
        worker(*args)
    except Exception as e:  # a runner that stopped on its own is a failure too
        counts.problem("worker stopped: %r" % e)


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("sim")
    ap.add_argument("--kills", type=int, default=300)
    ap.add_argument("--seconds", type=float, default=60)
    ap.add_argument("--min-kills", type=int, default=60)
    ap.add_argument("--workers", type=int, default=min(4, os.cpu_count() or 1))
    ap.add_argument("--seed", type=int, default=int(time.time()))
    args = ap.parse_args()

    counts = Counts()
    top = tempfile.mkdtemp(prefix="pictolex-kill-")
    deadline = time.monotonic() + args.seconds
    threads = []
    try:
        for w in range(args.workers):
            rng = random.Random(args.seed * 100 + w)
            t = threading.Thread(target=guarded, args=(
                counts, args.sim, os.path.join(top, "w%d" % w), w + 1, counts, deadline, args.kills, rng))
            t.start()
            threads.append(t)
        for t in threads:
            t.join()
        # One last start on each directory: the file every final kill left behind opens too.
        for w in range(args.workers):
            runner = Runner(args.sim, os.path.join(top, "w%d" % w), w + 1)
            runner.send("start")
            save = runner.ask_state()["save"]
            runner.end()
            if save["set_aside"] or save["loaded"] == "unread":
                counts.add(unreadable=1)
                counts.problem("the last file did not open: %s" % json.dumps(save))
    finally:
        shutil.rmtree(top, ignore_errors=True)

    print("kill loop (seed %d): %d kills tried, %d survived; %d acknowledged moves lost of %d; "
          "%d unreadable files; %d moves in flight reached the disk" % (
              args.seed, counts.kills, counts.kills - counts.lost - counts.unreadable,
              counts.lost, counts.acknowledged, counts.unreadable, counts.in_flight_kept))
    for p in counts.problems[:20]:
        print("  " + p)
    if counts.lost or counts.unreadable or counts.problems:
        return 1
    if counts.kills < args.min_kills:
        print("too few kills in the time allowed (%d < %d)" % (counts.kills, args.min_kills))
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
