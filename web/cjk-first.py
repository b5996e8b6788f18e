#!/usr/bin/env python3
"""Writes the CJK font of the page's first package: the characters of the shipped texts only.

    cjk-first.py WHOLE_FONT OUT_FONT TEXT_FILE...

The whole font (5 MB) comes with the levels; the boot screen and the menus need just the
characters the terms, the question file and the scenes use (Hangul, kana, CJK ideographs and
their punctuation), cut from the same font so that a text looks the same before and after the
whole font is in. Needs python3-fonttools.
"""
import sys
from pathlib import Path

from fontTools import subset


def wanted(text):
    # What DejaVu Sans lacks and the CJK font draws: everything from the CJK radicals on, and
    # the full-width forms.
    return {c for c in text if ord(c) >= 0x2E80}


def main(argv):
    if len(argv) < 3:
        print(__doc__, file=sys.stderr)
        return 2
    whole, out, texts = argv[0], argv[1], argv[2:]
    chars = set()
    for name in texts:
        chars |= wanted(Path(name).read_text(encoding="utf-8", errors="replace"))
    options = subset.Options()
    options.font_number = 0
    options.layout_features = ["*"]
    options.name_IDs = ["*"]
    options.notdef_outline = True
    font = subset.load_font(whole, options)
    subsetter = subset.Subsetter(options)
    # Never an empty font: one ideograph at least, so the file is always a font.
    subsetter.populate(text="".join(sorted(chars)) or "\u4e00")
    subsetter.subset(font)
    Path(out).parent.mkdir(parents=True, exist_ok=True)
    subset.save_font(font, out, options)
    print(f"cjk-first: {len(chars)} characters, {Path(out).stat().st_size} bytes")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
