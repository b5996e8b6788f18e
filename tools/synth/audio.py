"""Signal helpers and audio file output for the sound generators.

Signals are float64 numpy arrays at SAMPLE_RATE: mono as shape (n,), stereo
as shape (2, n). Every random choice goes through a numpy Generator seeded
by the caller, so the same script always writes the same samples.
"""

import subprocess
import tempfile
import wave
import zlib
from pathlib import Path

import numpy as np

SAMPLE_RATE = 44100


def seconds(n):
    return np.arange(n) / SAMPLE_RATE


def samples(sec):
    return int(round(sec * SAMPLE_RATE))


def midi_hz(note):
    return 440.0 * 2.0 ** ((note - 69) / 12.0)


def adsr(n, attack, decay, sustain, release, hold=None):
    """Envelope of n samples: attack, decay to sustain, held, then release
    over the last `release` seconds. Curves are raised-cosine so nothing
    clicks."""
    env = np.full(n, float(sustain))
    a, d, r = samples(attack), samples(decay), samples(release)
    a = min(a, n)
    if a > 0:
        env[:a] = 0.5 - 0.5 * np.cos(np.linspace(0, np.pi, a, endpoint=False))
    d_end = min(n, a + d)
    if d_end > a:
        x = np.linspace(0, 1, d_end - a, endpoint=False)
        env[a:d_end] = 1.0 + (sustain - 1.0) * (0.5 - 0.5 * np.cos(np.pi * x))
    if hold is not None:
        r_start = min(n, a + samples(hold))
    else:
        r_start = max(d_end, n - r)
    if r_start < n:
        x = np.linspace(0, 1, n - r_start)
        env[r_start:] *= 0.5 + 0.5 * np.cos(np.pi * x)
    return env


def exp_decay(n, tau):
    return np.exp(-seconds(n) / tau)


def fade_edges(sig, fade_in=0.002, fade_out=0.01):
    """Short raised-cosine fades at both ends of a one-shot."""
    out = sig.copy()
    a, b = samples(fade_in), samples(fade_out)
    if a:
        out[..., :a] *= 0.5 - 0.5 * np.cos(np.linspace(0, np.pi, a))
    if b:
        out[..., -b:] *= 0.5 + 0.5 * np.cos(np.linspace(0, np.pi, b))
    return out


def spectral_filter(sig, gain_of_hz):
    """Filters a signal by multiplying its spectrum with gain_of_hz(freqs).
    The transform treats the signal as one period, so on a loop the filter
    wraps around the seam instead of breaking it."""
    n = sig.shape[-1]
    spec = np.fft.rfft(sig, axis=-1)
    freqs = np.fft.rfftfreq(n, 1.0 / SAMPLE_RATE)
    spec *= gain_of_hz(freqs)
    return np.fft.irfft(spec, n=n, axis=-1)


def lowpass_gain(cutoff, order=2):
    return lambda f: 1.0 / np.sqrt(1.0 + (f / cutoff) ** (2 * order))


def highpass_gain(cutoff, order=2):
    def gain(f):
        g = np.zeros_like(f)
        nz = f > 0
        g[nz] = 1.0 / np.sqrt(1.0 + (cutoff / f[nz]) ** (2 * order))
        return g
    return gain


def bandpass_gain(center, width_octaves):
    def gain(f):
        g = np.zeros_like(f)
        nz = f > 0
        g[nz] = np.exp(-0.5 * (np.log2(f[nz] / center) / (width_octaves / 2)) ** 2)
        return g
    return gain


def filtered_noise(n, rng, gain_of_hz):
    return spectral_filter(rng.standard_normal(n), gain_of_hz)


def circular_reverb(stereo, rng, decay_sec=1.8, wet=0.25, damp_hz=5000.0,
                    predelay=0.02):
    """Hall reverb by convolution with a decaying noise tail, computed on the
    loop as one period: the tail that runs past the end rings on at the
    start, so the loop stays seamless."""
    n = stereo.shape[-1]
    length = min(n, samples(decay_sec * 1.6))
    t = seconds(length)
    tau = decay_sec / 6.9  # -60 dB after decay_sec
    out = np.empty_like(stereo)
    for ch in range(stereo.shape[0]):
        ir = rng.standard_normal(length) * np.exp(-t / tau)
        ir = spectral_filter(ir, lowpass_gain(damp_hz, 1))
        ir[: samples(predelay)] = 0.0
        ir /= np.sqrt(np.sum(ir ** 2))
        padded = np.zeros(n)
        padded[:length] = ir
        wet_sig = np.fft.irfft(np.fft.rfft(stereo[ch]) * np.fft.rfft(padded), n=n)
        out[ch] = stereo[ch] + wet * wet_sig
    return out


def reverb_oneshot(sig, rng, decay_sec=1.2, wet=0.2, damp_hz=6000.0):
    """Reverb for a one-shot: the signal is padded with room for its tail."""
    pad = samples(decay_sec * 1.2)
    padded = np.concatenate([sig, np.zeros(sig.shape[:-1] + (pad,))], axis=-1)
    stereo = padded if padded.ndim == 2 else padded[None, :]
    out = circular_reverb(stereo, rng, decay_sec, wet, damp_hz)
    return out if padded.ndim == 2 else out[0]


def normalize(sig, peak=0.89, rms_db=None):
    """Scales to a target RMS level when given, never letting the peak go
    above `peak` (so nothing clips after encoding)."""
    out = sig - np.mean(sig, axis=-1, keepdims=True)
    gain = 1.0
    if rms_db is not None:
        rms = np.sqrt(np.mean(out ** 2))
        if rms > 0:
            gain = 10 ** (rms_db / 20) / rms
    top = np.max(np.abs(out)) * gain
    if top > peak:
        gain *= peak / top
    return out * gain


def trim_silence(sig, threshold=1e-3, keep_tail=0.05):
    """Cuts the silent end of a one-shot (keeps a short tail)."""
    level = np.abs(sig) if sig.ndim == 1 else np.max(np.abs(sig), axis=0)
    loud = np.nonzero(level > threshold * np.max(level))[0]
    if len(loud) == 0:
        return sig
    end = min(sig.shape[-1], loud[-1] + samples(keep_tail))
    return fade_edges(sig[..., :end], 0.0005, min(0.03, keep_tail))


def pan_mono(sig, pan):
    """Equal-power pan, pan from -1 (left) to 1 (right)."""
    angle = (pan + 1.0) * np.pi / 4.0
    return np.vstack([sig * np.cos(angle), sig * np.sin(angle)])


def write_wav(path, sig):
    data = np.clip(sig, -1.0, 1.0)
    channels = 1 if data.ndim == 1 else data.shape[0]
    pcm = np.round(data * 32767.0).astype("<i2")
    if channels > 1:
        pcm = pcm.T.reshape(-1)
    with wave.open(str(path), "wb") as w:
        w.setnchannels(channels)
        w.setsampwidth(2)
        w.setframerate(SAMPLE_RATE)
        w.writeframes(pcm.tobytes())


def read_f32(path):
    """Reads a mono raw 32-bit float file (as written by sox -t f32)."""
    return np.fromfile(path, dtype="<f4").astype(np.float64)


def serial_for(name):
    """A fixed Ogg stream serial per file name, so re-encoding gives the
    same bytes."""
    return zlib.crc32(name.encode("utf-8")) & 0x7FFFFFFF


def write_ogg(path, sig, quality=3, title=None):
    """Encodes a signal as Ogg Vorbis with oggenc at a fixed serial number."""
    path = Path(path)
    path.parent.mkdir(parents=True, exist_ok=True)
    with tempfile.TemporaryDirectory() as tmp:
        wav = Path(tmp) / "in.wav"
        write_wav(wav, sig)
        cmd = ["oggenc", "-Q", "-q", str(quality),
               "-s", str(serial_for(path.as_posix())), "-o", str(path)]
        if title:
            cmd += ["-t", title]
        subprocess.run(cmd + [str(wav)], check=True)
