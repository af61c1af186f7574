#!/usr/bin/env python3
"""Checks the puzzle list and the shipped pack against each other and against the rules of a fair,
clever puzzle: the catalog's shape, every picture a 512x512 WebP file of the list's drawing, every
grid looked at, at most one picture of the answer's own thing, four different things, nothing
rude or frightening, no lettering, one style and one treatment per grid, repeats and reused
drawings far apart, easy puzzles first, shipped ids frozen, and every drawing standing out from its
card. Needs no npm cache; exits non-zero and names each fault it finds."""

import argparse
import collections
import re
import struct
import sys
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))

import kinds  # noqa: E402
import layout  # noqa: E402
import puzzle_list  # noqa: E402
import shipped  # noqa: E402
import spelling  # noqa: E402
from card_contrast import MIN_CONTRAST, contrast  # noqa: E402
from sources import TEXT_ART, TEXT_ART_IN_SET  # noqa: E402

HERE = Path(__file__).resolve().parent

REPO = Path(__file__).resolve().parent.parent.parent
SOLUTION = re.compile(r"^[A-Z]{3,8}$")
SIZE = 512
CHECKS = ("shape", "spelling", "list", "own-thing", "variety", "deny", "text-art", "style", "treatment",
          "repeats", "reuse", "first-levels", "frozen", "contrast")
PACK_ONLY = ("shape", "treatment", "frozen", "contrast")  # rules that need the rendered pack
# One treatment per grid: the cards' backdrops within this lightness (CIE L*) of each other. The
# four hues of a grid differ by a small step, which moves lightness by up to about 8.
MAX_LIGHTNESS_SPREAD = 12.0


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

    def __init__(self, repo: Path, planned: bool = False) -> None:
        self.repo = repo
        self.faults = []
        content = repo / "tools/content"
        self.list_fault = None
        try:
            self.listed = puzzle_list.read(content / "puzzles")
        except puzzle_list.ListError as e:
            self.listed, self.list_fault = [], str(e)
        self.frozen = shipped.read(content / "shipped.tsv")
        self.sizes = layout.pool_sizes()
        self.ranges = layout.level_ranges(self.sizes)
        self.pictures = {}  # file name -> {set, drawing, label, subgroup, family, thing, link}
        if planned:
            self._plan(content)
        else:
            self._read_pack()

    def _read_pack(self) -> None:
        """The shipped catalog and pictures.tsv, its columns found by the names in its header."""
        lines = (self.repo / "assets/catalog.tsv").read_text(encoding="utf-8").splitlines()
        self.header_ok = bool(lines) and lines[0].startswith("# id\tpoolId\tsolution")
        self.rows = [(n, line.split("\t")) for n, line in enumerate(lines, 1) if line.strip() and not line.startswith("#")]
        listing = self.repo / "assets/fotos/pictures.tsv"
        if not listing.is_file():
            return
        columns = None
        for line in listing.read_text(encoding="utf-8").splitlines():
            if line.startswith("# picture\t"):
                columns = line[2:].split("\t")[1:]
            if line.startswith("#") or not line.strip():
                continue
            f = line.split("\t")
            if columns is None or len(f) != 1 + len(columns):
                self.faults.append(f"pictures.tsv: {line[:60]!r}: not the fields its header names")
                continue
            self.pictures[f[0]] = dict(zip(columns, f[1:]))

    def _plan(self, content: Path) -> None:
        """The list laid out as the builder would lay it, before anything is rendered: the places
        the builder gives it, and what drawings.tsv says of each drawing."""
        import contextlib
        import io

        import build_content

        drawings = read_drawings(content / "drawings.tsv")
        with contextlib.redirect_stdout(io.StringIO()):
            placed = build_content.place(self.listed, self.frozen)
        self.header_ok = True
        self.rows = []
        for n, e in enumerate(sorted((e for e in self.listed if e.source in placed), key=lambda e: placed[e.source][1]), 1):
            pid, pool = placed[e.source]
            self.rows.append((n, [str(pid), str(pool), e.answer] + ["© planned"] * 4))
            for k, p in enumerate(e.pictures, start=1):
                known = drawings.get(p.motif)
                if known is None or p.art not in known["sets"]:
                    self.faults.append(f"{e.source}: {e.answer}: {p.art} has no drawing '{p.drawing}' that may be shown")
                    known = {"label": p.thing, "subgroup": "?", "family": p.thing}
                self.pictures[f"_{pid}_{k}.webp"] = {"set": p.art, "drawing": p.drawing, "label": known["label"],
                                                     "subgroup": known["subgroup"], "family": known["family"],
                                                     "thing": p.thing, "link": p.link}

    def entries(self):
        """(line number, fields) of the rows with all seven fields."""
        return [(n, f) for n, f in self.rows if len(f) == 7]

    def shown(self, f: list) -> list:
        """What the pictures.tsv says of each of the entry's four pictures (None where it says nothing)."""
        return [self.pictures.get(f"_{f[0]}_{k}.webp") for k in range(1, 5)]

    def signature(self, f: list) -> str:
        """The catalog row's answer and drawings, as the list and the frozen ids name them."""
        shown = self.shown(f)
        if not all(shown):
            return ""
        return f[2] + " " + " ".join(f"{p['set']}:{p['drawing']}" for p in shown)

    def entry(self, f: list):
        """The list's puzzle that the catalog row was rendered from, or None."""
        if not hasattr(self, "_by_signature"):
            self._by_signature = {shipped.signature(e): e for e in self.listed}
        return self._by_signature.get(self.signature(f))

    def pool(self, f: list) -> int:
        return int(f[1]) if f[1].isdigit() and int(f[1]) in self.ranges else 0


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
    elif sizes != pack.sizes:
        faults.append(f"pool sizes {sizes[:8]}... differ from the fixed shape {pack.sizes[:8]}...")
    faults += [f"answer {a} comes {c} times" for a, c in sorted(answers.items()) if c > 2]
    shipped = {p.name for p in (pack.repo / "assets/fotos").glob("_*.webp")}
    expected = {f"_{f[0]}_{k}.webp" for _, f in pack.rows for k in range(1, 5)}
    # A retired id's pictures stay: a stored level order made before still shows them.
    expected |= {f"_{pid}_{k}.webp" for pid, row in pack.frozen["rows"].items() if row[2] == "retired"
                 for k in range(1, 5)}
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



def read_drawings(path: Path) -> dict:
    """motif -> {label, subgroup, family, sets}: every drawing that may be shown (drawings.tsv)."""
    found = {}
    for line in path.read_text(encoding="utf-8").splitlines():
        if line and not line.startswith("#"):
            motif, label, subgroup, family, sets = line.split("\t")
            found[motif] = {"label": label, "subgroup": subgroup, "family": family, "sets": set(sets.split())}
    return found


def check_list(pack: Pack) -> list:
    """The pack is the list rendered: each catalog row one listed puzzle with the same drawings,
    things and links, and each listed puzzle in the catalog."""
    if pack.list_fault:
        return [pack.list_fault]
    faults, found = list(pack.faults), set()
    for n, f in pack.entries():
        e = pack.entry(f)
        if e is None:
            faults.append(f"line {n}: {f[2]} (id {f[0]}) is not in the puzzle list with these drawings")
            continue
        found.add(e.source)
        for k, (p, shown) in enumerate(zip(e.pictures, pack.shown(f)), start=1):
            if (shown["thing"], shown["link"]) != (p.thing, p.link):
                faults.append(f"_{f[0]}_{k}.webp: pictures.tsv says {shown['thing']} ({shown['link']}), "
                              f"the list {p.thing} ({p.link})")
    faults += [f"{e.source}: {e.answer} is listed but not in the catalog" for e in pack.listed if e.source not in found]
    return faults


def check_own_thing(pack: Pack, lexicon) -> list:
    """At most one picture of the answer's own thing: one marked literal, and one of each sense
    of the word, where a kind of the thing counts as the thing (a poodle and a dog's face are two
    dogs; a hot dog is another sense of the word)."""
    faults = []
    for n, f in pack.entries():
        shown = [p for p in pack.shown(f) if p]
        literal = [p for p in shown if p["link"] == "literal"]
        if len(literal) > 1:
            faults.append(f"line {n}: {f[2]} shows its own thing {len(literal)} times: "
                          + ", ".join(p["thing"] for p in literal))
            continue
        senses = collections.defaultdict(list)
        for p in shown:
            # A picture named by the word is the thing itself, unless the list says it is another
            # sense of the word (a bow and arrow beside a person bowing).
            if p["link"] == "literal" or (p["link"] != "sense" and kinds.named_by_word(p["label"], f[2], lexicon)):
                senses[kinds.word_sense(p["label"], f[2], lexicon)].append(p)
            elif (sense := kinds.kind_of(p["label"], f[2], lexicon)) is not None:
                senses[sense].append(p)
        for same in senses.values():
            if len(same) > 1:
                faults.append(f"line {n}: {f[2]} shows one sense of the word {len(same)} times: "
                              + ", ".join(p["label"] for p in same) + " (a kind of the thing is the thing)")
    return faults


def check_variety(pack: Pack) -> list:
    """Four different things: no two from one emoji subgroup or one family, no thing twice."""
    faults = []
    for n, f in pack.entries():
        shown = [p for p in pack.shown(f) if p]
        for key, what in (("family", "family"), ("subgroup", "emoji subgroup"), ("thing", "thing")):
            counts = collections.Counter(p[key] for p in shown if not (key == "subgroup" and p[key] == "pictogram"))
            faults += [f"line {n}: {f[2]}: {c} pictures of one {what} ({v})" for v, c in counts.items() if c > 1]
    return faults


def read_denied(path: Path) -> dict:
    denied = {}
    for line in path.read_text(encoding="utf-8").splitlines():
        if line.strip() and not line.startswith("#"):
            motif, reason = line.split("\t")[:2]
            denied[motif] = reason
    return denied


def motif(p: dict) -> str:
    return puzzle_list.PICTOGRAM_PREFIX.get(p["set"], "") + p["drawing"]


def check_deny(pack: Pack, denied: dict) -> list:
    """Nothing rude, frightening or adult: the game is rated for everyone."""
    return [f"_{f[0]}_{k}.webp: {f[2]}: {p['label']} is never shown ({denied[motif(p)]})"
            for _, f in pack.entries() for k, p in enumerate(pack.shown(f), start=1) if p and motif(p) in denied]


def check_text_art(pack: Pack) -> list:
    """No drawing that shows letters or digits in some set: it would give a word away."""
    return [f"_{f[0]}_{k}.webp: {f[2]}: {p['label']} is drawn with letters or digits"
            for _, f in pack.entries() for k, p in enumerate(pack.shown(f), start=1)
            if p and (p["label"] in TEXT_ART or motif(p) in TEXT_ART
                      or p["label"] in TEXT_ART_IN_SET.get(p["set"], ()))]


def check_style(pack: Pack) -> list:
    """One style per grid: flat colour sets may share one, and so may the one-colour pictogram
    sets; 3D art stands alone, and no style mixes with another."""
    faults = []
    for n, f in pack.entries():
        shown = [p for p in pack.shown(f) if p]
        styles = {puzzle_list.STYLE.get(p["set"], "?") for p in shown}
        sets = {p["set"] for p in shown}
        if len(styles) > 1 or ("3d" in styles and len(sets) > 1):
            faults.append(f"line {n}: {f[2]} mixes styles: {', '.join(sorted(sets))}")
    return faults


def backdrop_lightness(path: Path) -> float:
    """The lightness (CIE L*) of the card's backdrop, at its edge."""
    import numpy as np
    from PIL import Image

    from card_contrast import lab_of

    lab = lab_of(Image.open(path))
    edge = 6
    ring = np.concatenate([lab[:edge, :, 0].ravel(), lab[-edge:, :, 0].ravel(),
                           lab[:, :edge, 0].ravel(), lab[:, -edge:, 0].ravel()])
    return float(np.median(ring))


def check_treatment(pack: Pack) -> list:
    """The four cards of a grid get one treatment: no backdrop deeper or lighter than the others.
    (Every drawing is scaled to the same room by the renderer, so none is larger.)"""
    faults = []
    for _, f in pack.entries():
        paths = [pack.repo / f"assets/fotos/_{f[0]}_{k}.webp" for k in range(1, 5)]
        if not all(p.is_file() for p in paths):
            continue
        light = [backdrop_lightness(p) for p in paths]
        if max(light) - min(light) > MAX_LIGHTNESS_SPREAD:
            middle = sorted(light)[1:3]
            odd = max(range(4), key=lambda k: min(abs(light[k] - m) for m in middle))
            side = "deeper" if light[odd] < sum(middle) / 2 else "lighter"
            faults.append(f"{f[2]} (id {f[0]}): card {odd + 1} is {side} than the others"
                          f" (backdrop lightness {', '.join(f'{v:.0f}' for v in light)})")
    return faults


def check_repeats(pack: Pack) -> list:
    """An answer's second puzzle shows none of the first's subjects and comes far after it."""
    faults, by_answer = [], collections.defaultdict(list)
    for _, f in pack.entries():
        by_answer[f[2]].append(f)
    for answer, rows in sorted(by_answer.items()):
        if len(rows) != 2:
            continue
        a, b = ([p for p in pack.shown(r) if p] for r in rows)
        shared = ({p["family"] for p in a} & {p["family"] for p in b}) | ({p["thing"] for p in a} & {p["thing"] for p in b})
        if shared:
            faults.append(f"{answer}: its two puzzles (ids {rows[0][0]}, {rows[1][0]}) share {', '.join(sorted(shared))}")
        if pack.pool(rows[0]) and pack.pool(rows[1]):
            apart = layout.gap(pack.ranges, pack.pool(rows[0]), pack.pool(rows[1]))
            if apart < layout.REPEAT_GAP:
                faults.append(f"{answer}: its two puzzles (ids {rows[0][0]}, {rows[1][0]}) can come {apart} levels apart,"
                              f" under {layout.REPEAT_GAP}")
    return faults


def check_reuse(pack: Pack) -> list:
    """A drawing in at most three puzzles, at least REUSE_GAP levels apart, in a different role each time."""
    faults, where = [], collections.defaultdict(list)
    for _, f in pack.entries():
        for p in pack.shown(f):
            if p:
                where[(p["set"], p["drawing"])].append((f, p))
    for (art, drawing), uses in sorted(where.items()):
        ids = ", ".join(f[0] for f, _ in uses)
        if len(uses) > layout.MAX_REUSE:
            faults.append(f"{drawing} of {art} is in {len(uses)} puzzles ({ids}), at most {layout.MAX_REUSE}")
        roles = collections.Counter((f[2], p["thing"]) for f, p in uses)
        faults += [f"{drawing} of {art} is {thing} for {answer} twice ({ids})"
                   for (answer, thing), c in roles.items() if c > 1]
        for i, (f, _) in enumerate(uses):
            for g, _ in uses[i + 1:]:
                if pack.pool(f) and pack.pool(g) and layout.gap(pack.ranges, pack.pool(f), pack.pool(g)) < layout.REUSE_GAP:
                    faults.append(f"{drawing} of {art} is in puzzles {f[0]} and {g[0]}, under {layout.REUSE_GAP} levels apart")
    return faults


def check_first_levels(pack: Pack, levels: int = layout.FIRST_EASY_LEVELS) -> list:
    """The pools of the first levels hold only easy puzzles about the word: difficulty 1, at least
    three pictures that carry the word in another sense, a compound or a phrase."""
    faults, last = [], layout.easy_pools(pack.sizes, levels)
    for n, f in pack.entries():
        e = pack.entry(f)
        if e is None or not 0 < pack.pool(f) <= last:
            continue
        clever = sum(1 for p in e.pictures if p.link != "literal")
        if e.difficulty != 1 or clever < 3:
            faults.append(f"line {n}: {f[2]} is in the first {levels} levels with difficulty {e.difficulty}"
                          f" and {clever} pictures about the word")
    return faults


def check_frozen(pack: Pack) -> list:
    """A shipped id keeps its answer and drawings; every id in the catalog is frozen."""
    faults, rows = [], pack.frozen["rows"]
    for n, f in pack.entries():
        pid = int(f[0]) if f[0].isdigit() else -1
        if pid not in rows:
            faults.append(f"line {n}: id {f[0]} ({f[2]}) is not in shipped.tsv: run the builder")
        elif rows[pid][1] != pack.signature(f):
            faults.append(f"line {n}: id {f[0]} shipped as {rows[pid][1]!r}, now {pack.signature(f)!r}")
        elif rows[pid][2] != "shipped":
            faults.append(f"line {n}: id {f[0]} was retired and cannot come back")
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


def run(pack: Pack, only: list, words: tuple) -> list:
    def own_thing(pack: Pack) -> list:
        import lexicon

        return check_own_thing(pack, lexicon.Lexicon())

    checks = {
        "shape": check_shape,
        "spelling": lambda pack: check_spelling(pack, words),
        "list": check_list,
        "own-thing": own_thing,
        "variety": check_variety,
        "deny": lambda pack: check_deny(pack, read_denied(HERE / "deny_drawings.txt")),
        "text-art": check_text_art,
        "style": check_style,
        "treatment": check_treatment,
        "repeats": check_repeats,
        "reuse": check_reuse,
        "first-levels": check_first_levels,
        "frozen": check_frozen,
        "contrast": check_contrast,
    }
    assert set(checks) == set(CHECKS)
    return [fault for name in only for fault in checks[name](pack)]


def main() -> int:
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--repo", type=Path, default=REPO)
    parser.add_argument("--only", action="append", choices=CHECKS, help="run only this check (repeatable)")
    parser.add_argument("--dictionary", type=Path, default=spelling.DICTIONARY, help="word list, one word a line")
    parser.add_argument("--wordnet", type=Path, default=spelling.WORDNET, help="WordNet's dict folder")
    parser.add_argument("--contrast-report", action="store_true", help="print every picture's contrast and stop")
    parser.add_argument("--planned", action="store_true",
                        help="check the puzzle list as the builder would lay it out, before it is rendered")
    args = parser.parse_args()
    pack = Pack(args.repo, planned=args.planned)
    if args.contrast_report:
        for _, f in pack.entries():
            for k in range(1, 5):
                print(f"_{f[0]}_{k}.webp\t{contrast(args.repo / f'assets/fotos/_{f[0]}_{k}.webp'):.2f}")
        return 0
    only = args.only or [c for c in CHECKS if not (args.planned and c in PACK_ONLY)]
    words = spelling.read_words(args.dictionary, args.wordnet) if "spelling" in only else (set(), {})
    faults = run(pack, only, words)
    for fault in faults:
        print(fault)
    print(f"catalog check ({', '.join(only)}): {len(faults)} faults")
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
