"""Instruments of the music and effect synthesizer.

Each function returns a mono signal (numpy array) that starts at the note's
onset and includes its release. Sustained voices use band-limited
wavetables (one cycle of summed harmonics, read with linear interpolation);
struck and plucked voices are additive, each partial with its own decay, so
upper partials die first like on a real string or bar.
"""

import numpy as np

from .audio import (SAMPLE_RATE, adsr, bandpass_gain, exp_decay,
                    filtered_noise, highpass_gain, lowpass_gain, samples,
                    seconds, spectral_filter)

TABLE = 2048
NYQUIST_GUARD = 16000.0


def _table(amps):
    """One cycle of a waveform with the given harmonic amplitudes."""
    x = np.arange(TABLE) / TABLE
    wave = np.zeros(TABLE)
    for k, a in enumerate(amps, start=1):
        if a:
            wave += a * np.sin(2 * np.pi * k * x)
    peak = np.max(np.abs(wave))
    return wave / peak if peak else wave


def _read_table(table, freq_inst, phase0):
    phase = (phase0 + np.cumsum(freq_inst) / SAMPLE_RATE) % 1.0
    pos = phase * TABLE
    i0 = pos.astype(np.int64) % TABLE
    frac = pos - np.floor(pos)
    i1 = (i0 + 1) % TABLE
    return table[i0] * (1 - frac) + table[i1] * frac


def _harmonic_count(freq, top=NYQUIST_GUARD):
    return max(1, int(top // freq))


def _vibrato(n, freq, rng, depth_cents, rate):
    if depth_cents <= 0:
        return np.full(n, freq)
    t = seconds(n)
    # Vibrato fades in, as a singer or bowed string does.
    ramp = np.minimum(1.0, t / 0.6)
    lfo = np.sin(2 * np.pi * rate * t + rng.uniform(0, 2 * np.pi))
    return freq * 2 ** (depth_cents * ramp * lfo / 1200.0)


def _ensemble(freq, n, rng, table, voices, detune_cents, vib_cents, vib_rate):
    out = np.zeros(n)
    for v in range(voices):
        spread = 0.0 if voices == 1 else (v / (voices - 1) - 0.5) * 2
        f = freq * 2 ** (spread * detune_cents / 1200.0)
        inst = _vibrato(n, f, rng, vib_cents, vib_rate * rng.uniform(0.9, 1.1))
        out += _read_table(table, inst, rng.uniform(0, 1))
    return out / voices


def pad(freq, dur, rng, brightness=1800.0, attack=0.7, release=1.4):
    """Warm string-machine pad: saw-like harmonics under a soft low-pass."""
    amps = [(1.0 / k ** 1.2) / np.sqrt(1 + (k * freq / brightness) ** 4)
            for k in range(1, _harmonic_count(freq, 9000) + 1)]
    n = samples(dur + release)
    sig = _ensemble(freq, n, rng, _table(amps), 3, 9.0, 4.0, 4.8)
    return sig * adsr(n, attack, 0.6, 0.85, release, hold=dur)


VOWELS = {
    "a": [(730, 90, 1.0), (1090, 110, 0.5), (2440, 160, 0.25)],
    "o": [(570, 80, 1.0), (840, 100, 0.45), (2410, 170, 0.15)],
    "u": [(300, 60, 1.0), (870, 100, 0.25), (2240, 170, 0.08)],
}


def choir(freq, dur, rng, vowel="a", attack=0.9, release=1.6):
    """Soft choir "ah"/"oh": harmonics weighted by the vowel's formants,
    a few singers slightly apart in pitch, each with its own vibrato."""
    formants = VOWELS[vowel]
    amps = []
    for k in range(1, _harmonic_count(freq, 5000) + 1):
        h = k * freq
        level = sum(a * np.exp(-0.5 * ((h - f) / bw) ** 2) for f, bw, a in formants)
        amps.append((level + 0.02) / k ** 0.6)
    n = samples(dur + release)
    sig = _ensemble(freq, n, rng, _table(amps), 4, 14.0, 18.0, 5.2)
    breath = filtered_noise(n, rng, bandpass_gain(formants[0][0] * 1.8, 1.5)) * 0.015
    return (sig + breath) * adsr(n, attack, 0.5, 0.9, release, hold=dur)


def strings_staccato(freq, dur, rng, brightness=1500.0):
    """Short bowed note for ostinatos."""
    amps = [(1.0 / k) / np.sqrt(1 + (k * freq / brightness) ** 4)
            for k in range(1, _harmonic_count(freq, 8000) + 1)]
    n = samples(dur + 0.12)
    sig = _ensemble(freq, n, rng, _table(amps), 2, 7.0, 0.0, 0.0)
    return sig * adsr(n, 0.015, 0.08, 0.6, 0.12, hold=dur)


def bass(freq, dur, rng, release=0.18):
    """Round synth bass: a sine with a little second and third harmonic."""
    n = samples(dur + release)
    t = seconds(n)
    phase = rng.uniform(0, 2 * np.pi)
    w = 2 * np.pi * freq * t + phase
    sig = np.sin(w) + 0.28 * np.sin(2 * w) + 0.08 * np.sin(3 * w)
    return sig * adsr(n, 0.012, 0.25, 0.7, release, hold=dur)


def _partials(freq, n, rng, partials):
    t = seconds(n)
    out = np.zeros(n)
    for ratio, amp, tau in partials:
        f = freq * ratio
        if f >= NYQUIST_GUARD:
            continue
        out += amp * np.sin(2 * np.pi * f * t + rng.uniform(0, 2 * np.pi)) \
            * np.exp(-t / tau)
    return out


def pluck(freq, rng, length=2.6, position=0.17):
    """Harp-like pluck."""
    n = samples(length)
    scale = (220.0 / freq) ** 0.35
    partials = [(k * (1 + 0.0004 * k * k), abs(np.sin(np.pi * k * position)) / k,
                 1.3 * scale / (1 + 0.55 * (k - 1)))
                for k in range(1, 15)]
    sig = _partials(freq, n, rng, partials)
    return sig * adsr(n, 0.003, 0.0, 1.0, 0.25)


def bell(freq, rng, length=3.0):
    """Music-box bell: near-harmonic partials, the upper ones short."""
    n = samples(length)
    partials = [(1.0, 1.0, 1.1), (2.0, 0.32, 0.5), (3.0, 0.1, 0.3),
                (4.16, 0.1, 0.18), (5.43, 0.05, 0.1)]
    sig = _partials(freq, n, rng, partials)
    return sig * adsr(n, 0.002, 0.0, 1.0, 0.3)


def chime(freq, rng, length=2.0):
    """Bright glassy chime for sparkles and rewards."""
    n = samples(length)
    partials = [(1.0, 1.0, 0.7), (2.0, 0.45, 0.35), (3.0, 0.2, 0.22),
                (4.0, 0.12, 0.15), (6.0, 0.06, 0.08)]
    sig = _partials(freq, n, rng, partials)
    return sig * adsr(n, 0.001, 0.0, 1.0, 0.2)


def kick(rng, level=1.0):
    n = samples(0.5)
    t = seconds(n)
    f = 44 + 80 * np.exp(-t / 0.035)
    body = np.sin(2 * np.pi * np.cumsum(f) / SAMPLE_RATE) * np.exp(-t / 0.22)
    click = filtered_noise(n, rng, lowpass_gain(2500, 2)) * np.exp(-t / 0.004) * 0.25
    return level * (body + click) * adsr(n, 0.001, 0.0, 1.0, 0.05)


def boom(rng, pitch=62.0, length=1.2):
    """Large frame drum / taiko hit."""
    n = samples(length)
    t = seconds(n)
    f = pitch + 45 * np.exp(-t / 0.05)
    body = np.sin(2 * np.pi * np.cumsum(f) / SAMPLE_RATE) * np.exp(-t / 0.45)
    skin = filtered_noise(n, rng, bandpass_gain(350, 2.0)) * np.exp(-t / 0.06) * 0.35
    return (body + skin) * adsr(n, 0.002, 0.0, 1.0, 0.2)


def tom(rng, pitch=110.0):
    n = samples(0.7)
    t = seconds(n)
    f = pitch * (1 + 0.4 * np.exp(-t / 0.04))
    body = np.sin(2 * np.pi * np.cumsum(f) / SAMPLE_RATE) * np.exp(-t / 0.2)
    skin = filtered_noise(n, rng, bandpass_gain(900, 2.0)) * np.exp(-t / 0.03) * 0.3
    return (body + skin) * adsr(n, 0.001, 0.0, 1.0, 0.1)


def snare(rng):
    n = samples(0.4)
    t = seconds(n)
    tone = np.sin(2 * np.pi * 185 * t) * np.exp(-t / 0.05) * 0.5
    wires = filtered_noise(n, rng, bandpass_gain(2600, 2.2)) * np.exp(-t / 0.1)
    return (tone + wires) * adsr(n, 0.001, 0.0, 1.0, 0.08)


def hat(rng, length=0.08, tau=0.025):
    n = samples(length)
    sig = filtered_noise(n, rng, highpass_gain(7000, 2)) * exp_decay(n, tau)
    return sig * adsr(n, 0.0005, 0.0, 1.0, 0.02)


def shaker(rng):
    n = samples(0.12)
    t = seconds(n)
    env = (t / 0.02) * np.exp(1 - t / 0.02)
    sig = filtered_noise(n, rng, bandpass_gain(6500, 1.5)) * env
    return sig * adsr(n, 0.0, 0.0, 1.0, 0.02)


def tick(rng, freq=1900.0):
    """Soft wooden tick (clock, hop)."""
    n = samples(0.08)
    t = seconds(n)
    tone = np.sin(2 * np.pi * freq * t) * np.exp(-t / 0.012)
    knock = filtered_noise(n, rng, bandpass_gain(freq * 1.5, 1.5)) * np.exp(-t / 0.004)
    return (tone + 0.5 * knock) * adsr(n, 0.0005, 0.0, 1.0, 0.02)


def whoosh(rng, length=0.6, start_hz=400.0, end_hz=3500.0):
    """Swept noise, rising."""
    n = samples(length)
    noise = rng.standard_normal(n)
    out = np.zeros(n)
    # Sweep by cross-fading a few fixed band-passes: cheap and smooth.
    bands = np.geomspace(start_hz, end_hz, 8)
    pos = np.linspace(0, len(bands) - 1, n)
    for i, centre in enumerate(bands):
        weight = np.clip(1 - np.abs(pos - i), 0, 1)
        out += spectral_filter(noise, bandpass_gain(centre, 1.2)) * weight
    env = np.sin(np.pi * np.linspace(0, 1, n)) ** 1.5
    return out * env
