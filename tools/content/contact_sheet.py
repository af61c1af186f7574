#!/usr/bin/python3
"""Draws puzzles as the player sees them: the four cards on the puzzle screen's board, framed as
the screen frames them, with what each picture shows under the grid.

    contact_sheet.py --list tools/content/puzzles/10-abc.txt [--start 1 --count 16]
    contact_sheet.py [--first 60 | --sample 24 --seed 3]        # the shipped pack, in level order

From --list, the cards are rendered from the drawings the list names, as the builder will render
them; otherwise the shipped pictures are shown. Pages of eight grids go to --out (default:
CACHE_DIR/contact-sheets). --blind leaves out the answers and things (number and length only),
for an honest look.
"""

import argparse
import base64
import multiprocessing
import random
import subprocess
import sys
import tempfile
from html import escape
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))

import npm_cache  # noqa: E402
import puzzle_list  # noqa: E402
import render  # noqa: E402
import shipped  # noqa: E402
from art_lookup import ArtLookup  # noqa: E402

# The puzzle screen's board, in its 720-wide canvas: margin, gap, card side, white frame, corner.
MARGIN, GAP, FRAME, RADIUS = 28, 20, 5, 22
CARD = (720 - 2 * MARGIN - GAP) / 2
BOARD_TOP, BOARD_BOTTOM = "#2b2d5c", "#3f3a8c"
PANEL_W, PANEL_H = 720, 664 + 2 * MARGIN + 200
COLUMNS, ROWS = 4, 2
SCALE = 0.5  # a page of eight at half the canvas, about a phone's width each

_lookup = None


def _init(modules: Path) -> None:
    global _lookup
    _lookup = ArtLookup(modules)


REPO = Path(__file__).resolve().parent.parent.parent


def grid_cards(entry) -> list:
    """PNG bytes of the four cards, or an error text per picture that cannot be drawn."""
    if getattr(entry, "files", None):
        return [subprocess.run(["dwebp", "-quiet", "-o", "-", "--", str(f)], check=True, capture_output=True).stdout
                for f in entry.files]
    arts, errors = [], []
    for p in entry.pictures:
        try:
            arts.append(_lookup.svg(p.art, p.motif))
        except KeyError:
            errors.append(f"{p.art} has no drawing '{p.drawing}' that may be shown")
    if errors:
        return errors
    mono = all(puzzle_list.STYLE[p.art] == "mono" for p in entry.pictures)
    return render.grid_pngs(arts, entry.answer, mono)


def panel(entry, index: int, blind: bool, x0: float, y0: float) -> str:
    cards = grid_cards(entry)
    parts = [f'<g transform="translate({x0},{y0})">',
             f'<rect width="{PANEL_W}" height="{PANEL_H}" fill="url(#board)"/>']
    for n in range(4):
        x = MARGIN + (n % 2) * (CARD + GAP)
        y = MARGIN + (n // 2) * (CARD + GAP)
        parts.append(f'<rect x="{x - FRAME}" y="{y - FRAME}" width="{CARD + 2 * FRAME}" height="{CARD + 2 * FRAME}" '
                     f'rx="{RADIUS + FRAME}" fill="#ffffff"/>')
        if isinstance(cards[0], bytes):
            data = base64.b64encode(cards[n]).decode("ascii")
            parts.append(f'<clipPath id="c{index}_{n}"><rect x="{x}" y="{y}" width="{CARD}" height="{CARD}" '
                         f'rx="{RADIUS}"/></clipPath>'
                         f'<image x="{x}" y="{y}" width="{CARD}" height="{CARD}" clip-path="url(#c{index}_{n})" '
                         f'xlink:href="data:image/png;base64,{data}"/>')
    ty = 2 * MARGIN + 2 * CARD + GAP + 40
    if blind:
        title = f"#{index}   {' '.join('_' * len(entry.answer))}   ({len(entry.answer)} letters)"
        lines = []
    else:
        title = f"#{index}  {entry.answer}" + (f"  · d{entry.difficulty}" if entry.difficulty else "")
        lines = [f"{p.thing} ({p.link}, {p.art})" for p in entry.pictures]
        if not isinstance(cards[0], bytes):
            lines = cards
        elif entry.watch:
            lines.append("watch: " + entry.watch)
        if getattr(entry, "info", None):
            lines.append(entry.info)
    parts.append(f'<text x="{MARGIN}" y="{ty}" font-family="DejaVu Sans" font-size="34" font-weight="bold" '
                 f'fill="#ffffff">{escape(title)}</text>')
    for k, line in enumerate(lines[:6]):
        parts.append(f'<text x="{MARGIN}" y="{ty + 34 + k * 26}" font-family="DejaVu Sans" '
                     f'font-size="22" fill="#d8d6ff">{escape(line[:56])}</text>')
    parts.append("</g>")
    return "".join(parts)


def render_page(job: tuple) -> str:
    out, items, blind = job
    width, height = COLUMNS * PANEL_W, -(-len(items) // COLUMNS) * PANEL_H
    svg = [f'<svg xmlns="http://www.w3.org/2000/svg" xmlns:xlink="http://www.w3.org/1999/xlink" '
           f'width="{width * SCALE}" height="{height * SCALE}" viewBox="0 0 {width} {height}">'
           f'<defs><linearGradient id="board" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="{BOARD_TOP}"/>'
           f'<stop offset="1" stop-color="{BOARD_BOTTOM}"/></linearGradient></defs>'
           f'<rect width="100%" height="100%" fill="#111122"/>']
    for k, (index, entry) in enumerate(items):
        svg.append(panel(entry, index, blind, (k % COLUMNS) * PANEL_W, (k // COLUMNS) * PANEL_H))
    svg.append("</svg>")
    with tempfile.TemporaryDirectory(prefix="pictolex-grid-") as tmp:
        path = Path(tmp) / "page.svg"
        path.write_text("".join(svg), encoding="utf-8")
        subprocess.run(["rsvg-convert", "-o", out, str(path)], check=True)
    return out


class Shipped:
    """A shipped puzzle as the sheet draws it: its answer, its files and what each shows."""

    def __init__(self, row: list, fotos: Path, shown: dict, listed: dict):
        self.answer = row[2]
        self.files = [fotos / f"_{row[0]}_{n}.webp" for n in range(1, 5)]
        pics = [shown.get(f.name, ("?", "?", "?", "?")) for f in self.files]
        self.pictures = [puzzle_list.Picture(thing, link, art, drawing) for art, drawing, thing, link in pics]
        entry = listed.get(self.answer + " " + " ".join(f"{p.art}:{p.drawing}" for p in self.pictures))
        self.difficulty = entry.difficulty if entry else 0
        self.watch = entry.watch if entry else "not in the puzzle list"
        self.info = f"id {row[0]} · pool {row[1]}"


def shipped_pack(repo: Path) -> list:
    """The catalog's puzzles in level order (pool by pool), with what pictures.tsv says of them."""
    fotos = repo / "assets/fotos"
    shown = {}
    for line in (fotos / "pictures.tsv").read_text(encoding="utf-8").splitlines():
        if line and not line.startswith("#"):
            f = line.split("\t")
            shown[f[0]] = (f[1], f[2], f[6], f[7])
    listed = {shipped.signature(e): e for e in puzzle_list.read(repo / "tools/content/puzzles")}
    rows = [line.split("\t") for line in (repo / "assets/catalog.tsv").read_text(encoding="utf-8").splitlines()
            if line and not line.startswith("#")]
    rows.sort(key=lambda r: (int(r[1]), int(r[0])))
    return [Shipped(r, fotos, shown, listed) for r in rows]


def main() -> int:
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--list", nargs="+", type=Path, metavar="FILE", help="puzzle list files to draw")
    parser.add_argument("--repo", type=Path, default=REPO, help="repository whose shipped pack is drawn")
    parser.add_argument("--first", type=int, metavar="N", help="the shipped pack's first N levels")
    parser.add_argument("--sample", type=int, metavar="N", help="N shipped puzzles at random after level 60")
    parser.add_argument("--seed", type=int, default=14, help="seed of --sample (default: %(default)s)")
    parser.add_argument("--start", type=int, default=1, help="first puzzle, counted from 1 across the files")
    parser.add_argument("--count", type=int, default=0, help="how many (default: all)")
    parser.add_argument("--answers", help="comma-separated answers: only their puzzles")
    parser.add_argument("--blind", action="store_true")
    parser.add_argument("--cache-dir", type=Path, default=npm_cache.default_cache_dir())
    parser.add_argument("--out", type=Path)
    parser.add_argument("--prefix", default="grid")
    parser.add_argument("--jobs", type=int, default=4)
    args = parser.parse_args()

    if args.list:
        entries = []
        for f in args.list:
            entries += puzzle_list.parse(f.read_text(encoding="utf-8"), f.name)
    else:
        entries = shipped_pack(args.repo)
    items = list(enumerate(entries, start=1))[args.start - 1:]
    if args.first:
        items = items[: args.first]
    if args.sample:
        items = sorted(random.Random(args.seed).sample(items[60:], args.sample))
    if args.count:
        items = items[: args.count]
    if args.answers:
        wanted = {a.strip().upper() for a in args.answers.split(",")}
        items = [i for i in items if i[1].answer in wanted]
    out = args.out or args.cache_dir / "contact-sheets"
    out.mkdir(parents=True, exist_ok=True)
    per_page = COLUMNS * ROWS
    jobs = [(str(out / f"{args.prefix}_{items[i][0]:04d}.png"), items[i : i + per_page], args.blind)
            for i in range(0, len(items), per_page)]
    modules = npm_cache.ensure_packages(args.cache_dir)
    with multiprocessing.Pool(args.jobs, initializer=_init, initargs=(modules,)) as workers:
        for page in workers.imap(render_page, jobs):
            print(page)
    return 0


if __name__ == "__main__":
    sys.exit(main())
