"""How far a card's drawing stands out from the card, as the content check and the renderer measure it."""

from pathlib import Path

# The 95th percentile of the colour difference (CIE76) between the middle of a card and the colour
# at its edge. Chosen from the cards: white, grey and pale blue drawings on pastel cards (a thought
# bubble, a white envelope, a volleyball) measure 12 to 20 and are hard to make out at phone size;
# from about 24 on every drawing reads. The renderer puts a drawing under this on a deeper card.
MIN_CONTRAST = 22.0


def lab_of(image):
    """The card reduced 4x, in CIE L*a*b*, as a (side, side, 3) array."""
    import numpy as np

    rgb = np.asarray(image.convert("RGB").reduce(4), dtype=np.float64) / 255.0
    linear = np.where(rgb <= 0.04045, rgb / 12.92, ((rgb + 0.055) / 1.055) ** 2.4)
    xyz = linear @ np.array([[0.4124, 0.2126, 0.0193], [0.3576, 0.7152, 0.1192], [0.1805, 0.0722, 0.9505]])
    xyz /= np.array([0.9505, 1.0, 1.089])
    t = np.where(xyz > 0.008856, np.cbrt(xyz), 7.787 * xyz + 16 / 116)
    return np.stack([116 * t[..., 1] - 16, 500 * (t[..., 0] - t[..., 1]), 200 * (t[..., 1] - t[..., 2])], axis=-1)


def contrast_of(image) -> float:
    """image: a PIL image of a card."""
    import numpy as np

    lab = lab_of(image)
    side, edge = lab.shape[0], 6
    ring = np.concatenate([lab[:edge].reshape(-1, 3), lab[-edge:].reshape(-1, 3),
                           lab[:, :edge].reshape(-1, 3), lab[:, -edge:].reshape(-1, 3)])
    middle = lab[side // 8 : side - side // 8, side // 8 : side - side // 8].reshape(-1, 3)
    distance = np.sqrt(((middle - np.median(ring, axis=0)) ** 2).sum(axis=1))
    return float(np.percentile(distance, 95))


def contrast(path: Path) -> float:
    """How far the drawing stands out from its card: the card's colour is read from a ring at the
    edge, the drawing from the middle, and the 95th percentile of their colour difference is taken."""
    from PIL import Image

    with Image.open(path) as image:
        return contrast_of(image)
