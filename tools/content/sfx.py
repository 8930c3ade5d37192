"""The game's sound effects, each a short mono sound built from synth primitives.

EFFECTS maps the file name to (builder, peak level, loops). Looping effects are built on a circular
buffer, so their end runs straight into their start.
"""

import random

import numpy as np

from instruments import blip, brass, church_bell, click, glock, marimba
from synth import (additive, envelope, fade, linear_reverb, midi_hz, moving_filter, noise,
                   percussive, place, samples, sine, soft_clip, spectral_filter, square, sweep,
                   time_axis)


def sequence(total, events):
    """Mixes (start seconds, sound, gain) events into one buffer of the given length."""
    out = np.zeros(samples(total))
    for start, sound, gain in events:
        place(out, sound, samples(start), gain=gain)
    return out


# --- the effects ---------------------------------------------------------------------------------

def bomb():
    n = samples(1.6)
    t = time_axis(n)
    boom = sine(sweep(120.0, 30.0, n), n) * np.exp(-t / 0.45)
    rumble = spectral_filter(noise(n, 11), None, 700.0) * np.exp(-t / 0.35) * 0.5
    crack = spectral_filter(noise(n, 12), 800.0, None) * np.exp(-t / 0.025) * 0.6
    debris = spectral_filter(noise(n, 13), 150.0, 2000.0) * np.exp(-t / 0.6) * 0.12
    mix = soft_clip(boom * 1.2 + rumble * 3 + crack + debris, 2.0)
    return linear_reverb(mix, 0.6, 14, 0.15, 2500.0)


def bonus():
    notes = [84, 88, 91, 96]
    events = [(0.055 * i, glock(midi_hz(m), 0.6, 0.22), 1.0 - 0.1 * i) for i, m in enumerate(notes)]
    events.append((0.22, glock(midi_hz(103), 0.5, 0.15), 0.35))
    return linear_reverb(sequence(0.85, events), 0.4, 21, 0.2)


def bubble(count, seed):
    rng = random.Random(seed)
    events = []
    start = 0.0
    for i in range(count):
        f0 = rng.uniform(380, 700) * (1.12 ** i)
        events.append((start, blip(f0, f0 * rng.uniform(1.9, 2.4), rng.uniform(0.05, 0.09)), 1.0))
        start += rng.uniform(0.06, 0.11)
    return sequence(start + 0.15, events)


def chimes():
    rng = random.Random(31)
    pitches = [93, 96, 98, 100, 103, 105]
    events = []
    for i in range(10):
        events.append((rng.uniform(0, 0.9) if i else 0.0,
                       glock(midi_hz(rng.choice(pitches)), 1.6, 0.55), rng.uniform(0.4, 0.9)))
    return linear_reverb(sequence(2.2, events), 0.8, 32, 0.3)


def dice():
    rng = random.Random(41)
    events = []
    for i, at in enumerate([0.0, 0.085, 0.15, 0.2, 0.235, 0.26]):
        wood = additive(rng.uniform(1000, 1300), samples(0.05),
                        [(1.0, 1.0, 90), (2.3, 0.5, 140)]) * percussive(samples(0.05), 0.0005, 0.012)
        hit = click(0.05, 1500.0, 6000.0, 42 + i) + wood * 0.8
        events.append((at, hit, 0.9 ** i))
    return sequence(0.42, events)


def ding(note):
    return linear_reverb(glock(midi_hz(note), 1.1, 0.45), 0.5, note, 0.2)


def dong():
    return linear_reverb(church_bell(midi_hz(55), 2.2, 0.9), 0.9, 61, 0.25)


def fish():
    first = blip(260.0, 640.0, 0.13)
    second = blip(520.0, 980.0, 0.09)
    flick = click(0.04, 2000.0, 7000.0, 71)
    return sequence(0.35, [(0.0, first, 1.0), (0.08, second, 0.6), (0.0, flick, 0.4)])


def flash():
    notes = [84, 86, 88, 91, 93, 96, 98, 100, 103, 108]
    events = [(0.032 * i, glock(midi_hz(m), 0.5, 0.12), 0.5 + 0.05 * i) for i, m in enumerate(notes)]
    n = samples(0.5)
    air = moving_filter(noise(n, 81), sweep(1200.0, 9000.0, n), 3.0) * np.hanning(n) * 0.6
    events.append((0.0, air, 1.0))
    return linear_reverb(sequence(1.0, events), 0.5, 82, 0.25)


def malus():
    def wah(f0, f1, seconds):
        n = samples(seconds)
        t = time_axis(n)
        freq = sweep(f0, f1, n) * (1 + 0.012 * np.sin(2 * np.pi * 6 * t))
        return square(freq, n, 6) * envelope(n, 0.01, 0.12, 0.6, 0.06)
    return sequence(0.7, [(0.0, wah(200.0, 192.0, 0.22), 0.9), (0.24, wah(180.0, 150.0, 0.42), 1.0)])


def swoosh(up):
    n = samples(0.22)
    centre = sweep(600.0, 4500.0, n) if up else sweep(4500.0, 600.0, n)
    air = moving_filter(noise(n, 91 if up else 92), centre, 2.5) * np.hanning(n)
    pop_n = samples(0.05)
    pop = sine(sweep(650.0, 1300.0, pop_n) if up else sweep(950.0, 420.0, pop_n), pop_n)
    pop *= percussive(pop_n, 0.002, 0.012)
    return sequence(0.3, [(0.0, air, 0.8), (0.16 if up else 0.02, pop, 0.7)])


def new_item():
    rng = random.Random(101)
    events = [(0.0, click(0.012, 2500.0, 9000.0, 102), 0.8),
              (0.03, glock(midi_hz(91), 0.8, 0.3), 0.8), (0.13, glock(midi_hz(96), 0.8, 0.35), 1.0)]
    for i in range(6):
        jingle = additive(rng.uniform(3500, 6000), samples(0.08), [(1.0, 1.0, 60), (1.5, 0.5, 80)])
        events.append((rng.uniform(0.05, 0.35), jingle * percussive(samples(0.08), 0.001, 0.02), 0.25))
    return linear_reverb(sequence(0.9, events), 0.4, 103, 0.2)


def push_button():
    n = samples(0.09)
    tone = sine(sweep(1300.0, 700.0, n), n) * percussive(n, 0.001, 0.012)
    body = sine(320.0, n) * percussive(n, 0.001, 0.02) * 0.5
    return sequence(0.1, [(0.0, tone + body, 1.0), (0.0, click(0.006, 3000.0, None, 111), 0.3)])


def rank(level):
    runs = {1: [67, 72, 76], 2: [72, 76, 79], 3: [67, 72, 76, 79, 84, 88]}
    chords = {1: [79], 2: [72, 76, 79, 84], 3: [72, 76, 79, 84, 88]}
    step = 0.11 if level < 3 else 0.085
    events = [(step * i, brass(midi_hz(m), step * 1.6), 0.8) for i, m in enumerate(runs[level])]
    at = step * len(runs[level])
    hold = 0.45 + 0.3 * level
    events += [(at, brass(midi_hz(m), hold, 0.03), 0.55) for m in chords[level]]
    if level >= 2:
        events.append((at, glock(midi_hz(96), hold + 0.3, 0.5), 0.4))
    if level == 3:
        roll = np.zeros(samples(hold))
        for i in range(int(hold / 0.05)):
            hit_n = samples(0.25)
            hit = sine(sweep(95.0, 80.0, hit_n), hit_n) * percussive(hit_n, 0.002, 0.08)
            place(roll, hit, samples(0.05 * i), gain=0.3 + 0.7 * i * 0.05 / hold)
        events.append((at, roll, 0.6))
    return linear_reverb(sequence(at + hold + 0.1, events), 0.7, 120 + level, 0.25)


def splash():
    rng = random.Random(131)
    n = samples(0.7)
    t = time_axis(n)
    body = moving_filter(noise(n, 132), sweep(3200.0, 600.0, n), 1.2) * np.exp(-t / 0.16)
    spray = spectral_filter(noise(n, 133), 2500.0, 9000.0) * np.exp(-t / 0.08) * 0.5
    events = [(0.0, body + spray, 1.0)]
    for i in range(6):
        f0 = rng.uniform(800, 1500)
        events.append((rng.uniform(0.15, 0.65), blip(f0, f0 * 1.8, 0.035), rng.uniform(0.1, 0.25)))
    return sequence(0.95, events)


def start():
    n = samples(0.5)
    centre = np.concatenate([sweep(400.0, 2800.0, n // 2), sweep(2800.0, 700.0, n - n // 2)])
    whoosh = moving_filter(noise(n, 141), centre, 1.8) * np.hanning(n) ** 1.5
    events = [(0.0, whoosh, 1.0)]
    at, gap = 0.3, 0.022
    while at < 1.05:
        events.append((at, click(0.006, 2500.0, 8000.0, int(at * 1000)), 0.35 * (1.08 - at)))
        at += gap
        gap *= 1.05
    return sequence(1.1, events)


def reel_up(notes):
    scale = [72, 76, 79, 84, 88, 91, 96, 100]
    step = 0.075
    events = [(step * i, marimba(midi_hz(m), 0.4), 0.7 + 0.3 * i / notes) for i, m in enumerate(scale[:notes])]
    events.append((step * (notes - 1), glock(midi_hz(scale[notes - 1]), 0.8, 0.35), 0.5))
    length = step * notes + 0.7
    whirr_n = samples(step * notes)
    whirr = moving_filter(noise(whirr_n, 150 + notes), sweep(900.0, 2600.0, whirr_n), 4.0)
    events.append((0.0, whirr * np.hanning(whirr_n), 0.25))
    return linear_reverb(sequence(length, events), 0.4, 151, 0.2)


def bubbles_in_loop(buffer, count, low, high, seed, gain):
    rng = random.Random(seed)
    for _ in range(count):
        f0 = rng.uniform(low, high)
        place(buffer, blip(f0, f0 * rng.uniform(1.6, 2.2), rng.uniform(0.04, 0.09)),
              rng.randrange(len(buffer)), wrap=True, gain=gain * rng.uniform(0.5, 1.0))


def water_deep():
    n = samples(4.0)
    t = time_axis(n)
    swell = 0.75 + 0.25 * np.sin(2 * np.pi * t / 2.0)  # two swells per loop, so it joins up
    rumble = spectral_filter(noise(n, 161), 25.0, 220.0) * swell
    murmur = spectral_filter(noise(n, 162), 200.0, 900.0) * (0.8 + 0.2 * np.sin(2 * np.pi * t / 4.0 + 1))
    out = rumble / np.std(rumble) + murmur / np.std(murmur) * 0.25
    bubbles_in_loop(out, 7, 250.0, 500.0, 163, 1.2)
    return out


def water_down():
    n = samples(2.0)
    t = time_axis(n)
    rush = spectral_filter(noise(n, 171), 300.0, 3200.0) * (0.85 + 0.15 * np.sin(2 * np.pi * t / 1.0))
    low = spectral_filter(noise(n, 172), 40.0, 300.0)
    out = rush / np.std(rush) * 0.6 + low / np.std(low) * 0.5
    bubbles_in_loop(out, 14, 600.0, 1500.0, 173, 1.3)
    return out


def water():
    rng = random.Random(181)
    n = samples(0.55)
    surge = moving_filter(noise(n, 182), sweep(500.0, 2600.0, n), 1.0) * percussive(n, 0.04, 0.14)
    events = [(0.0, surge, 1.0)]
    at = 0.3
    for i in range(7):
        f0 = rng.uniform(1100, 1800)
        events.append((at, blip(f0, f0 * 2.0, 0.03), 0.35 * 0.85 ** i))
        at += rng.uniform(0.07, 0.16)
    return sequence(1.25, events)


EFFECTS = {
    "sfx_bomb.mp3": (bomb, 0.9, False),
    "sfx_bonus.mp3": (bonus, 0.8, False),
    "sfx_bubble1.mp3": (lambda: bubble(1, 1), 0.7, False),
    "sfx_bubble2.mp3": (lambda: bubble(2, 2), 0.7, False),
    "sfx_bubble3.mp3": (lambda: bubble(3, 3), 0.7, False),
    "sfx_bubble4.mp3": (lambda: bubble(6, 4), 0.7, False),
    "sfx_chimes.mp3": (chimes, 0.75, False),
    "sfx_dice.mp3": (dice, 0.8, False),
    "sfx_ding1.mp3": (lambda: ding(84), 0.7, False),
    "sfx_ding2.mp3": (lambda: ding(88), 0.7, False),
    "sfx_ding3.mp3": (lambda: ding(91), 0.7, False),
    "sfx_ding4.mp3": (lambda: ding(96), 0.7, False),
    "sfx_dong.mp3": (dong, 0.8, False),
    "sfx_fish.mp3": (fish, 0.8, False),
    "sfx_flash.mp3": (flash, 0.75, False),
    "sfx_malus.mp3": (malus, 0.5, False),
    "sfx_menu_close.mp3": (lambda: swoosh(False), 0.6, False),
    "sfx_menu_open.mp3": (lambda: swoosh(True), 0.6, False),
    "sfx_new.mp3": (new_item, 0.8, False),
    "sfx_push_button.mp3": (push_button, 0.6, False),
    "sfx_rank1.mp3": (lambda: rank(1), 0.8, False),
    "sfx_rank2.mp3": (lambda: rank(2), 0.85, False),
    "sfx_rank3.mp3": (lambda: rank(3), 0.9, False),
    "sfx_splash.mp3": (splash, 0.85, False),
    "sfx_start.mp3": (start, 0.7, False),
    "sfx_up_100.mp3": (lambda: reel_up(3), 0.75, False),
    "sfx_up_200.mp3": (lambda: reel_up(4), 0.75, False),
    "sfx_up_300.mp3": (lambda: reel_up(5), 0.75, False),
    "sfx_up_400.mp3": (lambda: reel_up(6), 0.75, False),
    "sfx_up_500.mp3": (lambda: reel_up(8), 0.75, False),
    "sfx_water_deep.mp3": (water_deep, 0.5, True),
    "sfx_water_down.mp3": (water_down, 0.55, True),
    "sfx_water.mp3": (water, 0.75, False),
}


def render(name):
    builder, peak, loops = EFFECTS[name]
    sound = builder()
    if not loops:
        sound = fade(sound)
    top = np.max(np.abs(sound))
    return sound * (peak / top), loops


