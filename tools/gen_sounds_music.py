#!/usr/bin/env python3
"""Writes the game's music loops (resources/Sound/0..6, GameLoop, QueueLoop,
MainSong) with our own synthesizer in tools/synth.

Run from the repository root: python3 tools/gen_sounds_music.py [PATH ...]
(with resource paths such as Sound/3, only those loops are written).
Each loop is a whole number of bars and wraps its tails onto its start, so
it repeats without a seam. Seeds and Ogg serial numbers are fixed.
"""

import sys

from synth.common import ensure_modules, register_resources

ensure_modules("numpy")

from synth.audio import SAMPLE_RATE, write_ogg  # noqa: E402
from synth.music import MUSIC  # noqa: E402

QUALITY = 2


def main(argv):
    wanted = argv or list(MUSIC)
    for path in wanted:
        signal = MUSIC[path]()
        write_ogg(f"resources/{path}.ogg", signal, QUALITY, title=path)
        print(f"{path}: {signal.shape[-1] / SAMPLE_RATE:.2f} s")
    register_resources(list(MUSIC))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
