#!/usr/bin/python3
"""Finds drawings for a puzzle's things: every emoji and pictogram whose name or keywords hold the
words asked for, with its subgroup and the sets that draw it.

    find_art.py "fire engine" fireplace 'fire*'

Each argument is one query; its words must all appear in the drawing's name or keywords (a
trailing * matches any ending). Names match first, then keywords. Art that is never shown (drawn
with letters or digits in some set, symbols, flags) is not listed.
"""

import argparse
import json
import pickle
import re
import sys
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))

import npm_cache  # noqa: E402
import sources  # noqa: E402

INDEX_VERSION = 2
DENIED = Path(__file__).resolve().parent / "deny_drawings.txt"


def denied(path: Path = DENIED) -> dict:
    """motif -> reason, for the drawings that are never shown (rude, frightening, adult)."""
    found = {}
    for line in path.read_text(encoding="utf-8").splitlines():
        if line and not line.startswith("#"):
            motif, reason = line.split("\t")[:2]
            found[motif] = reason
    return found


def build_index(modules: Path) -> list:
    emoji = sources.load_emoji(modules)
    arts = sources.load_art(modules, emoji)
    motifs, icons = sources.load_game_icons(modules)
    mdi_motifs, _ = sources.load_mdi(modules)
    subgroups = json.loads((modules / "emojibase-data/meta/groups.json").read_text(encoding="utf-8"))["subgroups"]
    rows = []
    for e in sorted(emoji.values(), key=lambda e: e.order):
        sets = [a.key for a in arts if e.hexcode in a.svg_for]
        if sets:
            words = sorted(w for w, s in e.links.items() if s >= sources.CLDR)
            rows.append((e.hexcode, e.label, subgroups.get(str(e.subgroup), "?"), sets, words))
    for key, m in sorted(motifs.items()):
        rows.append((key, m.label, "pictogram", ["gameicons"], sorted(m.links)))
    for key, m in sorted(mdi_motifs.items()):
        rows.append((key, m.label, "pictogram", ["mdi"], sorted(m.links)))
    return rows


def load_index(cache_dir: Path) -> list:
    path = cache_dir / "art_index.pickle"
    if path.exists():
        version, rows = pickle.loads(path.read_bytes())
        if version == INDEX_VERSION:
            return rows
    rows = build_index(npm_cache.ensure_packages(cache_dir))
    path.write_bytes(pickle.dumps((INDEX_VERSION, rows)))
    return rows


def matcher(query: str):
    parts = []
    for word in query.lower().split():
        parts.append(re.compile(re.escape(word[:-1]) + r"[a-z]*" if word.endswith("*") else re.escape(word)))
    return lambda words: all(any(p.fullmatch(w) for w in words) for p in parts)


def main() -> int:
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("queries", nargs="+")
    parser.add_argument("--cache-dir", type=Path, default=npm_cache.default_cache_dir())
    parser.add_argument("--limit", type=int, default=25, help="rows per query (default: %(default)s)")
    args = parser.parse_args()
    never = denied()
    rows = [r for r in load_index(args.cache_dir) if r[0] not in never]
    for query in args.queries:
        match = matcher(query)
        by_name = [r for r in rows if match(re.findall(r"[a-z]+", r[1].lower()))]
        by_word = [r for r in rows if r not in by_name and match(r[4])]
        print(f"== {query}: {len(by_name)} by name, {len(by_word)} by keyword")
        for r in (by_name + by_word)[: args.limit]:
            code = r[0].split(":", 1)[1] if ":" in r[0] else r[0]
            sets = " ".join(r[3])
            print(f"  {code:<28} {r[1][:40]:<40} [{r[2]}]  {sets}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
