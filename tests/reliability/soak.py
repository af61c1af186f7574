#!/usr/bin/env python3
"""A long monkey run of the runner under LeakSanitizer: random taps anywhere on the screen
(letters, boxes, photos, buttons, panels), short waits, and restarts, 100,000 moves in all.
It must end without a leak report, and its memory must stay flat once warmed up.

usage: soak.py SIM [--moves N] [--restart-every N]
"""

import argparse
import json
import os
import random
import shutil
import subprocess
import sys
import tempfile
import time

# Where taps land: the letter buttons, the answer boxes and photos get most of them.
REGIONS = [
    (0.45, (20, 955, 560, 1160)),   # the letter buttons
    (0.20, (100, 830, 620, 920)),   # the answer boxes
    (0.10, (20, 130, 700, 800)),    # the photos, and the enlarged photo over them
    (0.05, (580, 955, 700, 1160)),  # the reveal button
    (0.05, (20, 20, 110, 110)),     # the back button
    (0.15, (0, 0, 720, 1280)),      # anywhere, the panels' buttons among it
]


def tap(rng):
    r = rng.random()
    for weight, (x0, y0, x1, y1) in REGIONS:
        if r < weight:
            return "tap %d %d" % (rng.randint(x0, x1), rng.randint(y0, y1))
        r -= weight
    return "tap 360 640"


def rss_kib(pid):
    with open("/proc/%d/status" % pid) as f:
        for line in f:
            if line.startswith("VmRSS:"):
                return int(line.split()[1])
    return 0


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("sim")
    ap.add_argument("--moves", type=int, default=100000)
    ap.add_argument("--restart-every", type=int, default=5000)
    ap.add_argument("--checkpoints", type=int, default=10)
    ap.add_argument("--growth-mib", type=float, default=8)
    # A fixed seed by default, so a failure can be replayed; other seeds with --seed.
    ap.add_argument("--seed", type=int, default=20261230)
    args = ap.parse_args()
    rng = random.Random(args.seed)

    # Saves go to memory where the machine has it: the soak is about the game, not the disk.
    base = "/dev/shm" if os.access("/dev/shm", os.W_OK) else None
    top = tempfile.mkdtemp(prefix="pictolex-soak-", dir=base)
    env = dict(os.environ)
    # A small quarantine, so that freed memory is reused and the figure can settle.
    env["ASAN_OPTIONS"] = "detect_leaks=1:quarantine_size_mb=16:" + env.get("ASAN_OPTIONS", "")
    proc = subprocess.Popen([args.sim, "--data-dir", top, "--seed", str(args.seed % 1000)],
                            stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                            stderr=subprocess.PIPE, text=True, bufsize=1 << 16, env=env)
    samples = []
    levels = set()
    started = time.monotonic()
    try:
        proc.stdin.write("start\n")
        every = max(1, args.moves // args.checkpoints)
        for done in range(1, args.moves + 1):
            lines = [tap(rng)]
            if rng.random() < 0.1:
                lines.append("wait %.2f" % rng.choice([0.1, 0.1, 0.3, 0.6, 2.0]))
            if done % args.restart_every == 0:
                lines.append("restart")
            if done % every == 0:
                lines.append("state")
            # The runner keeps its event log until asked for it: drained often, it stays small.
            if done % 1000 == 0:
                lines.append("log")
            proc.stdin.write("\n".join(lines) + "\n")
            if done % 1000 == 0 and done % every != 0:
                proc.stdin.flush()
                proc.stdout.readline()
            if done % every == 0:
                proc.stdin.flush()
                state = json.loads(proc.stdout.readline())
                if done % 1000 == 0:
                    proc.stdout.readline()
                levels.add(state["record"]["nivel"])
                samples.append(rss_kib(proc.pid))
        proc.stdin.close()
        proc.wait(timeout=600)
        err = proc.stderr.read()
    finally:
        if proc.poll() is None:
            proc.kill()
        shutil.rmtree(top, ignore_errors=True)

    seconds = time.monotonic() - started
    warm = samples[len(samples) // 5:] if len(samples) >= 5 else samples
    growth = (max(warm) - min(warm)) / 1024 if warm else 0
    print("soak (seed %d): %d random moves with %d restarts in %.0f s, levels reached %s; "
          "memory %s MiB at the checkpoints, %.1f MiB of growth after warm-up; exit %d" % (
              args.seed, args.moves, args.moves // args.restart_every, seconds,
              sorted(levels), [round(s / 1024) for s in samples], growth, proc.returncode))
    if proc.returncode != 0:
        print(err[-4000:])
        return 1
    if "LeakSanitizer" in err:
        print(err[-4000:])
        return 1
    if growth > args.growth_mib:
        print("memory grew by %.1f MiB" % growth)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
