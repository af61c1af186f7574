#!/usr/bin/env python3
"""Bad assets through the real programs, the scenario runner and the window.

A puzzle picture that is huge in its header, cut short, of another format, a FIFO, a folder
or missing is drawn as a placeholder and named once; any interface picture, sound or font so
damaged stops the game at start with a message naming it. Never a crash or a hang, and each
run's peak memory (its maximum resident set, under AddressSanitizer in the test build) stays
under MEMORY_BOUND_MB; AddressSanitizer's hard_rss_limit_mb enforces the same bound while the
program runs (an address-space cap such as ulimit -v cannot be used with it).

usage: bad_assets.py PICTOLEX_SIM PICTOLEX SOURCE_ROOT
"""
import os
import random
import shutil
import socket
import struct
import subprocess
import sys
import tempfile
import time
import zlib

MEMORY_BOUND_MB = 400
RUN_TIMEOUT_S = 60

sim, game, root = (os.path.abspath(a) for a in sys.argv[1:4])
work = tempfile.mkdtemp()
failures = []
rows = []


def fail(what):
    failures.append(what)
    print("FAIL: " + what, flush=True)


def riff_webp(chunk, data):
    body = b"WEBP" + chunk + struct.pack("<I", len(data)) + data
    return b"RIFF" + struct.pack("<I", len(body)) + body


def png_chunk(kind, data):
    return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))


def huge_png(side):
    ihdr = struct.pack(">IIBBBBB", side, side, 8, 6, 0, 0, 0)
    rows = zlib.compress(b"\0" * 4096)
    return (b"\x89PNG\r\n\x1a\n" + png_chunk(b"IHDR", ihdr) + png_chunk(b"IDAT", rows) +
            png_chunk(b"IEND", b""))


# A lossless WebP of 38 bytes declaring 16383 x 16383 pixels.
dims = (16383 - 1) | (16383 - 1) << 14
HUGE_WEBP = riff_webp(b"VP8L", b"\x2f" + struct.pack("<I", dims) + b"\0" * 13)
# A BMP declaring 30000 x 30000, which a decoder that guesses the format would take.
HUGE_BMP = (b"BM" + struct.pack("<IHHI", 54, 0, 0, 54) +
            struct.pack("<IiiHHIIiiII", 40, 30000, 30000, 1, 32, 0, 0, 0, 0, 0, 0))


def write(data):
    def damage(path):
        os.unlink(path)  # never through the link into the source tree
        open(path, "wb").write(data)
    return damage


def cut(size):
    def damage(path):
        data = open(os.path.realpath(path), "rb").read()[:size]
        os.unlink(path)
        open(path, "wb").write(data)
    return damage


def wav_that_lies(path):
    data = bytearray(open(os.path.realpath(path), "rb").read())
    at = data.find(b"data")
    struct.pack_into("<I", data, at + 4, struct.unpack_from("<I", data, at + 4)[0] * 2)
    os.unlink(path)
    open(path, "wb").write(bytes(data))


def missing(path):
    os.unlink(path)


def fifo(path):
    os.unlink(path)
    os.mkfifo(path)


def folder(path):
    os.unlink(path)
    os.mkdir(path)


PICTURE_DAMAGE = {
    "huge WebP (38 bytes, 16383x16383)": write(HUGE_WEBP),
    "huge PNG (30000x30000)": write(huge_png(30000)),
    "BMP of 30000x30000 named .webp": write(HUGE_BMP),
    "cut to 100 bytes": cut(100),
    "not a picture": write(b"not a picture\n"),
    "empty": write(b""),
    "FIFO": fifo,
    "folder": folder,
    "missing": missing,
}
SOUND_DAMAGE = {
    "cut to 60 bytes": cut(60),
    "data chunk longer than the file": wav_that_lies,
    "not a sound": write(b"RIFF\0\0\0\0WAVEnothing"),
    "FIFO": fifo,
    "missing": missing,
}
FONT_DAMAGE = {"not a font": write(os.urandom(2000)), "FIFO": fifo, "missing": missing}


def make_game():
    """A copy of both programs with the assets beside them, so they use these assets."""
    g = os.path.join(work, "game")
    shutil.rmtree(g, ignore_errors=True)
    os.makedirs(os.path.join(g, "assets", "fotos"))
    shutil.copy(sim, os.path.join(g, "pictolex-sim"))
    shutil.copy(game, os.path.join(g, "pictolex"))
    for name in ("fonts", "sonidos", "ui"):
        shutil.copytree(os.path.join(root, "assets", name), os.path.join(g, "assets", name))
    shutil.copy(os.path.join(root, "assets", "catalog.tsv"), os.path.join(g, "assets"))
    fotos = os.path.join(root, "assets", "fotos")
    for name in os.listdir(fotos):
        os.symlink(os.path.join(fotos, name), os.path.join(g, "assets", "fotos", name))
    return g


def run(argv, stdin=b"", env=None, seconds=None):
    """Runs to its end, or for `seconds` and then SIGTERM; (status, stderr, peak MB, time)."""
    env = dict(os.environ, **(env or {}))
    env["ASAN_OPTIONS"] = (env.get("ASAN_OPTIONS", "") +
                           ":hard_rss_limit_mb=%d" % MEMORY_BOUND_MB).lstrip(":")
    err = open(os.path.join(work, "stderr"), "w+b")
    start = time.monotonic()
    p = subprocess.Popen(argv, stdin=subprocess.PIPE, stdout=subprocess.DEVNULL, stderr=err,
                         env=env)
    p.stdin.write(stdin)
    p.stdin.close()
    limit = seconds if seconds is not None else RUN_TIMEOUT_S
    while time.monotonic() - start < limit:
        pid, status, usage = os.wait4(p.pid, os.WNOHANG)
        if pid:
            break
        time.sleep(0.05)
    else:
        p.terminate() if seconds is not None else p.kill()
        pid, status, usage = os.wait4(p.pid, 0)
        if seconds is None:
            status = None  # a hang
    p.returncode = 0  # reaped here
    elapsed = time.monotonic() - start
    err.seek(0)
    return status, err.read().decode(errors="replace"), usage.ru_maxrss / 1024, elapsed


def check_run(what, result, expect_status, must_name, once=False):
    status, err, mb, secs = result
    rows.append((what, status, mb, secs))
    if status is None:
        return fail("%s: hung (no end within %d s)" % (what, RUN_TIMEOUT_S))
    if os.WIFSIGNALED(status) and os.WTERMSIG(status) != 15:
        return fail("%s: killed by signal %d: %s" % (what, os.WTERMSIG(status), err[-2000:]))
    code = os.waitstatus_to_exitcode(status)
    if code not in expect_status:
        return fail("%s: ended with %d, expected %s: %s" % (what, code, expect_status, err[-2000:]))
    if mb >= MEMORY_BOUND_MB:
        return fail("%s: used %.0f MB, the bound is %d MB" % (what, mb, MEMORY_BOUND_MB))
    count = err.count(must_name)
    if count == 0 or (once and count != 1):
        return fail("%s: %s named %d times: %s" % (what, must_name, count, err[-2000:]))


def start_display(xvfb):
    """An Xvfb of our own on a free display number far from the usual ones, once it accepts."""
    for _ in range(20):
        number = random.randint(300, 2000)
        server = subprocess.Popen([xvfb, ":%d" % number, "-screen", "0", "1024x768x24",
                                   "-nolisten", "tcp"], stderr=subprocess.DEVNULL)
        for _ in range(100):
            if server.poll() is not None:
                break  # the number was taken
            try:
                with socket.socket(socket.AF_UNIX) as s:
                    s.connect("/tmp/.X11-unix/X%d" % number)
                return server, str(number)
            except OSError:
                time.sleep(0.05)
        server.kill()
        server.wait()
    sys.exit("FAIL: no virtual display could be started")


g = make_game()
data = os.path.join(work, "data")
first_id = next(l.split("\t")[0] for l in open(os.path.join(root, "assets", "catalog.tsv"))
                if l.strip() and not l.startswith("#"))
puzzle = "assets/fotos/_%s_2.webp" % first_id
script = ("start\nscreenshot %s\nwait 1\nscreenshot %s\n" %
          (os.path.join(work, "a.png"), os.path.join(work, "b.png"))).encode()
headless = {"SDL_VIDEODRIVER": "dummy", "SDL_AUDIODRIVER": "dummy"}
window_env = dict(headless, XDG_DATA_HOME=os.path.join(work, "xdg"))
window_env.pop("DISPLAY", None)

# A puzzle picture of level 1: drawn as a placeholder, named once, by both programs. The window
# runs on SDL's dummy driver with its software renderer, the one that crashed on huge pictures;
# it decodes level 1's pictures ahead while the menu is up, then is ended with SIGTERM.
for kind, damage in PICTURE_DAMAGE.items():
    path = os.path.join(g, puzzle)
    damage(path)
    shutil.rmtree(data, ignore_errors=True)
    check_run("runner, puzzle picture " + kind,
              run([os.path.join(g, "pictolex-sim"), "--data-dir", data], script, headless),
              {0}, path, once=True)
    if not os.path.exists(os.path.join(work, "b.png")):
        fail("runner, puzzle picture %s: no screenshot" % kind)
    for shot in ("a.png", "b.png"):
        if os.path.exists(os.path.join(work, shot)):
            os.unlink(os.path.join(work, shot))
    shutil.rmtree(window_env["XDG_DATA_HOME"], ignore_errors=True)
    check_run("window, puzzle picture " + kind,
              run([os.path.join(g, "pictolex")], env=window_env, seconds=5),
              {0, -15}, path, once=True)
    if os.path.isdir(path):
        os.rmdir(path)
    elif os.path.lexists(path):
        os.unlink(path)
    os.symlink(os.path.join(root, puzzle), path)

# The window on a virtual display with its default renderer too, for the pictures that are huge
# in their header.
xvfb = shutil.which("Xvfb")
if xvfb:
    server, display = start_display(xvfb)
    # The X11 session's own libraries (D-Bus, the GL driver) keep a few allocations to the end,
    # which LeakSanitizer would report as this program's.
    on_display = dict(window_env, SDL_VIDEODRIVER="x11", DISPLAY=":" + display,
                      ASAN_OPTIONS="detect_leaks=0")
    for kind in [k for k in PICTURE_DAMAGE if "30000" in k or "16383" in k]:
        path = os.path.join(g, puzzle)
        PICTURE_DAMAGE[kind](path)
        shutil.rmtree(window_env["XDG_DATA_HOME"], ignore_errors=True)
        check_run("window on X11, puzzle picture " + kind,
                  run([os.path.join(g, "pictolex")], env=on_display, seconds=6),
                  {0, -15}, path, once=True)
        os.unlink(path)
        os.symlink(os.path.join(root, puzzle), path)
    server.terminate()
    server.wait()
else:
    print("Xvfb not installed: the window ran on the dummy driver only")

# Every interface file the game can show or play, damaged each way: the runner and the window
# stop at start naming it and make no save. The window finds no display for its message box.
interface = []
for sub, damages in (("ui", PICTURE_DAMAGE), ("sonidos", SOUND_DAMAGE), ("fonts", FONT_DAMAGE)):
    for name in sorted(os.listdir(os.path.join(root, "assets", sub))):
        if name.endswith((".png", ".wav", ".ttf")):
            interface.append(("assets/%s/%s" % (sub, name), damages))
for n, (rel, damages) in enumerate(interface):
    for m, (kind, damage) in enumerate(damages.items()):
        path = os.path.join(g, rel)
        original = open(path, "rb").read()
        damage(path)
        shutil.rmtree(data, ignore_errors=True)
        check_run("runner, %s %s" % (rel, kind),
                  run([os.path.join(g, "pictolex-sim"), "--data-dir", data], b"start\n", headless),
                  {1}, path)
        if os.path.exists(os.path.join(data, "data.dat")):
            fail("runner, %s %s: a save was made" % (rel, kind))
        # The window once for each file, with a damage taken in turn.
        if m == n % len(damages):
            check_run("window, %s %s" % (rel, kind),
                      run([os.path.join(g, "pictolex")], env=window_env), {1}, path)
        if os.path.isdir(path):
            os.rmdir(path)
        elif os.path.lexists(path):
            os.unlink(path)
        open(path, "wb").write(original)

print("%-62s %7s %8s %6s" % ("case", "status", "peak MB", "s"))
for what, status, mb, secs in rows:
    shown = "hang" if status is None else str(os.waitstatus_to_exitcode(status))
    print("%-62s %7s %8.0f %6.1f" % (what[:62], shown, mb, secs))
print("%d runs, the largest peak %.0f MB (bound %d MB)" %
      (len(rows), max(r[2] for r in rows), MEMORY_BOUND_MB))
shutil.rmtree(work, ignore_errors=True)
if failures:
    sys.exit("%d failures" % len(failures))
print("bad_assets: ok")
