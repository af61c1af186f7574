"""Decides which words may be answers: real English words, no meta words, one answer per stem."""

from pathlib import Path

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


class Lexicon:
    def __init__(self) -> None:
        self.dictionary = _read_dictionary()
        self.wordnet = _read_wordnet()

    def is_answer(self, word: str) -> bool:
        return (
            3 <= len(word) <= 8
            and word.isascii()
            and word.isalpha()
            and word not in META
            and word in self.dictionary
            and word in self.wordnet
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
