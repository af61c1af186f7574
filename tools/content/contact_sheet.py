#!/usr/bin/env python3
"""Renders the catalog's puzzles with their answers as PNG pages, for reviewing them by eye."""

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

REPO = Path(__file__).resolve().parent.parent.parent
THUMB = 128
COLUMNS = 2
CELL_W = 4 * (THUMB + 6) + 24
CELL_H = THUMB + 70


def read_catalog(path: Path) -> list:
    rows = []
    for line in path.read_text(encoding="utf-8").splitlines():
        if line and not line.startswith("#"):
            rows.append(line.split("\t"))
    return rows


def read_plan(path: Path) -> dict:
    """id -> (occurrence, difficulty, [what each picture shows]), when the builder left a plan."""
    plan = {}
    if path.exists():
        for line in path.read_text(encoding="utf-8").splitlines():
            f = line.split("\t")
            plan[f[0]] = (f[3], f[4], [(s.split("|", 3) + [""])[:4] for s in f[5:9]])
    return plan


def _shown_key(answer: str, shown) -> tuple:
    return (answer, tuple(sorted(f"{h}|{a}" for h, a, *_ in shown[2]))) if shown else (answer, ())


def _reviewed(path: Path) -> set:
    return {_shown_key(answer, shown) for answer, shown in
            ((f[2], (f[3], f[4], [(s.split("|", 3) + [""])[:4] for s in f[5:9]])) for f in
             (line.split("\t") for line in path.read_text(encoding="utf-8").splitlines()))}


def thumb(webp: Path, tmp: Path) -> str:
    png = tmp / (webp.stem + ".png")
    subprocess.run(["dwebp", "-quiet", "-scale", str(THUMB), str(THUMB), "-o", str(png), str(webp)], check=True)
    return base64.b64encode(png.read_bytes()).decode("ascii")


def render_page(job: tuple) -> str:
    out, fotos, entries = job
    rows = (len(entries) + COLUMNS - 1) // COLUMNS
    width, height = COLUMNS * CELL_W, rows * CELL_H
    parts = [
        f'<svg xmlns="http://www.w3.org/2000/svg" xmlns:xlink="http://www.w3.org/1999/xlink" '
        f'width="{width}" height="{height}"><rect width="100%" height="100%" fill="#ffffff"/>'
    ]
    with tempfile.TemporaryDirectory(prefix="pictolex-sheet-") as tmpdir:
        tmp = Path(tmpdir)
        for k, (row, shown) in enumerate(entries):
            x0, y0 = (k % COLUMNS) * CELL_W + 12, (k // COLUMNS) * CELL_H + 4
            pid, pool, answer = row[0], row[1], row[2]
            occurrence = shown[0] if shown else "?"
            parts.append(
                f'<text x="{x0}" y="{y0 + 20}" font-family="DejaVu Sans" font-size="20" font-weight="bold">'
                f"{escape(answer)}</text>"
                f'<text x="{x0 + 200}" y="{y0 + 20}" font-family="DejaVu Sans" font-size="13" fill="#555">'
                f"id {pid} · pool {pool} · #{occurrence}</text>"
            )
            for n in range(4):
                x = x0 + n * (THUMB + 6)
                data = thumb(fotos / f"_{pid}_{n + 1}.webp", tmp)
                parts.append(
                    f'<image x="{x}" y="{y0 + 28}" width="{THUMB}" height="{THUMB}" '
                    f'xlink:href="data:image/png;base64,{data}"/>'
                )
                if shown:
                    hexcode, art, label, why = shown[2][n]
                    parts.append(
                        f'<text x="{x}" y="{y0 + 28 + THUMB + 13}" font-family="DejaVu Sans" font-size="10.5">'
                        f"{escape(label[:24])}</text>"
                        f'<text x="{x}" y="{y0 + 28 + THUMB + 25}" font-family="DejaVu Sans" font-size="9.5" '
                        f'fill="#666">{escape(why)}</text>'
                    )
        parts.append("</svg>")
        svg = tmp / "page.svg"
        svg.write_text("".join(parts), encoding="utf-8")
        subprocess.run(["rsvg-convert", "-o", out, str(svg)], check=True)
    return out


def main() -> int:
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--cache-dir", type=Path, default=npm_cache.default_cache_dir(),
                        help="the builder's cache, for what each picture shows (default: %(default)s)")
    parser.add_argument("--repo", type=Path, default=REPO, help="repository root holding assets/")
    parser.add_argument("--out", type=Path, help="folder for the pages (default: CACHE_DIR/contact-sheets)")
    parser.add_argument("--per-page", type=int, default=20)
    parser.add_argument("--answers", help="comma-separated answers: only their puzzles")
    parser.add_argument("--not-in", type=Path, metavar="PLAN",
                        help="skip puzzles already reviewed: same answer and pictures as in this earlier plan.tsv")
    parser.add_argument("--first", type=int, metavar="N", help="only the first N levels")
    parser.add_argument("--sample", type=int, metavar="N", help="N puzzles drawn at random after the first 30 levels")
    parser.add_argument("--seed", type=int, default=14, help="seed of --sample (default: %(default)s)")
    parser.add_argument("--jobs", type=int, default=multiprocessing.cpu_count())
    args = parser.parse_args()

    out = args.out or args.cache_dir / "contact-sheets"
    out.mkdir(parents=True, exist_ok=True)
    for old in out.glob("sheet_*.png"):
        old.unlink()
    plan = read_plan(args.cache_dir / "plan.tsv")
    rows = read_catalog(args.repo / "assets/catalog.tsv")
    if args.answers:
        wanted = {a.strip().upper() for a in args.answers.split(",")}
        rows = [r for r in rows if r[2] in wanted]
    if args.not_in:
        rows = [r for r in rows if _shown_key(r[2], plan.get(r[0])) not in _reviewed(args.not_in)]
    if args.first:
        rows = rows[: args.first]
    if args.sample:
        rows = sorted(random.Random(args.seed).sample(rows[30:], args.sample), key=rows.index)
    entries = [(r, plan.get(r[0])) for r in rows]
    fotos = args.repo / "assets/fotos"
    jobs = [
        (str(out / f"sheet_{i // args.per_page + 1:03d}.png"), fotos, entries[i : i + args.per_page])
        for i in range(0, len(entries), args.per_page)
    ]
    with multiprocessing.Pool(args.jobs) as workers:
        pages = sorted(workers.imap_unordered(render_page, jobs))
    print(f"{len(pages)} pages of {args.per_page} puzzles in {out}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
