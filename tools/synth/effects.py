"""The game's short sound effects, built from the synthesizer's instruments.

Each effect returns a mono signal; gen_sounds.py normalises and encodes it.
"""

import numpy as np

from . import instruments as ins
from .audio import (bandpass_gain, filtered_noise, midi_hz, normalize,
                    reverb_oneshot, samples, seconds, trim_silence)


def _canvas(sec):
    return np.zeros(samples(sec))


def _put(buf, sig, at_sec, gain=1.0):
    start = samples(at_sec)
    end = min(len(buf), start + len(sig))
    buf[start:end] += sig[: end - start] * gain


def _finish(sig, peak, rng=None, reverb=None, keep_tail=0.05):
    if reverb is not None:
        sig = reverb_oneshot(sig, rng, *reverb)
    return normalize(trim_silence(sig, keep_tail=keep_tail), peak=peak)


def typing(rng):
    """Soft key click: a short tap with a little body."""
    n = samples(0.06)
    t = seconds(n)
    tap = filtered_noise(n, rng, bandpass_gain(3200, 1.6)) * np.exp(-t / 0.005)
    tone = np.sin(2 * np.pi * 1750 * t) * np.exp(-t / 0.008) * 0.3
    body = np.sin(2 * np.pi * 190 * t) * np.exp(-t / 0.014) * 0.45
    return _finish(tap + tone + body, 0.45, keep_tail=0.01)


def button_click(rng):
    """Rounded pop of a pressed button."""
    n = samples(0.09)
    t = seconds(n)
    f = 560 + 700 * np.exp(-t / 0.012)
    pop = np.sin(2 * np.pi * np.cumsum(f) / 44100.0) * np.exp(-t / 0.022)
    air = filtered_noise(n, rng, bandpass_gain(2500, 2)) * np.exp(-t / 0.004) * 0.2
    return _finish(pop + air, 0.55, keep_tail=0.01)


def play_button(rng):
    """Rising whoosh into a bright major chord with a drum hit."""
    buf = _canvas(2.2)
    _put(buf, ins.whoosh(rng, 0.45, 300, 4000), 0.0, 0.35)
    for i, note in enumerate((72, 76, 79, 84)):
        _put(buf, ins.bell(midi_hz(note), rng, 1.8), 0.36 + 0.012 * i, 0.35)
    _put(buf, ins.pad(midi_hz(60), 0.4, rng, 2200, 0.02, 0.9), 0.36, 0.25)
    _put(buf, ins.boom(rng, 70, 0.9), 0.36, 0.6)
    return _finish(buf, 0.8, rng, (1.2, 0.22))


def shop_button(rng):
    """Coin jingle."""
    buf = _canvas(1.2)
    for i, (note, gain) in enumerate(((88, 1.0), (95, 0.8), (100, 0.45))):
        _put(buf, ins.chime(midi_hz(note), rng, 0.9), 0.065 * i, gain)
    _put(buf, ins.tick(rng, 3000), 0.0, 0.25)
    return _finish(buf, 0.7, rng, (0.8, 0.15))


def win(rng):
    """Bell arpeggio over a warm chord, ending in a sparkle."""
    buf = _canvas(2.6)
    for i, note in enumerate((72, 76, 79, 84, 88)):
        _put(buf, ins.bell(midi_hz(note), rng, 1.8), 0.085 * i, 0.5)
    for note in (60, 64, 67, 72):
        _put(buf, ins.pad(midi_hz(note), 0.7, rng, 2000, 0.05, 1.0), 0.0, 0.14)
    for i, note in enumerate((96, 100, 103)):
        _put(buf, ins.chime(midi_hz(note), rng, 0.9), 0.42 + 0.05 * i, 0.18)
    return _finish(buf, 0.85, rng, (1.6, 0.25))


def unlock(rng):
    """A lock springs open: two mechanical clicks and a rising chime."""
    buf = _canvas(1.4)
    _put(buf, ins.tick(rng, 900), 0.0, 0.6)
    _put(buf, ins.tick(rng, 2400), 0.055, 0.45)
    _put(buf, ins.whoosh(rng, 0.3, 800, 5000), 0.05, 0.12)
    _put(buf, ins.chime(midi_hz(79), rng, 1.0), 0.1, 0.55)
    _put(buf, ins.chime(midi_hz(86), rng, 1.0), 0.19, 0.5)
    return _finish(buf, 0.75, rng, (0.9, 0.18))


def locked(rng):
    """Two dull thuds: the button will not give."""
    buf = _canvas(0.45)
    for at in (0.0, 0.13):
        n = samples(0.11)
        t = seconds(n)
        w = 2 * np.pi * 130 * t
        tone = (np.sin(w) + np.sin(3 * w) / 4 + np.sin(5 * w) / 10) * np.exp(-t / 0.045)
        knock = filtered_noise(n, rng, bandpass_gain(500, 1.5)) * np.exp(-t / 0.01) * 0.5
        _put(buf, (tone + knock) * np.minimum(1, t / 0.002), at, 1.0)
    return _finish(buf, 0.45, keep_tail=0.02)


def unlock_hop(rng):
    """One step of the random unlock's hopping highlight; shorter than the
    0.08 s between hops so the steps do not blur."""
    buf = _canvas(0.07)
    _put(buf, ins.tick(rng, 1600), 0.0, 0.7)
    _put(buf, ins.chime(midi_hz(88), rng, 0.07), 0.0, 0.3)
    return _finish(buf, 0.5, keep_tail=0.005)


def item_unlock(rng):
    """Sparkling reveal: a quick pentatonic run, a shimmer and a chord."""
    buf = _canvas(2.2)
    run = (79, 81, 84, 86, 88, 91, 93, 96)
    for i, note in enumerate(run):
        _put(buf, ins.chime(midi_hz(note), rng, 0.8), 0.045 * i, 0.3 + 0.04 * i)
    n = samples(1.0)
    t = seconds(n)
    shimmer = filtered_noise(n, rng, bandpass_gain(8000, 1.2)) \
        * np.sin(np.pi * np.minimum(1, t / 1.0)) ** 2 * 0.1
    _put(buf, shimmer, 0.1)
    for note in (72, 76, 79, 84):
        _put(buf, ins.bell(midi_hz(note), rng, 1.6), 0.38, 0.3)
    return _finish(buf, 0.8, rng, (1.4, 0.25))


def item_select(rng):
    """Two soft rising blips."""
    buf = _canvas(0.35)
    _put(buf, ins.bell(midi_hz(81), rng, 0.25), 0.0, 0.6)
    _put(buf, ins.bell(midi_hz(88), rng, 0.25), 0.06, 0.5)
    return _finish(buf, 0.55, keep_tail=0.03)


def lose(rng):
    """Gentle falling minor third: not this time."""
    buf = _canvas(1.2)
    _put(buf, ins.pluck(midi_hz(64), rng, 0.8), 0.0, 0.6)
    _put(buf, ins.pluck(midi_hz(60), rng, 1.0), 0.16, 0.6)
    _put(buf, ins.pad(midi_hz(48), 0.3, rng, 900, 0.02, 0.6), 0.16, 0.25)
    return _finish(buf, 0.65, rng, (0.9, 0.15))


def coin(rng):
    buf = _canvas(0.9)
    _put(buf, ins.chime(midi_hz(95), rng, 0.8), 0.0, 0.7)
    _put(buf, ins.chime(midi_hz(100), rng, 0.8), 0.05, 0.6)
    return _finish(buf, 0.6, rng, (0.6, 0.12))


def ping(rng):
    buf = _canvas(1.4)
    _put(buf, ins.bell(midi_hz(81), rng, 1.3), 0.0, 0.8)
    _put(buf, ins.bell(midi_hz(93), rng, 0.8), 0.0, 0.2)
    return _finish(buf, 0.6, rng, (1.0, 0.2))


def announcer_impact(rng, length, big=False):
    """Low hit and swell placed under an announcer line."""
    buf = _canvas(length)
    _put(buf, ins.boom(rng, 48 if big else 55, 1.4), 0.0, 0.9)
    if big:
        for note in (38, 45, 50):
            _put(buf, ins.pad(midi_hz(note), 0.5, rng, 700, 0.01, 1.0), 0.0, 0.18)
    return buf


# Resource path (under resources/, no extension) -> renderer.
EFFECTS = {
    "Sound/Effects/Typing": typing,
    "Sound/Effects/ButtonClick": button_click,
    "Sound/Effects/PlayButton": play_button,
    "Sound/Effects/ShopButton": shop_button,
    "Sound/Effects/Win": win,
    "Sound/Effects/Unlock": unlock,
    "Sound/Effects/Locked": locked,
    "Sound/Effects/UnlockHop": unlock_hop,
    "Sound/Effects/ItemUnlock": item_unlock,
    "Sound/Effects/ItemSelect": item_select,
    "Sound/Effects/Lose": lose,
    "Sound/Effects/Coin": coin,
    "Sound/Effects/Ping": ping,
}
