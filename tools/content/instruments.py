"""Instruments: short synthesised notes shared by the effects and the music.

Each takes a frequency (Hz) and a length (seconds) and returns a mono array.
"""

import functools

import numpy as np

from synth import (additive, envelope, fade, fm, noise, percussive, phase_of, samples, saw, sine,
                   spectral_filter, sweep, time_axis)


def settled(instrument):
    """Every note ends at rest, even when its length cuts it while it still rings."""
    @functools.wraps(instrument)
    def note(*args, **kwargs):
        return fade(instrument(*args, **kwargs), 0.0005, 0.02)
    return note


@settled
def glock(freq, seconds, decay=0.5):
    """Struck metal bar: the bar's inharmonic partials, upper ones dying faster."""
    n = samples(seconds)
    partials = [(1.0, 1.0, 1 / decay), (2.76, 0.45, 2.5 / decay), (5.40, 0.2, 5 / decay),
                (8.93, 0.08, 9 / decay)]
    strike = noise(samples(0.004), int(freq)) * 0.15
    out = additive(freq, n, partials) * percussive(n, 0.001, decay * 2)
    out[:len(strike)] += strike
    return out


@settled
def church_bell(freq, seconds, decay=1.2):
    n = samples(seconds)
    partials = [(0.5, 0.35, 0.6 / decay), (1.0, 1.0, 1 / decay), (1.19, 0.45, 1.4 / decay),
                (1.5, 0.3, 1.6 / decay), (2.0, 0.55, 2 / decay), (2.52, 0.2, 3 / decay),
                (3.0, 0.12, 4 / decay)]
    return additive(freq, n, partials) * percussive(n, 0.002, decay * 3)


@settled
def marimba(freq, seconds, decay=0.25):
    n = samples(seconds)
    partials = [(1.0, 1.0, 1 / decay), (3.93, 0.3, 4 / decay), (9.2, 0.06, 10 / decay)]
    return additive(freq, n, partials) * percussive(n, 0.0015, decay * 3)


@settled
def brass(freq, seconds, attack=0.02):
    n = samples(seconds)
    tone = fm(freq, n, 1.0, 2.2, 1.5) * 0.8 + fm(freq * 1.003, n, 1.0, 1.8, 1.0) * 0.4
    return tone * envelope(n, attack, 0.25, 0.7, min(0.12, seconds / 3))


@settled
def blip(f0, f1, seconds):
    """A bubble: a sine whose pitch rises as it resonates, with a soft start."""
    n = samples(seconds)
    tone = sine(sweep(f0, f1, n), n)
    return tone * percussive(n, 0.004, seconds / 3.5) * np.hanning(2 * n)[n:] ** 0.3


@settled
def click(seconds, low_hz, high_hz, seed):
    n = samples(seconds)
    return spectral_filter(noise(n, seed), low_hz, high_hz) * percussive(n, 0.0005, seconds / 4)




def vibrato(freq, n, rate=5.5, depth=0.006, delay=0.15):
    """Per-sample frequency with a vibrato that fades in after the delay."""
    t = time_axis(n)
    grow = np.clip((t - delay) / 0.3, 0.0, 1.0)
    return freq * (1 + depth * grow * np.sin(2 * np.pi * rate * t))


@settled
def epiano(freq, seconds):
    n = samples(seconds)
    body = fm(freq, n, 1.0, 1.4, 2.5)
    tine = fm(freq, n, 14.0, 0.8, 25.0) * 0.15
    return (body + tine) * percussive(n, 0.002, 0.9) * envelope(n, 0.0, 0.0, 1.0, 0.08)


@settled
def pluck(freq, seconds, brightness=1.0, decay=0.6):
    """Plucked string: harmonics whose upper members die first."""
    n = samples(seconds)
    partials = [(k, (1.0 / k ** 1.3) * brightness ** (k - 1), (1.5 + 1.2 * k) / decay)
                for k in range(1, 11)]
    return additive(freq, n, partials) * percussive(n, 0.001, decay * 2) * envelope(n, 0.0, 0.0, 1.0, 0.05)


@settled
def zither(freq, seconds):
    """Bright plucked zither: the pitch settles from slightly sharp, then a late vibrato."""
    n = samples(seconds)
    t = time_axis(n)
    bend = freq * (1 + 0.012 * np.exp(-t / 0.05))
    f = vibrato(bend, n, 5.0, 0.004, 0.35)
    partials = [(k, 1.0 / k * 0.85 ** (k - 1), (1.0 + 1.6 * k)) for k in range(1, 12)]
    out = np.zeros(n)
    base = phase_of(f, n)
    for ratio, amp, decay in partials:
        out += amp * np.sin(base * ratio) * np.exp(-decay * t)
    return out * percussive(n, 0.0015, 1.5) * envelope(n, 0.0, 0.0, 1.0, 0.05)


@settled
def flute(freq, seconds):
    n = samples(seconds)
    f = vibrato(freq, n, 5.2, 0.007, 0.2)
    base = phase_of(f, n)
    tone = np.sin(base) + 0.25 * np.sin(2 * base) + 0.08 * np.sin(3 * base)
    breath = spectral_filter(noise(n, int(freq)), freq * 0.8, freq * 3.0) * 0.08
    return (tone + breath) * envelope(n, 0.05, 0.2, 0.8, min(0.1, seconds / 3))


@settled
def bowed(freq, seconds):
    """Two-string fiddle: a soft saw with a deep, slow-starting vibrato."""
    n = samples(seconds)
    f = vibrato(freq, n, 5.8, 0.012, 0.12)
    return saw(f, n, 10, 0.72) * envelope(n, 0.09, 0.3, 0.85, min(0.15, seconds / 3))


@settled
def pad(freq, seconds, brightness=0.55):
    n = samples(seconds)
    voices = sum(saw(freq * 2 ** (c / 1200), n, 8, brightness) for c in (-8, 0, 7))
    return voices / 3 * envelope(n, min(0.5, seconds / 3), 0.0, 1.0, min(0.6, seconds / 3))


@settled
def glass(freq, seconds):
    """Icy pad: pure partials with a slow shimmer."""
    n = samples(seconds)
    t = time_axis(n)
    tone = (sine(freq, n) + 0.35 * sine(freq * 2.001, n) * (0.6 + 0.4 * np.sin(2 * np.pi * 0.7 * t))
            + 0.15 * sine(freq * 3.998, n) * (0.5 + 0.5 * np.sin(2 * np.pi * 0.45 * t + 1)))
    return tone * envelope(n, min(1.0, seconds / 3), 0.0, 1.0, min(1.0, seconds / 3))


@settled
def music_box(freq, seconds):
    n = samples(seconds)
    partials = [(1.0, 1.0, 1.8), (3.0, 0.25, 6.0), (5.97, 0.12, 12.0)]
    return additive(freq, n, partials) * percussive(n, 0.001, 0.9)


@settled
def steel_pan(freq, seconds):
    n = samples(seconds)
    tone = fm(freq, n, 2.0, 1.1, 3.0) + 0.3 * sine(freq * 2.0, n) * np.exp(-time_axis(n) * 4)
    return tone * percussive(n, 0.002, 0.45)


@settled
def bass(freq, seconds):
    n = samples(seconds)
    partials = [(1.0, 1.0, 0.0), (2.0, 0.35, 3.0), (3.0, 0.12, 6.0)]
    return additive(freq, n, partials) * envelope(n, 0.005, 0.25, 0.55, min(0.06, seconds / 3))


@settled
def synth_bass(freq, seconds):
    n = samples(seconds)
    return saw(freq, n, 10, 0.6) * envelope(n, 0.003, 0.08, 0.5, min(0.03, seconds / 3))


@settled
def lead(freq, seconds):
    n = samples(seconds)
    f = vibrato(freq, n, 6.0, 0.005, 0.1)
    base = phase_of(f, n)
    tone = sum(np.sin(base * k) / k for k in (1, 3, 5, 7)) * 0.8
    return tone * envelope(n, 0.005, 0.1, 0.6, min(0.04, seconds / 3))


# --- drums -----------------------------------------------------------------------------------------

@settled
def kick(seed=0):
    n = samples(0.35)
    t = time_axis(n)
    out = sine(sweep(140.0, 45.0, n), n) * np.exp(-t / 0.11)
    beater = click(0.01, 1000.0, 5000.0, seed)
    out[:len(beater)] += beater * 0.2
    return out


@settled
def snare(seed=0):
    n = samples(0.25)
    t = time_axis(n)
    tone = sine(sweep(260.0, 180.0, n), n) * np.exp(-t / 0.04)
    rattle = spectral_filter(noise(n, seed), 1200.0, 9000.0) * np.exp(-t / 0.07)
    return tone * 0.6 + rattle * 0.7


@settled
def clap(seed=0):
    n = samples(0.2)
    t = time_axis(n)
    hits = sum(np.where(t >= d, np.exp(-(t - d) / 0.008), 0.0) for d in (0.0, 0.011, 0.022))
    tail = np.where(t >= 0.03, np.exp(-(t - 0.03) / 0.05), 0.0)
    return spectral_filter(noise(n, seed), 900.0, 6000.0) * (hits * 0.6 + tail * 0.5)


@settled
def hat(seed=0, open_hat=False):
    n = samples(0.3 if open_hat else 0.06)
    t = time_axis(n)
    return spectral_filter(noise(n, seed), 7000.0, None) * np.exp(-t / (0.09 if open_hat else 0.015))


@settled
def shaker(seed=0):
    n = samples(0.08)
    return spectral_filter(noise(n, seed), 4000.0, 12000.0) * np.hanning(n) ** 2


@settled
def woodblock(freq=900.0):
    n = samples(0.12)
    partials = [(1.0, 1.0, 60.0), (2.7, 0.4, 90.0)]
    return additive(freq, n, partials) * percussive(n, 0.0005, 0.02)


@settled
def tom(freq=110.0):
    n = samples(0.5)
    t = time_axis(n)
    return sine(sweep(freq * 1.3, freq, n), n) * np.exp(-t / 0.16)


@settled
def gong(freq=110.0):
    n = samples(3.5)
    t = time_axis(n)
    partials = [(1.0, 1.0, 0.8), (1.41, 0.6, 1.0), (2.03, 0.5, 1.3), (2.73, 0.35, 1.8),
                (3.6, 0.2, 2.5), (4.8, 0.12, 3.2)]
    swell = 1 - np.exp(-t / 0.08)
    return additive(freq, n, partials) * swell * np.exp(-t / 1.4)


@settled
def cymbal(seed=0):
    n = samples(1.6)
    t = time_axis(n)
    return spectral_filter(noise(n, seed), 3500.0, 14000.0) * np.exp(-t / 0.45)


@settled
def timpani(freq=98.0):
    n = samples(1.2)
    t = time_axis(n)
    partials = [(1.0, 1.0, 2.5), (1.5, 0.5, 4.0), (1.98, 0.3, 5.0)]
    return additive(freq, n, partials) * (1 - np.exp(-t / 0.003)) * np.exp(-t / 0.35)
