"""The SVG of a list picture: its set's drawing, read from the package cache."""

from pathlib import Path

import sources


class ArtLookup:
    def __init__(self, modules: Path):
        emoji = sources.load_emoji(modules)
        self.sets = {a.key: a for a in sources.load_art(modules, emoji)}
        _, self.sets["gameicons"] = sources.load_game_icons(modules)
        self.labels = {h: e.label for h, e in emoji.items()}

    def svg(self, art: str, motif: str) -> str:
        """The drawing's SVG text; KeyError when the set has no such drawing that may be shown."""
        found = self.sets[art].svg_for[motif]
        return found.read_text(encoding="utf-8") if isinstance(found, Path) else found

    def credit(self, art: str) -> str:
        return self.sets[art].credit
