"""Renders each picture as a 512x512 card: a soft photo-like backdrop with the art, unedited, on it."""

import base64
import colorsys
import os
import re
import subprocess
import tempfile
import zlib
from pathlib import Path

SIZE = 512
ART_BOX = 360  # the art's square on the card, leaving room for the backdrop to read as a scene
# Fixed encoder settings: the same card always gives the same bytes.
CWEBP = ["cwebp", "-quiet", "-q", "90", "-m", "6", "-sharp_yuv", "-metadata", "none"]
ICON_INK = "#3b3b48"


def _hsl(h: float, s: float, l: float) -> str:
    r, g, b = colorsys.hls_to_rgb(h % 1.0, l, s)
    return f"#{round(r * 255):02x}{round(g * 255):02x}{round(b * 255):02x}"


def backdrop(seed: str) -> dict:
    """A gentle two-colour gradient, its direction and a light spot, all drawn from the seed."""
    h = zlib.crc32(seed.encode())
    hue = (h & 0xFFFF) / 0x10000
    shift = 0.04 + ((h >> 16) & 0xFF) / 0xFF * 0.10
    angle = (h >> 24) & 0x3
    return {
        "top": _hsl(hue, 0.55, 0.90),
        "bottom": _hsl(hue + shift, 0.45, 0.78),
        "x2": ("0", "1", "0.3", "0.7")[angle],
        "spot_x": 140 + ((h >> 8) & 0x7F) * 2,
    }


ROOT = re.compile(r"<svg\b[^>]*>", re.S)
SIZE_ATTR = re.compile(r'\s(width|height)="[^"]*"')


def sized(art_svg: str, monochrome: bool) -> str:
    """The art with its outer element told the size to draw at, so it is rendered sharp, not scaled up.
    One-colour pictograms also take their ink from the card. The drawing itself is untouched."""
    start = art_svg.find("<svg")
    match = ROOT.search(art_svg, start)
    root = SIZE_ATTR.sub("", match.group(0))
    extra = f' width="{ART_BOX}" height="{ART_BOX}"' + (f' color="{ICON_INK}"' if monochrome else "")
    root = root[:4] + extra + root[4:]
    return root + art_svg[match.end() :]


def card_svg(art_svg: str, seed: str, monochrome: bool) -> str:
    b = backdrop(seed)
    art_svg = sized(art_svg, monochrome)
    data = base64.b64encode(art_svg.encode("utf-8")).decode("ascii")
    offset = (SIZE - ART_BOX) // 2
    return f"""<svg xmlns="http://www.w3.org/2000/svg" xmlns:xlink="http://www.w3.org/1999/xlink" width="{SIZE}" height="{SIZE}" viewBox="0 0 {SIZE} {SIZE}">
<defs>
<linearGradient id="bg" x1="0" y1="0" x2="{b['x2']}" y2="1"><stop offset="0" stop-color="{b['top']}"/><stop offset="1" stop-color="{b['bottom']}"/></linearGradient>
<radialGradient id="spot" cx="{b['spot_x']}" cy="120" r="300" gradientUnits="userSpaceOnUse"><stop offset="0" stop-color="#ffffff" stop-opacity="0.55"/><stop offset="1" stop-color="#ffffff" stop-opacity="0"/></radialGradient>
<radialGradient id="shade" cx="0.5" cy="0.5" r="0.5"><stop offset="0" stop-color="#000000" stop-opacity="0.22"/><stop offset="1" stop-color="#000000" stop-opacity="0"/></radialGradient>
<radialGradient id="vignette" cx="256" cy="256" r="380" gradientUnits="userSpaceOnUse"><stop offset="0.6" stop-color="#000000" stop-opacity="0"/><stop offset="1" stop-color="#000000" stop-opacity="0.16"/></radialGradient>
</defs>
<rect width="{SIZE}" height="{SIZE}" fill="url(#bg)"/>
<rect width="{SIZE}" height="{SIZE}" fill="url(#spot)"/>
<ellipse cx="256" cy="{offset + ART_BOX + 8}" rx="150" ry="22" fill="url(#shade)"/>
<image x="{offset}" y="{offset - 10}" width="{ART_BOX}" height="{ART_BOX}" xlink:href="data:image/svg+xml;base64,{data}"/>
<rect width="{SIZE}" height="{SIZE}" fill="url(#vignette)"/>
</svg>
"""


def render_card(job: tuple) -> str:
    """job = (out path, art SVG text, backdrop seed, monochrome); returns the out path."""
    out, art_svg, seed, monochrome = job
    with tempfile.TemporaryDirectory(prefix="pictolex-card-") as tmp:
        svg = os.path.join(tmp, "card.svg")
        png = os.path.join(tmp, "card.png")
        Path(svg).write_text(card_svg(art_svg, seed, monochrome), encoding="utf-8")
        subprocess.run(["rsvg-convert", "-w", str(SIZE), "-h", str(SIZE), "-o", png, svg], check=True)
        subprocess.run([*CWEBP, "-o", out, "--", png], check=True)
    return out
