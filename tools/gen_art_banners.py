#!/usr/bin/env python3
"""Writes the profile banners resources/Profile/1.png ... 24.png.

Run from the repository root: python3 tools/gen_art_banners.py
Each banner is 1080 x 360: a gradient with a pattern or a small scene, a
soft vignette so the player's name stays readable over it, and a thin gold
edge top and bottom. Banner 13 is the default background of every profile,
so it is a quiet slate one. Banner numbers are stored by the game
("SelectedBanner", "ProfileBanners"): add new ones at the end.
"""

import math
import sys

from synth.common import ensure_modules, register_resources

ensure_modules("numpy", "PIL")

import numpy as np  # noqa: E402
from PIL import ImageFilter  # noqa: E402

import gen_art as art  # noqa: E402

W, H = 1080, 360
SIZE = (W, H)


def grid():
    y, x = np.mgrid[0:H, 0:W].astype(np.float64)
    return x, y


def base(stops, angle=90.0):
    return np.asarray(art.linear(SIZE, stops, angle).convert("RGB"), dtype=np.float64)


def tint(rgb_array, alpha, color):
    """Blends a colour over the picture with per-pixel alpha (0..1)."""
    c = np.array(art.rgb(color), dtype=np.float64)
    a = np.clip(alpha, 0, 1)[..., None]
    return rgb_array * (1 - a) + c * a


def polygon_alpha(points, blur=0.0):
    m = art.polygon(SIZE, points)
    if blur:
        m = m.filter(ImageFilter.GaussianBlur(blur))
    return np.asarray(m, dtype=np.float64) / 255.0


def lines_alpha(paint, blur=0.0):
    m = art.mask(SIZE, paint)
    if blur:
        m = m.filter(ImageFilter.GaussianBlur(blur))
    return np.asarray(m, dtype=np.float64) / 255.0


# Patterns. Each returns an RGB array of shape (H, W, 3).

def aurora(c0, c1, glow):
    img = base([(0, c0), (1, c1)])
    x, y = grid()
    for k, (amp, freq, phase, width, color) in enumerate(
            ((40, 1.3, 0.0, 38, glow[0]), (30, 2.1, 1.7, 26, glow[1]), (22, 3.2, 3.1, 16, glow[0]))):
        centre = H * (0.35 + 0.15 * k) + amp * np.sin(2 * math.pi * freq * x / W + phase)
        band = np.exp(-((y - centre) / width) ** 2) * (0.55 - 0.12 * k)
        img = tint(img, band, color)
    return img


def waves(c0, c1, crest):
    img = base([(0, c0), (1, c1)])
    x, y = grid()
    for k in range(6):
        level = H * (0.3 + 0.12 * k)
        surface = level + 14 * np.sin(2 * math.pi * (x / W * (2 + k * 0.6)) + k * 1.3)
        below = np.clip((y - surface) / 3.0, 0, 1)
        img = tint(img, below * 0.22, art.shade(c1, -0.3 - 0.05 * k))
        edge = np.exp(-((y - surface) / 2.2) ** 2) * 0.5
        img = tint(img, edge, crest)
    return img


def mountains(sky, sun, ridges):
    img = base(sky)
    x, y = grid()
    sun_a = np.clip(1 - np.hypot(x - W * 0.7, y - H * 0.3) / 70, 0, 1)
    img = tint(img, np.exp(-(np.hypot(x - W * 0.7, y - H * 0.3) / 160) ** 2) * 0.5, sun)
    img = tint(img, np.clip(sun_a * 4, 0, 1), "#fff3d0")
    rng = np.random.default_rng(7)
    for k, color in enumerate(ridges):
        xs = np.linspace(0, W, 28)
        ys = H * (0.58 + 0.14 * k) - rng.uniform(0, H * 0.16, 28)
        img = tint(img, polygon_alpha([(0, H)] + list(zip(xs, ys)) + [(W, H)]), color)
    return img


def constellations(c0, c1, seed):
    img = base([(0, c0), (1, c1)], 20)
    rng = np.random.default_rng(seed)
    stars = rng.uniform([0, 0], [W, H], (140, 2))
    bright = rng.uniform(0.3, 1.0, 140)

    def dots(d, s):
        for (sx, sy), b in zip(stars, bright):
            r = 1.0 + 2.2 * b ** 3
            d.ellipse([(sx - r) * s, (sy - r) * s, (sx + r) * s, (sy + r) * s], fill=int(255 * b))
    img = tint(img, lines_alpha(dots), "#ffffff")
    # Small figures: a few bright stars close together, joined in a path.
    figures = []
    for cx in np.linspace(110, W - 110, 5) + rng.uniform(-40, 40, 5):
        cy = rng.uniform(90, H - 90)
        pts = np.column_stack([cx + rng.uniform(-80, 80, 5), cy + rng.uniform(-60, 60, 5)])
        figures.append(pts[np.argsort(pts[:, 0])])

    def links(d, s):
        for pts in figures:
            d.line([(px * s, py * s) for px, py in pts], fill=255, width=int(1.5 * s))

    def nodes(d, s):
        for pts in figures:
            for px, py in pts:
                d.ellipse([(px - 3) * s, (py - 3) * s, (px + 3) * s, (py + 3) * s], fill=255)
    img = tint(img, lines_alpha(links) * 0.35, "#9fc4ff")
    img = tint(img, lines_alpha(nodes, 3) * 0.7, "#cfe0ff")
    return tint(img, lines_alpha(nodes), "#ffffff")


def chevrons(c0, c1, line):
    img = base([(0, c0), (1, c1)], 0)
    x, y = grid()
    phase = (x + np.abs(y - H / 2) * 1.2) / 90.0
    stripe = (np.sin(2 * math.pi * phase) > 0.6).astype(np.float64)
    stripe = np.asarray(art.to_image(np.zeros((H, W, 3)), stripe).getchannel("A")
                        .filter(ImageFilter.GaussianBlur(0.8)), dtype=np.float64) / 255.0
    return tint(img, stripe * 0.3, line)


def honeycomb(c0, c1, line):
    img = base([(0, c0), (1, c1)])
    r = 34.0

    def cells(d, s):
        dx, dy = r * math.sqrt(3), r * 1.5
        for row in range(-1, int(H / dy) + 2):
            for col in range(-1, int(W / dx) + 2):
                cx = col * dx + (dx / 2 if row % 2 else 0)
                cy = row * dy
                pts = [(cx + r * math.cos(math.radians(a)), cy + r * math.sin(math.radians(a)))
                       for a in range(30, 390, 60)]
                d.line([(px * s, py * s) for px, py in pts], fill=255, width=int(2 * s))
    alpha = lines_alpha(cells)
    x, y = grid()
    fade = np.exp(-((x - W * 0.3) / (W * 0.45)) ** 2)
    img = tint(img, alpha * (0.12 + 0.45 * fade), line)
    return tint(img, lines_alpha(cells, 6) * 0.3 * fade, line)


def sunburst(c0, c1, ray):
    img = base([(0, c0), (1, c1)], 0)
    x, y = grid()
    a = np.arctan2(y - H * 1.1, x - W * 0.5)
    beams = (np.sin(a * 18) > 0.2).astype(np.float64)
    fade = np.clip(1 - np.hypot(x - W * 0.5, y - H * 1.1) / (W * 0.75), 0, 1)
    return tint(img, beams * fade * 0.3, ray)


def argyle(c0, c1, c2, line):
    img = base([(0, c0), (1, c1)])
    x, y = grid()
    u = np.abs(((x / 120.0) % 1) - 0.5) + np.abs(((y / 90.0) % 1) - 0.5)
    diamond = (u < 0.5).astype(np.float64)
    img = tint(img, diamond * 0.35, c2)
    v1 = np.abs(((x / 120.0 + y / 90.0) % 1) - 0.5)
    v2 = np.abs(((x / 120.0 - y / 90.0) % 1) - 0.5)
    stitch = (np.minimum(v1, v2) > 0.485).astype(np.float64)
    return tint(img, stitch * 0.5, line)


def meander(c0, c1, gold):
    """Greek key border along the top and bottom over a plain field."""
    img = base([(0, c0), (1, c1)])
    unit = 30

    def key(d, s):
        for band_y in (22, H - 22 - 2 * unit):
            for i in range(-1, W // (2 * unit) + 2):
                x0 = i * 2 * unit
                pts = [(x0, band_y + 2 * unit), (x0, band_y), (x0 + 1.5 * unit, band_y),
                       (x0 + 1.5 * unit, band_y + 1.5 * unit), (x0 + 0.5 * unit, band_y + 1.5 * unit),
                       (x0 + 0.5 * unit, band_y + 0.7 * unit), (x0 + 1.0 * unit, band_y + 0.7 * unit)]
                d.line([(px * s, py * s) for px, py in pts], fill=255, width=int(6 * s))
            d.line([(0, (band_y + 2 * unit) * s), (W * s, (band_y + 2 * unit) * s)],
                   fill=255, width=int(6 * s))
    alpha = lines_alpha(key)
    img = tint(img, lines_alpha(key, 4) * 0.5, "#000000")
    return tint(img, alpha * 0.85, gold)


def scales(c0, c1, rim):
    img = base([(0, c0), (1, c1)])
    r = 42

    def arcs(d, s):
        for row in range(-1, H // (r // 2) + 2):
            for col in range(-1, W // r + 2):
                cx = col * r + (r / 2 if row % 2 else 0)
                cy = row * r / 2
                d.arc([(cx - r / 2) * s, (cy - r / 2) * s, (cx + r / 2) * s, (cy + r / 2) * s],
                      0, 180, fill=255, width=int(3 * s))
    alpha = lines_alpha(arcs)
    x, y = grid()
    sheen = 0.25 + 0.5 * np.exp(-((x - W * 0.65) / (W * 0.3)) ** 2)
    return tint(img, alpha * sheen, rim)


def flames(c0, c1, fire):
    img = base([(0, c0), (1, c1)])
    x, y = grid()
    heat = np.zeros_like(x)
    for k, (freq, phase, height) in enumerate(((7, 0.0, 0.55), (11, 1.1, 0.4), (17, 2.3, 0.28))):
        crest = H * (1 - height * (0.35 + 0.65 * np.abs(np.sin(math.pi * freq * x / W + phase)) ** 4))
        heat = np.maximum(heat, np.clip((y - crest) / (H * 0.4), 0, 1) * (1 - 0.25 * k))
    img = tint(img, heat ** 0.8 * 0.8, fire[0])
    return tint(img, np.clip(heat - 0.45, 0, 1) * 1.4, fire[1])


def clouds(c0, c1, cloud, seed):
    img = base([(0, c0), (1, c1)])
    n = art.noise_texture(SIZE, seed, 90, 18)
    n2 = art.noise_texture(SIZE, seed + 1, 30, 6)
    field = np.clip((0.7 * n + 0.3 * n2 - 0.45) * 2.2, 0, 1)
    return tint(img, field * 0.6, cloud)


def slate():
    """The default banner: quiet slate blue with faint diagonal lines."""
    img = base([(0, "#3a4460"), (0.5, "#2b3248"), (1, "#1e2334")], 100)
    x, y = grid()
    line = (np.abs(((x + y) / 28.0) % 1 - 0.5) > 0.46).astype(np.float64)
    img = tint(img, line * 0.08, "#c7d0e6")
    glow = np.exp(-((x - W * 0.25) / (W * 0.5)) ** 2 - ((y - H * 0.3) / H) ** 2)
    return tint(img, glow * 0.15, "#8fa2d0")


def marble(c0, veins, seed):
    img = base([(0, c0), (1, art.shade(c0, -0.25))])
    x, y = grid()
    n = art.noise_texture(SIZE, seed, 120, 12)
    fine = art.noise_texture(SIZE, seed + 1, 20, 2)
    v = np.abs(np.sin((x / W * 2.2 + y / H * 0.8 + n * 2.4 + fine * 0.25) * math.pi))
    vein = np.clip(1 - v * 14, 0, 1) ** 1.5
    soft = np.clip(1 - v * 4, 0, 1) ** 2
    img = tint(img, soft * 0.12, veins)
    return tint(img, vein * 0.5, veins)


def emblem_pattern(c0, c1, glyph, seed):
    """A faint tiled emblem over a gradient."""
    img_rgb = base([(0, c0), (1, c1)], 0)
    pic = art.to_image(img_rgb)
    g = art.emoji(glyph, 64)
    faint = g.copy()
    faint.putalpha(art.scale_mask(g.getchannel("A"), 0.22))
    for row, yy in enumerate(range(-20, H, 90)):
        for xx in range(-40 + (60 if row % 2 else 0), W, 120):
            art.over(pic, faint, (xx, yy))
    return np.asarray(pic.convert("RGB"), dtype=np.float64)


def forest(sky, trees):
    img = base(sky)
    rng = np.random.default_rng(19)

    def pines(d, s, depth):
        for _ in range(34 - depth * 8):
            cx = rng.uniform(-20, W + 20)
            hgt = rng.uniform(90, 170) * (1 + depth * 0.35)
            base_y = H - 30 * (2 - depth)
            wdt = hgt * 0.38
            d.polygon([(cx * s, (base_y - hgt) * s), ((cx - wdt / 2) * s, base_y * s),
                       ((cx + wdt / 2) * s, base_y * s)], fill=255)
        d.rectangle([0, (H - 30 * (2 - depth)) * s, W * s, H * s], fill=255)
    for depth, color in enumerate(trees):
        img = tint(img, lines_alpha(lambda d, s, k=depth: pines(d, s, k)), color)
    return img


def lava(c0, glow, seed):
    img = base([(0, c0), (1, art.shade(c0, -0.5))])
    n = art.noise_texture(SIZE, seed, 60, 3)
    cracks = np.clip(1 - np.abs(n - 0.5) * 14, 0, 1)
    soft = np.asarray(art.to_image(np.zeros((H, W, 3)), cracks).getchannel("A")
                      .filter(ImageFilter.GaussianBlur(6)), dtype=np.float64) / 255.0
    img = tint(img, soft * 0.6, glow[0])
    return tint(img, cracks, glow[1])


def crystals(c0, c1, edge, seed):
    img = base([(0, c0), (1, c1)], 30)
    rng = np.random.default_rng(seed)
    for _ in range(26):
        cx, cy = rng.uniform(0, W), rng.uniform(H * 0.35, H * 1.05)
        hgt, wdt = rng.uniform(80, 220), rng.uniform(20, 46)
        tilt = rng.uniform(-0.4, 0.4)
        pts = [(cx + tilt * hgt, cy - hgt), (cx + wdt, cy - hgt * 0.25), (cx, cy), (cx - wdt, cy - hgt * 0.25)]
        img = tint(img, polygon_alpha(pts) * rng.uniform(0.2, 0.45), edge)
        img = tint(img, polygon_alpha(pts[:2] + [pts[2]]) * 0.18, "#ffffff")
    return img


def dunes(sky, sands):
    img = base(sky)
    x, _ = grid()
    for k, color in enumerate(sands):
        xs = np.linspace(0, W, 60)
        ys = H * (0.5 + 0.16 * k) + 26 * np.sin(2 * math.pi * xs / W * (1.2 + 0.5 * k) + k * 2.0)
        img = tint(img, polygon_alpha([(0, H)] + list(zip(xs, ys)) + [(W, H)]), color)
    return img


def nebula(c0, colors, seed):
    img = base([(0, c0), (1, art.shade(c0, -0.4))], 0)
    x, y = grid()
    swirl = art.noise_texture(SIZE, seed, 80, 10)
    core = np.exp(-((x - W * 0.6) / (W * 0.3)) ** 2 - ((y - H * 0.5) / (H * 0.45)) ** 2)
    img = tint(img, core * swirl * 0.8, colors[0])
    img = tint(img, core ** 3 * 0.6, colors[1])
    rng = np.random.default_rng(seed)

    def dots(d, s):
        for _ in range(160):
            sx, sy, r = rng.uniform(0, W), rng.uniform(0, H), rng.uniform(0.6, 1.8)
            d.ellipse([(sx - r) * s, (sy - r) * s, (sx + r) * s, (sy + r) * s], fill=255)
    return tint(img, lines_alpha(dots) * 0.8, "#ffffff")


def stripes(c0, c1, c2):
    img = base([(0, c0), (1, c1)], 0)
    x, y = grid()
    band = (((x - y * 0.8) / 140.0) % 1 < 0.35).astype(np.float64)
    band = np.asarray(art.to_image(np.zeros((H, W, 3)), band).getchannel("A")
                      .filter(ImageFilter.GaussianBlur(1)), dtype=np.float64) / 255.0
    return tint(img, band * 0.35, c2)


def halftone(c0, c1, dot):
    img = base([(0, c0), (1, c1)], 0)
    x, y = grid()
    step = 24.0
    cx = (x % step) - step / 2
    cy = (y % step) - step / 2
    size = (x / W) * step * 0.45
    dots = np.clip(size - np.hypot(cx, cy) + 0.5, 0, 1)
    return tint(img, dots * 0.5, dot)


def runes(c0, c1, glow):
    img = base([(0, c0), (1, c1)])
    rng = np.random.default_rng(23)

    def carve(d, s):
        for i in range(18):
            cx, cy = 45 + i * 60, H / 2
            strokes = rng.integers(2, 4)
            d.line([(cx * s, (cy - 34) * s), (cx * s, (cy + 34) * s)], fill=255, width=int(5 * s))
            for _ in range(strokes):
                y0 = rng.uniform(-30, 20)
                dx = rng.choice([-18, 18])
                d.line([(cx * s, (cy + y0) * s), ((cx + dx) * s, (cy + y0 + rng.uniform(-18, 18)) * s)],
                       fill=255, width=int(5 * s))
    alpha = lines_alpha(carve)
    img = tint(img, lines_alpha(carve, 8) * 0.6, glow)
    return tint(img, alpha * 0.9, art.shade(glow, 0.5))


def sunrise(sky, sun):
    img = base(sky)
    x, y = grid()
    d = np.hypot(x - W / 2, y - H * 0.95)
    img = tint(img, np.exp(-(d / 300) ** 2) * 0.6, sun[0])
    a = np.arctan2(y - H * 0.95, x - W / 2)
    beams = (np.sin(a * 24) > 0.3).astype(np.float64) * np.clip(1 - d / 700, 0, 1)
    img = tint(img, beams * 0.18, sun[1])
    return tint(img, np.clip((150 - d) / 2, 0, 1), "#fff0c2")


BANNERS = {
    1: lambda: aurora("#061428", "#0b2a3a", ("#3ff0b0", "#5a8cff")),
    2: lambda: waves("#0a2a52", "#04142a", "#8fe0ff"),
    3: lambda: mountains([(0, "#2a1a4a"), (0.6, "#b0466a"), (1, "#f0a05a")], "#ffd08a",
                         ["#5a2a5a", "#3a1a40", "#1a0c24"]),
    4: lambda: constellations("#050a1e", "#1a1040", 4),
    5: lambda: chevrons("#4a0f1e", "#8a1a2a", "#ffc86a"),
    6: lambda: honeycomb("#0a1e24", "#0f3a40", "#45e8d0"),
    7: lambda: sunburst("#b8560f", "#6a1a0a", "#ffe08a"),
    8: lambda: argyle("#1a2a4a", "#101a30", "#2a4a7a", "#d0b060"),
    9: lambda: meander("#14305a", "#0a1a36", "#f0c050"),
    10: lambda: scales("#0a3a24", "#04180e", "#8af0a0"),
    11: lambda: flames("#1a0505", "#3a0a0a", ("#d8400a", "#ffd040")),
    12: lambda: clouds("#4a78c0", "#a8c8ec", "#ffffff", 12),
    13: slate,
    14: lambda: marble("#e8e4dc", "#8a7a6a", 14),
    15: lambda: emblem_pattern("#2a1450", "#4a1a6a", "⚡", 15),
    16: lambda: forest([(0, "#0a2030"), (0.7, "#2a5a5a"), (1, "#7ab090")],
                      ["#153a34", "#0c2622", "#061410"]),
    17: lambda: lava("#2a0a06", ("#ff5a10", "#ffd060"), 17),
    18: lambda: crystals("#9ad8f0", "#2a5a9a", "#e8fbff", 18),
    19: lambda: dunes([(0, "#f0b870"), (1, "#f8e0b0")], ["#d89a50", "#c07a3a", "#9a5a28"]),
    20: lambda: nebula("#0a0620", ("#c04adf", "#ffb0f0"), 20),
    21: lambda: stripes("#1a1a1a", "#303030", "#f0c040"),
    22: lambda: halftone("#0a3050", "#1a6a8a", "#b0f0ff"),
    23: lambda: runes("#1a1410", "#2a2018", "#ff8a2a"),
    24: lambda: sunrise([(0, "#1a2a6a"), (0.6, "#d0608a"), (1, "#ffb060")], ("#ffd080", "#fff0c0")),
}


def finish(rgb_array):
    """Vignette and thin gold edges, the frame every banner shares."""
    x, y = grid()
    vig = np.clip((np.hypot((x - W / 2) / (W * 0.62), (y - H / 2) / (H * 0.95)) - 0.55) * 1.2, 0, 1)
    img = tint(rgb_array, vig * 0.45, "#000000")
    pic = art.to_image(img)
    band = art.linear((W, 4), art.GOLD, 90)
    for yy in (0, H - 4):
        pic.paste(band, (0, yy))
    return pic.convert("RGB")


def main():
    paths = []
    for number, recipe in BANNERS.items():
        path = f"Profile/{number}"
        art.save_png(finish(recipe()), f"resources/{path}.png", palette=True)
        paths.append(path)
    register_resources(paths)
    print(f"Profile banners: {len(paths)}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
