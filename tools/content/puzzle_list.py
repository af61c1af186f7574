"""Reads the hand-written puzzle list: each puzzle an answer and the four things its pictures show.

The list lives in `tools/content/puzzles/*.txt`. A block per puzzle, blocks separated by a blank
line, fields separated by TABs, `#` starting a comment line:

    FIRE<TAB>1
    <TAB>fire engine<TAB>compound<TAB>twemoji<TAB>1f692
    <TAB>fireworks<TAB>compound<TAB>twemoji<TAB>1f386
    <TAB>fireplace<TAB>compound<TAB>gameicons<TAB>fireplace
    <TAB>firefighter<TAB>compound<TAB>twemoji<TAB>1f9d1-200d-1f692
    <TAB>looked<TAB>2026-12-30<TAB>-

- First line: the answer (3 to 8 letters A-Z) and its difficulty, 1 (easiest) to 5.
- Four picture lines: what the picture shows, how it carries the word, the art set and the drawing.
  The link is `sense` (another sense of the word), `compound` (a compound or a word made with it),
  `idiom` (a phrase a player knows) or `literal` (the word's own thing). The drawing is an emoji's
  hexcode (lower case, no fe0f) or a pictogram's name (game-icons, mdi).
- The review line: the day the grid was looked at as the player sees it, and what to watch in it
  (`-` for nothing).
"""

import re
from dataclasses import dataclass
from pathlib import Path

LINKS = ("sense", "compound", "idiom", "literal")
SETS = ("openmoji", "twemoji", "noto", "fluent", "emojione", "noto1", "fluentcolor", "fxemoji",
        "streamline", "gameicons", "mdi")
# How a set looks on a card: flat colour sets may share a grid, the others never mix.
STYLE = {s: "flat" for s in SETS} | {"fluentcolor": "3d", "gameicons": "mono", "mdi": "mono"}
# Pictogram sets name their drawings by name; their motifs carry the set's prefix.
PICTOGRAM_PREFIX = {"gameicons": "gi:", "mdi": "mdi:"}
ANSWER = re.compile(r"[A-Z]{3,8}")
DATE = re.compile(r"\d{4}-\d{2}-\d{2}")
HEXCODE = re.compile(r"[0-9a-f]{2,6}(-[0-9a-f]{2,6})*")
ICON_NAME = re.compile(r"[a-z][a-z0-9-]*")


@dataclass(frozen=True)
class Picture:
    thing: str
    link: str
    art: str  # the set's key
    drawing: str  # emoji hexcode or game-icons name

    @property
    def motif(self) -> str:
        """The drawn thing across sets: an emoji's hexcode, or gi:name for a pictogram."""
        return PICTOGRAM_PREFIX.get(self.art, "") + self.drawing


@dataclass(frozen=True)
class Entry:
    answer: str
    difficulty: int
    pictures: tuple
    looked: str  # the day the grid was looked at
    watch: str  # what to watch in it, '' for nothing
    source: str  # file:line, for messages


class ListError(ValueError):
    pass


def parse(text: str, name: str = "<list>") -> list:
    entries, block = [], []
    lines = text.splitlines() + [""]
    for number, line in enumerate(lines, start=1):
        if line.startswith("#"):
            continue
        if line.strip():
            block.append((number, line))
            continue
        if block:
            entries.append(_entry(block, name))
            block = []
    return entries


def _entry(block: list, name: str) -> Entry:
    where = f"{name}:{block[0][0]}"

    def fail(number: int, why: str):
        raise ListError(f"{name}:{number}: {why}")

    if len(block) != 6:
        fail(block[0][0], f"a puzzle has a head line, four picture lines and a review line, not {len(block)} lines")
    number, head = block[0]
    fields = head.split("\t")
    if len(fields) != 2 or not ANSWER.fullmatch(fields[0]) or fields[1] not in ("1", "2", "3", "4", "5"):
        fail(number, "expected ANSWER<TAB>difficulty (3 to 8 letters A-Z; 1 to 5)")
    pictures = []
    for number, line in block[1:5]:
        f = line.split("\t")
        if len(f) != 5 or f[0] != "" or not f[1].strip():
            fail(number, "expected <TAB>thing<TAB>link<TAB>set<TAB>drawing")
        thing, link, art, drawing = (x.strip() for x in f[1:])
        if link not in LINKS:
            fail(number, f"link '{link}' is not one of {', '.join(LINKS)}")
        if art not in SETS:
            fail(number, f"set '{art}' is not one of {', '.join(SETS)}")
        pictogram = art in PICTOGRAM_PREFIX
        if not (ICON_NAME if pictogram else HEXCODE).fullmatch(drawing):
            fail(number, f"'{drawing}' is not a {'pictogram name' if pictogram else 'hexcode'}")
        pictures.append(Picture(thing, link, art, drawing))
    number, review = block[5]
    f = review.split("\t")
    if len(f) != 4 or f[0] != "" or f[1] != "looked" or not DATE.fullmatch(f[2]) or not f[3].strip():
        fail(number, "expected <TAB>looked<TAB>YYYY-MM-DD<TAB>what to watch, or -")
    watch = "" if f[3].strip() == "-" else f[3].strip()
    return Entry(fields[0], int(fields[1]), tuple(pictures), f[2], watch, where)


def read(folder: Path) -> list:
    """Every puzzle of the list, file by file in name order."""
    entries = []
    for path in sorted(folder.glob("*.txt")):
        entries += parse(path.read_text(encoding="utf-8"), path.name)
    return entries
