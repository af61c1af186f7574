"""Chooses the puzzles: which answers, which four pictures in which art sets, and in which pool."""

import itertools
import re
import zlib
from dataclasses import dataclass, field

from sources import CLDR, STRONG

COLOUR_WORDS = set("red orange yellow green blue purple brown black white pink grey gray".split())
# Words that tell variants of one thing apart: a dog and a dog's face, a bus and an oncoming bus.
VARIANT_WORDS = COLOUR_WORDS | set(
    "light dark medium large small man woman person men women people face oncoming facing left right".split()
)

# Answer lengths the catalog holds, in puzzles.
LENGTH_TARGETS = {3: 68, 4: 232, 5: 259, 6: 194, 7: 166, 8: 100}
MAX_FACES = 2
MIN_LINK = 1  # loose links may make up two pictures of four
MIN_TRUSTED = 2
REUSED_IN_REPEAT = 4
MAX_GAME_ICONS = 2


@dataclass
class Family:
    """Emoji that differ only by colour, size or gender; a puzzle shows at most one of them."""

    key: str
    strength: int
    motif: object  # the best-linked member


@dataclass
class Picture:
    motif: object
    art: object  # sources.Art


@dataclass
class Puzzle:
    answer: str
    occurrence: int  # 1 for the first puzzle of its answer, 2 for the repeat
    pictures: list
    difficulty: float = 0.0
    pool: int = 0
    id: int = 0
    notes: list = field(default_factory=list)


def family_key(motif) -> str:
    label = motif.label.split(":")[0].lower()
    words = [w for w in re.findall(r"[a-z]+", label) if w not in VARIANT_WORDS]
    return " ".join(words) or label


def build_index(motifs: dict, arts: list, lexicon, deny_pictures: set) -> dict:
    """stem -> (answer word, families linked to it strongly enough), for stems with an answer word."""
    has_art = {h for h in motifs if any(h in a.svg_for for a in arts)}
    forms = {}
    linked = {}
    for hexcode in sorted(has_art):
        motif = motifs[hexcode]
        for word, strength in sorted(motif.links.items()):
            stem = lexicon.stem(word)
            forms.setdefault(stem, {}).setdefault(word, 0)
            forms[stem][word] += strength
            if strength < MIN_LINK:
                continue
            fam = family_key(motif)
            best = linked.setdefault(stem, {}).get(fam)
            rank = (strength, -motif.order)
            if best is None or rank > (best.strength, -best.motif.order):
                linked[stem][fam] = Family(fam, strength, motif)
    index = {}
    for stem, fams in sorted(linked.items()):
        answers = [w for w in forms[stem] if lexicon.is_answer(w)]
        if not answers:
            continue
        answer = max(answers, key=lambda w: (forms[stem][w], -len(w), w))
        kept = [f for f in fams.values() if (answer, f.motif.hexcode) not in deny_pictures]
        kept.sort(key=lambda f: (-f.strength, f.motif.order))
        index[stem] = (answer, kept)
    return index


def _take_families(families: list, used: set) -> list:
    chosen, faces, icons, loose = [], 0, 0, 0
    for fam in families:
        if fam.key in used:
            continue
        if fam.strength < CLDR and loose >= 4 - MIN_TRUSTED:
            continue
        loose += fam.strength < CLDR
        is_icon = fam.motif.hexcode.startswith("gi:")
        if fam.motif.is_face and faces >= MAX_FACES:
            continue
        if is_icon and icons >= MAX_GAME_ICONS:
            continue
        chosen.append(fam)
        faces += fam.motif.is_face
        icons += is_icon
        if len(chosen) == 4:
            return chosen
    return []


def _assign_art(answer: str, occurrence: int, families: list, arts: list, taken: set = frozenset()) -> list:
    """Gives each picture an art set, as many different sets as the art allows, rotated per answer."""
    offset = zlib.crc32(f"{answer}#{occurrence}".encode()) % len(arts)
    preference = {a.key: (i - offset) % len(arts) for i, a in enumerate(arts)}
    options = [
        [a for a in arts if f.motif.hexcode in a.svg_for and (f.motif.hexcode, a.key) not in taken] for f in families
    ]
    if not all(options):
        return []
    best, best_rank = None, None
    for combo in itertools.product(*options):
        rank = (-len({a.key for a in combo}), sum((preference[a.key] + j) % len(arts) for j, a in enumerate(combo)))
        if best_rank is None or rank < best_rank:
            best, best_rank = combo, rank
    return [Picture(f.motif, a) for f, a in zip(families, best)]


def _repeat_families(families: list, first: list) -> list:
    """Four other pictures for an answer's second puzzle: new families first, then at most
    REUSED_IN_REPEAT of the first puzzle's families, to be drawn in another art set."""
    fresh = _take_families(families, {f.key for f in first})
    if fresh:
        return fresh
    chosen = []
    for fam in families:
        if fam.key not in {f.key for f in first}:
            chosen.append(fam)
    if len(chosen) < 4 - REUSED_IN_REPEAT:
        return []
    pool = chosen + [f for f in first]
    picked = _take_families(pool, set())
    if not picked or sum(1 for f in picked if f in first) > REUSED_IN_REPEAT:
        return []
    return picked


def candidates(index: dict, arts: list, lexicon, deny_answers: set) -> list:
    """Every puzzle that could be made: up to two per answer, the second with four other pictures."""
    found = []
    seen_answers = set()
    for stem, (answer, families) in sorted(index.items()):
        if answer in deny_answers or answer in seen_answers:
            continue
        first = _take_families(families, set())
        if not first:
            continue
        seen_answers.add(answer)
        p1 = Puzzle(answer.upper(), 1, _assign_art(answer, 1, first, arts))
        p1.difficulty = difficulty_for(p1, answer, lexicon)
        found.append(p1)
        second = _repeat_families(families, first)
        if second:
            taken = {(p.motif.hexcode, p.art.key) for p in p1.pictures}
            p2 = Puzzle(answer.upper(), 2, _assign_art(answer, 2, second, arts, taken))
            if p2.pictures:
                p2.difficulty = difficulty_for(p2, answer, lexicon)
                found.append(p2)
    return found


def difficulty_for(puzzle: Puzzle, word: str, lexicon) -> float:
    named = sum(1 for p in puzzle.pictures if p.motif.links.get(word, 0) >= STRONG)
    icons = sum(1 for p in puzzle.pictures if p.motif.hexcode.startswith("gi:"))
    score = (len(word) - 3) * 0.6
    score += (4 - named) * 0.5
    score += 0.0 if lexicon.is_concrete(word) else 1.0
    score += icons * 0.3
    score += 1.5 if puzzle.occurrence == 2 else 0.0
    return round(score, 4)


def pick_by_length(found: list) -> tuple:
    """As close to LENGTH_TARGETS as the candidates allow; a length that runs short borrows from
    its nearest lengths. Returns the chosen puzzles and the shortfall per length."""
    by_length = {n: sorted((p for p in found if len(p.answer) == n), key=_quality) for n in LENGTH_TARGETS}
    chosen = {n: by_length[n][: LENGTH_TARGETS[n]] for n in LENGTH_TARGETS}
    short = {n: LENGTH_TARGETS[n] - len(chosen[n]) for n in LENGTH_TARGETS if len(chosen[n]) < LENGTH_TARGETS[n]}
    for n in sorted(short, reverse=True):
        need = short[n]
        for other in sorted(LENGTH_TARGETS, key=lambda m: (abs(m - n), -m)):
            spare = by_length[other][len(chosen[other]) :]
            take = spare[:need]
            chosen[other] += take
            need -= len(take)
            if need == 0:
                break
    picked = [p for n in sorted(chosen) for p in chosen[n]]
    return picked, short


def _quality(p: Puzzle) -> tuple:
    return (p.occurrence, p.difficulty, p.answer)


def pool_sizes(seed: int = 157) -> list:
    """157 pools: 1, 8, 1, 13, 1, 1, then 64 pools of 7 to 28 with one or two single pools after each."""
    import random

    rng = random.Random(seed)
    large = 64
    total_large = 1019 - 91 - 8 - 13
    sizes = [round(8 + 12 * i / (large - 1)) + rng.randint(-2, 3) for i in range(large)]
    sizes = [min(28, max(7, s)) for s in sizes]
    i = 0
    while sum(sizes) != total_large:
        step = 1 if sum(sizes) < total_large else -1
        j = (large - 1 - i % large) if step > 0 else (i % large)
        if 7 <= sizes[j] + step <= 28:
            sizes[j] += step
        i += 1
    layout = [1, 8, 1, 13, 1, 1]
    doubles = 87 - large
    for k, size in enumerate(sizes):
        layout.append(size)
        layout.append(1)
        if (k + 1) * doubles // large > k * doubles // large:
            layout.append(1)
    return layout


MIN_REPEAT_GAP = 200  # levels between an answer's two puzzles


def order_and_pool(puzzles: list) -> int:
    """Sorts by difficulty, keeps an answer's two puzzles far apart, and gives each its pool.
    Returns the smallest gap, in levels, between the two puzzles of a repeated answer."""
    puzzles.sort(key=lambda p: (p.difficulty, p.answer, p.occurrence))
    for _ in range(4):
        where = {(p.answer, p.occurrence): i for i, p in enumerate(puzzles)}
        key = {}
        for i, p in enumerate(puzzles):
            key[id(p)] = float(i)
            if p.occurrence == 2:
                first = where[(p.answer, 1)]
                if i - first < MIN_REPEAT_GAP:
                    key[id(p)] = first + MIN_REPEAT_GAP + 0.5
        puzzles.sort(key=lambda p: (key[id(p)], p.answer, p.occurrence))
    sizes = pool_sizes()
    assert sum(sizes) == len(puzzles), (sum(sizes), len(puzzles))
    i = 0
    for pool, size in enumerate(sizes, start=1):
        for p in puzzles[i : i + size]:
            p.pool = pool
        i += size
    where = {(p.answer, p.occurrence): i for i, p in enumerate(puzzles)}
    gaps = [where[(a, 2)] - where[(a, 1)] for (a, o) in where if o == 2]
    return min(gaps) if gaps else 0


def assign_ids(puzzles: list, low: int = 12, high: int = 3596) -> None:
    """Ids from a hash of answer and occurrence, so that a change elsewhere leaves most ids alone."""
    span = high - low + 1
    taken = set()
    for p in sorted(puzzles, key=lambda p: (p.answer, p.occurrence)):
        n = zlib.crc32(f"{p.answer}#{p.occurrence}".encode()) % span
        while n in taken:
            n = (n + 1) % span
        taken.add(n)
        p.id = low + n
