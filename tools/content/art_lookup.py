"""The drawings a list picture may name: each set's SVG, label and subgroup, read from the package
cache."""

import json
from pathlib import Path

import sources


class ArtLookup:
    def __init__(self, modules: Path):
        emoji = sources.load_emoji(modules)
        motifs, icons = sources.load_game_icons(modules)
        mdi_motifs, mdi = sources.load_mdi(modules)
        self.sets = {a.key: a for a in sources.load_art(modules, emoji)} | {"gameicons": icons, "mdi": mdi}
        self.labels = ({h: e.label for h, e in emoji.items()} | {m: e.label for m, e in motifs.items()}
                       | {m: e.label for m, e in mdi_motifs.items()})
        names = json.loads((modules / "emojibase-data/meta/groups.json").read_text(encoding="utf-8"))["subgroups"]
        self.subgroups = {h: names.get(str(e.subgroup), "?") for h, e in emoji.items()}

    def svg(self, art: str, motif: str) -> str:
        """The drawing's SVG text; KeyError when the set has no such drawing that may be shown."""
        found = self.sets[art].svg_for[motif]
        return found.read_text(encoding="utf-8") if isinstance(found, Path) else found

    def label(self, motif: str) -> str:
        return self.labels[motif]

    def subgroup(self, motif: str) -> str:
        """The emoji's subgroup ("animal-bug", "food-fruit"); pictograms have none of their own."""
        return self.subgroups.get(motif, "pictogram")

    def credit(self, art: str) -> str:
        return self.sets[art].credit
