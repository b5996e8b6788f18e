#!/usr/bin/env python3
"""Hostile files against the whole game: each case lays a hostile file over the shipped resources
(or hands it over as the settings), then a known player opens the game, plays into a level and
goes back to the menu. For every case: no crash, no hang (each run is bounded), one clear log line
or error naming the file, nothing lost from the store, and a screen a player can use, kept as a
screenshot. Cases the game must refuse (a broken settings or scene file) must stop it with the file
named, before it touches the store.

    hostile_matrix.py UNVEIL [--sheet OUT.png] [--only NAME]

Prints one line per case; exits 1 if any case fails. --sheet writes the screenshots side by side.
"""

import argparse
import os
import shutil
import struct
import subprocess
import sys
import tempfile
import zlib
from pathlib import Path

ROOT = Path(__file__).resolve().parents[2]
RES = ROOT / "resources"
SHIPPED = (RES / "MyData.txt").read_bytes()
FIRST = SHIPPED.split(b"\n", 1)[0]


def png_header_only(width, height):
    """A PNG whose header claims width x height, with a token of pixel data: enough for a reader
    that trusts the header to try to allocate it."""
    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))
    ihdr = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", ihdr) + chunk(b"IDAT", zlib.compress(b"\0" * 4096)) + \
        chunk(b"IEND", b"")


def many_fields(n):
    return b"/".join([b"1"] + [b"ZEUS"] * n)


# name: (files laid over the resources, extra options, expected text in the log or errors, refused)
CASES = {
    "questions_50MB": ({"MyData.txt": SHIPPED + b"X" * (50 << 20)}, [], "MyData", False),
    "questions_100000_lines": ({"MyData.txt": (SHIPPED * (100000 // 178 + 1))}, [], None, False),
    "question_of_10000_fields": ({"MyData.txt": many_fields(10000) + b"\n" + SHIPPED.split(b"\n", 1)[1]}, [], None,
                                 False),
    "question_with_NUL_bytes": ({"MyData.txt": b"1/ZE\0US/ZEUS\0/\0/ZEUS\n" + SHIPPED.split(b"\n", 1)[1]}, [],
                                "MyData", False),
    "question_invalid_UTF8": ({"MyData.txt": b"1/ZEUS/\xff\xfe/\xc3/ZEUS/ZEUS/ZEUS/\xed\xa0\x80/x/y/z\n" +
                               SHIPPED.split(b"\n", 1)[1]}, [], None, False),
    "questions_CRLF": ({"MyData.txt": SHIPPED.replace(b"\n", b"\r\n")}, [], None, False),
    "picture_30000x30000": ({"ChampSkills_NEW/1.png": png_header_only(30000, 30000)}, [], "ChampSkills_NEW/1",
                            False),
    "picture_not_a_picture": ({"ChampSkills_NEW/1.png": b"not a picture at all\n" * 100}, [], "ChampSkills_NEW/1",
                              False),
    # A half-copied picture: the decoder once read its tRNS chunk again for ever.
    "picture_cut_inside_a_chunk": ({"ChampSkills_NEW/1.png": (RES / "UI" / "PanelBackground.png").read_bytes()[:900]},
                                   [], "ChampSkills_NEW/1", False),
    "clip_not_audio": ({"Sound/Effects/Win.ogg": b"OggS but not really" * 50,
                        "Sound/Effects/ButtonClick.wav": b"RIFF\xff\xff\xff\xffWAVEfmt " + b"\0" * 64}, [],
                       "Sound/Effects", False),
    "clip_missing": ({}, ["--set", "SoundBase.GeneralButtonClick=Sound/Effects/Nowhere"], "Sound/Effects/Nowhere",
                     False),
    "settings_huge_array": ({}, ["--settings", "@settings:[SoundBase]\nwinSound = [" +
                                 ", ".join(['"Sound/Effects/Win"'] * 200000) + "]\n"], None, False),
    "settings_wrong_type": ({}, ["--settings", "@settings:[Build]\ntargetFrameRate = \"fast\"\n"], "targetFrameRate",
                            True),
    "settings_deep_nesting": ({}, ["--settings", "@settings:[Build]\nscenes = " + "[" * 5000 + "]" * 5000 + "\n"],
                              "nested", True),
    "scene_huge_array": ({"scenes/Boot.toml": (RES / "scenes" / "Boot.toml").read_text(encoding="utf-8") +
                          "\n[[object]]\npath = \"Huge\"\nImage = { slice = [" + ", ".join(["1"] * 300000) + "] }\n"},
                         [], "Boot.toml", True),
    "scene_wrong_type": ({"scenes/Boot.toml": "[[object]]\npath = \"Boot\"\nImage = { alpha = \"opaque\" }\n"}, [],
                         "Boot.toml:3", True),
    "scene_deep_nesting": ({"scenes/Boot.toml": "[[object]]\npath = \"A\"\nImage = { color = " + "[" * 5000 +
                            "]" * 5000 + " }\n"}, [], "Boot.toml", True),
}

PLAY = """wait 2.7
expect scene = RegisterScene
scene SingleScreen
expect shown MenuCanvas = true
click LoadGame
expect shown GameCanvas = true
wait 0.5
shot {shot}
type PlayerAnswerText zeus
click DoneButton
wait 2.5
click BackButton
expect shown MenuCanvas = true
get CurrentIP
get Kept
log
"""


def run(unveil, args, work, script, timeout=120):
    env = dict(os.environ, XDG_DATA_HOME=str(work / "data"), SDL_AUDIODRIVER="dummy")
    cmd = [unveil, "--headless", "--window", "270x480", "--store", str(work / "player.db"), "--seed", "7"] + args + \
        ["--script", str(script)]
    return subprocess.run(cmd, stdout=subprocess.PIPE, stderr=subprocess.PIPE, env=env, timeout=timeout)


def one_case(unveil, name, case, shots):
    files, extra, expected, refused = case
    with tempfile.TemporaryDirectory(prefix="unveil-hostile-") as tmp:
        work = Path(tmp)
        overlay = work / "overlay"
        for rel, data in files.items():
            path = overlay / rel
            path.parent.mkdir(parents=True, exist_ok=True)
            path.write_bytes(data if isinstance(data, bytes) else data.encode("utf-8"))
        args = []
        for a in extra:
            if a.startswith("@settings:"):
                settings = work / "hostile-settings.toml"
                settings.write_text(a[len("@settings:"):], encoding="utf-8")
                a = str(settings)
            args.append(a)
        if files:
            args = ["--resources", str(overlay)] + args
        # A known player with something to lose.
        seed = work / "seed.txt"
        # The level order in file order, so the first level is the first line (Zeus, picture 1).
        order = "".join(f"set ChampionIndex_{s} int {s}\n" for s in range(178))
        seed.write_text("set isOnBoarding int 1\nset PlayerName str Ayla\nset CurrentIP int 4321\n"
                        "set Kept str everything\nset FirstGame int 178\nset ChampionsCount int 178\n" + order +
                        "quit\n")
        first = run(unveil, [], work, seed)
        if first.returncode != 0:
            return f"could not prepare the store: {first.stdout.decode()[-300:]}"
        script = work / "play.txt"
        shot = work / "shot.png"
        script.write_text(PLAY.format(shot=shot))
        try:
            got = run(unveil, args, work, script)
        except subprocess.TimeoutExpired:
            return "hung (no end within 120 s)"
        out = got.stdout.decode("utf-8", "replace")
        err = got.stderr.decode("utf-8", "replace")
        if os.environ.get("HOSTILE_VERBOSE"):
            print(out[-3000:], err[-1000:])
        if got.returncode < 0:
            return f"crashed with signal {-got.returncode}: {err[-500:]}"
        if refused:
            if got.returncode != 2 or (expected and expected not in err):
                return f"expected a refusal naming {expected}, got status {got.returncode}: {err[-300:]}"
            lines = [l for l in err.splitlines() if l.startswith("unveil: ")]
            if len(lines) > 3:
                return f"{len(lines)} error lines for one fault"
        else:
            errors = [l for l in out.splitlines() if l.startswith("error:")]
            if errors:
                return "the player could not play on: " + " | ".join(errors)[:600]
            if expected:
                said = [l for l in out.splitlines() if l.startswith("log: ") and expected in l and
                        (" warning: " in l or " error: " in l)]
                if not said:
                    return f"no warning or error in the log names {expected}"
            if shot.exists():
                shots.append((name, shot.read_bytes()))
        check = work / "check.txt"
        check.write_text("get CurrentIP\nget Kept\nget PlayerName\nquit\n")
        kept = run(unveil, [], work, check).stdout.decode()
        if "Kept = everything" not in kept or "PlayerName = Ayla" not in kept:
            return f"the store lost what it held: {kept.strip()}"
        if refused and "CurrentIP = 4321" not in kept:
            return f"a refused start changed the store: {kept.strip()}"
    return None


def read_png(data):
    """RGBA or RGB 8-bit non-interlaced PNG, as the game writes its screenshots."""
    pos, chunks = 8, {}
    width = height = 0
    idat = b""
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        if kind == b"IHDR":
            width, height, depth, ctype = struct.unpack(">IIBB", body[:10])
            chunks["channels"] = {6: 4, 2: 3}[ctype]
        elif kind == b"IDAT":
            idat += body
        pos += 12 + length
    n = chunks["channels"]
    raw = zlib.decompress(idat)
    stride = width * n
    rows, prev = [], bytearray(stride)
    for y in range(height):
        f = raw[y * (stride + 1)]
        line = bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for x in range(stride):
            a = line[x - n] if x >= n else 0
            b = prev[x]
            c = prev[x - n] if x >= n else 0
            if f == 1:
                line[x] = (line[x] + a) & 255
            elif f == 2:
                line[x] = (line[x] + b) & 255
            elif f == 3:
                line[x] = (line[x] + ((a + b) >> 1)) & 255
            elif f == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[x] = (line[x] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        rows.append(bytes(line) if n == 3 else bytes(v for i, v in enumerate(line) if i % 4 != 3))
        prev = line
    return width, height, rows


def write_sheet(shots, out, columns=4):
    tiles = [read_png(data) for _, data in shots]
    w, h = tiles[0][0], tiles[0][1]
    cols = min(columns, len(tiles))
    rows_n = (len(tiles) + cols - 1) // cols
    sheet = [bytearray(b"\x20" * (w * cols * 3)) for _ in range(h * rows_n)]
    for i, (tw, th, rows) in enumerate(tiles):
        ox, oy = (i % cols) * w, (i // cols) * h
        for y in range(min(th, h)):
            sheet[oy + y][ox * 3:ox * 3 + min(tw, w) * 3] = rows[y][:min(tw, w) * 3]
    raw = b"".join(b"\0" + bytes(r) for r in sheet)

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))
    png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", w * cols, h * rows_n, 8, 2, 0, 0, 0)) + \
        chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b"")
    Path(out).write_bytes(png)
    return [name for name, _ in shots]


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("unveil")
    parser.add_argument("--sheet")
    parser.add_argument("--only")
    args = parser.parse_args()
    failed, shots = 0, []
    for name, case in CASES.items():
        if args.only and name != args.only:
            continue
        problem = one_case(args.unveil, name, case, shots)
        print(f"{'FAIL' if problem else 'ok  '} {name}" + (f": {problem}" if problem else ""), flush=True)
        failed += problem is not None
    if args.sheet and shots:
        names = write_sheet(shots, args.sheet)
        print(f"sheet {args.sheet}: " + ", ".join(names))
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
