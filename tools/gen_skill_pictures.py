#!/usr/bin/env python3
"""Draws the skill pictures resources/ChampSkills_NEW/<id>.png from the champion roster.

Each picture is four square panels side by side, Q, W, E and R, each showing its hint as
one or two emoji from Noto Color Emoji on a panel in the skill's colour, with the skill's
letter in the corner. The game lays a cover over each panel, so every panel must read on
its own. Output is a palette PNG: the same roster always gives the same bytes.
"""

from __future__ import annotations

import argparse
import colorsys
import os
import sys
from concurrent.futures import ProcessPoolExecutor
from functools import lru_cache
from pathlib import Path

from PIL import Image, ImageChops, ImageDraw, ImageFilter, ImageFont

sys.path.insert(0, str(Path(__file__).resolve().parent / "roster"))
import roster  # noqa: E402
from synth.common import optimise_png  # noqa: E402

REPO = Path(__file__).resolve().parent.parent
DEFAULT_OUTPUT = REPO / "resources" / "ChampSkills_NEW"
EMOJI_FONT = Path("/usr/share/fonts/truetype/noto/NotoColorEmoji.ttf")
LETTER_FONT = Path("/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf")
LABEL_FONT = Path("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf")

PANEL = 250                 # one square panel, in pixels
MARGIN = 7                  # gap between a panel's card and its square
RADIUS = 30                 # card corner radius
BACKDROP = (24, 26, 36)     # shows between the cards
EMOJI_SIZE = 109            # the one size the colour bitmap font is drawn at
SINGLE_HEIGHT = 158         # on-panel height of a lone emoji
PAIR_HEIGHT = 112           # on-panel height of each of two emoji
PALETTE_COLOURS = 256     # smooth gradients; files stay small


class PictureError(Exception):
    pass


def shade(rgb: tuple[int, int, int], lightness: float, saturation: float = 1.0):
    h, l, s = colorsys.rgb_to_hls(*(c / 255 for c in rgb))
    l = min(max(l + lightness, 0.0), 1.0)
    s = min(max(s * saturation, 0.0), 1.0)
    return tuple(round(c * 255) for c in colorsys.hls_to_rgb(h, l, s))


@lru_cache(maxsize=None)
def emoji_font() -> ImageFont.FreeTypeFont:
    if not EMOJI_FONT.exists():
        raise PictureError(f"{EMOJI_FONT} is missing: install fonts-noto-color-emoji")
    return ImageFont.truetype(str(EMOJI_FONT), EMOJI_SIZE)


@lru_cache(maxsize=None)
def text_font(path: Path, size: int) -> ImageFont.FreeTypeFont:
    if not path.exists():
        raise PictureError(f"{path} is missing: install fonts-dejavu-core")
    return ImageFont.truetype(str(path), size)


@lru_cache(maxsize=None)
def emoji_glyph(emoji: str) -> Image.Image:
    """The emoji as one RGBA glyph at the font's native size.

    A sequence the font cannot join into one glyph (an unknown ZWJ sequence, a typo) comes
    out as several glyphs or as nothing; both are refused rather than drawn wrongly.
    """
    font = emoji_font()
    glyph_width = font.getlength("\U0001F600")
    if font.getlength(emoji) > glyph_width * 1.2:
        raise PictureError(f"{emoji!r} is not a single emoji in Noto Color Emoji")
    image = Image.new("RGBA", (round(glyph_width), 128), (0, 0, 0, 0))
    ImageDraw.Draw(image).text((0, 0), emoji, font=font, embedded_color=True)
    if image.getbbox() is None:
        raise PictureError(f"{emoji!r} has no glyph in Noto Color Emoji")
    return image


def scaled(glyph: Image.Image, height: int) -> Image.Image:
    width = round(glyph.width * height / glyph.height)
    return glyph.resize((width, height), Image.Resampling.LANCZOS)


def gradient_card(colour: tuple[int, int, int]) -> Image.Image:
    """The panel's card: a rounded square, light at the top, deep at the bottom, with a
    soft glow behind the emoji so dark emoji stand out on dark colours."""
    top, bottom = shade(colour, 0.16, 1.05), shade(colour, -0.14, 1.1)
    column = Image.new("RGB", (1, PANEL))
    for y in range(PANEL):
        t = y / (PANEL - 1)
        column.putpixel((0, y), tuple(round(a + (b - a) * t) for a, b in zip(top, bottom)))
    card = column.resize((PANEL, PANEL))
    glow = Image.new("L", (PANEL, PANEL), 0)
    ImageDraw.Draw(glow).ellipse((40, 52, PANEL - 40, PANEL - 28), fill=110)
    glow = glow.filter(ImageFilter.GaussianBlur(30))
    card = Image.composite(Image.new("RGB", card.size, shade(colour, 0.3, 0.9)), card, glow)
    return card


def card_mask() -> Image.Image:
    mask = Image.new("L", (PANEL, PANEL), 0)
    ImageDraw.Draw(mask).rounded_rectangle(
        (MARGIN, MARGIN, PANEL - 1 - MARGIN, PANEL - 1 - MARGIN), RADIUS, fill=255)
    return mask


def paste_with_shadow(panel: Image.Image, sprite: Image.Image, centre: tuple[int, int]):
    x = round(centre[0] - sprite.width / 2)
    y = round(centre[1] - sprite.height / 2)
    alpha = sprite.getchannel("A")
    shadow = Image.new("RGBA", sprite.size, (0, 0, 0, 0))
    shadow.putalpha(alpha.point(lambda a: a * 0.45).filter(ImageFilter.GaussianBlur(4)))
    panel.alpha_composite(shadow, (x + 3, y + 5))
    panel.alpha_composite(sprite, (x, y))


def draw_emoji(panel: Image.Image, emoji: tuple[str, ...]):
    if len(emoji) == 1:
        paste_with_shadow(panel, scaled(emoji_glyph(emoji[0]), SINGLE_HEIGHT), (125, 140))
        return
    first, second = (scaled(emoji_glyph(e), PAIR_HEIGHT) for e in emoji)
    # Slightly offset diagonally so two emoji read as one picture, not as a list.
    paste_with_shadow(panel, first, (72, 122))
    paste_with_shadow(panel, second, (176, 160))


def draw_letter(panel: Image.Image, letter: str, colour: tuple[int, int, int]):
    draw = ImageDraw.Draw(panel)
    badge = (MARGIN + 10, MARGIN + 10, MARGIN + 56, MARGIN + 56)
    draw.rounded_rectangle(badge, 12, fill=shade(colour, -0.3, 0.8) + (225,))
    font = text_font(LETTER_FONT, 32)
    cx, cy = (badge[0] + badge[2]) / 2, (badge[1] + badge[3]) / 2
    draw.text((cx, cy + 1), letter, font=font, fill=(255, 255, 255, 255), anchor="mm")


def panel_image(skill: roster.Skill) -> Image.Image:
    panel = Image.new("RGBA", (PANEL, PANEL), BACKDROP + (255,))
    card = gradient_card(skill.colour).convert("RGBA")
    panel.paste(card, (0, 0), card_mask())
    border = Image.new("L", (PANEL, PANEL), 0)
    ImageDraw.Draw(border).rounded_rectangle(
        (MARGIN, MARGIN, PANEL - 1 - MARGIN, PANEL - 1 - MARGIN), RADIUS,
        outline=255, width=3)
    panel.paste(Image.new("RGBA", panel.size, shade(skill.colour, 0.28, 0.9) + (255,)),
                (0, 0), border)
    draw_emoji(panel, skill.emoji)
    draw_letter(panel, skill.key.upper(), skill.colour)
    return panel


def skill_picture(champion: roster.Champion) -> Image.Image:
    picture = Image.new("RGBA", (PANEL * 4, PANEL), BACKDROP + (255,))
    for index, skill in enumerate(champion.skills):
        picture.alpha_composite(panel_image(skill), (index * PANEL, 0))
    return picture.convert("RGB")


def png_bytes(picture: Image.Image) -> bytes:
    import io
    quantized = picture.quantize(colors=PALETTE_COLOURS, method=Image.Quantize.MEDIANCUT,
                                 dither=Image.Dither.FLOYDSTEINBERG)
    out = io.BytesIO()
    quantized.save(out, format="PNG", optimize=True)
    return optimise_png(out.getvalue())


def render(champion: roster.Champion) -> tuple[int, bytes]:
    return champion.id, png_bytes(skill_picture(champion))


def write_pictures(champions: list[roster.Champion], folder: Path, jobs: int) -> int:
    folder.mkdir(parents=True, exist_ok=True)
    with ProcessPoolExecutor(max_workers=jobs) as pool:
        results = list(pool.map(render, champions, chunksize=4))
    written = 0
    for cid, data in results:
        path = folder / f"{cid}.png"
        if not path.exists() or path.read_bytes() != data:
            path.write_bytes(data)
            written += 1
    # A picture whose champion left the roster would only take space.
    wanted = {f"{c.id}.png" for c in champions}
    for stale in sorted(folder.glob("*.png")):
        if stale.name not in wanted:
            stale.unlink()
    return written


def contact_sheet(champions: list[roster.Champion], folder: Path, sample: int) -> Image.Image:
    """A page of sample pictures at half size with their answers, to eyeball legibility."""
    step = max(1, len(champions) // sample)
    chosen = champions[::step][:sample]
    columns, cell_w, cell_h, label_h = 2, PANEL * 2, PANEL // 2, 26
    rows = (len(chosen) + columns - 1) // columns
    sheet = Image.new("RGB", (columns * (cell_w + 16) + 16, rows * (cell_h + label_h + 14) + 16),
                      (250, 250, 247))
    draw = ImageDraw.Draw(sheet)
    font = text_font(LABEL_FONT, 17)
    for index, champion in enumerate(chosen):
        x = 16 + (index % columns) * (cell_w + 16)
        y = 16 + (index // columns) * (cell_h + label_h + 14)
        picture = Image.open(folder / f"{champion.id}.png").convert("RGB")
        sheet.paste(picture.resize((cell_w, cell_h), Image.Resampling.LANCZOS), (x, y + label_h))
        draw.text((x, y + 2), f"{champion.id}  {champion.english}  ({champion.culture})",
                  font=font, fill=(30, 30, 40))
    return sheet


def main() -> int:
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--output", type=Path, default=DEFAULT_OUTPUT)
    parser.add_argument("--contact-sheet", type=Path, metavar="PNG",
                        help="also write a contact sheet of sample pictures to PNG")
    parser.add_argument("--sample", type=int, default=24, help="pictures on the contact sheet")
    parser.add_argument("--jobs", type=int, default=os.cpu_count() or 1)
    args = parser.parse_args()
    try:
        champions = roster.load()
        for champion in champions:  # fail on a bad emoji before spending time on drawing
            for skill in champion.skills:
                for emoji in skill.emoji:
                    try:
                        emoji_glyph(emoji)
                    except PictureError as error:
                        raise PictureError(f"{champion.english} skill {skill.key.upper()}: "
                                           f"{error}") from None
        written = write_pictures(champions, args.output, max(1, args.jobs))
        print(f"gen_skill_pictures: {len(champions)} pictures, {written} changed")
        if args.contact_sheet:
            contact_sheet(champions, args.output, max(1, args.sample)).save(args.contact_sheet)
            print(f"gen_skill_pictures: contact sheet -> {args.contact_sheet}")
    except (roster.RosterError, PictureError) as error:
        print(f"gen_skill_pictures: {error}", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
