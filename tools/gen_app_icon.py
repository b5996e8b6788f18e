#!/usr/bin/env python3
"""Writes the desktop icon of the game under packaging/: a gold-rimmed stone
tile holding the four skill covers, one of them open on a glowing question
mark, at 256 and 64 pixels.

Run from the repository root:
    python3 tools/gen_app_icon.py

Needs: python3-pil, python3-numpy, fonts-dejavu-core.
"""

import sys
from pathlib import Path

from synth.common import ensure_modules

ensure_modules("numpy", "PIL")

from PIL import Image  # noqa: E402

import gen_art as art  # noqa: E402

OUT = Path("packaging")


def open_cover(size):
    """The one open cover: teal light welling up with a gold question mark."""
    img = art.framed_panel(size, size[0] // 9, rim=max(3, size[0] // 26), seed=5)
    inner = art.rounded(size, size[0] // 9, max(6, size[0] // 14))
    over = art.over
    over(img, art.with_mask(art.radial(size, [(0, "#9ffcf2"), (0.45, art.TEAL), (1, "#0d2a4a")],
                                       (0.5, 0.55), 0.6), inner))
    over(img, art.title_text(size, "?", int(size[1] * 0.72), glow_color="#fff1a8"))
    return img


def icon(side=1024):
    size = (side, side)
    img = art.blank(size)
    tile = art.rounded(size, side // 6, side // 32)
    art.over(img, art.drop_shadow(tile, (0, side // 64), side / 48, art.INK, 0.6))
    art.over(img, art.framed_panel(size, side // 6, rim=side // 28, seed=3, shadow_pad=side // 32))
    cell = int(side * 0.36)
    gap = int(side * 0.04)
    x0 = (side - 2 * cell - gap) // 2
    covered = art.cover().resize((cell, cell), Image.LANCZOS)
    for k in range(4):
        x = x0 + (k % 2) * (cell + gap)
        y = x0 + (k // 2) * (cell + gap)
        art.over(img, open_cover((cell, cell)) if k == 1 else covered, (x, y))
    return img


def main():
    big = icon()
    for side in (256, 64):
        art.save_png(big.resize((side, side), Image.LANCZOS), OUT / f"unveil-{side}.png")
    return 0


if __name__ == "__main__":
    sys.exit(main())
