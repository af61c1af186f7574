"""Installs the pinned picture and annotation packages into a cache outside the repo."""

import json
import os
import subprocess
from pathlib import Path

# Pinned so that the same builder run gives the same catalog and pictures.
PACKAGES = {
    "openmoji": "17.0.0",
    "@twemoji/svg": "15.0.0",
    "@iconify-json/noto": "1.2.9",
    "@iconify-json/fluent-emoji-flat": "1.2.6",
    "@iconify-json/emojione": "1.2.3",
    "@iconify-json/noto-v1": "1.2.5",
    "@iconify-json/fluent-emoji": "1.2.7",
    "@iconify-json/fxemoji": "1.2.2",
    "@iconify-json/streamline-emojis": "1.2.4",
    "@iconify-json/game-icons": "1.2.4",
    "@iconify-json/mdi": "1.2.3",
    "cldr-annotations-full": "48.2.0",
    "cldr-annotations-derived-full": "48.2.0",
    "emojibase-data": "17.0.0",
    "emojilib": "4.0.3",
}


def default_cache_dir() -> Path:
    base = os.environ.get("XDG_CACHE_HOME") or os.path.join(Path.home(), ".cache")
    return Path(base) / "pictolex-content"


def _installed_version(modules: Path, name: str) -> str | None:
    manifest = modules / name / "package.json"
    if not manifest.is_file():
        return None
    return json.loads(manifest.read_text(encoding="utf-8")).get("version")


def ensure_packages(cache_dir: Path) -> Path:
    """Returns the node_modules folder, installing what is missing or of another version."""
    cache_dir.mkdir(parents=True, exist_ok=True)
    modules = cache_dir / "node_modules"
    missing = [f"{n}@{v}" for n, v in sorted(PACKAGES.items()) if _installed_version(modules, n) != v]
    if missing:
        manifest = cache_dir / "package.json"
        if not manifest.exists():
            manifest.write_text('{"name": "pictolex-content-cache", "private": true}\n', encoding="utf-8")
        subprocess.run(
            ["npm", "install", "--no-audit", "--no-fund", "--save-exact", *missing],
            cwd=cache_dir,
            check=True,
        )
    return modules
