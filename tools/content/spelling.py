"""Spelling variants that use the same letters (THEATER, THEATRE): a player who types the other one
has found the word, so such an answer must accept both or not be an answer."""

from pathlib import Path

DICTIONARY = Path("/usr/share/dict/american-english")
WORDNET = Path("/usr/share/wordnet")


def read_words(dictionary: Path = DICTIONARY, wordnet: Path = WORDNET) -> tuple:
    """(the dictionary's plain lower-case words, word -> its WordNet synset offsets); either may be absent."""
    words, synsets = set(), {}
    if dictionary.is_file():
        for line in dictionary.read_text(encoding="utf-8").splitlines():
            if line.isascii() and line.isalpha() and line.islower():
                words.add(line)
    for pos in ("noun", "verb", "adj", "adv"):
        index = wordnet / f"index.{pos}"
        if not index.is_file():
            continue
        for line in index.read_text(encoding="latin-1").splitlines():
            if line.startswith(" "):
                continue
            parts = line.split()
            if parts[0].isalpha():
                synsets.setdefault(parts[0], set()).update(parts[-int(parts[2]):])
    return words, synsets


def variants(word: str, words: set, synsets: dict) -> list:
    """Other words of the same letters that spell the same thing: the -ER/-RE pair of the dictionary,
    or two words of one WordNet synset."""
    word = word.lower()
    found = set()
    for a, b in (("er", "re"), ("re", "er")):
        if word.endswith(a) and word[: -len(a)] + b in words:
            found.add(word[: -len(a)] + b)
    mine = synsets.get(word, set())
    for other in _by_letters(synsets).get("".join(sorted(word)), ()):
        if other != word and mine & synsets[other]:
            found.add(other)
    return sorted(found)


_letters_cache = {}


def _by_letters(synsets: dict) -> dict:
    key = id(synsets)
    if key not in _letters_cache:
        table = {}
        for w in synsets:
            table.setdefault("".join(sorted(w)), []).append(w)
        _letters_cache[key] = table
    return _letters_cache[key]
