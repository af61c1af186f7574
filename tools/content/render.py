"""Renders each picture as a 512x512 card: a soft backdrop in its puzzle's hue and the art on it,
scaled so that every drawing takes about the same room whatever margin its set gives it."""

import colorsys
import io
import math
import os
import re
import subprocess
import tempfile
import zlib
from pathlib import Path

from PIL import Image

from card_contrast import MIN_CONTRAST, contrast_of

SIZE = 512
ART_RENDER = 1024  # the art is drawn large, then its opaque box is scaled down, so it stays sharp
LONG_SIDE = 372  # no drawing's longer side is larger
AREA_SIDE = 318  # a square drawing's side; a long thin one is allowed up to LONG_SIDE
OPAQUE = 24  # alpha from which a pixel belongs to the drawing's box
QUALITY = 70  # lowest WebP quality at which no card shows a loss at twice its shown size
ICON_INK = "#fff8ec"
CONTRAST_MARGIN = 2.0  # the WebP encoding may move a card's measure by a little  # one-colour pictograms are drawn light, on the darker cards of their grid


def cwebp(quality: int) -> list:
    # Fixed encoder settings: the same card always gives the same bytes.
    return ["cwebp", "-quiet", "-q", str(quality), "-m", "6", "-sharp_yuv", "-metadata", "none"]


def _hsl(h: float, s: float, l: float) -> str:
    r, g, b = colorsys.hls_to_rgb(h % 1.0, l, s)
    return f"#{round(r * 255):02x}{round(g * 255):02x}{round(b * 255):02x}"


TONES = {  # (lightness at the top, at the bottom, strength of the light spot)
    "pastel": (0.90, 0.78, 0.55),
    "deep": (0.66, 0.52, 0.35),  # for a pale drawing that would vanish on pastel
    "dark": (0.42, 0.29, 0.28),  # for the light-inked pictograms
}


def _perceived(colour: str) -> float:
    """CIE L* of an sRGB colour: how light it looks, whatever its hue."""
    linear = [((c / 255 + 0.055) / 1.055) ** 2.4 if c / 255 > 0.04045 else c / 255 / 12.92
              for c in (int(colour[i:i + 2], 16) for i in (1, 3, 5))]
    y = 0.2126 * linear[0] + 0.7152 * linear[1] + 0.0722 * linear[2]
    return 116 * y ** (1 / 3) - 16 if y > 216 / 24389 else y * 24389 / 27


def _as_light_as(h: float, s: float, reference: str) -> str:
    """The colour of hue h and saturation s that looks as light as the reference: a step of hue
    towards yellow would otherwise make one card of a grid look lighter than the others."""
    target, low, high = _perceived(reference), 0.0, 1.0
    for _ in range(24):
        mid = (low + high) / 2
        low, high = (mid, high) if _perceived(_hsl(h, s, mid)) < target else (low, mid)
    return _hsl(h, s, (low + high) / 2)


def backdrop(grid_seed: str, n: int, tone: str) -> dict:
    """One hue family per grid: the four cards share the grid's hue, each a step apart but all as
    light, and differ in the direction of the gradient and in where the light falls."""
    grid = zlib.crc32(grid_seed.encode())
    card = zlib.crc32(f"{grid_seed}:{n}".encode())
    base = (grid & 0xFFFF) / 0x10000
    hue = base + (n - 2.5) * 0.022
    top, bottom, spot = TONES[tone]
    saturation = 0.55 if tone == "pastel" else 0.42
    return {
        "top": _as_light_as(hue, saturation, _hsl(base, saturation, top)),
        "bottom": _as_light_as(hue + 0.04, 0.45, _hsl(base + 0.04, 0.45, bottom)),
        "x2": ("0", "1", "0.3", "0.7")[card & 0x3],
        "spot_x": 140 + ((card >> 8) & 0x7F) * 2,
        "spot": spot,
    }


ROOT = re.compile(r"<svg\b[^>]*>", re.S)
SIZE_ATTR = re.compile(r'\s(width|height)="[^"]*"')


def sized(art_svg: str, monochrome: bool) -> str:
    """The art with its outer element told the size to draw at; one-colour pictograms also take
    their ink from the card. The drawing itself is untouched."""
    start = art_svg.find("<svg")
    match = ROOT.search(art_svg, start)
    root = SIZE_ATTR.sub("", match.group(0))
    extra = f' width="{ART_RENDER}" height="{ART_RENDER}"' + (f' color="{ICON_INK}"' if monochrome else "")
    root = root[:4] + extra + root[4:]
    return root + art_svg[match.end() :]


def placed(art: Image.Image) -> Image.Image:
    """The drawing cut to its opaque box and scaled to the common size."""
    box = art.getchannel("A").point(lambda a: 255 if a >= OPAQUE else 0).getbbox()
    if box is None:
        raise ValueError("the art draws nothing")
    art = art.crop(box)
    w, h = art.size
    scale = min(LONG_SIDE / max(w, h), AREA_SIDE / math.sqrt(w * h))
    size = (max(1, round(w * scale)), max(1, round(h * scale)))
    return art.convert("RGBa").resize(size, Image.LANCZOS).convert("RGBA")


def card_svg(b: dict, art_box: tuple) -> str:
    x, y, w, h = art_box
    return f"""<svg xmlns="http://www.w3.org/2000/svg" width="{SIZE}" height="{SIZE}" viewBox="0 0 {SIZE} {SIZE}">
<defs>
<linearGradient id="bg" x1="0" y1="0" x2="{b['x2']}" y2="1"><stop offset="0" stop-color="{b['top']}"/><stop offset="1" stop-color="{b['bottom']}"/></linearGradient>
<radialGradient id="spot" cx="{b['spot_x']}" cy="120" r="300" gradientUnits="userSpaceOnUse"><stop offset="0" stop-color="#ffffff" stop-opacity="{b['spot']}"/><stop offset="1" stop-color="#ffffff" stop-opacity="0"/></radialGradient>
<radialGradient id="shade" cx="0.5" cy="0.5" r="0.5"><stop offset="0" stop-color="#000000" stop-opacity="0.22"/><stop offset="1" stop-color="#000000" stop-opacity="0"/></radialGradient>
<radialGradient id="vignette" cx="256" cy="256" r="380" gradientUnits="userSpaceOnUse"><stop offset="0.6" stop-color="#000000" stop-opacity="0"/><stop offset="1" stop-color="#000000" stop-opacity="0.16"/></radialGradient>
</defs>
<rect width="{SIZE}" height="{SIZE}" fill="url(#bg)"/>
<rect width="{SIZE}" height="{SIZE}" fill="url(#spot)"/>
<rect width="{SIZE}" height="{SIZE}" fill="url(#vignette)"/>
<ellipse cx="{x + w / 2:.1f}" cy="{y + h + 6}" rx="{max(60, min(170, w * 0.45)):.1f}" ry="20" fill="url(#shade)"/>
</svg>
"""


def grid_tone(arts: list, grid_seed: str, monochrome: bool) -> str:
    """The one card tone of a grid: the lightest on which every drawing of the four stands out, so
    that no single card is deeper than the others."""
    if monochrome:
        return "dark"
    tones = ("pastel", "deep", "dark")
    needed = 0
    for n, art_svg in enumerate(arts, start=1):
        for level in range(needed, len(tones) - 1):
            png = _card_png(art_svg, grid_seed, n, False, tones[level])
            if contrast_of(Image.open(io.BytesIO(png))) >= MIN_CONTRAST + CONTRAST_MARGIN:
                break
            needed = level + 1
    return tones[needed]


def grid_pngs(arts: list, grid_seed: str, monochrome: bool) -> list:
    """The four cards of a grid as PNG bytes, all on one tone."""
    tone = grid_tone(arts, grid_seed, monochrome)
    return [_card_png(a, grid_seed, n, monochrome, tone) for n, a in enumerate(arts, start=1)]


def card_png(art_svg: str, grid_seed: str, n: int, monochrome: bool) -> bytes:
    """The card as PNG bytes; a drawing too pale for its pastel card goes on a deeper one, and one
    still too pale there on a dark one."""
    if monochrome:
        return _card_png(art_svg, grid_seed, n, True, "dark")
    for tone in ("pastel", "deep"):
        png = _card_png(art_svg, grid_seed, n, False, tone)
        if contrast_of(Image.open(io.BytesIO(png))) >= MIN_CONTRAST + CONTRAST_MARGIN:
            return png
    return _card_png(art_svg, grid_seed, n, False, "dark")


def _card_png(art_svg: str, grid_seed: str, n: int, monochrome: bool, tone: str) -> bytes:
    with tempfile.TemporaryDirectory(prefix="pictolex-card-") as tmp:
        svg = os.path.join(tmp, "art.svg")
        Path(svg).write_text(sized(art_svg, monochrome), encoding="utf-8")
        drawn = subprocess.run(["rsvg-convert", "-w", str(ART_RENDER), "-h", str(ART_RENDER), svg],
                               check=True, capture_output=True).stdout
        art = placed(Image.open(io.BytesIO(drawn)).convert("RGBA"))
        w, h = art.size
        x, y = (SIZE - w) // 2, (SIZE - h) // 2 - 8
        Path(svg).write_text(card_svg(backdrop(grid_seed, n, tone), (x, y, w, h)), encoding="utf-8")
        ground = subprocess.run(["rsvg-convert", "-w", str(SIZE), "-h", str(SIZE), svg],
                                check=True, capture_output=True).stdout
        card = Image.open(io.BytesIO(ground)).convert("RGBA")
        card.alpha_composite(art, (x, y))
        out = io.BytesIO()
        card.convert("RGB").save(out, format="PNG")
        return out.getvalue()


def can_draw(art_svg: str) -> bool:
    """Whether the renderer draws the art at all (a few drawings exhaust it)."""
    with tempfile.TemporaryDirectory(prefix="pictolex-card-") as tmp:
        svg = os.path.join(tmp, "art.svg")
        Path(svg).write_text(sized(art_svg, False), encoding="utf-8")
        return subprocess.run(["rsvg-convert", "-w", "64", "-h", "64", svg], capture_output=True).returncode == 0


def render_card(job: tuple) -> str:
    """job = (out path, art SVG text, grid seed, picture number, monochrome, WebP quality)."""
    out, art_svg, grid_seed, n, monochrome, quality = job
    png = card_png(art_svg, grid_seed, n, monochrome)
    with tempfile.TemporaryDirectory(prefix="pictolex-card-") as tmp:
        path = os.path.join(tmp, "card.png")
        Path(path).write_bytes(png)
        subprocess.run([*cwebp(quality), "-o", out, "--", path], check=True)
    return out
