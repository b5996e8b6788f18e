#!/usr/bin/env python3
"""Writes the game's sound effects and the kill-streak announcer lines.

Run from the repository root: python3 tools/gen_sounds.py
Effects come from our synthesizer (tools/synth/effects.py). Announcer lines
are spoken by espeak-ng and shaped with sox (lower pitch, compression, a
hall), then laid over a low hit so they land like an arena call. The music
loops are written by tools/gen_sounds_music.py.

Needs: espeak-ng, sox, vorbis-tools, python3-numpy.
"""

import subprocess
import sys
import tempfile
from pathlib import Path

from synth.common import ensure_modules, register_resources

ensure_modules("numpy")

import numpy as np  # noqa: E402

from synth import effects  # noqa: E402
from synth.audio import normalize, read_f32, trim_silence, write_ogg  # noqa: E402

EFFECT_QUALITY = 3
VOICE_QUALITY = 4

# espeak-ng voice, words per minute, base pitch (0-99), sox pitch shift in
# cents, hall size: three announcers, so repeated streaks do not sound canned.
VOICES = [
    ("en-us+m1", 128, 38, -280, 70),
    ("en-gb-x-rp+m4", 118, 32, -220, 85),
    ("en-us+m3", 134, 30, -360, 60),
]

# Resource path -> (words, voice indices to render, big impact). Paths with
# several voices get the suffixes _1, _2, _3.
LINES = {
    "Sound/Announcer/DoubleKill": ("Double kill!", (0, 1, 2), False),
    "Sound/Announcer/TripleKill": ("Triple kill!", (0, 1, 2), False),
    "Sound/Announcer/QuadraKill": ("Quadra kill!", (0, 1, 2), True),
    "Sound/Announcer/PentaKill": ("Penta kill!", (0, 1, 2), True),
    "Sound/Announcer/HexaKill": ("Hexa kill!", (0,), True),
    "Sound/Announcer/ShutDown": ("Shut down!", (1,), False),
}


def speak(words, voice, tmp):
    name, wpm, pitch, shift, hall = voice
    spoken = Path(tmp) / "spoken.wav"
    shaped = Path(tmp) / "shaped.f32"
    subprocess.run(["espeak-ng", "-v", name, "-s", str(wpm), "-p", str(pitch),
                    "-a", "100", "-w", str(spoken), words], check=True)
    subprocess.run(["sox", "-D", str(spoken), "-t", "f32", "-c", "1", str(shaped),
                    "gain", "-8", "rate", "-v", "44100",
                    "pitch", str(shift),
                    "highpass", "70", "lowpass", "7500",
                    "bass", "+5", "150",
                    "compand", "0.005,0.15", "6:-50,-50,-30,-14,-10,-6,0,-3", "-2",
                    "pad", "0.05", "1.2",
                    "reverb", str(hall), "55", "90", "0", "12",
                    "gain", "-n", "-3"], check=True)
    return read_f32(shaped)


def announcer_line(words, voice, big, seed):
    with tempfile.TemporaryDirectory() as tmp:
        voice_sig = speak(words, voice, tmp)
    rng = np.random.default_rng(seed)
    bed = effects.announcer_impact(rng, len(voice_sig) / 44100.0, big)
    mix = voice_sig + 0.35 * bed[: len(voice_sig)]
    return normalize(trim_silence(mix, threshold=2e-3, keep_tail=0.1), peak=0.89)


def render_effects():
    paths = []
    for i, (path, render) in enumerate(effects.EFFECTS.items()):
        signal = render(np.random.default_rng(200 + i))
        write_ogg(f"resources/{path}.ogg", signal, EFFECT_QUALITY, title=path)
        print(f"{path}: {len(signal) / 44100.0:.2f} s")
        paths.append(path)
    return paths


def render_announcer():
    paths = []
    for i, (base, (words, voices, big)) in enumerate(LINES.items()):
        for v in voices:
            path = f"{base}_{v + 1}" if len(voices) > 1 else base
            signal = announcer_line(words, VOICES[v], big, 300 + 10 * i + v)
            write_ogg(f"resources/{path}.ogg", signal, VOICE_QUALITY, title=words)
            print(f"{path}: {len(signal) / 44100.0:.2f} s")
            paths.append(path)
    return paths


def main():
    paths = render_effects() + render_announcer()
    register_resources(paths)
    return 0


if __name__ == "__main__":
    sys.exit(main())
