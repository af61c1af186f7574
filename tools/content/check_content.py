#!/usr/bin/env python3
"""Checks the shipped catalog and pictures: the catalog's shape and rules, and that every picture
is a 512x512 WebP file. Needs no npm cache; exits non-zero and names each fault it finds."""

import argparse
import collections
import re
import struct
import sys
from pathlib import Path

REPO = Path(__file__).resolve().parent.parent.parent
SOLUTION = re.compile(r"^[A-Z]{3,8}$")
SIZE = 512


def webp_size(data: bytes):
    """(width, height) of a WebP file, or None when it is not one."""
    if len(data) < 30 or data[:4] != b"RIFF" or data[8:12] != b"WEBP":
        return None
    kind = data[12:16]
    if kind == b"VP8 " and data[23:26] == b"\x9d\x01\x2a":
        w, h = struct.unpack("<HH", data[26:30])
        return w & 0x3FFF, h & 0x3FFF
    if kind == b"VP8L" and data[20] == 0x2F:
        bits = int.from_bytes(data[21:25], "little")
        return (bits & 0x3FFF) + 1, ((bits >> 14) & 0x3FFF) + 1
    if kind == b"VP8X":
        return int.from_bytes(data[24:27], "little") + 1, int.from_bytes(data[27:30], "little") + 1
    return None


def check(repo: Path) -> list:
    faults = []
    text = (repo / "assets/catalog.tsv").read_text(encoding="utf-8")
    lines = text.splitlines()
    if not lines or not lines[0].startswith("# id\tpoolId\tsolution"):
        faults.append("catalog must start with a comment naming the columns")
    rows = [(n, line.split("\t")) for n, line in enumerate(lines, 1) if line.strip() and not line.startswith("#")]
    ids, pools, answers = set(), collections.Counter(), collections.Counter()
    last_pool = 0
    for n, f in rows:
        if len(f) != 7:
            faults.append(f"line {n}: {len(f)} fields, 7 expected")
            continue
        if not f[0].isdigit() or not 12 <= int(f[0]) <= 3596 or f[0] in ids:
            faults.append(f"line {n}: id {f[0]!r} not a new whole number in 12..3596")
        ids.add(f[0])
        pool = int(f[1]) if f[1].isdigit() else -1
        if pool not in (last_pool, last_pool + 1):
            faults.append(f"line {n}: pool {f[1]} after pool {last_pool}")
        last_pool = max(last_pool, pool)
        pools[pool] += 1
        if not SOLUTION.match(f[2]):
            faults.append(f"line {n}: answer {f[2]!r}")
        answers[f[2]] += 1
        for k, credit in enumerate(f[3:], 1):
            if not credit.startswith("©") or len(credit) > 38:
                faults.append(f"line {n}: copyright{k} {credit!r}")
            picture = repo / f"assets/fotos/_{f[0]}_{k}.webp"
            size = webp_size(picture.read_bytes()) if picture.is_file() else None
            if size != (SIZE, SIZE):
                faults.append(f"{picture.name}: {'missing' if not picture.is_file() else size}")
    sizes = [pools[p] for p in sorted(pools)]
    if len(rows) != 1019:
        faults.append(f"{len(rows)} entries, 1019 expected")
    if sorted(pools) != list(range(1, 158)):
        faults.append("pools must be numbered 1 to 157")
    elif sizes[:6] != [1, 8, 1, 13, 1, 1] or sizes.count(1) != 91 or not all(s == 1 or 7 <= s <= 28 for s in sizes):
        faults.append(f"pool sizes {sizes[:6]}..., {sizes.count(1)} single pools")
    faults += [f"answer {a} comes {c} times" for a, c in sorted(answers.items()) if c > 2]
    shipped = {p.name for p in (repo / "assets/fotos").glob("_*.webp")}
    expected = {f"_{f[0]}_{k}.webp" for _, f in rows for k in range(1, 5)}
    faults += [f"{name}: not in the catalog" for name in sorted(shipped - expected)]
    return faults


def main() -> int:
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--repo", type=Path, default=REPO)
    faults = check(parser.parse_args().repo)
    for fault in faults:
        print(fault)
    print(f"catalog check: {len(faults)} faults")
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
