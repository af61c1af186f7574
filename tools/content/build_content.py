#!/usr/bin/python3
"""Builds the puzzle catalog and its pictures from the hand-written puzzle list: each listed puzzle
keeps the id and pool it first shipped with, new ones take free places along the levels, and every
grid's four cards are rendered from the drawings the list names. It chooses no pictures."""

import argparse
import collections
import multiprocessing
import subprocess
import sys
import tempfile
import time
import zlib
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))

import kinds  # noqa: E402
import layout  # noqa: E402
import npm_cache  # noqa: E402
import puzzle_list  # noqa: E402
import render  # noqa: E402
import shipped  # noqa: E402
from art_lookup import ArtLookup  # noqa: E402

HERE = Path(__file__).resolve().parent
REPO = HERE.parent.parent
MAX_CREDIT = 38
ID_LOW, ID_HIGH = 12, 3596


def denied_drawings(path: Path) -> dict:
    """motif -> reason: drawings never shown (rude, frightening or adult)."""
    found = {}
    for line in path.read_text(encoding="utf-8").splitlines():
        if line.strip() and not line.startswith("#"):
            motif, reason = line.split("\t")[:2]
            found[motif] = reason
    return found


def refuse_unusable(entries: list, lookup: ArtLookup, denied: dict) -> None:
    faults = []
    for e in entries:
        for p in e.pictures:
            if p.motif in denied:
                faults.append(f"{e.source}: {e.answer}: {p.thing} ({p.art} {p.drawing}) is never shown: {denied[p.motif]}")
                continue
            try:
                lookup.svg(p.art, p.motif)
            except KeyError:
                faults.append(f"{e.source}: {e.answer}: {p.art} has no drawing '{p.drawing}' that may be shown")
    answers = collections.Counter(e.answer for e in entries)
    faults += [f"{a}: {c} puzzles, at most 2" for a, c in sorted(answers.items()) if c > 2]
    if faults:
        raise SystemExit("\n".join(faults))


def new_id(entry, taken: set) -> int:
    """A hash of the puzzle, so that adding one elsewhere leaves the others' ids alone."""
    span = ID_HIGH - ID_LOW + 1
    n = zlib.crc32(shipped.signature(entry).encode()) % span
    while ID_LOW + n in taken:
        n = (n + 1) % span
    return ID_LOW + n


def queue_order(entries: list) -> list:
    """New puzzles from easy to hard; within one difficulty the files take turns, each in its own
    order, so that every author's first picks come first. A repeat counts one step harder."""
    seen, turn = collections.Counter(), collections.Counter()
    keyed = []
    for e in entries:
        seen[e.answer] += 1
        rank = e.difficulty + (1 if seen[e.answer] == 2 else 0)
        source = e.source.split(":")[0]
        turn[(source, rank)] += 1
        keyed.append(((rank, turn[(source, rank)], source), e))
    return [e for _, e in sorted(keyed, key=lambda k: k[0])]


def place(entries: list, frozen: dict) -> dict:
    """source -> (id, pool) for every entry: frozen ones where they shipped, new ones in the free
    places of each pool in level order, the first new one that keeps the spacing rules."""
    sizes = layout.pool_sizes()
    ranges = layout.level_ranges(sizes)
    easy_until = layout.easy_pools(sizes)
    placed, free = {}, collections.Counter(dict(enumerate(sizes, start=1)))
    pools_of_answer, pools_of_drawing = collections.defaultdict(list), collections.defaultdict(list)
    taken = set(frozen["ids"])

    def keep(e, pid: int, pool: int) -> None:
        placed[e.source] = (pid, pool)
        free[pool] -= 1
        pools_of_answer[e.answer].append(pool)
        for p in e.pictures:
            pools_of_drawing[(p.art, p.motif)].append(pool)

    new = []
    for e in entries:
        known = frozen["by_signature"].get(shipped.signature(e))
        if known:
            keep(e, *known)
        else:
            new.append(e)

    def faults(e, pool: int) -> int:
        """How many spacing rules placing e in this pool would break (0: it fits)."""
        if pool <= easy_until and e.difficulty != 1:
            return 1000
        broken = sum(1 for q in pools_of_answer[e.answer] if layout.gap(ranges, pool, q) < layout.REPEAT_GAP)
        for p in e.pictures:
            used = pools_of_drawing[(p.art, p.motif)]
            broken += len(used) >= layout.MAX_REUSE
            broken += sum(1 for q in used if layout.gap(ranges, pool, q) < layout.REUSE_GAP)
        return broken

    queue = queue_order(new)
    fresh = []
    for pool in range(1, len(sizes) + 1):
        while free[pool] > 0 and queue:
            pick = next((e for e in queue if faults(e, pool) == 0), None)
            if pick is None:
                pick = min(queue[:200], key=lambda e: faults(e, pool))
            queue.remove(pick)
            pid = new_id(pick, taken)
            taken.add(pid)
            keep(pick, pid, pool)
            fresh.append(pick)
    settle(fresh, [e for e in entries if e.source in placed], placed, ranges, easy_until)
    for e in queue:
        print(f"{e.answer} ({e.source}): no place left; {sum(sizes)} places")
    return placed


def settle(fresh: list, every: list, placed: dict, ranges: dict, easy_until: int) -> None:
    """Filling pools in level order leaves the hardest puzzles to place for the last pools, where
    they may come too near their answer's other puzzle or a drawing's other use. Two new puzzles
    trade places wherever that breaks fewer spacing rules, until no trade helps: first only puzzles
    of one difficulty or one step apart, then, for what is left, two steps apart."""
    by_answer, by_drawing = collections.defaultdict(list), collections.defaultdict(list)
    for e in every:
        by_answer[e.answer].append(e)
        for p in e.pictures:
            by_drawing[(p.art, p.motif)].append(e)

    def pool(e) -> int:
        return placed[e.source][1]

    def faults(e) -> int:
        here = pool(e)
        if here <= easy_until and e.difficulty != 1:
            return 1000
        near = sum(1 for o in by_answer[e.answer] if o is not e and layout.gap(ranges, here, pool(o)) < layout.REPEAT_GAP)
        for p in e.pictures:
            near += sum(1 for o in by_drawing[(p.art, p.motif)]
                        if o is not e and layout.gap(ranges, here, pool(o)) < layout.REUSE_GAP)
        return near

    def trade(a, b) -> None:
        placed[a.source], placed[b.source] = (placed[a.source][0], pool(b)), (placed[b.source][0], pool(a))

    def trade_round(steps: int) -> bool:
        traded = False
        for e in fresh:
            if faults(e) == 0:
                continue
            best, gain = None, 0
            for o in fresh:
                if abs(o.difficulty - e.difficulty) > steps or pool(o) == pool(e):
                    continue
                before = faults(e) + faults(o)
                trade(e, o)
                after = faults(e) + faults(o)
                trade(e, o)
                if before - after > gain:
                    best, gain = o, before - after
            if best is not None:
                trade(e, best)
                traded = True
        return traded

    for steps in (1, 2):
        for _ in range(20):
            if not trade_round(steps):
                break
    for e in fresh:
        if faults(e):
            print(f"pool {pool(e)}: {e.answer} ({e.source}) placed against the spacing rules")


def write_catalog(path: Path, rows: list, lookup: ArtLookup) -> None:
    lines = [
        "# id\tpoolId\tsolution\tcopyright1\tcopyright2\tcopyright3\tcopyright4",
        "# Generated by tools/content from the puzzle list; do not edit. Rebuild: python3 tools/content/build_content.py",
    ]
    for pid, pool, e in rows:
        credits = [lookup.credit(p.art) for p in e.pictures]
        assert all(c.startswith("©") and len(c) <= MAX_CREDIT for c in credits), credits
        lines.append("\t".join([str(pid), str(pool), e.answer, *credits]))
    path.write_text("\n".join(lines) + "\n", encoding="utf-8")


PICTURE_COLUMNS = ("picture", "set", "drawing", "label", "subgroup", "family", "thing", "link")


def write_pictures(path: Path, rows: list, lookup: ArtLookup) -> None:
    """Every shipped picture: its set and drawing, the drawing's own name, subgroup and family, and
    what it stands for in its puzzle. The licence notices and the content check read it."""
    lines = ["# " + "\t".join(PICTURE_COLUMNS)]
    for pid, _, e in rows:
        for n, p in enumerate(e.pictures, start=1):
            label = lookup.label(p.motif)
            lines.append("\t".join([f"_{pid}_{n}.webp", p.art, p.drawing, label, lookup.subgroup(p.motif),
                                    kinds.family(label), p.thing, p.link]))
    path.write_text("\n".join(lines) + "\n", encoding="utf-8")


def write_drawings(path: Path, lookup: ArtLookup) -> None:
    """Every drawing that may be shown, with its name, subgroup, family and the sets that draw it,
    so that the check can hold the list to its rules without the package cache."""
    lines = ["# motif\tlabel\tsubgroup\tfamily\tsets",
             "# Written by tools/content/build_content.py from the pinned art packages."]
    sets = collections.defaultdict(list)
    for key, art in lookup.sets.items():
        for motif in art.svg_for:
            sets[motif].append(key)
    for motif in sorted(sets):
        label = lookup.label(motif)
        lines.append("\t".join([motif, label, lookup.subgroup(motif), kinds.family(label), " ".join(sets[motif])]))
    path.write_text("\n".join(lines) + "\n", encoding="utf-8")


def render_grid(job: tuple) -> int:
    """job = (id, out folder, the four SVG texts, monochrome, WebP quality)."""
    pid, fotos, arts, mono, quality = job
    with tempfile.TemporaryDirectory(prefix="pictolex-grid-") as tmp:
        for n, png in enumerate(render.grid_pngs(arts, str(pid), mono), start=1):
            source = Path(tmp) / f"{n}.png"
            source.write_bytes(png)
            subprocess.run([*render.cwebp(quality), "-o", str(Path(fotos) / f"_{pid}_{n}.webp"), "--", str(source)],
                           check=True)
    return pid


def main() -> int:
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--cache-dir", type=Path, default=npm_cache.default_cache_dir(),
                        help="where the npm packages are installed (default: %(default)s)")
    parser.add_argument("--out", type=Path, default=REPO, help="repository root whose list is read and assets/ written")
    parser.add_argument("--jobs", type=int, default=multiprocessing.cpu_count(), help="rendering processes")
    parser.add_argument("--no-render", action="store_true", help="write the catalog only")
    parser.add_argument("--quality", type=int, default=render.QUALITY, help="WebP quality (default: %(default)s)")
    parser.add_argument("--drawings-only", action="store_true",
                        help="only write tools/content/drawings.tsv, the drawings the list may name")
    args = parser.parse_args()
    started = time.monotonic()

    content = args.out / "tools/content"
    lookup = ArtLookup(npm_cache.ensure_packages(args.cache_dir))
    write_drawings(content / "drawings.tsv", lookup)
    if args.drawings_only:
        return 0
    entries = puzzle_list.read(content / "puzzles")
    refuse_unusable(entries, lookup, denied_drawings(content / "deny_drawings.txt"))
    frozen = shipped.read(content / "shipped.tsv")
    placed = place(entries, frozen)
    rows = sorted(((*placed[e.source], e) for e in entries if e.source in placed), key=lambda r: (r[1], r[0]))

    assets = args.out / "assets"
    fotos = assets / "fotos"
    fotos.mkdir(parents=True, exist_ok=True)
    write_catalog(assets / "catalog.tsv", rows, lookup)
    write_pictures(fotos / "pictures.tsv", rows, lookup)
    shipped.write(content / "shipped.tsv", frozen, rows)

    rendered = 0
    if not args.no_render:
        keep = {f"_{pid}_{n}.webp" for pid in frozen["ids"] | {r[0] for r in rows} for n in range(1, 5)}
        for stale in sorted(fotos.glob("_*.webp")):
            if stale.name not in keep:
                stale.unlink()
        # A shipped puzzle's cards were rendered once and stay as they are; a new one's are
        # rendered even over files left under its id.
        jobs = [(pid, str(fotos), [lookup.svg(p.art, p.motif) for p in e.pictures],
                 all(puzzle_list.STYLE[p.art] == "mono" for p in e.pictures), args.quality)
                for pid, _, e in rows
                if pid not in frozen["rows"] or not all((fotos / f"_{pid}_{n}.webp").is_file() for n in range(1, 5))]
        with multiprocessing.Pool(args.jobs) as workers:
            rendered = sum(1 for _ in workers.imap_unordered(render_grid, jobs))

    answers = collections.Counter(e.answer for *_, e in rows)
    lengths = collections.Counter(len(e.answer) for *_, e in rows)
    links = collections.Counter(p.link for *_, e in rows for p in e.pictures)
    sizes = sum(f.stat().st_size for f in fotos.glob("_*.webp"))
    print(f"puzzles {len(rows)} of {len(entries)} listed, distinct answers {len(answers)}, "
          f"repeated {sum(1 for c in answers.values() if c == 2)}; grids rendered {rendered}")
    print("answers by length: " + ", ".join(f"{n}: {lengths[n]}" for n in sorted(lengths)))
    print("pictures by link: " + ", ".join(f"{k} {links[k]}" for k in puzzle_list.LINKS))
    print(f"pictures {sizes / 1024 / 1024:.1f} MiB; {time.monotonic() - started:.1f} s")
    return 0


if __name__ == "__main__":
    sys.exit(main())
