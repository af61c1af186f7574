#!/usr/bin/env python3
"""The scenario runner refuses an over-long script line as soon as it passes the limit.

A line of 1 GiB after "start": the runner reads no more than the limit of it, says which line
is too long and ends, within TIME_BOUND_S and with a peak resident set under MEMORY_BOUND_MB
(AddressSanitizer's hard_rss_limit_mb holds the same bound while it runs; an address-space cap
such as ulimit -v cannot be used with it).

usage: long_line.py PICTOLEX_SIM
"""
import os
import subprocess
import sys
import tempfile
import time

MEMORY_BOUND_MB = 300
TIME_BOUND_S = 20
LINE_BYTES = 1 << 30

sim = sys.argv[1]
with tempfile.TemporaryDirectory() as work:
    env = dict(os.environ, SDL_VIDEODRIVER="dummy", SDL_AUDIODRIVER="dummy")
    env["ASAN_OPTIONS"] = (env.get("ASAN_OPTIONS", "") +
                           ":hard_rss_limit_mb=%d" % MEMORY_BOUND_MB).lstrip(":")
    start = time.monotonic()
    p = subprocess.Popen([sim, "--data-dir", os.path.join(work, "data")], stdin=subprocess.PIPE,
                         stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, env=env)
    chunk = b"x" * (1 << 20)
    sent = 0
    try:
        p.stdin.write(b"start\n")
        while sent < LINE_BYTES and time.monotonic() - start < TIME_BOUND_S:
            p.stdin.write(chunk)
            sent += len(chunk)
        p.stdin.write(b"\nstate\n")
        p.stdin.close()
    except BrokenPipeError:
        pass  # the runner stopped reading: what is wanted
    try:
        err = p.stderr.read().decode(errors="replace")
        _, status, usage = os.wait4(p.pid, 0)
    finally:
        p.returncode = 0
    elapsed = time.monotonic() - start
    peak = usage.ru_maxrss / 1024
    print("sent %d MiB of the line before the runner ended; %.1f s; peak %.0f MB (bound %d MB)" %
          (sent >> 20, elapsed, peak, MEMORY_BOUND_MB))
    problems = []
    if not os.WIFEXITED(status) or os.WEXITSTATUS(status) != 1:
        problems.append("ended with status %r" % status)
    if "line 2: the line is longer than 4096 bytes" not in err:
        problems.append("no word of the long line: " + err[-1000:])
    if len(err) > 1000:
        problems.append("%d characters on stderr" % len(err))
    if peak >= MEMORY_BOUND_MB:
        problems.append("peak %.0f MB" % peak)
    if elapsed >= TIME_BOUND_S:
        problems.append("took %.1f s" % elapsed)
    if sent >= LINE_BYTES:
        problems.append("the whole line was read")
    if problems:
        sys.exit("FAIL: " + "; ".join(problems))
print("long_line: ok")
