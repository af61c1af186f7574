"""Decides which words may be answers: real English words, no meta words, one answer per stem."""

from pathlib import Path

import spelling

DICTIONARY = Path("/usr/share/dict/american-english")
WORDNET = Path("/usr/share/wordnet")

# Words that describe the emoji rather than what it shows, or that no picture can carry.
META = set(
    """
    face button sign symbol person man woman men women people with without and the of on in at to for from by
    out off up down over under into onto not no yes its his her their our your my one two three four five six
    seven eight nine ten emoji emoticon light dark medium skin tone tones type modifier red blue
    green yellow orange purple brown black white pink grey gray large small big little symbol mark
    left right front back side top bottom full half open closed other new old hand hands finger object
    thing stuff item something anything things icon logo style variant male female gender boy girl
    adult child kid baby guy lady gentleman human body part parts mouth eyes eye head
    raised raising showing show holding hold wearing wear looking look making make doing
    face smile smiley facial expression expressions happy sad
    """.split()
)
# Colours and generic words stay out of the meta list above for their own puzzles,
# but are still too vague to be anyone's only link; kept in one place so review can tune it.
VAGUE = set()

# Suffixes tried, longest first, to find the stem a word shares with its other forms.
SUFFIXES = ("ing", "ers", "ies", "es", "er", "ed", "s")

# WordNet lexicographer files of things one can see.
CONCRETE_LEXFILES = {5, 6, 8, 13, 17, 20}  # animal, artifact, body, food, object, plant


def _read_dictionary() -> set:
    words = set()
    for line in DICTIONARY.read_text(encoding="utf-8").splitlines():
        if line.isascii() and line.isalpha() and line.islower():
            words.add(line)
    return words


def _read_wordnet() -> dict:
    """word -> (sense count over all parts of speech, lexfile of its first noun sense or None)."""
    entries = {}
    offsets = {}
    for pos in ("noun", "verb", "adj", "adv"):
        for line in (WORDNET / f"index.{pos}").read_text(encoding="latin-1").splitlines():
            if line.startswith(" "):
                continue
            parts = line.split()
            lemma = parts[0]
            if not lemma.isalpha():
                continue
            synsets = int(parts[2])
            count, lexfile = entries.get(lemma, (0, None))
            entries[lemma] = (count + synsets, lexfile)
            if pos == "noun":
                offsets[lemma] = parts[-synsets]
    data = (WORDNET / "data.noun").read_bytes()
    for lemma, offset in offsets.items():
        start = int(offset)
        lexfile = int(data[start : start + 20].split()[1])
        count, _ = entries[lemma]
        entries[lemma] = (count, lexfile)
    return entries


# WordNet pointers from a thing to the words a player sees in it: its parts and what it is made of
# (an elephant's trunk), and the group it is a member of (a wolf's pack).
RELATED_POINTERS = {"%p", "%s", "%m", "#m"}


def _read_noun_tree() -> tuple:
    """(lemma -> noun synset offsets, offset -> hypernym offsets), for telling a kind of a thing
    (a police car is a car) from a thing that only carries its name (a hot dog is no dog)."""
    senses = {}
    for line in (WORDNET / "index.noun").read_text(encoding="latin-1").splitlines():
        if line.startswith(" "):
            continue
        parts = line.split()
        synsets = int(parts[2])
        senses[parts[0]] = parts[-synsets:]
    parents, related, lemmas = {}, {}, {}
    for line in (WORDNET / "data.noun").read_text(encoding="latin-1").splitlines():
        if line.startswith(" "):
            continue
        parts = line.split()
        words = int(parts[3], 16)
        lemmas[parts[0]] = [parts[4 + 2 * k].lower() for k in range(words)]
        at = 4 + 2 * words
        pointers = int(parts[at])
        ups, near = [], []
        for k in range(pointers):
            symbol, target, pos = parts[at + 1 + 4 * k], parts[at + 2 + 4 * k], parts[at + 3 + 4 * k]
            if symbol in ("@", "@i"):
                ups.append(target)
            elif symbol in RELATED_POINTERS and pos == "n":
                near.append(target)
        parents[parts[0]] = ups
        related[parts[0]] = near
    return senses, parents, related, lemmas


class Lexicon:
    def __init__(self) -> None:
        self.dictionary = _read_dictionary()
        self.wordnet = _read_wordnet()
        self.noun_senses, self.hypernyms, self.related, self.lemmas = _read_noun_tree()
        self.spellings = spelling.read_words(DICTIONARY, WORDNET)

    def knows(self, words: list) -> bool:
        return "_".join(words) in self.noun_senses

    def sense_of(self, words: list, answer: str, first_only: bool = False):
        """The answer's noun sense (a synset offset) that the thing named by `words` is a kind of,
        nearest first; None when WordNet does not see it as any kind of the answer. With
        first_only, only the thing's everyday sense is followed (a cookie is a biscuit, not a
        ranch's cook)."""
        offsets = self.noun_senses.get("_".join(words))
        if offsets and first_only:
            offsets = offsets[:1]
        targets = set(self.noun_senses.get(answer, []))
        if not offsets or not targets:
            return None
        seen, layer = set(), list(offsets)
        while layer:
            hits = sorted(o for o in layer if o in targets)
            if hits:
                return hits[0]
            seen.update(layer)
            layer = [up for o in layer for up in self.hypernyms.get(o, []) if up not in seen]
        return None

    def parts_and_groups(self, words: list) -> set:
        """Single words for the parts, stuff and groups of the first sense of the thing `words` names,
        and for what it is a kind of (a croissant is a roll)."""
        senses = self.noun_senses.get("_".join(words))
        if not senses:
            return set()
        near = self.related.get(senses[0], []) + self.hypernyms.get(senses[0], [])
        return {w for target in near for w in self.lemmas.get(target, []) if w.isalpha()}

    def first_sense(self, answer: str) -> str:
        senses = self.noun_senses.get(answer)
        return senses[0] if senses else "first"

    def is_answer(self, word: str) -> bool:
        return (
            3 <= len(word) <= 8
            and word.isascii()
            and word.isalpha()
            and word not in META
            and word in self.dictionary
            and word in self.wordnet
            and not spelling.variants(word, *self.spellings)
        )

    def stem(self, word: str) -> str:
        """The dictionary form that the word reduces to by dropping a suffix (DRINKING, DRINKS -> DRINK)."""
        for suffix in SUFFIXES:
            if not word.endswith(suffix) or len(word) - len(suffix) < 3:
                continue
            base = word[: -len(suffix)]
            if suffix == "ies":
                candidates = [base + "y"]
            elif suffix == "es" and not base.endswith(("s", "x", "z", "ch", "sh", "o")):
                continue  # TUBES is not TUB + ES
            elif suffix in ("ing", "ed", "er", "ers"):
                undoubled = base[:-1] if base[-1] == base[-2] else None
                candidates = [base, undoubled, base + "e"]
            else:
                candidates = [base]
            for candidate in candidates:
                if candidate and len(candidate) >= 3 and candidate in self.dictionary:
                    return candidate
        return word

    def is_concrete(self, word: str) -> bool:
        return self.wordnet.get(word, (0, None))[1] in CONCRETE_LEXFILES

    def senses(self, word: str) -> int:
        return self.wordnet.get(word, (0, None))[0]
