"""Chooses the puzzles: which answers, which four pictures in which art sets, and in which pool."""

import collections
import itertools
import re
import zlib
from dataclasses import dataclass, field

from sources import CLDR, STRONG

COLOUR_WORDS = set("red orange yellow green blue purple brown black white pink grey gray".split())
# Words that tell variants of one thing apart: a dog and a dog's face, a bus and an oncoming bus.
VARIANT_WORDS = COLOUR_WORDS | set(
    "light dark medium large small man woman person men women people face oncoming facing left right"
    " new full waxing waning crescent gibbous quarter".split()
)

# Answer lengths the catalog holds, in puzzles.
LENGTH_TARGETS = {3: 68, 4: 232, 5: 259, 6: 194, 7: 166, 8: 100}
MAX_FACES = 4  # an answer about a feeling may be shown by four faces
MIN_LINK = 1  # loose links too (at most MAX_LOOSE of the four)
CONNECTORS = re.compile(r" (of|with|in|on|behind|without|over|under|at|for|and|showing|from) ")
MAX_OWN = 1  # pictures of the answer's own thing (one sense of it) in a puzzle
MAX_OWN_FALLBACK = 2  # where the sources give no better; kept out of the first levels
MAX_REUSED_IN_REPEAT = 4  # subjects of an answer's first puzzle its second may show again, drawn in another set
MAX_LOOSE = 3  # pictures linked only by tags or WordNet; one link at least must be trusted
OWN_FREE_LEVELS = 100  # levels in which no puzzle shows its own thing twice
ICON_SET = "gameicons"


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
    strength: int = 0
    sense: object = None  # the answer's noun sense this picture is a kind of, None for another thing


@dataclass
class Puzzle:
    answer: str
    occurrence: int  # 1 for the first puzzle of its answer, 2 for the repeat
    pictures: list
    difficulty: float = 0.0
    pool: int = 0
    id: int = 0
    notes: list = field(default_factory=list)

    @property
    def own(self) -> int:
        """Pictures of the same sense of the answer: 1 when every picture is a different thing."""
        return own_count(p.sense for p in self.pictures)

    @property
    def art_key(self) -> str:
        return self.pictures[0].art.key


ANY_SENSE = "*"  # a kind of the answer of unknown sense: it may be the same thing as any other


def own_count(senses) -> int:
    """The most pictures that may show one sense of the answer."""
    counts = collections.Counter(s for s in senses if s is not None)
    anywhere = counts.pop(ANY_SENSE, 0)
    return max(counts.values(), default=0) + anywhere


def family_key(motif) -> str:
    label = motif.label.split(":")[0].lower()
    words = [w for w in re.findall(r"[a-z]+", label) if w not in VARIANT_WORDS]
    return " ".join(words) or label


def sense_of(motif, answer: str, lexicon):
    """Which sense of the answer the picture shows as such, or None when it shows another thing that
    only carries the word (a bell pepper for BELL, a teddy bear for BEAR, a sunflower for SUN)."""
    label, _, trait = motif.label.lower().replace("-", " ").partition(":")
    if answer in re.findall(r"[a-z]+", trait) or lexicon.stem(answer) in re.findall(r"[a-z]+", trait):
        return lexicon.first_sense(answer)  # "man: bald", "person: red hair": the trait is the thing shown
    words = re.findall(r"[a-z]+", label)
    head_words = [w for w in re.findall(r"[a-z]+", CONNECTORS.split(label)[0]) if w not in VARIANT_WORDS]
    if not head_words:
        return None
    head = head_words[-1]
    same = head == answer or lexicon.stem(head) == lexicon.stem(answer)
    if same and len(head_words) == 1:
        return lexicon.first_sense(answer)  # the thing itself, in a colour, phase or pose
    if len(words) > 1 and lexicon.knows(words):
        return lexicon.sense_of(words, answer)
    if len(head_words) > 1 and lexicon.knows(head_words):
        return lexicon.sense_of(head_words, answer)
    if same or (len(head) > len(answer) + 2 and head.endswith(answer)):
        return ANY_SENSE  # a kind named after it that WordNet does not know: a moon cake, a trolleybus
    # A thing of its own name is another thing, even when it is a kind of the answer: a croissant
    # and a bagel are two different pictures for BREAD, where two loaves would be one.
    return None


def thing_words(motif, lexicon) -> list:
    """The words WordNet knows the picture's thing by: its whole name, else its head phrase."""
    label = motif.label.split(":")[0].lower().replace("-", " ")
    words = re.findall(r"[a-z]+", label)
    if lexicon.knows(words):
        return words
    head_words = [w for w in re.findall(r"[a-z]+", CONNECTORS.split(label)[0]) if w not in VARIANT_WORDS]
    if len(head_words) > 1 and lexicon.knows(head_words):
        return head_words
    return head_words[-1:]


def link_parts(motifs: dict, lexicon) -> None:
    """A picture also carries the words of its thing's parts and groups and of what it is a kind
    of, as a loose link: one that counts only beside a trusted one, or where two sources agree."""
    for motif in motifs.values():
        motif.link_loose(lexicon.parts_and_groups(thing_words(motif, lexicon)))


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


class Chooser:
    """Picks an answer's four pictures from one art set, never a piece of art another puzzle shows."""

    def __init__(self, arts: list, lexicon) -> None:
        self.arts = arts
        self.lexicon = lexicon
        self.taken = set()  # (hexcode, art key)
        self._senses = {}

    def sense(self, fam: Family, answer: str):
        key = (fam.motif.hexcode, answer)
        if key not in self._senses:
            self._senses[key] = sense_of(fam.motif, answer, self.lexicon)
        return self._senses[key]

    def take(self, answer: str, families: list, art, max_own: int, first=(), taken=None) -> list:
        taken = self.taken if taken is None else taken
        first_keys = {f.key for f in first}
        chosen, faces, loose, reused = [], 0, 0, 0
        senses = []
        for fam in families:
            h = fam.motif.hexcode
            if h not in art.svg_for or (h, art.key) in taken:
                continue
            if fam.key in first_keys and reused >= MAX_REUSED_IN_REPEAT:
                continue
            if fam.strength < CLDR and loose >= MAX_LOOSE:
                continue
            if fam.motif.is_face and faces >= MAX_FACES:
                continue
            sense = self.sense(fam, answer)
            if sense is not None and own_count(senses + [sense]) > max_own:
                continue
            chosen.append(Picture(fam.motif, art, fam.strength, sense))
            faces += fam.motif.is_face
            loose += fam.strength < CLDR
            reused += fam.key in first_keys
            senses.append(sense)
            if len(chosen) == 4:
                return chosen
        return []

    def best(self, answer: str, occurrence: int, families: list, first=(), taken=None) -> list:
        """The clearest four: fewest pictures of one sense, then the strongest links, emoji before
        pictograms, then a set drawn from the answer so that the sets alternate."""
        offset = zlib.crc32(f"{answer}#{occurrence}".encode()) % len(self.arts)
        fresh = [f for f in families if f.key not in {g.key for g in first}]
        best, best_rank = [], None
        for max_own in (MAX_OWN, MAX_OWN_FALLBACK):
            for i, art in enumerate(self.arts):
                for pool, reuse in ((fresh, 0), (families, 1)) if first else ((families, 0),):
                    pictures = self.take(answer, pool, art, max_own, first, taken)
                    if not pictures:
                        continue
                    rank = (reuse, -sum(p.strength for p in pictures), art.key == ICON_SET,
                            (i - offset) % len(self.arts))
                    if best_rank is None or rank < best_rank:
                        best, best_rank = pictures, rank
            if best:
                return best
        return []

    def claim(self, puzzle: Puzzle) -> None:
        self.taken |= {(p.motif.hexcode, p.art.key) for p in puzzle.pictures}


def candidates(index: dict, arts: list, lexicon, deny_answers: set) -> list:
    """Every puzzle that could be made: up to two per answer, the second with other pictures.
    Answers that look clearest choose their art first."""
    chooser = Chooser(arts, lexicon)
    entries, seen = [], set()
    for stem, (answer, families) in sorted(index.items()):
        if answer in deny_answers or answer in seen:
            continue
        seen.add(answer)
        trial = chooser.best(answer, 1, families, taken=frozenset())
        if trial:
            entries.append((difficulty_for(Puzzle(answer.upper(), 1, trial), answer, lexicon), answer, families))
    entries.sort(key=lambda e: (e[0], e[1]))
    found, firsts = [], {}
    for _, answer, families in entries:
        pictures = chooser.best(answer, 1, families)
        if pictures:
            p1 = Puzzle(answer.upper(), 1, pictures)
            chooser.claim(p1)
            p1.difficulty = difficulty_for(p1, answer, lexicon)
            found.append(p1)
            firsts[answer] = p1
    for _, answer, families in entries:
        if answer not in firsts:
            continue
        shown = {family_key(p.motif) for p in firsts[answer].pictures}
        first = [f for f in families if f.key in shown]
        pictures = chooser.best(answer, 2, families, first)
        if pictures:
            p2 = Puzzle(answer.upper(), 2, pictures)
            chooser.claim(p2)
            p2.difficulty = difficulty_for(p2, answer, lexicon)
            found.append(p2)
    return found


def alternate_sets(puzzles: list, arts: list) -> None:
    """In level order, redraws each emoji puzzle from the set that differs from the one before and
    has been used least, among the sets that hold all four pictures unused elsewhere."""
    taken = {(p.motif.hexcode, p.art.key) for z in puzzles for p in z.pictures}
    used = collections.Counter()
    previous = None
    for z in puzzles:
        if z.art_key != ICON_SET:
            mine = {(p.motif.hexcode, p.art.key) for p in z.pictures}
            taken -= mine
            options = [
                a for a in arts
                if a.key != ICON_SET and all(p.motif.hexcode in a.svg_for and (p.motif.hexcode, a.key) not in taken
                                             for p in z.pictures)
            ]
            art = min(options, key=lambda a: (a.key == previous, used[a.key], a.key))
            z.pictures = [Picture(p.motif, art, p.strength, p.sense) for p in z.pictures]
            taken |= {(p.motif.hexcode, art.key) for p in z.pictures}
        used[z.art_key] += 1
        previous = z.art_key


def difficulty_for(puzzle: Puzzle, word: str, lexicon) -> float:
    named = sum(1 for p in puzzle.pictures if p.motif.links.get(word, 0) >= STRONG)
    icons = sum(1 for p in puzzle.pictures if p.motif.hexcode.startswith("gi:"))
    score = (len(word) - 3) * 0.6
    score += (4 - named) * 0.5
    score += 0.0 if lexicon.is_concrete(word) else 1.0
    score += icons * 0.3
    score += 1.5 if puzzle.occurrence == 2 else 0.0
    score += 2.5 if puzzle.own > MAX_OWN else 0.0
    score += 0.4 if puzzle.own == 0 else 0.0  # one picture of the thing itself makes a clear start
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
    return (p.own > MAX_OWN, p.occurrence, p.difficulty, p.answer)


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
    # Pools are shuffled, so the clear stretch ends with the pool that holds its last level.
    clear = next(end for end in itertools.accumulate(sizes) if end >= OWN_FREE_LEVELS)
    late = [p for p in puzzles[:clear] if p.own > MAX_OWN]
    early = [p for p in puzzles[:clear] if p.own <= MAX_OWN]
    rest = puzzles[clear:]
    fill = [p for p in rest if p.own <= MAX_OWN][: len(late)]
    rest = [p for p in rest if p not in fill]
    puzzles[:] = early + fill + late + rest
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
