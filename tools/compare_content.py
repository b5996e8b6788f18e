#!/usr/bin/env python3
"""Compares the pictures and sounds in resources/ with their committed form at a git revision
(default HEAD), for re-encodings that must not be seen or heard: each changed PNG is decoded
and its largest channel difference printed (0 is the same picture), each changed OGG decoded
with sox and its largest sample difference and signal-to-difference ratio printed.

Run from the repository root: python3 tools/compare_content.py [REVISION]
Needs: python3-pil, python3-numpy, sox with libsox-fmt-all.
"""

import io
import subprocess
import sys
import tempfile
from pathlib import Path

from synth.common import ensure_modules

ensure_modules("numpy", "PIL")

import numpy as np  # noqa: E402
from PIL import Image  # noqa: E402


def committed(revision, path):
    return subprocess.run(["git", "show", f"{revision}:{path}"], check=True,
                          capture_output=True).stdout


def changed(revision):
    out = subprocess.run(["git", "diff", "--name-only", revision, "--", "resources"],
                         check=True, capture_output=True, text=True).stdout
    return [p for p in out.splitlines() if Path(p).exists()]


def pixels(data):
    return np.asarray(Image.open(io.BytesIO(data)).convert("RGBA"), dtype=np.int16)


def samples(data):
    with tempfile.TemporaryDirectory() as tmp:
        src = Path(tmp) / "in.ogg"
        src.write_bytes(data)
        raw = subprocess.run(["sox", str(src), "-t", "f32", "-c", "2", "-"], check=True,
                             capture_output=True).stdout
    return np.frombuffer(raw, dtype="<f4").astype(np.float64)


def main(argv):
    revision = argv[0] if argv else "HEAD"
    worst_picture = 0
    worst_ratio = None
    for path in changed(revision):
        old = committed(revision, path)
        new = Path(path).read_bytes()
        if path.endswith(".png"):
            a, b = pixels(old), pixels(new)
            diff = 255 if a.shape != b.shape else int(np.abs(a - b).max())
            worst_picture = max(worst_picture, diff)
            print(f"{path}: {len(old)} -> {len(new)} bytes, largest pixel difference {diff}")
        elif path.endswith(".ogg"):
            a, b = samples(old), samples(new)
            n = min(len(a), len(b))
            err = a[:n] - b[:n]
            ratio = 10 * np.log10(np.sum(a[:n] ** 2) / max(np.sum(err ** 2), 1e-20))
            worst_ratio = ratio if worst_ratio is None else min(worst_ratio, ratio)
            print(f"{path}: {len(old)} -> {len(new)} bytes, {len(a) // 2} -> {len(b) // 2} frames, "
                  f"largest sample difference {np.abs(err).max():.4f}, "
                  f"signal to difference {ratio:.1f} dB")
    print(f"pictures: largest pixel difference {worst_picture}")
    if worst_ratio is not None:
        print(f"sounds: lowest signal to difference {worst_ratio:.1f} dB")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
