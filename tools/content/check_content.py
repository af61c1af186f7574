#!/usr/bin/env python3
"""Checks the shipped catalog and pictures: the catalog's shape and rules, every picture a 512x512
WebP file, and what makes a puzzle fair and of one piece: no answer that the word lists spell
another way with the same letters, no art in two puzzles, one art set per grid, at most two
pictures of the answer's own thing (one in the first levels), and every picture standing out
from its card. Needs no npm cache; exits non-zero and names each fault it finds."""

import argparse
import collections
import re
import struct
import sys
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))

import spelling  # noqa: E402
from selection import own_count  # noqa: E402
from card_contrast import MIN_CONTRAST, contrast  # noqa: E402

REPO = Path(__file__).resolve().parent.parent.parent
SOLUTION = re.compile(r"^[A-Z]{3,8}$")
SIZE = 512
POOL_HEAD = [1, 8, 1, 13, 1, 1]
CLEAR_LEVELS = 100  # no puzzle in the pools of these levels shows its own thing twice
MAX_OWN = 2
CHECKS = ("shape", "spelling", "art-reuse", "art-sets", "own-thing", "contrast")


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


class Pack:
    """The catalog rows and the picture list of a repository's assets/."""

    def __init__(self, repo: Path) -> None:
        self.repo = repo
        self.faults = []
        lines = (repo / "assets/catalog.tsv").read_text(encoding="utf-8").splitlines()
        self.header_ok = bool(lines) and lines[0].startswith("# id\tpoolId\tsolution")
        self.rows = [(n, line.split("\t")) for n, line in enumerate(lines, 1) if line.strip() and not line.startswith("#")]
        self.pictures = {}  # file name -> {set, art, subject, link, sense}
        listing = repo / "assets/fotos/pictures.tsv"
        if listing.is_file():
            for line in listing.read_text(encoding="utf-8").splitlines():
                if line.startswith("#") or not line.strip():
                    continue
                f = line.split("\t")
                if len(f) != 6:
                    self.faults.append(f"pictures.tsv: {line!r}: 6 fields expected")
                    continue
                self.pictures[f[0]] = dict(zip(("set", "art", "subject", "link", "sense"), f[1:]))

    def entries(self):
        """(line number, fields) of the rows with all seven fields."""
        return [(n, f) for n, f in self.rows if len(f) == 7]

    def shown(self, f: list) -> list:
        """What the pictures.tsv says of each of the entry's four pictures (None where it says nothing)."""
        return [self.pictures.get(f"_{f[0]}_{k}.webp") for k in range(1, 5)]

    def clear_ids(self, levels: int) -> set:
        """Ids in the pools that hold the first `levels` levels (a pool is played in any order)."""
        pools = collections.Counter(int(f[1]) for _, f in self.entries() if f[1].isdigit())
        last, seen = 0, 0
        for pool in sorted(pools):
            if seen >= levels:
                break
            seen += pools[pool]
            last = pool
        return {f[0] for _, f in self.entries() if f[1].isdigit() and int(f[1]) <= last}


def check_shape(pack: Pack) -> list:
    faults = []
    if not pack.header_ok:
        faults.append("catalog must start with a comment naming the columns")
    ids, pools, answers = set(), collections.Counter(), collections.Counter()
    last_pool = 0
    for n, f in pack.rows:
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
            picture = pack.repo / f"assets/fotos/_{f[0]}_{k}.webp"
            size = webp_size(picture.read_bytes()) if picture.is_file() else None
            if size != (SIZE, SIZE):
                faults.append(f"{picture.name}: {'missing' if not picture.is_file() else size}")
            if picture.name not in pack.pictures:
                faults.append(f"{picture.name}: not in pictures.tsv")
    sizes = [pools[p] for p in sorted(pools)]
    if len(pack.rows) != 1019:
        faults.append(f"{len(pack.rows)} entries, 1019 expected")
    if sorted(pools) != list(range(1, 158)):
        faults.append("pools must be numbered 1 to 157")
    elif sizes[:6] != POOL_HEAD or sizes.count(1) != 91 or not all(s == 1 or 7 <= s <= 28 for s in sizes):
        faults.append(f"pool sizes {sizes[:6]}..., {sizes.count(1)} single pools")
    faults += [f"answer {a} comes {c} times" for a, c in sorted(answers.items()) if c > 2]
    shipped = {p.name for p in (pack.repo / "assets/fotos").glob("_*.webp")}
    expected = {f"_{f[0]}_{k}.webp" for _, f in pack.rows for k in range(1, 5)}
    faults += [f"{name}: not in the catalog" for name in sorted((shipped | set(pack.pictures)) - expected)]
    return faults + pack.faults


def check_spelling(pack: Pack, words: tuple) -> list:
    """An answer whose other spelling uses the same letters is refused when the player types it."""
    faults = []
    if not words[0] and not words[1]:
        return ["spelling: no word list to check the answers against (install wamerican and wordnet-base)"]
    for n, f in pack.entries():
        other = spelling.variants(f[2], *words)
        if other:
            faults.append(f"line {n}: {f[2]} is also spelled {', '.join(w.upper() for w in other)}")
    return faults


def check_art_reuse(pack: Pack) -> list:
    """No drawing of a set is shown in two puzzles (the same thing drawn by another set may be)."""
    where = collections.defaultdict(set)
    for name, p in pack.pictures.items():
        where[(p["set"], p["art"])].add(name.split("_")[1])
    return [f"{art} of {s} is in puzzles {', '.join(sorted(ids, key=int))}"
            for (s, art), ids in sorted(where.items()) if len(ids) > 1]


def check_art_sets(pack: Pack) -> list:
    """The four pictures of a grid come from one art set, and so share one credit line."""
    faults = []
    for n, f in pack.entries():
        sets = {p["set"] for p in pack.shown(f) if p}
        if len(set(f[3:])) > 1 or len(sets) > 1:
            faults.append(f"line {n}: {f[2]} mixes art sets {', '.join(sorted(sets))}")
    return faults


def check_own_thing(pack: Pack, levels: int = CLEAR_LEVELS) -> list:
    """At most two pictures of one sense of the answer, and at most one in the first levels."""
    faults, clear = [], pack.clear_ids(levels)
    for n, f in pack.entries():
        most = own_count(p["sense"] for p in pack.shown(f) if p and p["sense"] != "-")
        limit = 1 if f[0] in clear else MAX_OWN
        if most > limit:
            faults.append(f"line {n}: {f[2]} shows its own thing {most} times"
                          + (f" in the first {levels} levels" if limit == 1 else ""))
    return faults


def check_contrast(pack: Pack, threshold: float = MIN_CONTRAST) -> list:
    faults = []
    for _, f in pack.entries():
        for k in range(1, 5):
            path = pack.repo / f"assets/fotos/_{f[0]}_{k}.webp"
            if path.is_file():
                value = contrast(path)
                if value < threshold:
                    faults.append(f"{path.name}: {f[2]}: contrast {value:.1f} against its card, under {threshold:g}")
    return faults


def run(pack: Pack, only: list, words: tuple, clear_levels: int) -> list:
    faults = []
    for name in only:
        if name == "shape":
            faults += check_shape(pack)
        elif name == "spelling":
            faults += check_spelling(pack, words)
        elif name == "art-reuse":
            faults += check_art_reuse(pack)
        elif name == "art-sets":
            faults += check_art_sets(pack)
        elif name == "own-thing":
            faults += check_own_thing(pack, clear_levels)
        elif name == "contrast":
            faults += check_contrast(pack)
    return faults


def main() -> int:
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--repo", type=Path, default=REPO)
    parser.add_argument("--only", action="append", choices=CHECKS, help="run only this check (repeatable)")
    parser.add_argument("--dictionary", type=Path, default=spelling.DICTIONARY, help="word list, one word a line")
    parser.add_argument("--wordnet", type=Path, default=spelling.WORDNET, help="WordNet's dict folder")
    parser.add_argument("--clear-levels", type=int, default=CLEAR_LEVELS,
                        help="levels in which a puzzle shows its own thing once at most (default: %(default)s)")
    parser.add_argument("--contrast-report", action="store_true", help="print every picture's contrast and stop")
    args = parser.parse_args()
    pack = Pack(args.repo)
    if args.contrast_report:
        for _, f in pack.entries():
            for k in range(1, 5):
                print(f"_{f[0]}_{k}.webp\t{contrast(args.repo / f'assets/fotos/_{f[0]}_{k}.webp'):.2f}")
        return 0
    only = args.only or list(CHECKS)
    words = spelling.read_words(args.dictionary, args.wordnet) if "spelling" in only else (set(), {})
    faults = run(pack, only, words, args.clear_levels)
    for fault in faults:
        print(fault)
    print(f"catalog check ({', '.join(only)}): {len(faults)} faults")
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
