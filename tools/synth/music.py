"""Chords, an arranger for seamless loops, and the game's music.

A loop is a whole number of bars. Every note is written into one buffer of
exactly that length; whatever sounds past the end (releases, reverb) is
folded onto the start, so the last bar runs into the first without a seam.
"""

import numpy as np

from . import instruments as ins
from .audio import (circular_reverb, highpass_gain, lowpass_gain, midi_hz,
                    normalize, pan_mono, samples, spectral_filter)

NOTE_PC = {"C": 0, "D": 2, "E": 4, "F": 5, "G": 7, "A": 9, "B": 11}
QUALITY = {
    "": (0, 4, 7), "m": (0, 3, 7), "7": (0, 4, 7, 10), "m7": (0, 3, 7, 10),
    "maj7": (0, 4, 7, 11), "sus2": (0, 2, 7), "sus4": (0, 5, 7),
    "add9": (0, 4, 7, 14), "madd9": (0, 3, 7, 14), "5": (0, 7),
}


def _pitch_class(name):
    pc = NOTE_PC[name[0]]
    for acc in name[1:]:
        pc += 1 if acc == "#" else -1
    return pc % 12


def parse_chord(symbol):
    """'Am', 'Fmaj7', 'D/F#' -> (root pitch class, intervals, bass pc)."""
    main, _, slash = symbol.partition("/")
    i = 1
    while i < len(main) and main[i] in "#b":
        i += 1
    root = _pitch_class(main[:i])
    intervals = QUALITY[main[i:]]
    bass_pc = _pitch_class(slash) if slash else root
    return root, intervals, bass_pc


def near(pc, low):
    """The lowest pitch of class pc at or above MIDI note `low`."""
    return low + (pc - low) % 12


def voicing(symbol, low=55):
    """Close voicing in one octave from `low`: neighbouring chords share
    register, so a progression moves smoothly."""
    root, intervals, _ = parse_chord(symbol)
    return sorted(near((root + iv) % 12, low) for iv in intervals)


def bass_note(symbol, low=36):
    return near(parse_chord(symbol)[2], low)


def chord_tones(symbol, low, high):
    root, intervals, _ = parse_chord(symbol)
    pcs = {(root + iv) % 12 for iv in intervals}
    return [p for p in range(low, high + 1) if p % 12 in pcs]


class Loop:
    """A stereo buffer of whole bars with wrap-around note placement."""

    def __init__(self, bpm, bars, beats_per_bar, seed):
        self.beat = 60.0 / bpm
        self.bars = bars
        self.beats_per_bar = beats_per_bar
        self.length = samples(bars * beats_per_bar * self.beat)
        self.buf = np.zeros((2, self.length))
        self.rng = np.random.default_rng(seed)

    def time(self, bar, beat=0.0):
        return (bar * self.beats_per_bar + beat) * self.beat

    def put(self, sig, at_sec, pan=0.0, gain=1.0):
        stereo = pan_mono(sig * gain, pan)
        start = samples(at_sec) % self.length
        pos = 0
        while pos < stereo.shape[1]:
            take = min(stereo.shape[1] - pos, self.length - start)
            self.buf[:, start:start + take] += stereo[:, pos:pos + take]
            pos += take
            start = 0

    def each_bar(self, progression):
        """(bar, chord) for every bar, the progression repeated."""
        for bar in range(self.bars):
            yield bar, progression[bar % len(progression)]

    def master(self, reverb_sec=2.2, wet=0.28, lowpass=7500.0, rms_db=-19.0):
        out = spectral_filter(self.buf, highpass_gain(32.0, 2))
        out = spectral_filter(out, lowpass_gain(lowpass, 1))
        out = circular_reverb(out, self.rng, reverb_sec, wet)
        return normalize(out, peak=0.89, rms_db=rms_db)


# Layer writers. Each takes the loop and the progression, one chord a bar
# unless said otherwise.

def pad_layer(loop, prog, gain=0.22, brightness=1600.0, low=55, pans=(-0.5, 0.5)):
    dur = loop.time(1)
    for bar, chord in loop.each_bar(prog):
        for i, note in enumerate(voicing(chord, low)):
            pan = pans[0] + (pans[1] - pans[0]) * i / 3
            loop.put(ins.pad(midi_hz(note), dur, loop.rng, brightness),
                     loop.time(bar), pan, gain)


def choir_layer(loop, prog, gain=0.2, vowel="a", low=55):
    dur = loop.time(1)
    for bar, chord in loop.each_bar(prog):
        for i, note in enumerate(voicing(chord, low)[:3]):
            loop.put(ins.choir(midi_hz(note), dur, loop.rng, vowel),
                     loop.time(bar), (-0.4, 0.0, 0.4)[i], gain)


def bass_layer(loop, prog, pattern, gain=0.42, low=36):
    """pattern: list of (beat, length in beats) within a bar."""
    for bar, chord in loop.each_bar(prog):
        f = midi_hz(bass_note(chord, low))
        for beat, length in pattern:
            loop.put(ins.bass(f, length * loop.beat * 0.95, loop.rng),
                     loop.time(bar, beat), 0.0, gain)


def arpeggio_layer(loop, prog, order, step_beats, gain=0.16, low=60,
                   voice=ins.pluck, pan_sweep=0.35):
    """Arpeggiates each bar's chord: `order` indexes the chord tones from
    `low` upwards, one index per step."""
    steps = int(round(loop.beats_per_bar / step_beats))
    for bar, chord in loop.each_bar(prog):
        tones = chord_tones(chord, low, low + 24)
        for s in range(steps):
            idx = order[s % len(order)]
            if idx is None:
                continue
            note = tones[min(idx, len(tones) - 1)]
            pan = pan_sweep * np.sin(2 * np.pi * s / steps)
            loop.put(voice(midi_hz(note), loop.rng), loop.time(bar, s * step_beats),
                     pan, gain)


def melody_layer(loop, prog, rhythm, gain=0.13, low=67, high=84,
                 voice=ins.bell, pan=0.15, rest_bars=()):
    """A simple tune on chord tones: each note moves to a near chord tone of
    the current bar, so it always agrees with the harmony."""
    current = (low + high) // 2
    for bar, chord in loop.each_bar(prog):
        if bar % len(prog) in rest_bars:
            continue
        tones = chord_tones(chord, low, high)
        for beat in rhythm:
            by_distance = sorted(tones, key=lambda p: (abs(p - current), p))
            pick = by_distance[int(loop.rng.integers(0, min(3, len(by_distance))))]
            if pick == current and len(by_distance) > 1:
                pick = by_distance[1]
            current = pick
            loop.put(voice(midi_hz(pick), loop.rng), loop.time(bar, beat), pan, gain)


def drum_layer(loop, hits, bars=None):
    """hits: list of (beat, sound function, gain, pan); repeated every bar."""
    for bar in range(loop.bars) if bars is None else bars:
        for beat, sound, gain, pan in hits:
            loop.put(sound(loop.rng), loop.time(bar, beat), pan, gain)


def strings_ostinato(loop, prog, pattern, step_beats, gain=0.12, low=50):
    for bar, chord in loop.each_bar(prog):
        tones = chord_tones(chord, low, low + 19)
        for s, idx in enumerate(pattern):
            if idx is None:
                continue
            note = tones[min(idx, len(tones) - 1)]
            loop.put(ins.strings_staccato(midi_hz(note), step_beats * loop.beat * 0.55,
                                          loop.rng),
                     loop.time(bar, s * step_beats), (-0.3, 0.3)[s % 2], gain)


# The music of the game.

def menu_olympus():
    loop = Loop(bpm=88, bars=12, beats_per_bar=4, seed=100)
    prog = ["C", "G/B", "Am", "F", "C", "G", "Fmaj7", "G"]
    pad_layer(loop, prog, 0.2)
    bass_layer(loop, prog, [(0, 2.5), (2.5, 1.5)])
    arpeggio_layer(loop, prog, [0, 1, 2, 3, 4, 3, 2, 1], 0.5, gain=0.15)
    melody_layer(loop, prog, [0, 1.5, 3], rest_bars=(3, 7))
    drum_layer(loop, [(b, ins.shaker, 0.05, 0.3) for b in (0.5, 1.5, 2.5, 3.5)])
    return loop.master()


def menu_valhalla():
    loop = Loop(bpm=80, bars=8, beats_per_bar=4, seed=101)
    prog = ["Dm", "Bb", "F", "C", "Dm", "Bb", "Gm", "A"]
    choir_layer(loop, prog, 0.2, "a")
    pad_layer(loop, prog, 0.1, 1200, low=48)
    bass_layer(loop, prog, [(0, 3.5)])
    drum_layer(loop, [(0, lambda r: ins.boom(r, 58), 0.5, 0.0),
                      (2.5, lambda r: ins.boom(r, 66), 0.3, -0.2),
                      (3, lambda r: ins.tom(r, 98), 0.2, 0.25)])
    melody_layer(loop, prog, [0, 2], gain=0.11, voice=ins.pluck, low=62, high=77)
    return loop.master(reverb_sec=2.8, wet=0.32)


def menu_avalon():
    loop = Loop(bpm=96, bars=16, beats_per_bar=3, seed=102)
    prog = ["F", "G", "Am", "C", "Dm", "Bb", "F/A", "C"]
    pad_layer(loop, prog, 0.17, 1500)
    bass_layer(loop, prog, [(0, 2.8)], gain=0.36)
    arpeggio_layer(loop, prog, [0, 2, 4, 5, 4, 2], 0.5, gain=0.15)
    melody_layer(loop, prog, [0, 2], gain=0.12, rest_bars=(7,))
    return loop.master(reverb_sec=2.4)


def menu_asgard():
    loop = Loop(bpm=100, bars=12, beats_per_bar=4, seed=103)
    prog = ["Em", "C", "G", "D", "Em", "C", "Am", "B7"]
    pad_layer(loop, prog, 0.14, 1400)
    strings_ostinato(loop, prog, [0, 2, 1, 2, 0, 2, 1, 3], 0.5, gain=0.1)
    bass_layer(loop, prog, [(0, 0.9), (1.5, 0.5), (2, 0.9), (3.5, 0.5)], gain=0.38)
    drum_layer(loop, [(0, ins.kick, 0.45, 0.0), (2, ins.kick, 0.35, 0.0),
                      (1, ins.snare, 0.12, 0.1), (3, ins.snare, 0.12, 0.1)]
               + [(b + 0.5, ins.hat, 0.05, -0.3) for b in range(4)])
    melody_layer(loop, prog, [0, 1, 2.5], gain=0.1, voice=ins.pluck, low=64, high=79,
                 rest_bars=(3, 7))
    return loop.master(reverb_sec=1.8, wet=0.22)


def menu_nile():
    loop = Loop(bpm=92, bars=8, beats_per_bar=4, seed=104)
    prog = ["Am", "Bb", "Am", "G", "F", "G", "Am", "E"]
    pad_layer(loop, prog, 0.14, 1300)
    bass_layer(loop, prog, [(0, 1.4), (1.5, 0.45), (2, 1.9)], gain=0.36)
    drum_layer(loop, [(0, lambda r: ins.tom(r, 92), 0.35, -0.15),
                      (1.5, lambda r: ins.tom(r, 130), 0.2, 0.2),
                      (2, lambda r: ins.tom(r, 92), 0.25, -0.15),
                      (3, lambda r: ins.tom(r, 150), 0.18, 0.25),
                      (3.5, lambda r: ins.tom(r, 130), 0.15, 0.2)]
               + [(b * 0.5, ins.shaker, 0.04, 0.35) for b in range(8)])
    arpeggio_layer(loop, prog, [0, None, 2, 1, None, 2, 3, None], 0.5, gain=0.14,
                   voice=ins.bell, low=64)
    return loop.master(reverb_sec=2.2)


def menu_elysium():
    loop = Loop(bpm=72, bars=8, beats_per_bar=4, seed=105)
    prog = ["G", "D/F#", "Em", "C", "G", "Bm", "C", "D"]
    pad_layer(loop, prog, 0.2, 1700)
    choir_layer(loop, prog, 0.08, "o", low=60)
    bass_layer(loop, prog, [(0, 3.8)], gain=0.32)
    melody_layer(loop, prog, [0, 1, 2, 3.5], gain=0.11, low=71, high=88)
    return loop.master(reverb_sec=3.0, wet=0.32)


def menu_yggdrasil():
    loop = Loop(bpm=84, bars=10, beats_per_bar=4, seed=106)
    prog = ["Bm", "G", "D", "A", "Bm", "G", "Em", "F#", "G", "A"]
    choir_layer(loop, prog, 0.14, "a")
    pad_layer(loop, prog, 0.1, 1300, low=50)
    bass_layer(loop, prog, [(0, 1.9), (2, 1.9)], gain=0.36)
    arpeggio_layer(loop, prog, [0, 2, 1, 3, 2, 4, 3, 2], 0.5, gain=0.14)
    drum_layer(loop, [(0, lambda r: ins.boom(r, 60), 0.35, 0.0)])
    return loop.master(reverb_sec=2.6, wet=0.3)


def game_loop():
    loop = Loop(bpm=112, bars=12, beats_per_bar=4, seed=110)
    prog = ["Cm", "Ab", "Eb", "Bb", "Cm", "Ab", "Fm", "G"]
    pad_layer(loop, prog, 0.12, 1300, low=53)
    strings_ostinato(loop, prog, [0, 0, 2, 0, 1, 0, 2, 3], 0.5, gain=0.11)
    bass_layer(loop, prog, [(0, 0.45), (0.5, 0.45), (1.5, 0.45), (2, 0.45),
                            (2.5, 0.45), (3.5, 0.45)], gain=0.34)
    drum_layer(loop, [(0, ins.kick, 0.5, 0.0), (1.5, ins.kick, 0.3, 0.0),
                      (2, ins.kick, 0.45, 0.0), (1, ins.snare, 0.14, 0.1),
                      (3, ins.snare, 0.14, 0.1)]
               + [(b * 0.5, ins.hat, 0.045 if b % 2 else 0.03, -0.3) for b in range(8)])
    drum_layer(loop, [(3.5, lambda r: ins.tom(r, 120), 0.2, 0.3)],
               bars=range(3, loop.bars, 4))
    return loop.master(reverb_sec=1.6, wet=0.2, lowpass=7000.0)


def queue_loop():
    loop = Loop(bpm=90, bars=8, beats_per_bar=4, seed=111)
    prog = ["Am", "F", "C", "G", "Am", "F", "Dm", "E"]
    pad_layer(loop, prog, 0.16, 1200)
    bass_layer(loop, prog, [(0, 1.8), (2, 1.8)], gain=0.3)
    drum_layer(loop, [(b, lambda r: ins.tick(r, 1900), 0.05, 0.25) for b in range(4)]
               + [(b + 0.5, lambda r: ins.tick(r, 1400), 0.03, -0.25) for b in range(4)])
    arpeggio_layer(loop, prog, [0, None, None, 2, None, None, 1, None], 0.5, gain=0.13)
    return loop.master(reverb_sec=2.0)


def main_song():
    loop = Loop(bpm=76, bars=12, beats_per_bar=4, seed=112)
    prog = ["Dm", "Bb", "F", "C", "Gm", "Bb", "C", "A",
            "Dm", "F", "Bb", "A"]
    choir_layer(loop, prog, 0.17, "a")
    pad_layer(loop, prog, 0.13, 1500, low=50)
    bass_layer(loop, prog, [(0, 1.9), (2, 1.4), (3.5, 0.45)], gain=0.38)
    strings_ostinato(loop, prog, [0, 1, 2, 1] * 2, 0.5, gain=0.07, low=57)
    drum_layer(loop, [(0, lambda r: ins.boom(r, 55), 0.55, 0.0),
                      (1.5, lambda r: ins.boom(r, 70), 0.25, -0.2),
                      (2, lambda r: ins.boom(r, 62), 0.4, 0.15),
                      (3, lambda r: ins.tom(r, 105), 0.18, 0.3),
                      (3.5, lambda r: ins.tom(r, 120), 0.16, -0.3)])
    melody_layer(loop, prog, [0, 1.5, 2, 3], gain=0.12, low=69, high=86)
    return loop.master(reverb_sec=2.8, wet=0.3)


# Resource path (under resources/, no extension) -> renderer.
MUSIC = {
    "Sound/0": menu_olympus,
    "Sound/1": menu_valhalla,
    "Sound/2": menu_avalon,
    "Sound/3": menu_asgard,
    "Sound/4": menu_nile,
    "Sound/5": menu_elysium,
    "Sound/6": menu_yggdrasil,
    "Sound/GameLoop": game_loop,
    "Sound/QueueLoop": queue_loop,
    "Sound/MainSong": main_song,
}
