"""Small synthesis toolkit: oscillators, envelopes, noise and filters on numpy arrays.

Everything is a pure function of its arguments (noise takes an explicit seed), so every sound is
the same on every run. Filters that loops need work on the circular spectrum, so a filtered loop
joins its own start without a seam.
"""

import numpy as np

RATE = 44100


def samples(seconds):
    return max(1, int(round(seconds * RATE)))


def time_axis(n):
    return np.arange(n) / RATE


def midi_hz(note):
    return 440.0 * 2.0 ** ((note - 69) / 12.0)


def phase_of(freq, n):
    """Running phase (radians) of a frequency given as a number or a per-sample array."""
    if np.isscalar(freq):
        return 2 * np.pi * freq * time_axis(n)
    return 2 * np.pi * np.cumsum(freq) / RATE


def sweep(start_hz, end_hz, n, curve="exp"):
    """Per-sample frequency gliding from start to end."""
    x = np.linspace(0.0, 1.0, n)
    if curve == "exp":
        return start_hz * (end_hz / start_hz) ** x
    return start_hz + (end_hz - start_hz) * x


def sine(freq, n, phase=0.0):
    return np.sin(phase_of(freq, n) + phase)


def additive(freq, n, partials):
    """Sum of sine partials: (frequency ratio, amplitude, decay per second) triples."""
    t = time_axis(n)
    base = phase_of(freq, n)
    out = np.zeros(n)
    for ratio, amp, decay in partials:
        out += amp * np.sin(base * ratio) * (np.exp(-decay * t) if decay else 1.0)
    return out


def fm(freq, n, ratio, index, index_decay=0.0, feedback_phase=0.0):
    """Two-operator FM: a carrier at freq modulated at freq*ratio with a decaying index."""
    t = time_axis(n)
    base = phase_of(freq, n)
    depth = index * (np.exp(-index_decay * t) if index_decay else 1.0)
    return np.sin(base + depth * np.sin(base * ratio + feedback_phase))


def saw(freq, n, harmonics=12, brightness=1.0):
    """Band-limited sawtooth from harmonics; brightness < 1 rolls the upper ones off."""
    base = phase_of(freq, n)
    out = np.zeros(n)
    for k in range(1, harmonics + 1):
        out += np.sin(base * k) / k * brightness ** (k - 1)
    return out * 0.6


def square(freq, n, harmonics=9):
    base = phase_of(freq, n)
    out = np.zeros(n)
    for k in range(1, 2 * harmonics, 2):
        out += np.sin(base * k) / k
    return out * 0.8


def envelope(n, attack, decay=0.0, sustain=1.0, release=0.0):
    """Linear attack, exponential-ish decay to the sustain level, linear release at the end."""
    t = time_axis(n)
    env = np.ones(n) * sustain
    a = max(attack, 1e-4)
    env = np.where(t < a, t / a, env)
    if decay > 0:
        after = t >= a
        env[after] = sustain + (1 - sustain) * np.exp(-(t[after] - a) / decay)
    if release > 0:
        r = samples(release)
        if r < n:
            env[n - r:] *= np.linspace(1.0, 0.0, r)
    return env


def percussive(n, attack, decay):
    """Quick rise, exponential fall (decay = time constant in seconds)."""
    t = time_axis(n)
    a = max(attack, 1e-4)
    return np.where(t < a, t / a, np.exp(-(t - a) / decay))


def fade(x, fade_in=0.002, fade_out=0.01):
    """Short fades so that a one-shot sound starts and ends at rest (no clicks)."""
    x = x.copy()
    i, o = min(samples(fade_in), len(x)), min(samples(fade_out), len(x))
    x[:i] *= np.linspace(0.0, 1.0, i)
    x[len(x) - o:] *= np.linspace(1.0, 0.0, o)
    return x


def noise(n, seed):
    return np.random.Generator(np.random.PCG64(seed)).standard_normal(n)


def spectral_filter(x, low_hz=None, high_hz=None, slope=2.0):
    """Zero-phase band filter on the circular spectrum: smooth roll-off below low and above high."""
    spectrum = np.fft.rfft(x)
    f = np.fft.rfftfreq(len(x), 1.0 / RATE)
    gain = np.ones_like(f)
    if low_hz:
        gain *= 1.0 / (1.0 + (low_hz / np.maximum(f, 1e-3)) ** (2 * slope))
    if high_hz:
        gain *= 1.0 / (1.0 + (f / high_hz) ** (2 * slope))
    return np.fft.irfft(spectrum * gain, len(x))


def moving_filter(x, centre_hz, q=2.0):
    """Band-pass whose centre follows a per-sample array (state-variable filter)."""
    out = np.empty_like(x)
    low = band = 0.0
    damp = 1.0 / q
    coeffs = 2.0 * np.sin(np.pi * np.minimum(centre_hz, RATE / 6.0) / RATE)
    for i, (sample, f) in enumerate(zip(x.tolist(), coeffs.tolist())):
        high = sample - low - damp * band
        band += f * high
        low += f * band
        out[i] = band
    return out


def circular_reverb(x, seconds, seed, mix=0.25, brightness=4000.0):
    """Reverb by circular convolution with decaying noise: the tail wraps into the start, so a
    loop stays seamless. x is mono or (n, 2); each channel gets its own tail."""
    stereo = x.ndim == 2
    channels = x if stereo else x[:, None]
    n = channels.shape[0]
    m = min(samples(seconds), n)
    t = time_axis(m)
    out = np.empty_like(channels)
    for c in range(channels.shape[1]):
        ir = np.zeros(n)
        tail = noise(m, seed + c) * np.exp(-6.9 * t / seconds)
        ir[:m] = spectral_filter(tail, 120.0, brightness)
        ir /= np.sqrt(np.sum(ir ** 2)) + 1e-12
        wet = np.fft.irfft(np.fft.rfft(channels[:, c]) * np.fft.rfft(ir), n)
        out[:, c] = channels[:, c] + mix * wet
    return out if stereo else out[:, 0]


def linear_reverb(x, seconds, seed, mix=0.2, brightness=5000.0):
    """Reverb for one-shot sounds: the tail extends the sound instead of wrapping."""
    pad = np.concatenate([x, np.zeros((samples(seconds),) + x.shape[1:])])
    return circular_reverb(pad, seconds, seed, mix, brightness)


def place(buffer, sound, start, wrap=False, gain=1.0):
    """Adds sound into buffer at sample start; with wrap the part past the end lands at the start."""
    n = len(buffer)
    pos = int(start)
    if not wrap:
        if pos < 0:
            sound, pos = sound[-pos:], 0
        end = min(n, pos + len(sound))
        if end > pos:
            buffer[pos:end] += sound[:end - pos] * gain
        return
    pos %= n
    done = 0
    while done < len(sound):
        take = min(n - pos, len(sound) - done)
        buffer[pos:pos + take] += sound[done:done + take] * gain
        done += take
        pos = 0


def pan(mono, position):
    """Equal-power pan, position -1 (left) .. +1 (right); returns (n, 2)."""
    angle = (position + 1) * np.pi / 4
    return np.stack([mono * np.cos(angle), mono * np.sin(angle)], axis=1)


def soft_clip(x, drive=1.0):
    return np.tanh(x * drive) / np.tanh(drive)
