#!/usr/bin/python3
"""Draws puzzles of the list as the player sees them: the four cards on the puzzle screen's board,
at the size the screen gives them, with what each picture shows under the grid.

    grid_sheet.py tools/content/puzzles/10-first.txt [--start 1 --count 16] [--blind]

Pages of eight grids go to --out (default: CACHE_DIR/grid-sheets). --blind leaves out the answers
and things (number, length and the twelve tiles' count only), for an honest look.
"""

import argparse
import base64
import multiprocessing
import subprocess
import sys
import tempfile
from html import escape
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))

import npm_cache  # noqa: E402
import puzzle_list  # noqa: E402
import render  # noqa: E402
from art_lookup import ArtLookup  # noqa: E402

# The puzzle screen's board, in its 720-wide canvas: margin, gap, card side, white frame, corner.
MARGIN, GAP, FRAME, RADIUS = 28, 20, 5, 22
CARD = (720 - 2 * MARGIN - GAP) / 2
BOARD_TOP, BOARD_BOTTOM = "#2b2d5c", "#3f3a8c"
PANEL_W, PANEL_H = 720, 664 + 2 * MARGIN + 180
COLUMNS, ROWS = 4, 2
SCALE = 0.5  # a page of eight at half the canvas, about a phone's width each

_lookup = None


def _init(modules: Path) -> None:
    global _lookup
    _lookup = ArtLookup(modules)


def grid_cards(entry) -> list:
    """PNG bytes of the four cards, or an error text per picture that cannot be drawn."""
    arts, errors = [], []
    for p in entry.pictures:
        try:
            arts.append(_lookup.svg(p.art, p.motif))
        except KeyError:
            errors.append(f"{p.art} has no drawing '{p.drawing}' that may be shown")
    if errors:
        return errors
    mono = all(p.art == "gameicons" for p in entry.pictures)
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
        title = f"#{index}  {entry.answer}  · d{entry.difficulty}"
        lines = [f"{p.thing} ({p.link}, {p.art})" for p in entry.pictures]
        if not isinstance(cards[0], bytes):
            lines = cards
        elif entry.watch:
            lines.append("watch: " + entry.watch)
    parts.append(f'<text x="{MARGIN}" y="{ty}" font-family="DejaVu Sans" font-size="34" font-weight="bold" '
                 f'fill="#ffffff">{escape(title)}</text>')
    for k, line in enumerate(lines[:5]):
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


def main() -> int:
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("files", nargs="+", type=Path)
    parser.add_argument("--start", type=int, default=1, help="first puzzle, counted from 1 across the files")
    parser.add_argument("--count", type=int, default=0, help="how many (default: all)")
    parser.add_argument("--answers", help="comma-separated answers: only their puzzles")
    parser.add_argument("--blind", action="store_true")
    parser.add_argument("--cache-dir", type=Path, default=npm_cache.default_cache_dir())
    parser.add_argument("--out", type=Path)
    parser.add_argument("--prefix", default="grid")
    parser.add_argument("--jobs", type=int, default=4)
    args = parser.parse_args()

    entries = []
    for f in args.files:
        entries += puzzle_list.parse(f.read_text(encoding="utf-8"), f.name)
    items = list(enumerate(entries, start=1))[args.start - 1:]
    if args.count:
        items = items[: args.count]
    if args.answers:
        wanted = {a.strip().upper() for a in args.answers.split(",")}
        items = [i for i in items if i[1].answer in wanted]
    out = args.out or args.cache_dir / "grid-sheets"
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
