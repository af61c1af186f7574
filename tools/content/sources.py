"""Reads the emoji list, its word links and the SVG art of each picture set from the package cache."""

import json
import re
from dataclasses import dataclass, field
from pathlib import Path

# Groups of emojibase's data that hold no pictures a word can be read from.
SKIPPED_GROUPS = {2, 8}  # component, symbols
SKIPPED_SUBGROUPS = {98, 99}  # country and region flags: a player would need to know them all
# Subgroups whose emoji are faces or heads: a puzzle shows at most two of them.
FACE_SUBGROUPS = set(range(0, 14)) | {23}

# Art that shows letters or digits in at least one set (a sign with its word on it gives the answer
# away or names another one): never shown.
TEXT_ART = set(
    """stop sign|bus stop|taxi|oncoming taxi|police car|oncoming police car|ambulance|hotel|love hotel|bank|
    convenience store|department store|school|hospital|post office|Japanese post office|admission tickets|ticket|
    calendar|tear-off calendar|spiral calendar|newspaper|rolled-up newspaper|clapper board|slot machine|
    red envelope|sake|1st place medal|2nd place medal|3rd place medal|pool 8 ball|zzz|hundred points|name badge|
    identification card|receipt|label|e-mail|green book|blue book|orange book|
    red paper lantern|dvd|fire engine|mahjong red dragon|joker|headstone|racing car|chart increasing with yen|gi:stop-sign|gi:newspaper|gi:death-note|
    teacher|man teacher|woman teacher|gi:calendar|gi:id-card|gi:ticket|gi:tavern-sign|gi:price-tag|gi:hanging-sign|gi:wooden-sign""".replace("\n", "").split("|")
)
TEXT_ART = {t.strip() for t in TEXT_ART}
# Art drawn with a letter or digit in one set only: that set's drawing is never shown.
TEXT_ART_IN_SET = {"openmoji": {"coin"}}

# Where a word link comes from, and how much it is trusted.
STRONG = 3  # the emoji's own name
CLDR = 2  # CLDR keywords and emojibase tags
LOOSE = 1  # OpenMoji's tags and emojilib

WORD = re.compile(r"[a-z]+")


@dataclass
class Art:
    """One picture set: its credit line and how to find an emoji's SVG in it."""

    key: str
    credit: str
    svg_for: dict = field(default_factory=dict)  # normalised hexcode -> SVG text or path


@dataclass
class Emoji:
    hexcode: str  # normalised: lower case, no FE0F
    label: str
    group: int
    subgroup: int
    order: int
    links: dict = field(default_factory=dict)  # word -> strongest source
    loose_seen: set = field(default_factory=set)

    @property
    def is_face(self) -> bool:
        return self.subgroup in FACE_SUBGROUPS

    def link(self, text: str, strength: int) -> None:
        for word in WORD.findall(text.lower()):
            if self.links.get(word, 0) < strength:
                self.links[word] = strength

    def link_loose(self, words: set) -> None:
        """Loose tags count as one trusted link only when two loose sources agree."""
        for word in words:
            if word in self.loose_seen and self.links.get(word, 0) < CLDR:
                self.links[word] = CLDR
            elif self.links.get(word, 0) < LOOSE:
                self.links[word] = LOOSE
        self.loose_seen |= words


def norm_hex(code: str) -> str:
    parts = [p.lower() for p in re.split(r"[-_ ]", code) if p]
    return "-".join(p for p in parts if p != "fe0f")


def char_hex(text: str) -> str:
    return norm_hex("-".join(f"{ord(c):x}" for c in text))


def _json(path: Path):
    return json.loads(path.read_text(encoding="utf-8"))


def load_emoji(modules: Path) -> dict:
    """Base emoji (no skin tones) that can carry a word, keyed by normalised hexcode."""
    emoji = {}
    for row in _json(modules / "emojibase-data/en/data.json"):
        if row.get("group") is None or row["group"] in SKIPPED_GROUPS or row.get("subgroup") in SKIPPED_SUBGROUPS:
            continue
        if row["label"] in TEXT_ART:
            continue
        e = Emoji(norm_hex(row["hexcode"]), row["label"], row["group"], row["subgroup"], row["order"])
        e.link(row["label"], STRONG)
        for tag in row.get("tags", []):
            e.link(tag, CLDR)
        emoji[e.hexcode] = e

    for rel, top in (
        ("cldr-annotations-full/annotations/en/annotations.json", "annotations"),
        ("cldr-annotations-derived-full/annotationsDerived/en/annotations.json", "annotationsDerived"),
    ):
        for char, ann in _json(modules / rel)[top]["annotations"].items():
            e = emoji.get(char_hex(char))
            if e is None:
                continue
            for name in ann.get("tts", []):
                e.link(name, STRONG)
            for kw in ann.get("default", []):
                e.link(kw, CLDR)

    for row in _json(modules / "openmoji/data/openmoji.json"):
        e = emoji.get(norm_hex(row["hexcode"]))
        if e is not None:
            tags = row.get("tags", "") + " " + row.get("openmoji_tags", "")
            e.link_loose(set(WORD.findall(tags.lower())))

    for char, words in _json(modules / "emojilib/dist/emoji-en-US.json").items():
        e = emoji.get(char_hex(char))
        if e is not None:
            e.link_loose(set(WORD.findall(" ".join(words).replace("_", " ").lower())))
    return emoji


def _slug(label: str) -> str:
    return re.sub(r"[^a-z0-9]+", "-", label.lower().replace("’", "").replace("'", "")).strip("-")


def _iconify(modules: Path, name: str, emoji: dict) -> dict:
    """SVG texts of an Iconify set, found by its codepoint table or, failing that, by the emoji's name."""
    data = _json(modules / f"@iconify-json/{name}/icons.json")
    icons, aliases = data["icons"], data.get("aliases", {})
    width, height = data.get("width", 16), data.get("height", 16)

    def svg(icon_name: str):
        while icon_name in aliases and icon_name not in icons:
            icon_name = aliases[icon_name]["parent"]
        icon = icons.get(icon_name)
        if icon is None:
            return None
        w, h = icon.get("width", width), icon.get("height", height)
        left, top = icon.get("left", 0), icon.get("top", 0)
        return (
            f'<svg xmlns="http://www.w3.org/2000/svg" viewBox="{left} {top} {w} {h}" '
            f'width="{w}" height="{h}">{icon["body"]}</svg>'
        )

    chars_path = modules / f"@iconify-json/{name}/chars.json"
    by_hex = {norm_hex(k): v for k, v in _json(chars_path).items()} if chars_path.exists() else {}
    found = {}
    for hexcode, e in emoji.items():
        text = svg(by_hex[hexcode]) if hexcode in by_hex else svg(_slug(e.label))
        if text is not None:
            found[hexcode] = text
    return found


def _files(folder: Path) -> dict:
    return {norm_hex(p.stem): p for p in sorted(folder.glob("*.svg"))}


GAME_ICONS_CREDIT = "© Lorc, Delapouite & others, CC BY 3.0"


def load_game_icons(modules: Path) -> tuple:
    """One-colour pictograms, each its own motif; the last word of a name is what it shows."""
    data = _json(modules / "@iconify-json/game-icons/icons.json")
    size = data.get("width", 512)
    motifs, svgs = {}, {}
    for i, name in enumerate(sorted(data["icons"])):
        if any(c.isdigit() for c in name) or "gi:" + name in TEXT_ART:
            continue
        words = name.split("-")
        if words[-1] == "alt" and len(words) > 1:
            words = words[:-1]  # another drawing of the same thing, not a word of it
        e = _pictogram("gi:" + name, words, 100000 + i, data["icons"][name]["body"], size, svgs)
        motifs[e.hexcode] = e
    return motifs, Art("gameicons", GAME_ICONS_CREDIT, svgs)


def _pictogram(motif: str, words: list, order: int, body: str, size: int, svgs: dict) -> "Emoji":
    """A one-colour pictogram named by its words (the last one the thing), its SVG kept in svgs."""
    e = Emoji(motif, " ".join(words), -1, -1, order)
    e.link(" ".join(words[:-1]), CLDR)
    e.link(words[-1], STRONG)
    svgs[motif] = (f'<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 {size} {size}" '
                   f'width="{size}" height="{size}">{body}</svg>')
    return e


MDI_CREDIT = "© Pictogrammers, MDI, Apache-2.0"
# Categories of Material Design Icons that draw things a word can be read from; the others are
# interface glyphs, letters and digits, and brands' logos.
MDI_THINGS = {
    "Agriculture", "Animal", "Audio", "Automotive", "Clothing", "Drawing / Art", "Food / Drink",
    "Gaming / RPG", "Hardware / Tools", "Health / Beauty", "Holiday", "Home Automation",
    "Medical / Hospital", "Music", "Nature", "People / Family", "Photography", "Places", "Science",
    "Shopping", "Sport", "Transportation + Flying", "Transportation + Other", "Transportation + Road",
    "Transportation + Water", "Weather", "Device / Tech",
}
# Name parts that mark a badge on the drawing or an interface state, not a thing of its own.
MDI_STATES = re.compile(r"-(outline|off|plus|minus|remove|check|alert|lock|edit|cog|sync|star|heart|clock|"
                        r"arrow|box|circle|multiple|search|question|cancel|settings|network|wireless|"
                        r"marker|variant|open|closed|refresh|account|filter|eye)\b")


def load_mdi(modules: Path) -> tuple:
    """One-colour pictograms of Material Design Icons: the things among them, each its own motif."""
    root = modules / "@iconify-json/mdi"
    data = _json(root / "icons.json")
    size = data.get("width", 24)
    names = set()
    for category, members in _json(root / "metadata.json")["categories"].items():
        if category in MDI_THINGS:
            names.update(members)
    for category, members in _json(root / "metadata.json")["categories"].items():
        if category not in MDI_THINGS:
            names.difference_update(members)  # a logo or a glyph in any category is left out
    motifs, svgs = {}, {}
    for i, name in enumerate(sorted(names)):
        if name not in data["icons"] or any(c.isdigit() for c in name) or MDI_STATES.search(name):
            continue
        words = name.split("-")
        e = _pictogram("mdi:" + name, words, 200000 + i, data["icons"][name]["body"], size, svgs)
        motifs[e.hexcode] = e
    return motifs, Art("mdi", MDI_CREDIT, svgs)


def load_art(modules: Path, emoji: dict) -> list:
    """The picture sets in a fixed order; each maps hexcode -> SVG (text, or a Path to read)."""
    openmoji = _files(modules / "openmoji/color/svg")
    twemoji = _files(modules / "@twemoji/svg")
    sets = [
        Art("openmoji", "© OpenMoji, CC BY-SA 4.0", {h: openmoji[h] for h in emoji if h in openmoji}),
        Art("twemoji", "© Twitter, Inc & others, CC BY 4.0", {h: twemoji[h] for h in emoji if h in twemoji}),
        Art("noto", "© Google, Noto Emoji, Apache-2.0", _iconify(modules, "noto", emoji)),
        Art("fluent", "© Microsoft, Fluent Emoji, MIT", _iconify(modules, "fluent-emoji-flat", emoji)),
        Art("emojione", "© Emoji One, CC BY 4.0", _iconify(modules, "emojione", emoji)),
        Art("noto1", "© Google, Noto Emoji v1, Apache-2.0", _iconify(modules, "noto-v1", emoji)),
        Art("fluentcolor", "© Microsoft, Fluent Emoji Color, MIT", _iconify(modules, "fluent-emoji", emoji)),
        Art("fxemoji", "© Mozilla, FxEmoji, Apache-2.0", _iconify(modules, "fxemoji", emoji)),
        Art("streamline", "© Streamline, CC BY 4.0", _iconify(modules, "streamline-emojis", emoji)),
    ]
    for art in sets:
        for hexcode in [h for h in art.svg_for if emoji[h].label in TEXT_ART_IN_SET.get(art.key, ())]:
            del art.svg_for[hexcode]
    return sets
