"""Helpers every content generator uses: the Debian Python fallback and the
list of resource paths that the content checker requires."""

import os
import sys
from pathlib import Path

REQUIRED_RESOURCES = Path("tools/content/required_resources.txt")
DEBIAN_PYTHON = "/usr/bin/python3"


def ensure_modules(*names):
    """Re-runs the generator under Debian's Python when the Python on PATH
    lacks a module (numpy, PIL) that only Debian's packages provide."""
    missing = []
    for name in names:
        try:
            __import__(name)
        except ImportError:
            missing.append(name)
    if not missing:
        return
    if os.path.realpath(sys.executable) != os.path.realpath(DEBIAN_PYTHON) \
            and os.path.exists(DEBIAN_PYTHON):
        os.execv(DEBIAN_PYTHON, [DEBIAN_PYTHON] + sys.argv)
    sys.exit(f"missing Python modules {', '.join(missing)}: "
             "apt-get install python3-numpy python3-pil")


def register_resources(paths):
    """Adds each resource path (relative to resources/, no extension) to the
    checker's list unless it is there already. Lines written by other
    generators are kept as they are, in their order."""
    REQUIRED_RESOURCES.parent.mkdir(parents=True, exist_ok=True)
    text = REQUIRED_RESOURCES.read_text(encoding="utf-8") \
        if REQUIRED_RESOURCES.exists() else ""
    present = {line.strip() for line in text.splitlines()}
    new = [p for p in paths if p not in present]
    if not new:
        return
    if text and not text.endswith("\n"):
        text += "\n"
    text += "".join(p + "\n" for p in new)
    REQUIRED_RESOURCES.write_text(text, encoding="utf-8")


def optimise_png(data):
    """The same picture in fewer bytes: zopflipng (Debian's zopfli package) recompresses the
    image data losslessly and drops ancillary chunks. A result in another colour type is
    refused: the game holds a palette picture at a byte a pixel, anything else at four."""
    import shutil
    import subprocess
    import tempfile
    if shutil.which("zopflipng") is None:
        sys.exit("zopflipng is missing: scripts/install-deps --content-tools")
    with tempfile.TemporaryDirectory() as tmp:
        src = Path(tmp) / "in.png"
        out = Path(tmp) / "out.png"
        src.write_bytes(data)
        subprocess.run(["zopflipng", "-y", "-m", "--filters=0me", str(src), str(out)],
                       check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        smaller = out.read_bytes() if out.exists() else data
    # IHDR's bit depth and colour type sit at bytes 24 and 25 of every PNG.
    if len(smaller) >= len(data) or smaller[24:26] != data[24:26]:
        return data
    return smaller
