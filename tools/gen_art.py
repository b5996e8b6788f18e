#!/usr/bin/env python3
"""Writes the interface art under resources/UI/ and holds the painting
helpers that gen_art_icons.py and gen_art_banners.py share.

Run from the repository root:
    python3 tools/gen_art.py                           # write resources/UI/*.png
    python3 tools/gen_art.py --contact-sheet OUT.png   # sheet of icons, banners, UI

Style: dark indigo stone, gold trim, teal magic light; text in DejaVu Sans
Bold with a dark outline; emblems from Noto Color Emoji. Shapes are drawn at
four times their size and scaled down, so edges are smooth.

Nine-slice insets (left, top, right, bottom) in pixels of the picture:
    ButtonPrimary, ButtonSecondary, ButtonDisabled   60, 60, 60, 60
    Window                                           96, 150, 96, 96
    PanelBackground                                  72, 72, 72, 72
    Panel9                                           32, 32, 32, 32
    InputField, NotificationBar                      48, 48, 48, 48

Needs: python3-pil, python3-numpy, fonts-dejavu-core, fonts-noto-color-emoji.
"""

import io
import math
import sys
from pathlib import Path

from synth.common import ensure_modules, optimise_png, register_resources

ensure_modules("numpy", "PIL")

import numpy as np  # noqa: E402
from PIL import Image, ImageChops, ImageDraw, ImageFilter, ImageFont  # noqa: E402

BOLD_FONT = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"
EMOJI_FONT = "/usr/share/fonts/truetype/noto/NotoColorEmoji.ttf"
EMOJI_SIZE = 109  # the one size the colour bitmaps come in
SS = 4  # supersampling factor for masks

GOLD = [(0.0, "#fff2b8"), (0.35, "#f4c64f"), (0.7, "#c98a22"), (1.0, "#7a4a12")]
SILVER = [(0.0, "#ffffff"), (0.4, "#cdd6e4"), (0.75, "#8793a8"), (1.0, "#4a5468")]
STONE = [(0.0, "#323c66"), (0.55, "#1d2442"), (1.0, "#10142a")]
INK = "#0b0e1c"
TEAL = "#43e0d0"


# Colours and gradients ---------------------------------------------------

def rgb(color):
    color = color.lstrip("#")
    return tuple(int(color[i:i + 2], 16) for i in (0, 2, 4))


def mix(a, b, t):
    a, b = rgb(a) if isinstance(a, str) else a, rgb(b) if isinstance(b, str) else b
    return "#%02x%02x%02x" % tuple(int(round(x + (y - x) * t)) for x, y in zip(a, b))


def shade(color, amount):
    """Lighter for amount > 0, darker for amount < 0."""
    return mix(color, "#ffffff" if amount > 0 else "#000000", abs(amount))


def ramp(stops, t):
    """Colours of a gradient (list of (position, colour)) at positions t."""
    t = np.clip(t, 0.0, 1.0)
    pos = np.array([p for p, _ in stops])
    cols = np.array([rgb(c) for _, c in stops], dtype=np.float64)
    out = np.empty(t.shape + (3,))
    for ch in range(3):
        out[..., ch] = np.interp(t, pos, cols[:, ch])
    return out


def to_image(rgb_array, alpha=None):
    data = np.clip(np.round(rgb_array), 0, 255).astype(np.uint8)
    img = Image.fromarray(data, "RGB")
    if alpha is not None:
        img.putalpha(alpha if isinstance(alpha, Image.Image) else
                     Image.fromarray(np.clip(np.round(alpha * 255), 0, 255).astype(np.uint8)))
    else:
        img = img.convert("RGBA")
    return img


def linear(size, stops, angle=90.0):
    """Gradient along `angle` degrees (90 = top to bottom)."""
    w, h = size
    y, x = np.mgrid[0:h, 0:w].astype(np.float64)
    a = math.radians(angle)
    d = x * math.cos(a) + y * math.sin(a)
    d = (d - d.min()) / max(1e-9, d.max() - d.min())
    return to_image(ramp(stops, d))


def radial(size, stops, center=(0.5, 0.5), radius=0.5):
    w, h = size
    y, x = np.mgrid[0:h, 0:w].astype(np.float64)
    cx, cy = center[0] * w, center[1] * h
    r = np.hypot(x - cx, y - cy) / (radius * max(w, h))
    return to_image(ramp(stops, r))


def noise_texture(size, seed, scale=8.0, blur=None):
    """Soft cloudy noise in 0..1 (blurred random field), for stone and mist."""
    w, h = size
    rng = np.random.default_rng(seed)
    small = (max(2, int(w / scale)), max(2, int(h / scale)))
    field = Image.fromarray((rng.random(small[::-1]) * 255).astype(np.uint8), "L")
    field = field.resize(size, Image.BICUBIC)
    if blur:
        field = field.filter(ImageFilter.GaussianBlur(blur))
    arr = np.asarray(field, dtype=np.float64) / 255.0
    return (arr - arr.min()) / max(1e-9, arr.max() - arr.min())


# Masks ---------------------------------------------------------------------

def mask(size, paint):
    """An anti-aliased mask: paint(draw, s) draws in white on a canvas SS
    times larger; s scales coordinates."""
    w, h = size
    big = Image.new("L", (w * SS, h * SS), 0)
    paint(ImageDraw.Draw(big), SS)
    return big.resize(size, Image.LANCZOS)


def rounded(size, radius, inset=0):
    w, h = size

    def paint(d, s):
        d.rounded_rectangle([inset * s, inset * s, (w - inset) * s - 1, (h - inset) * s - 1],
                            radius=max(0, radius - inset) * s, fill=255)
    return mask(size, paint)


def ellipse(size, box):
    def paint(d, s):
        d.ellipse([v * s for v in box], fill=255)
    return mask(size, paint)


def polygon(size, points):
    def paint(d, s):
        d.polygon([(x * s, y * s) for x, y in points], fill=255)
    return mask(size, paint)


def mask_op(a, b, op):
    return {"and": ImageChops.multiply, "or": ImageChops.lighter,
            "minus": ImageChops.subtract}[op](a, b)


def fit_mask(m, size, margin=0.05):
    """Crops a mask to its content and scales it to fill `size` less a
    margin, centred."""
    box = m.getbbox()
    part = m.crop(box)
    room = (size[0] * (1 - 2 * margin), size[1] * (1 - 2 * margin))
    k = min(room[0] / part.size[0], room[1] / part.size[1])
    part = part.resize((max(1, round(part.size[0] * k)), max(1, round(part.size[1] * k))),
                       Image.LANCZOS)
    out = Image.new("L", size, 0)
    out.paste(part, ((size[0] - part.size[0]) // 2, (size[1] - part.size[1]) // 2))
    return out


def fit_image(img, size, margin=0.02):
    box = img.getbbox()
    part = img.crop(box)
    room = (size[0] * (1 - 2 * margin), size[1] * (1 - 2 * margin))
    k = min(room[0] / part.size[0], room[1] / part.size[1])
    part = part.resize((max(1, round(part.size[0] * k)), max(1, round(part.size[1] * k))),
                       Image.LANCZOS)
    out = blank(size)
    out.alpha_composite(part, ((size[0] - part.size[0]) // 2, (size[1] - part.size[1]) // 2))
    return out


def scale_mask(m, amount):
    return m.point(lambda v: int(v * amount))


# Layers --------------------------------------------------------------------

def fill(m, texture):
    """Texture (image or colour) cut out by mask m."""
    if isinstance(texture, str):
        texture = Image.new("RGBA", m.size, texture)
    layer = texture.convert("RGBA").copy()
    alpha = ImageChops.multiply(layer.getchannel("A"), m)
    layer.putalpha(alpha)
    return layer


def blank(size):
    return Image.new("RGBA", size, (0, 0, 0, 0))


def over(base, layer, pos=(0, 0)):
    base.alpha_composite(layer, dest=(int(pos[0]), int(pos[1])))
    return base


def drop_shadow(m, offset=(0, 8), blur=10, color=INK, opacity=0.7, pad=0):
    size = (m.size[0] + 2 * pad, m.size[1] + 2 * pad)
    moved = Image.new("L", size, 0)
    moved.paste(m, (pad + offset[0], pad + offset[1]))
    soft = moved.filter(ImageFilter.GaussianBlur(blur))
    return fill(scale_mask(soft, opacity), color)


def glow(m, blur, color, opacity=1.0):
    return fill(scale_mask(m.filter(ImageFilter.GaussianBlur(blur)), opacity), color)


def bevel(m, depth=6.0, strength=1.0, light=(-0.6, -0.8)):
    """Light and shade along the edges of a shape lit from the top left:
    the blurred mask's slope is its surface normal."""
    soft = np.asarray(m.filter(ImageFilter.GaussianBlur(depth)), dtype=np.float64) / 255.0
    gy, gx = np.gradient(soft)
    lit = -(gx * light[0] + gy * light[1]) * depth * 2.2 * strength
    inside = np.asarray(m, dtype=np.float64) / 255.0
    hi = np.clip(lit, 0, 1) * inside
    lo = np.clip(-lit, 0, 1) * inside
    size = m.size
    layer = blank(size)
    over(layer, to_image(np.full((size[1], size[0], 3), 255.0), hi * 0.85))
    over(layer, to_image(np.zeros((size[1], size[0], 3)), lo * 0.8))
    return layer


def gloss(size, box, opacity=0.35):
    """A soft white highlight fading downwards, clipped to box (x0,y0,x1,y1)."""
    w, h = size
    x0, y0, x1, y1 = box
    ys = np.arange(h)[:, None]
    xs = np.arange(w)[None, :]
    inside = (xs >= x0) & (xs < x1) & (ys >= y0) & (ys < y1)
    t = np.clip((ys - y0) / max(1, (y1 - y0)), 0, 1)
    g = np.where(inside, (1 - t) ** 1.6 * opacity, 0.0)
    return to_image(np.full((h, w, 3), 255.0), g)


def with_mask(layer, m):
    out = layer.copy()
    out.putalpha(ImageChops.multiply(out.getchannel("A"), m))
    return out


# Text and glyphs --------------------------------------------------------------

def font(size):
    return ImageFont.truetype(BOLD_FONT, size)


def text_mask(text, size_px, canvas, center=None, stroke=0, tracking=0):
    """Mask of text centred in a canvas (optionally letter-spaced)."""
    f = font(size_px)
    w, h = canvas
    m = Image.new("L", canvas, 0)
    d = ImageDraw.Draw(m)
    widths = [d.textlength(ch, font=f) for ch in text]
    total = sum(widths) + tracking * (len(text) - 1)
    cx, cy = center or (w / 2, h / 2)
    x = cx - total / 2
    for ch, cw in zip(text, widths):
        d.text((x, cy), ch, font=f, fill=255, anchor="lm", stroke_width=stroke,
               stroke_fill=255)
        x += cw + tracking
    return m


def title_text(canvas, text, size_px, stops=GOLD, stroke=None, center=None,
               tracking=0, glow_color=None, shadow=True):
    """Gold (or other gradient) lettering with a dark outline, a drop shadow
    and an optional glow: the style of every word drawn into the art."""
    stroke = stroke if stroke is not None else max(2, size_px // 12)
    inner = text_mask(text, size_px, canvas, center, 0, tracking)
    outer = text_mask(text, size_px, canvas, center, stroke, tracking)
    box = inner.getbbox() or (0, 0, canvas[0], canvas[1])
    grad = blank(canvas)
    band = linear((canvas[0], box[3] - box[1] + 1), stops, 90)
    grad.paste(band, (0, box[1]))
    layer = blank(canvas)
    if glow_color:
        over(layer, glow(outer, size_px / 5, glow_color, 0.9))
    if shadow:
        over(layer, drop_shadow(outer, (0, max(2, size_px // 16)), size_px / 14, INK, 0.8))
    over(layer, fill(outer, INK))
    over(layer, fill(inner, grad))
    over(layer, bevel(inner, max(1.5, size_px / 30), 0.6))
    return layer


def emoji(char, size):
    """A Noto Color Emoji glyph scaled to fit a size x size square."""
    f = ImageFont.truetype(EMOJI_FONT, EMOJI_SIZE)
    canvas = Image.new("RGBA", (160, 160), (0, 0, 0, 0))
    ImageDraw.Draw(canvas).text((80, 80), char, font=f, embedded_color=True, anchor="mm")
    box = canvas.getbbox()
    glyph = canvas.crop(box)
    scale = size / max(glyph.size)
    return glyph.resize((max(1, round(glyph.size[0] * scale)),
                         max(1, round(glyph.size[1] * scale))), Image.LANCZOS)


def alpha_of(img):
    return img.getchannel("A")


# Output -----------------------------------------------------------------------

def save_png(img, path, palette=False):
    """Writes a PNG with full compression (zopflipng over Pillow's own);
    `palette` stores 256 colours with alpha, chosen and dithered by
    libimagequant, which keeps gradients smooth at about a third of the size."""
    path = Path(path)
    path.parent.mkdir(parents=True, exist_ok=True)
    out = img
    if palette:
        out = img.quantize(256, method=Image.Quantize.LIBIMAGEQUANT,
                           dither=Image.Dither.FLOYDSTEINBERG)
    data = io.BytesIO()
    out.save(data, format="PNG", optimize=True)
    path.write_bytes(optimise_png(data.getvalue()))


# Interface pictures ------------------------------------------------------------

def stone_face(size, seed, stops=STONE, grain=0.18, fine=True):
    """Dark stone: a vertical gradient with a faint cloudy grain (and a fine
    one on small pictures, where it costs few bytes)."""
    base = np.asarray(linear(size, stops, 90).convert("RGB"), dtype=np.float64)
    n = noise_texture(size, seed, 10, 1.5)[..., None]
    detail = noise_texture(size, seed + 1, 2.5)[..., None] if fine else n
    tex = base * (1 - grain / 2 + grain * (0.7 * n + 0.3 * detail))
    return to_image(tex)


def framed_panel(size, radius, rim=8, seed=1, stops=STONE, rim_stops=GOLD,
                 shadow_pad=0, grain=0.18, fine=True):
    """A stone panel with a gold rim: the building block of covers,
    windows, tiles and panels."""
    w, h = size
    outer = rounded(size, radius, shadow_pad)
    inner = rounded(size, radius, shadow_pad + rim)
    img = blank(size)
    over(img, fill(outer, linear(size, rim_stops, 80)))
    over(img, bevel(outer, rim * 0.6, 0.8))
    face = fill(inner, stone_face(size, seed, stops, grain, fine))
    over(img, face)
    # An engraved line just inside the rim.
    line = mask_op(rounded(size, radius, shadow_pad + rim + 6),
                   rounded(size, radius, shadow_pad + rim + 8), "minus")
    over(img, fill(scale_mask(line, 0.55), rim_stops[1][1]))
    over(img, bevel(inner, 10, -0.5))  # face sits below the rim
    return img


def rune_pattern(size, seed, color, opacity=0.12, count=10):
    """Faint carved lines and circles, a hint of runes on stone."""
    rng = np.random.default_rng(seed)
    w, h = size

    def paint(d, s):
        for _ in range(count):
            cx, cy = rng.uniform(0.15, 0.85) * w, rng.uniform(0.15, 0.85) * h
            r = rng.uniform(0.06, 0.16) * min(w, h)
            kind = rng.integers(0, 3)
            if kind == 0:
                d.ellipse([(cx - r) * s, (cy - r) * s, (cx + r) * s, (cy + r) * s],
                          outline=255, width=int(2.5 * s))
            elif kind == 1:
                a = rng.uniform(0, math.pi)
                d.line([((cx - r * math.cos(a)) * s, (cy - r * math.sin(a)) * s),
                        ((cx + r * math.cos(a)) * s, (cy + r * math.sin(a)) * s)],
                       fill=255, width=int(2.5 * s))
            else:
                pts = [((cx + r * math.cos(a)) * s, (cy + r * math.sin(a)) * s)
                       for a in np.linspace(0, 2 * math.pi, 4)[:-1] + rng.uniform(0, 1)]
                d.polygon(pts, outline=255, width=int(2.5 * s))
    return fill(scale_mask(mask(size, paint), opacity), color)


def padlock(size, open_=False, body_stops=GOLD):
    """Gold padlock with a keyhole; open_ lifts and turns the shackle."""
    w, h = size
    img = blank(size)
    bx0, by0, bx1, by1 = w * 0.2, h * 0.44, w * 0.8, h * 0.9
    lift = h * 0.1 if open_ else 0

    def shackle(d, s):
        sx0, sx1 = w * 0.31, w * 0.69
        top = h * 0.12 - lift
        width = w * 0.09
        d.arc([sx0 * s, top * s, sx1 * s, (h * 0.62 - lift) * s], 180, 360,
              fill=255, width=int(width * s))
        d.rectangle([sx0 * s, (h * 0.37 - lift) * s, (sx0 + width) * s, (h * 0.52) * s
                     if not open_ else (h * 0.37) * s], fill=255)
        d.rectangle([(sx1 - width) * s, (h * 0.37 - lift) * s, sx1 * s, h * 0.52 * s], fill=255)
    sh = mask(size, shackle)
    over(img, drop_shadow(sh, (0, 4), 5, INK, 0.6))
    over(img, fill(sh, linear(size, SILVER, 0)))
    over(img, bevel(sh, 3, 0.9))
    body = rounded((int(bx1 - bx0), int(by1 - by0)), int(w * 0.1))
    body_full = Image.new("L", size, 0)
    body_full.paste(body, (int(bx0), int(by0)))
    over(img, drop_shadow(body_full, (0, 6), 8, INK, 0.7))
    over(img, fill(body_full, linear(size, body_stops, 90)))
    over(img, bevel(body_full, 5, 1.0))

    def hole(d, s):
        cx, cy = w * 0.5, h * 0.63
        r = w * 0.065
        d.ellipse([(cx - r) * s, (cy - r) * s, (cx + r) * s, (cy + r) * s], fill=255)
        d.polygon([((cx - r * 0.55) * s, cy * s), ((cx + r * 0.55) * s, cy * s),
                   ((cx + r * 0.85) * s, (cy + r * 2.6) * s),
                   ((cx - r * 0.85) * s, (cy + r * 2.6) * s)], fill=255)
    hm = mask(size, hole)
    over(img, fill(hm, "#3a2208"))
    over(img, bevel(hm, 2, -0.8))
    return img


def seal_pattern(size, color, opacity=0.22):
    """Engraved seal around the centre of a cover: two rings with rune-like
    strokes between them, where the lock mark sits."""
    w, h = size
    cx, cy = w / 2, h / 2
    r0, r1 = min(w, h) * 0.3, min(w, h) * 0.38

    def paint(d, s):
        for r in (r0, r1):
            d.ellipse([(cx - r) * s, (cy - r) * s, (cx + r) * s, (cy + r) * s],
                      outline=255, width=int(2 * s))
        for k in range(16):
            a = 2 * math.pi * k / 16
            mid = (r0 + r1) / 2
            span = (r1 - r0) * 0.32
            x, y = cx + math.cos(a) * mid, cy + math.sin(a) * mid
            kind = k % 4
            if kind == 0:
                pts = [(x - span, y - span), (x, y + span), (x + span, y - span)]
            elif kind == 1:
                pts = [(x - span, y), (x + span, y)]
            elif kind == 2:
                pts = [(x, y - span), (x, y + span), (x + span, y)]
            else:
                pts = [(x - span, y + span), (x + span, y - span)]
            d.line([(px * s, py * s) for px, py in pts], fill=255, width=int(2 * s))
        for k in range(4):
            a = math.pi / 4 + k * math.pi / 2
            d.line([((cx + math.cos(a) * r1) * s, (cy + math.sin(a) * r1) * s),
                    ((cx + math.cos(a) * r1 * 1.45) * s, (cy + math.sin(a) * r1 * 1.45) * s)],
                   fill=255, width=int(2 * s))
    m = mask(size, paint)
    layer = fill(scale_mask(m, opacity), color)
    over(layer, bevel(m, 1.5, -0.6))
    return layer


def cover():
    """The cover over one square skill panel: opaque carved stone in a gold
    frame with an engraved seal. Its lock mark is a separate picture
    (CoverLock), so the game can hide the mark on its own."""
    size = (256, 256)
    img = framed_panel(size, 28, rim=10, seed=11)
    inner = rounded(size, 28, 18)
    over(img, with_mask(radial(size, [(0, "#4a5cb8"), (1, "#000000")], (0.5, 0.5), 0.5),
                        scale_mask(inner, 0.3)))
    over(img, with_mask(seal_pattern(size, "#c9d4ff", 0.28), inner))
    return img

def cover_lock():
    size = (128, 128)
    img = blank(size)
    halo = ellipse(size, (14, 14, 114, 114))
    over(img, glow(halo, 14, TEAL, 0.45))
    over(img, padlock(size))
    return img


def cover_unlocking():
    size = (128, 128)
    img = blank(size)
    halo = ellipse(size, (8, 8, 120, 120))
    over(img, glow(halo, 16, "#fff1a8", 0.8))
    over(img, padlock(size, open_=True))
    return img


def key_icon(size=(128, 128)):
    """An ornate gold key with a trefoil bow, drawn level on a larger canvas
    and turned 45 degrees so it lies from top left to bottom right."""
    big = 256
    c = (big, big)

    def shape(d, s):
        def circle(cx, cy, r):
            d.ellipse([(cx - r) * s, (cy - r) * s, (cx + r) * s, (cy + r) * s], fill=255)
        circle(62, 128, 34)
        for dy in (-30, 30):
            circle(44, 128 + dy, 18)
        circle(28, 128, 18)
        d.rectangle([88 * s, 118 * s, 226 * s, 138 * s], fill=255)   # shaft
        d.rectangle([96 * s, 110 * s, 106 * s, 146 * s], fill=255)   # collar
        d.rectangle([184 * s, 136 * s, 198 * s, 172 * s], fill=255)  # teeth
        d.rectangle([208 * s, 136 * s, 226 * s, 162 * s], fill=255)
    body = mask(c, shape)
    hole = ellipse(c, (46, 112, 78, 144))
    body = mask_op(body, hole, "minus")
    body = body.rotate(-45, resample=Image.BICUBIC, center=(128, 128))
    m = fit_mask(body, size, margin=0.1)
    img = blank(size)
    over(img, drop_shadow(m, (0, 5), 5, INK, 0.7))
    over(img, fill(m, linear(size, GOLD, 45)))
    over(img, bevel(m, 2.5, 1.1))
    return img

def coin_icon(size=(128, 128), label="IP"):
    w, h = size
    img = blank(size)
    disc = ellipse(size, (6, 6, w - 6, h - 6))
    over(img, drop_shadow(disc, (0, 5), 6, INK, 0.7))
    over(img, fill(disc, linear(size, GOLD, 60)))
    over(img, bevel(disc, 5, 1.0))
    face = ellipse(size, (18, 18, w - 18, h - 18))
    over(img, fill(face, radial(size, [(0, "#ffe58a"), (0.7, "#e0a531"), (1, "#b0741c")],
                                (0.4, 0.35), 0.6)))
    over(img, bevel(face, 4, -0.7))
    letters = text_mask(label, int(h * 0.4), size, (w / 2, h * 0.52))
    over(img, fill(letters, "#8a5410"))
    over(img, bevel(letters, 2.0, 1.1))
    return img


def booster_badge(size=(128, 128)):
    """IP booster: a violet hexagon with a lightning bolt and "2x"."""
    w, h = size
    pts = [(w / 2 + (w * 0.46) * math.cos(a), h / 2 + (h * 0.46) * math.sin(a))
           for a in np.radians(np.arange(-90, 270, 60))]
    hexm = polygon(size, pts)
    inner_pts = [(w / 2 + (w * 0.38) * math.cos(a), h / 2 + (h * 0.38) * math.sin(a))
                 for a in np.radians(np.arange(-90, 270, 60))]
    innerm = polygon(size, inner_pts)
    img = blank(size)
    over(img, glow(hexm, 8, "#b46bff", 0.7))
    over(img, fill(hexm, linear(size, GOLD, 90)))
    over(img, bevel(hexm, 3, 0.9))
    over(img, fill(innerm, radial(size, [(0, "#a35cff"), (1, "#3a1470")], (0.5, 0.35), 0.55)))
    over(img, bevel(innerm, 4, -0.6))
    bolt = emoji("⚡", int(w * 0.5))
    over(img, bolt, ((w - bolt.size[0]) / 2 - w * 0.08, (h - bolt.size[1]) / 2 - h * 0.04))
    over(img, title_text(size, "2x", int(h * 0.3), center=(w * 0.66, h * 0.7)))
    return img


# The answer banners carry no words: the game lays each banner's word over its ribbon as
# styled text in the player's language (the `bannerWord` style of the scenes' palette: gold
# letters with a dark outline and shadow, inside the middle 720 x 150 of the 1000 x 300 picture).
BANNER_STYLES = {
    # name: (ribbon colours, glow colour)
    "BannerRight": (["#3fd9a0", "#137a5a", "#07362a"], "#5cffc2"),
    "DoubleKill": (["#4fa8ff", "#1f4fb8", "#0b1d52"], "#7cc4ff"),
    "TripleKill": (["#b07cff", "#5a2bc0", "#220b5a"], "#c9a2ff"),
    "QuadraKill": (["#ffb24a", "#c4560f", "#5a1e05"], "#ffc874"),
    "PentaKill": (["#ff5a5a", "#b3142d", "#4a0512"], "#ff8080"),
    "HexaKill": (["#3a2470", "#1a0f3e", "#07041a"], "#ffd86a"),
    "BannerWrong": (["#8c2a3a", "#4a1020", "#1c050c"], "#ff4f6a"),
}


def ribbon_mask(size):
    """A wide ribbon with swallow-tail ends."""
    w, h = size
    top, bottom = h * 0.16, h * 0.84
    notch = w * 0.05
    pts = [(w * 0.04, top), (w * 0.96, top), (w * 0.96 - notch, h / 2), (w * 0.96, bottom),
           (w * 0.04, bottom), (w * 0.04 + notch, h / 2)]
    return polygon(size, pts)


def answer_banner(colors, glow_color, streak, size=(1000, 300)):
    w, h = size
    img = blank(size)
    band = ribbon_mask(size)
    over(img, glow(band, 24, glow_color, 0.55))
    over(img, drop_shadow(band, (0, 10), 12, INK, 0.8))
    over(img, fill(band, linear(size, [(0, "#fff2b8"), (0.5, "#d89b2b"), (1, "#6a4010")], 90)))
    inner_pts_h = (h * 0.23, h * 0.77)
    notch = w * 0.05
    inner = polygon(size, [(w * 0.06, inner_pts_h[0]), (w * 0.94, inner_pts_h[0]),
                           (w * 0.94 - notch * 0.8, h / 2), (w * 0.94, inner_pts_h[1]),
                           (w * 0.06, inner_pts_h[1]), (w * 0.06 + notch * 0.8, h / 2)])
    over(img, fill(inner, linear(size, [(0, colors[0]), (0.5, colors[1]), (1, colors[2])], 90)))
    over(img, bevel(inner, 6, -0.5))
    over(img, with_mask(gloss(size, (0, int(inner_pts_h[0]), w, int(h / 2)), 0.22), inner))
    if streak:
        for gx, gy, r in ((0.1, 0.18, 40), (0.89, 0.8, 46), (0.22, 0.84, 26), (0.76, 0.15, 30)):
            over(img, glint(r), (gx * w - r, gy * h - r))
    return img


def glint(radius):
    """Four-pointed sparkle of light."""
    size = (2 * radius, 2 * radius)
    y, x = np.mgrid[0:size[1], 0:size[0]].astype(np.float64)
    u, v = np.abs(x - radius) / radius, np.abs(y - radius) / radius
    star = np.clip(1 - (np.sqrt(u) + np.sqrt(v)), 0, 1) ** 1.2
    core = np.exp(-((u ** 2 + v ** 2) / 0.02))
    return to_image(np.full((size[1], size[0], 3), 255.0), np.clip(star * 1.6 + core, 0, 1))


def shield_points(w, h, inset=0.0):
    """Outline of a heater shield: flat top, straight sides, curved flanks
    meeting in a point."""
    x0, x1 = w * (0.18 + inset), w * (0.82 - inset)
    top, side = h * (0.12 + inset), h * 0.46
    tip = (w * 0.5, h * (0.92 - inset * 1.3))
    pts = [(x0, top), (x1, top), (x1, side)]
    for t in np.linspace(0, 1, 24)[1:]:
        # Quadratic curve from the side's foot to the tip.
        cx, cy = x1, h * 0.74
        pts.append(((1 - t) ** 2 * x1 + 2 * (1 - t) * t * cx + t * t * tip[0],
                    (1 - t) ** 2 * side + 2 * (1 - t) * t * cy + t * t * tip[1]))
    for t in np.linspace(0, 1, 24)[1:-1]:
        cx, cy = x0, h * 0.74
        pts.append(((1 - t) ** 2 * tip[0] + 2 * (1 - t) * t * cx + t * t * x0,
                    (1 - t) ** 2 * tip[1] + 2 * (1 - t) * t * cy + t * t * side))
    pts.append((x0, side))
    return pts


def emblem(size, victory=True):
    """Win emblem (gold shield, crown) or lose emblem (cracked grey shield,
    skull), each over a ribbon with its word."""
    w, h = size
    outer = polygon(size, shield_points(w, h))
    inner = polygon(size, shield_points(w, h, 0.05))
    img = blank(size)
    rim = GOLD if victory else SILVER
    field = [(0, "#3e5bd6"), (1, "#0d1550")] if victory else [(0, "#5a5f6e"), (1, "#1e2028")]
    over(img, glow(outer, 30, "#ffd86a" if victory else "#b0364a", 0.6))
    over(img, drop_shadow(outer, (0, 12), 14, INK, 0.8))
    over(img, fill(outer, linear(size, rim, 70)))
    over(img, bevel(outer, 8, 1.0))
    over(img, fill(inner, radial(size, field, (0.5, 0.3), 0.6)))
    over(img, bevel(inner, 10, -0.6))
    glyph = emoji("👑" if victory else "💀", int(w * 0.36))
    over(img, glyph, ((w - glyph.size[0]) / 2, h * 0.24))
    if not victory:
        def crack(d, s):
            d.line([(w * 0.55 * s, h * 0.13 * s), (w * 0.47 * s, h * 0.3 * s),
                    (w * 0.56 * s, h * 0.42 * s), (w * 0.45 * s, h * 0.6 * s),
                    (w * 0.52 * s, h * 0.88 * s)], fill=255, width=int(w * 0.012 * s))
        over(img, fill(mask(size, crack), "#0c0d12"))
    words = "VICTORY" if victory else "DEFEAT"
    ribbon = ribbon_mask((int(w * 0.98), int(h * 0.3)))
    rib = blank(ribbon.size)
    over(rib, drop_shadow(ribbon, (0, 6), 8, INK, 0.8))
    over(rib, fill(ribbon, linear(ribbon.size, [(0, "#d63a4a"), (1, "#5a0c18")] if victory
                                  else [(0, "#4a4f5c"), (1, "#17191f")], 90)))
    over(rib, bevel(ribbon, 4, 0.6))
    over(rib, title_text(ribbon.size, words, int(h * 0.085), tracking=4,
                         stops=GOLD if victory else SILVER))
    over(img, rib, (w * 0.01, h * 0.64))
    return img

def _feather(size, root, angle, length, width):
    """Mask of one feather: an ellipse along `angle` from the root."""
    w, h = size
    ca, sa = math.cos(angle), math.sin(angle)
    cx, cy = root[0] + ca * length / 2, root[1] + sa * length / 2
    ts = np.linspace(0, 2 * math.pi, 48, endpoint=False)
    pts = []
    for t in ts:
        # Fuller towards the tip, pinched at the quill.
        x = math.cos(t) * length / 2
        y = math.sin(t) * width / 2 * (0.55 + 0.45 * (1 + math.cos(t)) / 2)
        pts.append((cx + x * ca - y * sa, cy + x * sa + y * ca))
    return polygon(size, pts)


def wing(size=(384, 512), left=True):
    """A feathered wing: long flight feathers behind, shorter rows on top,
    fanning from the shoulder at the inner top corner, the longest feathers
    along the raised leading edge. Painted large and fitted to the size."""
    canvas = (size[0] * 2, size[1] * 2)
    w, h = canvas
    img = blank(canvas)
    root = (w * 0.8, h * 0.3)
    rows = ((11, 0.62, 0.06, 92, 205, [(0, "#fffdf6"), (0.7, "#eadcb4"), (1, "#c99a3c")]),
            (9, 0.42, 0.075, 100, 200, [(0, "#ffffff"), (0.8, "#f2e6c4"), (1, "#d6ab52")]),
            (7, 0.24, 0.09, 110, 195, [(0, "#ffffff"), (1, "#f4dc94")]))
    for count, length, width, a0, a1, tone in rows:
        for i in range(count):
            t = i / (count - 1)
            a = math.radians(a0 + (a1 - a0) * t)
            reach = length * h * (0.55 + 0.45 * math.sin(math.pi * (0.2 + 0.65 * t)))
            fm = _feather(canvas, root, a, reach, width * w * 1.4)
            over(img, drop_shadow(fm, (3, 6), 6, "#3a2a10", 0.35))
            over(img, fill(fm, linear(canvas, tone, 135)))
            over(img, bevel(fm, 3.0, 0.45))
    shoulder = ellipse(canvas, (root[0] - w * 0.16, root[1] - h * 0.07, root[0] + w * 0.08,
                                root[1] + h * 0.07))
    over(img, fill(shoulder, linear(canvas, [(0, "#ffffff"), (1, "#f0d890")], 90)))
    over(img, bevel(shoulder, 4, 0.5))
    img = fit_image(img, size)
    if not left:
        img = img.transpose(Image.FLIP_LEFT_RIGHT)
    return img

def flame(size=(256, 256)):
    """Soft flame particle: additive-looking teardrop, white-hot core."""
    w, h = size
    y, x = np.mgrid[0:h, 0:w].astype(np.float64)
    u = (x - w / 2) / (w / 2)
    v = (y - h * 0.62) / (h / 2)
    # Teardrop: narrower towards the top.
    width = 0.55 * np.clip(1 - np.clip(-v, 0, 1.2) * 0.7, 0.05, 1)
    r = np.hypot(u / width, np.where(v < 0, v / 1.25, v / 0.55))
    heat = np.clip(1 - r, 0, 1)
    alpha = heat ** 1.2
    color = ramp([(0, "#b3200a"), (0.35, "#ff6a10"), (0.7, "#ffc23a"), (1, "#fff6d8")], heat ** 0.8)
    return to_image(color, alpha)


def soft_particle(size=(64, 64)):
    w, h = size
    y, x = np.mgrid[0:h, 0:w].astype(np.float64)
    r = np.hypot(x - (w - 1) / 2, y - (h - 1) / 2) / (w / 2)
    alpha = np.exp(-(r ** 2) * 4.0) * np.clip(1 - r, 0, 1) ** 0.5
    return to_image(np.full((h, w, 3), 255.0), alpha)


def rays(size=(512, 512), count=16):
    """Light burst behind streak banners: soft rays fading outwards."""
    w, h = size
    y, x = np.mgrid[0:h, 0:w].astype(np.float64)
    a = np.arctan2(y - h / 2, x - w / 2)
    r = np.hypot(x - w / 2, y - h / 2) / (w / 2)
    beams = (0.5 + 0.5 * np.cos(a * count)) ** 3
    fade = np.clip(1 - r, 0, 1) ** 1.3
    core = np.exp(-(r / 0.25) ** 2)
    alpha = np.clip(beams * fade * 0.85 + core * 0.8, 0, 1)
    color = ramp([(0, "#fffbe6"), (1, "#ffd35a")], r)
    return to_image(color, alpha)


def button(size, stops, rim_stops=GOLD):
    """Pill button: coloured face, gold rim, glossy top. No caption: the
    game writes its localized label on top."""
    w, h = size
    pad = 10
    outer = rounded(size, h // 2 - pad, pad)
    inner = rounded(size, h // 2 - pad, pad + 7)
    img = blank(size)
    over(img, drop_shadow(outer, (0, 6), 6, INK, 0.6))
    over(img, fill(outer, linear(size, rim_stops, 90)))
    over(img, bevel(outer, 4, 0.9))
    over(img, fill(inner, linear(size, stops, 90)))
    over(img, with_mask(gloss(size, (0, pad + 7, w, h // 2), 0.3), inner))
    over(img, bevel(inner, 6, 0.5))
    return img


def letter_tile(size=(128, 128)):
    img = framed_panel(size, 22, rim=6, seed=21,
                       stops=[(0, "#3f4c80"), (0.6, "#252d55"), (1, "#171c38")])
    inner = rounded(size, 22, 12)
    over(img, with_mask(gloss(size, (0, 12, size[0], size[1] // 2), 0.18), inner))
    return img


def window(size=(960, 1280)):
    """Popup window: stone face, gold frame, a darker title band at the
    top and gold corner studs."""
    w, h = size
    img = framed_panel(size, 48, rim=14, seed=31, grain=0.1, fine=False)
    header = Image.new("L", size, 0)
    header.paste(rounded((w - 56, 118), 34), (28, 28))
    over(img, fill(scale_mask(header, 0.6), "#070a18"))
    over(img, bevel(header, 5, -0.6))
    sep = Image.new("L", size, 0)
    sep.paste(rounded((w - 120, 6), 3), (60, 150))
    over(img, fill(sep, linear(size, GOLD, 0)))
    for cx, cy in ((40, 40), (w - 40, 40), (40, h - 40), (w - 40, h - 40)):
        stud = ellipse(size, (cx - 14, cy - 14, cx + 14, cy + 14))
        over(img, fill(stud, radial(size, [(0, "#fff2b8"), (1, "#8a5a14")], (cx / w, cy / h),
                                    16 / max(w, h))))
        over(img, bevel(stud, 3, 1.0))
    return img

def panel_background(size=(512, 512)):
    img = framed_panel(size, 36, rim=10, seed=41,
                       stops=[(0, "#20284a"), (1, "#0f1328")], grain=0.12, fine=False)
    inner = rounded(size, 36, 20)
    over(img, with_mask(rune_pattern(size, 42, "#8fa0ff", 0.06, 12), inner))
    return img


def menu_background(size=(1080, 1920)):
    """Night sky over mountains and a distant temple: the main menu."""
    w, h = size
    sky = np.asarray(linear(size, [(0, "#06081a"), (0.45, "#1b1f52"), (0.75, "#3b2a6a"),
                                   (1, "#12102a")], 90).convert("RGB"), dtype=np.float64)
    img = to_image(sky)
    rng = np.random.default_rng(51)
    # Moon glow and stars.
    over(img, to_image(np.full((h, w, 3), rgb("#bfd4ff")),
                       np.exp(-((np.mgrid[0:h, 0:w][1] - w * 0.72) ** 2 +
                                (np.mgrid[0:h, 0:w][0] - h * 0.2) ** 2) / (2 * (w * 0.18) ** 2)) * 0.35))
    stars = Image.new("L", size, 0)
    d = ImageDraw.Draw(stars)
    for _ in range(260):
        x, y = rng.uniform(0, w), rng.uniform(0, h * 0.62)
        r = rng.choice([0.8, 1.2, 1.8, 2.6], p=[0.5, 0.3, 0.15, 0.05])
        d.ellipse([x - r, y - r, x + r, y + r], fill=int(rng.uniform(120, 255)))
    over(img, fill(stars.filter(ImageFilter.GaussianBlur(0.6)), "#ffffff"))
    moon = ellipse(size, (w * 0.64, h * 0.15, w * 0.8, h * 0.15 + w * 0.16))
    over(img, glow(moon, 30, "#dfe8ff", 0.7))
    over(img, fill(moon, radial(size, [(0, "#ffffff"), (1, "#c9d6f2")], (0.7, 0.19), 0.08)))
    # Mountain ridges, far to near.
    for i, (base, rough, color) in enumerate(((0.62, 0.09, "#2a2660"), (0.7, 0.07, "#1c1a45"),
                                              (0.8, 0.05, "#100f2a"))):
        xs = np.linspace(0, w, 40)
        ys = h * base - np.abs(np.cumsum(rng.normal(0, 1, 40))) * h * rough / 4 \
            - rng.uniform(0, h * rough, 40) * 0.4
        pts = [(0, h)] + list(zip(xs, ys)) + [(w, h)]
        ridge = polygon(size, pts)
        over(img, fill(ridge, color))
        mist = np.asarray(ridge, dtype=np.float64) / 255.0
        if i < 2:
            over(img, to_image(np.full((h, w, 3), rgb("#6a5aa8")),
                               mist * noise_texture(size, 60 + i, 60, 8) * 0.18))
    # Temple on the near ridge.
    temple = Image.new("L", size, 0)
    td = ImageDraw.Draw(temple)
    tx, ty = w * 0.3, h * 0.74
    td.polygon([(tx - 120, ty - 150), (tx, ty - 215), (tx + 120, ty - 150)], fill=255)
    td.rectangle([tx - 125, ty - 150, tx + 125, ty - 135], fill=255)
    for k in range(5):
        cx = tx - 100 + k * 50
        td.rectangle([cx - 10, ty - 135, cx + 10, ty], fill=255)
    td.rectangle([tx - 135, ty, tx + 135, ty + 16], fill=255)
    over(img, fill(temple, "#0a0920"))
    over(img, glow(temple, 18, "#6b5cff", 0.25))
    # Darken the bottom where the menu buttons sit.
    over(img, to_image(np.zeros((h, w, 3)),
                       np.clip((np.arange(h)[:, None] / h - 0.55) / 0.45, 0, 1) ** 1.5
                       * np.ones((1, w)) * 0.65))
    return img


def glow_frame(size=(288, 288)):
    """Selection glow laid around an icon (icons are 256 x 256)."""
    outer = rounded(size, 60, 4)
    inner = rounded(size, 48, 18)
    ring = mask_op(outer, inner, "minus")
    img = blank(size)
    over(img, glow(ring, 10, TEAL, 1.0))
    over(img, fill(ring, linear(size, [(0, "#e0fffb"), (1, TEAL)], 90)))
    return img


def owned_mark(size=(72, 72)):
    w, h = size
    img = blank(size)
    disc = ellipse(size, (4, 4, w - 4, h - 4))
    over(img, drop_shadow(disc, (0, 3), 3, INK, 0.6))
    over(img, fill(disc, linear(size, [(0, "#5cf0a8"), (1, "#11805a")], 90)))
    over(img, bevel(disc, 3, 0.8))

    def tick(d, s):
        d.line([(w * 0.28 * s, h * 0.52 * s), (w * 0.44 * s, h * 0.68 * s),
                (w * 0.74 * s, h * 0.34 * s)], fill=255, width=int(w * 0.11 * s), joint="curve")
    over(img, fill(mask(size, tick), "#ffffff"))
    return img


def round_icon_button(glyph, size=(128, 128), face=("#3a4a8a", "#18204a")):
    w, h = size
    img = blank(size)
    disc = ellipse(size, (6, 6, w - 6, h - 6))
    over(img, drop_shadow(disc, (0, 5), 5, INK, 0.6))
    over(img, fill(disc, linear(size, GOLD, 90)))
    over(img, bevel(disc, 3, 0.9))
    inner = ellipse(size, (14, 14, w - 14, h - 14))
    over(img, fill(inner, linear(size, [(0, face[0]), (1, face[1])], 90)))
    over(img, bevel(inner, 4, -0.5))
    g = emoji(glyph, int(w * 0.5))
    over(img, g, ((w - g.size[0]) / 2, (h - g.size[1]) / 2))
    return img


def tutorial_arrow(size=(128, 160)):
    w, h = size
    pts = [(w * 0.5, h * 0.95), (w * 0.08, h * 0.55), (w * 0.32, h * 0.55), (w * 0.32, h * 0.05),
           (w * 0.68, h * 0.05), (w * 0.68, h * 0.55), (w * 0.92, h * 0.55)]
    m = polygon(size, pts)
    img = blank(size)
    over(img, glow(m, 10, TEAL, 0.8))
    over(img, fill(m, linear(size, [(0, "#e8fffb"), (1, "#2bbfb0")], 90)))
    over(img, bevel(m, 3, 0.8))
    return img


def spinner(size=(128, 128)):
    """Loading ring: a gold arc fading around the circle (the game spins it)."""
    w, h = size
    y, x = np.mgrid[0:h, 0:w].astype(np.float64)
    a = (np.arctan2(y - h / 2, x - w / 2) + math.pi) / (2 * math.pi)
    ring = np.asarray(mask_op(ellipse(size, (8, 8, w - 8, h - 8)),
                              ellipse(size, (28, 28, w - 28, h - 28)), "minus"),
                      dtype=np.float64) / 255.0
    alpha = ring * (0.1 + 0.9 * a ** 1.5)
    return to_image(ramp(GOLD, 1 - a), alpha)


def input_field(size=(900, 140)):
    w, h = size
    outer = rounded(size, 36, 4)
    inner = rounded(size, 32, 10)
    img = blank(size)
    over(img, fill(outer, linear(size, GOLD, 90)))
    over(img, bevel(outer, 3, 0.8))
    over(img, fill(inner, linear(size, [(0, "#0b0f22"), (1, "#1a2044")], 90)))
    over(img, bevel(inner, 8, -0.9))
    return img


def notification_bar(size=(1000, 140)):
    w, h = size
    outer = rounded(size, 40, 6)
    img = blank(size)
    over(img, drop_shadow(outer, (0, 6), 8, INK, 0.7))
    over(img, fill(outer, linear(size, [(0, "#2a3470"), (1, "#121838")], 90)))
    over(img, bevel(outer, 5, 0.6))
    edge = mask_op(outer, rounded(size, 36, 10), "minus")
    over(img, fill(edge, linear(size, [(0, TEAL), (1, "#1a7f78")], 0)))
    return img


def panel9(size=(96, 96)):
    """White rounded panel for tinting, with a soft inner shade."""
    m = rounded(size, 28, 2)
    img = fill(m, "#ffffff")
    over(img, bevel(m, 4, 0.25))
    return img


def white(size=(4, 4)):
    return Image.new("RGBA", size, (255, 255, 255, 255))


def ui_pictures():
    """Resource path -> (picture, store as 256 colours)."""
    pics = {
        "UI/Cover": (cover(), True),
        "UI/CoverLock": (cover_lock(), True),
        "UI/CoverUnlocking": (cover_unlocking(), True),
        "UI/Key": (key_icon(), True),
        "UI/IPCoin": (coin_icon(), True),
        "UI/BoosterBadge": (booster_badge(), True),
        "UI/WinEmblem": (emblem((512, 512), True), True),
        "UI/LoseEmblem": (emblem((512, 512), False), True),
        "UI/WingLeft": (wing(left=True), True),
        "UI/WingRight": (wing(left=False), True),
        "UI/Flame": (flame(), True),
        "UI/Particle": (soft_particle(), True),
        "UI/Rays": (rays(), True),
        "UI/PanelBackground": (panel_background(), True),
        "UI/ButtonPrimary": (button((480, 144), [(0, "#ffd36a"), (0.5, "#e08a1e"), (1, "#9a4a0a")]), True),
        "UI/ButtonSecondary": (button((480, 144), [(0, "#5fd8ff"), (0.5, "#2a6fc0"), (1, "#142e6a")]), True),
        "UI/ButtonDisabled": (button((480, 144), [(0, "#8a8f9c"), (0.5, "#5a5e6a"), (1, "#34363e")],
                                     SILVER), True),
        "UI/LetterTile": (letter_tile(), True),
        "UI/Window": (window(), True),
        "UI/MenuBackground": (menu_background(), True),
        "UI/Glow": (glow_frame(), True),
        "UI/OwnedMark": (owned_mark(), True),
        "UI/SoundOn": (round_icon_button("🔊"), True),
        "UI/SoundOff": (round_icon_button("🔇"), True),
        "UI/RewardBox": (round_icon_button("🎁", (160, 160), ("#7a2a8a", "#2a0c3a")), True),
        "UI/TutorialArrow": (tutorial_arrow(), True),
        "UI/Spinner": (spinner(), True),
        "UI/InputField": (input_field(), True),
        "UI/NotificationBar": (notification_bar(), True),
        "UI/Panel9": (panel9(), True),
        "UI/White": (white(), False),
    }
    for name, (colors, glow_color) in BANNER_STYLES.items():
        streak = name not in ("BannerRight", "BannerWrong")
        pics[f"UI/{name}"] = (answer_banner(colors, glow_color, streak), True)
    return pics


# Contact sheet ---------------------------------------------------------------

def contact_sheet(out_path):
    """All icons, banners and UI pictures on one checkered sheet."""
    root = Path("resources")
    groups = [sorted((root / "Icons").glob("*.png"), key=lambda p: int(p.stem)),
              sorted((root / "Profile").glob("*.png"), key=lambda p: int(p.stem)),
              sorted((root / "UI").glob("*.png"))]
    cells = [(p, 200 if i == 0 else (340 if i == 1 else 260)) for i, g in enumerate(groups)
             for p in g]
    width = 2200
    x = y = 0
    row_h = 0
    placed = []
    for path, cell in cells:
        img = Image.open(path).convert("RGBA")
        scale = min(cell / img.size[0], cell / img.size[1], 1.0) if path.parent.name != "Profile" \
            else min(cell * 1.5 / img.size[0], 1.0)
        thumb = img.resize((max(1, int(img.size[0] * scale)), max(1, int(img.size[1] * scale))),
                           Image.LANCZOS)
        if x + thumb.size[0] > width:
            x, y = 0, y + row_h + 34
            row_h = 0
        placed.append((thumb, x, y, path.stem if path.parent.name != "Icons" else path.stem))
        x += thumb.size[0] + 16
        row_h = max(row_h, thumb.size[1])
    height = y + row_h + 40
    sheet = Image.new("RGBA", (width, height), (60, 60, 70, 255))
    checker = Image.new("RGBA", (32, 32), (70, 70, 82, 255))
    ImageDraw.Draw(checker).rectangle([0, 0, 15, 15], fill=(52, 52, 62, 255))
    ImageDraw.Draw(checker).rectangle([16, 16, 31, 31], fill=(52, 52, 62, 255))
    for cy in range(0, height, 32):
        for cx in range(0, width, 32):
            sheet.paste(checker, (cx, cy))
    d = ImageDraw.Draw(sheet)
    small = font(16)
    for thumb, px, py, label in placed:
        sheet.alpha_composite(thumb, (px, py))
        d.text((px, py + thumb.size[1] + 4), label, font=small, fill=(230, 230, 230, 255))
    sheet.convert("RGB").save(out_path)
    print(f"contact sheet: {out_path} ({width}x{height})")


def main(argv):
    if argv[:1] == ["--contact-sheet"]:
        contact_sheet(argv[1] if len(argv) > 1 else "/tmp/art.png")
        return 0
    pics = ui_pictures()
    for path, (img, palette) in pics.items():
        save_png(img, f"resources/{path}.png", palette)
    register_resources(list(pics))
    print(f"UI: {len(pics)} pictures")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
