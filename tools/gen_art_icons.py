#!/usr/bin/env python3
"""Writes the player icons resources/Icons/1.png ... 48.png.

Run from the repository root: python3 tools/gen_art_icons.py
Each icon is a 256 x 256 round-cornered badge: a gold rim, a coloured
ground with a soft light behind a mythic emblem from Noto Color Emoji, and
a glossy top. Icon numbers are what the player store keeps ("CurrentIcon",
"UnlockedIcons"), so an emblem keeps its number once shipped: add new ones
at the end.
"""

import sys

import gen_art as art
from synth.common import register_resources

SIZE = (256, 256)
RADIUS = 56

# Emblem and ground colour of icons 1, 2, 3, ...
EMBLEMS = [
    ("🦉", "#2f6fd1"), ("🐉", "#b3263a"), ("⚡", "#5b3bbf"), ("🔱", "#137d8c"),
    ("🦅", "#c46a1a"), ("🐺", "#38507a"), ("🦁", "#b0402a"), ("🐍", "#2e8a4c"),
    ("🔥", "#7a1f5c"), ("🌙", "#23306e"), ("☀", "#d07a12"), ("⭐", "#4a2f9a"),
    ("🌊", "#1a6ab0"), ("🌪", "#506070"), ("❄", "#2a7fb8"), ("🌋", "#8a2a1a"),
    ("🏹", "#3a7a3a"), ("⚔", "#7a2430"), ("🛡", "#2c4a8a"), ("👑", "#6a1f8a"),
    ("🔮", "#243a7a"), ("🪄", "#5a2a8a"), ("🏺", "#1d6a70"), ("🧿", "#c08a1a"),
    ("🪬", "#8a3a70"), ("🗿", "#4a6a3a"), ("🐙", "#1a5a8a"), ("🐦‍🔥", "#3a1a6a"),
    ("🦚", "#145a5a"), ("🐂", "#9a4a1a"), ("🦂", "#6a5a1a"), ("🦋", "#1a4a9a"),
    ("🍎", "#2a6a4a"), ("🍇", "#6a2a4a"), ("🪶", "#3a4a8a"), ("💀", "#5a1a2a"),
    ("🏛", "#7a3a1a"), ("🧜", "#1a6a8a"), ("🧞", "#6a3aa0"), ("🧙", "#2a3a7a"),
    ("🧚", "#8a2a6a"), ("🐈‍⬛", "#8a6a1a"), ("🌳", "#1f6a3a"), ("🌈", "#2a2a6a"),
    ("☄", "#1a2a5a"), ("🦊", "#2a5a7a"), ("🐘", "#7a4a2a"), ("🗝", "#4a1a5a"),
]


def ground(color, seed):
    """Radial ground: lit from above the emblem, dark at the rim, with
    faint rays behind."""
    img = art.radial(SIZE, [(0, art.shade(color, 0.45)), (0.45, color),
                            (1, art.shade(color, -0.7))], (0.5, 0.4), 0.62)
    rays = art.rays(SIZE, 12)
    rays.putalpha(art.scale_mask(rays.getchannel("A"), 0.16))
    art.over(img, rays)
    return img


def icon(glyph, color, seed):
    img = art.blank(SIZE)
    outer = art.rounded(SIZE, RADIUS, 2)
    inner = art.rounded(SIZE, RADIUS, 14)
    art.over(img, art.fill(outer, art.linear(SIZE, art.GOLD, 70)))
    art.over(img, art.bevel(outer, 5, 1.0))
    art.over(img, art.fill(inner, ground(color, seed)))
    art.over(img, art.bevel(inner, 9, -0.7))
    halo = art.ellipse(SIZE, (58, 50, 198, 190))
    art.over(img, art.with_mask(art.glow(halo, 22, "#ffffff", 0.35), inner))
    emblem = art.emoji(glyph, 150)
    pos = ((SIZE[0] - emblem.size[0]) / 2, (SIZE[1] - emblem.size[1]) / 2 + 4)
    shadow = art.drop_shadow(art.alpha_of(emblem), (0, 6), 6, art.INK, 0.55, pad=12)
    art.over(img, shadow, (pos[0] - 12, pos[1] - 12))
    art.over(img, emblem, pos)
    art.over(img, art.with_mask(art.gloss(SIZE, (0, 14, SIZE[0], 120), 0.22), inner))
    return img


def main():
    paths = []
    for number, (glyph, color) in enumerate(EMBLEMS, start=1):
        path = f"Icons/{number}"
        art.save_png(icon(glyph, color, number), f"resources/{path}.png", palette=True)
        paths.append(path)
    register_resources(paths)
    print(f"Icons: {len(paths)}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
