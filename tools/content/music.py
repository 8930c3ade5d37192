"""The game's music: the win jingle and the Mega Fish piece, which play once, and two loops per
fishing place.

Each loop is written on a circular stereo buffer a whole number of bars long: notes that ring past
the end land at the start and the reverb is circular, so the last sample runs into the first.
Melodies come from a seeded phrase generator (motif, answer, contrast, return) that puts chord
tones on the strong beats, so the same seed always gives the same tune.
"""

import random

import numpy as np

import instruments as ins
from synth import circular_reverb, linear_reverb, midi_hz, noise, pan, place, samples, spectral_filter

CHORDS = {"maj": [0, 4, 7], "min": [0, 3, 7], "7": [0, 4, 7, 10], "maj7": [0, 4, 7, 11],
          "m7": [0, 3, 7, 10], "sus2": [0, 2, 7], "sus4": [0, 5, 7], "add9": [0, 4, 7, 14],
          "madd9": [0, 3, 7, 14], "5": [0, 7, 12], "m9": [0, 3, 7, 10, 14], "maj9": [0, 4, 7, 11, 14]}
NOTE_NAMES = {"C": 0, "C#": 1, "Db": 1, "D": 2, "D#": 3, "Eb": 3, "E": 4, "F": 5, "F#": 6, "Gb": 6,
              "G": 7, "G#": 8, "Ab": 8, "A": 9, "A#": 10, "Bb": 10, "B": 11}
SCALES = {"major": [0, 2, 4, 5, 7, 9, 11], "minor": [0, 2, 3, 5, 7, 8, 10],
          "pentatonic": [0, 2, 4, 7, 9], "lydian": [0, 2, 4, 6, 7, 9, 11]}

# Rhythm cells of one 4/4 bar: (onset beat, length in beats).
CELLS = [
    [(0, 1), (1, 1), (2, 1), (3, 1)],
    [(0, 1.5), (1.5, 0.5), (2, 2)],
    [(0, 0.5), (0.5, 0.5), (1, 1), (2, 1), (3, 1)],
    [(0, 2), (2, 1), (3, 1)],
    [(0, 1), (1, 0.5), (1.5, 0.5), (2, 2)],
    [(0.5, 0.5), (1, 1), (2, 0.5), (2.5, 1.5)],
    [(0, 1), (1.5, 1), (2.5, 0.5), (3, 1)],
]
SLOW_CELLS = [[(0, 2), (2, 2)], [(0, 3), (3, 1)], [(0, 1), (1, 3)], [(0, 1.5), (1.5, 0.5), (2, 2)]]
LONG_END = [(0, 1), (1, 3)]


class Chord:
    def __init__(self, name):
        root_name, _, quality = name.partition(":")
        self.root = NOTE_NAMES[root_name]
        self.quality = quality or "maj"
        self.steps = CHORDS[self.quality]

    def tones(self, low, high):
        classes = {(self.root + s) % 12 for s in self.steps}
        return [m for m in range(low, high + 1) if m % 12 in classes]

    def voicing(self, base):
        """Chord notes stacked from the first root at or above base."""
        root = base + (self.root - base) % 12
        return [root + s for s in self.steps]

    def bass(self, octave_base=36):
        return octave_base + (self.root - octave_base) % 12


def smooth_length(n):
    """The nearest length at or above n whose prime factors are at most 7: the loop's FFTs
    (reverb, wind) stay fast, and the tempo moves by well under a percent."""
    def smooth(m):
        for p in (2, 3, 5, 7):
            while m % p == 0:
                m //= p
        return m == 1
    while not smooth(n):
        n += 1
    return n


class Song:
    def __init__(self, bpm, bars, seed, beats_per_bar=4, tail_beats=0):
        """tail_beats: room after the last bar where a piece that plays once lets its last chord ring."""
        self.bars = bars
        self.beats_per_bar = beats_per_bar
        beats = bars * beats_per_bar + tail_beats
        self.n = smooth_length(samples(beats * 60.0 / bpm))
        self.beat = self.n / 44100 / beats
        self.mix = np.zeros((self.n, 2))
        self.rng = random.Random(seed)
        self.seed = seed
        self._cache = {}

    def at(self, beat):
        """Sample index of a beat, with a few milliseconds of human timing."""
        jitter = self.rng.uniform(-0.004, 0.004)
        return int(round((beat * self.beat + jitter) * 44100))

    def note(self, beat, midi, seconds, instrument, gain, position=0.0, wrap=True):
        key = (instrument.__name__, midi, round(seconds, 3))
        if key not in self._cache:
            self._cache[key] = instrument(midi_hz(midi), seconds)
        sound = pan(self._cache[key], position)
        place(self.mix, sound, self.at(beat), wrap=wrap, gain=gain * self.rng.uniform(0.88, 1.0))

    def hit(self, beat, sound, gain, position=0.0, wrap=True):
        place(self.mix, pan(sound, position), self.at(beat), wrap=wrap, gain=gain)

    def seconds(self, beats):
        return beats * self.beat


def scale_notes(tonic, scale, low, high):
    classes = {(tonic + s) % 12 for s in SCALES[scale]}
    return [m for m in range(low, high + 1) if m % 12 in classes]


def phrase_rhythm(rng, bars, cells):
    return [[(bar * 4 + on, length) for on, length in rng.choice(cells)] for bar in range(bars)]


def melody(song, chords, tonic, scale, low, high, cells=CELLS, first_bar=0, bars=None, end_pitch=None):
    """(beat, midi, beats) notes over the chords: motif A, answer A', contrast B, return A''."""
    rng = random.Random(song.seed * 7 + first_bar)
    bars = bars or len(chords)
    pool = scale_notes(tonic, scale, low, high)
    motif = phrase_rhythm(rng, 2, cells)
    contrast = phrase_rhythm(rng, 2, cells)
    steps_a = [rng.choice([-2, -1, -1, 1, 1, 2, 0, 3, -3]) for _ in range(16)]
    steps_b = [rng.choice([-1, 1, 2, -2, 1, -1, 4, -4]) for _ in range(16)]
    notes = []
    index = len(pool) // 2
    for phrase in range(bars // 2):
        kind = phrase % 4
        rhythm = contrast if kind == 2 else motif
        steps = steps_b if kind == 2 else steps_a
        cells_of_phrase = [list(c) for c in rhythm]
        closing = kind == 3 or phrase == bars // 2 - 1
        if closing:
            cells_of_phrase[1] = [(4 + on, length) for on, length in LONG_END]
        if kind == 1:
            index += rng.choice([-2, 2])
        for bar_in_phrase, cell in enumerate(cells_of_phrase):
            bar = first_bar + phrase * 2 + bar_in_phrase
            chord = chords[bar % len(chords)]
            tones = chord.tones(low, high)
            for i, (onset, length) in enumerate(cell):
                step = steps[(i + 4 * bar_in_phrase) % 16]
                if not 0 <= index + step < len(pool):
                    step = -step  # turn back at the edge of the range instead of sticking to it
                index = min(max(index + step, 0), len(pool) - 1)
                if len(notes) >= 2 and notes[-1][1] == notes[-2][1] == pool[index]:
                    index += 1 if index < len(pool) // 2 else -1
                pitch = pool[index]
                if onset % 2 == 0 and tones:
                    pitch = min(tones, key=lambda t: (abs(t - pitch), t))
                    index = min(range(len(pool)), key=lambda k: abs(pool[k] - pitch))
                last = closing and bar_in_phrase == 1 and i == len(cell) - 1
                if last and end_pitch is not None:
                    pitch = min((p for p in pool if p % 12 == end_pitch % 12), key=lambda p: abs(p - pitch))
                notes.append(((first_bar + phrase * 2) * 4 + onset, pitch, length))
    return notes


def finish(song, reverb_seconds, reverb_mix, level=0.16, brightness=5000.0):
    """Circular reverb, then a level match across tracks and a gentle peak limit."""
    wet = circular_reverb(song.mix, reverb_seconds, song.seed + 1000, reverb_mix, brightness)
    return master(wet, level)


def master(x, level):
    x = x * (level / (np.sqrt(np.mean(x ** 2)) + 1e-12))
    return 0.97 * np.tanh(x / 0.97)


def progression(names):
    return [Chord(n) for n in names.split()]


# --- San Francisco: sunny major --------------------------------------------------------------------

def sfo1():
    song = Song(116, 16, 201)
    chords = progression("D A B:min G D A G A B:min G D A G A D A")
    for bar, chord in enumerate(chords):
        b = bar * 4
        root = chord.bass(38)
        for beat, midi, length, gain in [(0, root, 0.9, 0.65), (1.5, root, 0.4, 0.35),
                                         (2, root + 7, 0.9, 0.55), (3, root + 12, 0.4, 0.3)]:
            song.note(b + beat, midi, song.seconds(length), ins.bass, gain, 0.0)
        strum = chord.voicing(60)
        for beat, up in [(0, False), (1, False), (1.5, True), (2.5, True), (3, False), (3.5, True)]:
            order = strum[::-1] if up else strum
            for k, midi in enumerate(order):
                song.note(b + beat + k * 0.025, midi, 0.5, ins.pluck, 0.22 if up else 0.3, -0.35)
        song.hit(b, ins.kick(bar), 0.9)
        song.hit(b + 2, ins.kick(bar), 0.8)
        if bar % 2:
            song.hit(b + 2.5, ins.kick(bar), 0.5)
        for beat in (1, 3):
            song.hit(b + beat, ins.clap(bar * 4 + beat), 0.45, 0.1)
        for k in range(8):
            song.hit(b + k * 0.5, ins.shaker(bar * 8 + k), 0.16 if k % 2 else 0.1, 0.4)
        if bar % 4 == 3:
            song.hit(b + 3.5, ins.hat(bar, True), 0.25, 0.3)
    for beat, midi, length in melody(song, chords, 2, "major", 74, 93, end_pitch=9):
        song.note(beat, midi, song.seconds(length) + 0.4, ins.marimba, 0.8, 0.2)
        if beat >= 32:
            song.note(beat, midi + 12, song.seconds(length), ins.flute, 0.2, -0.1)
    return finish(song, 1.2, 0.18)


def sfo2():
    song = Song(100, 12, 202)
    chords = progression("F D:min G:min C F A:min Bb C D:min Bb F C")
    for bar, chord in enumerate(chords):
        b = bar * 4
        root = chord.bass(36)
        for beat, midi, length, gain in [(0, root, 1.4, 0.7), (2.5, root + 7, 0.45, 0.45),
                                         (3, root + 12, 0.7, 0.4)]:
            song.note(b + beat, midi, song.seconds(length), ins.bass, gain, 0.0)
        for beat in (0.5, 1.5, 2.5, 3.5):
            for midi in chord.voicing(58):
                song.note(b + beat, midi, song.seconds(0.4), ins.epiano, 0.22, -0.3)
        song.hit(b, ins.kick(bar), 0.85)
        song.hit(b + 2, ins.kick(bar), 0.6)
        for beat in (1, 3):
            song.hit(b + beat, ins.woodblock(1700.0), 0.3, 0.2)
        for k in range(8):
            swing = 0.08 if k % 2 else 0.0
            song.hit(b + k * 0.5 + swing, ins.hat(bar * 8 + k), 0.14 if k % 2 else 0.2, 0.35)
        if bar >= 4:
            arp = chord.voicing(72)
            for k in range(4):
                song.note(b + 2 + k * 0.5, arp[k % len(arp)], 0.5, ins.marimba, 0.18, 0.45)
    for beat, midi, length in melody(song, chords, 5, "major", 72, 89, end_pitch=7):
        song.note(beat, midi, song.seconds(length) + 0.3, ins.steel_pan, 0.5, 0.15)
    return finish(song, 1.0, 0.16)


# --- China: pentatonic --------------------------------------------------------------------------

def chn1():
    song = Song(84, 12, 301)
    chords = progression("G:5 E:5 D:5 G:5 E:5 G:5 D:5 D:5 G:5 E:5 A:5 D:5")
    pool = scale_notes(7, "pentatonic", 55, 81)
    for bar, chord in enumerate(chords):
        b = bar * 4
        root = chord.bass(43)
        song.note(b, root, song.seconds(3.5), ins.zither, 0.5, -0.1)
        song.note(b, root - 12, song.seconds(4.2), ins.pad, 0.12, 0.0)
        start = min(range(len(pool)), key=lambda k: abs(pool[k] - (root + 12)))
        for k, offset in enumerate([0, 2, 4, 5, 4, 2, 3, 1]):
            midi = pool[min(start + offset, len(pool) - 1)]
            song.note(b + k * 0.5, midi, 0.9, ins.zither, 0.2 if k % 2 else 0.28, -0.45)
        for beat, gain in [(0, 0.35), (1.5, 0.2), (2, 0.3), (3, 0.25), (3.5, 0.15)]:
            song.hit(b + beat, ins.woodblock(1100.0 if beat % 1 else 850.0), gain, 0.35)
        song.hit(b, ins.tom(100.0), 0.35, 0.0)
        if bar % 6 == 0:
            song.hit(b, ins.gong(98.0), 0.35, 0.0)
    for beat, midi, length in melody(song, chords, 7, "pentatonic", 74, 93, end_pitch=9):
        if length >= 1 and song.rng.random() < 0.35:
            song.note(beat - 0.12, midi + 2, song.seconds(0.14), ins.flute, 0.3, 0.25)
        song.note(beat, midi, song.seconds(length), ins.flute, 0.36, 0.25)
    return finish(song, 1.6, 0.24)


def chn2():
    song = Song(72, 10, 302)
    chords = progression("D:5 D:5 F:5 C:5 G:5 F:5 D:5 D:5 C:5 A:5")
    pool = scale_notes(2, "minor", 50, 86)
    penta = [m for m in pool if m % 12 in {2, 5, 7, 9, 0}]
    for bar, chord in enumerate(chords):
        b = bar * 4
        root = chord.bass(38)
        song.note(b, root, song.seconds(4.5), ins.pad, 0.16, 0.0)
        song.note(b, root + 7, song.seconds(4.5), ins.pad, 0.1, 0.0)
        if bar % 4 == 0:
            start = min(range(len(penta)), key=lambda k: abs(penta[k] - (root + 12)))
            for k in range(8):
                song.note(b + k * 0.06, penta[min(start + k, len(penta) - 1)], 0.8, ins.zither, 0.18, -0.4)
        tremolo = chord.tones(62, 76)
        if bar % 2 == 1 and tremolo:
            midi = tremolo[len(tremolo) // 2]
            for k in range(16):
                song.note(b + k * 0.125, midi, 0.3, ins.zither, 0.08 + 0.04 * np.sin(k / 5 * np.pi), -0.45)
        else:
            for beat in (0, 1.5, 2.5):
                song.note(b + beat, tremolo[0] if tremolo else root + 24, 1.0, ins.zither, 0.2, -0.45)
        song.hit(b, ins.tom(80.0), 0.4, 0.0)
        song.hit(b + 2.5, ins.tom(95.0), 0.22, 0.1)
        song.hit(b + 3, ins.woodblock(900.0), 0.15, 0.3)
    for beat, midi, length in melody(song, chords, 2, "pentatonic", 62, 84, cells=SLOW_CELLS, end_pitch=9):
        song.note(beat, midi, song.seconds(length) + 0.2, ins.bowed, 0.32, 0.25)
    return finish(song, 2.0, 0.26)


# --- Arctic: icy and sparse -----------------------------------------------------------------------

def wind(song, seed, level):
    """A breath of wind that swells twice per loop, seamless because it is filtered circularly."""
    n = song.n
    t = np.arange(n) / n
    gusts = 0.6 + 0.4 * np.sin(2 * np.pi * 2 * t) * np.sin(2 * np.pi * 3 * t + 1.0)
    breath = spectral_filter(noise(n, seed), 350.0, 1600.0)
    breath = breath / (np.std(breath) + 1e-12) * gusts * level
    song.mix += pan(breath, 0.0) * np.array([1.0, 0.9])


def art1():
    song = Song(60, 8, 401)
    chords = progression("A:madd9 F:maj7 C:add9 G:sus2 A:madd9 F:maj7 D:m9 E:sus4")
    for bar, chord in enumerate(chords):
        b = bar * 4
        for k, midi in enumerate(chord.voicing(57)):
            song.note(b, midi, song.seconds(5.0), ins.glass, 0.12, -0.3 + 0.15 * k)
        song.note(b, chord.bass(33), song.seconds(3.0), ins.bass, 0.35, 0.0)
        tones = chord.tones(81, 100)
        for _ in range(song.rng.choice([2, 3, 3, 4])):
            onset = song.rng.choice([0, 0.5, 1, 1.5, 2, 2.5, 3, 3.5])
            song.note(b + onset, song.rng.choice(tones), 2.5, ins.glock, 0.16, song.rng.uniform(-0.6, 0.6))
    for beat, midi, length in melody(song, chords, 9, "minor", 76, 93, cells=SLOW_CELLS, end_pitch=11):
        song.note(beat, midi, song.seconds(length) + 1.0, ins.music_box, 0.45, 0.1)
    wind(song, 402, 0.02)
    return finish(song, 3.0, 0.38, level=0.13, brightness=7000.0)


def art2():
    song = Song(66, 8, 402)
    chords = progression("E:maj9 F#:maj E:maj7 C#:m7 E:maj9 F#:maj G#:m7 F#:sus4")
    pattern = [0, 2, 1, 3, 2, 4, 3, 1]
    for bar, chord in enumerate(chords):
        b = bar * 4
        for k, midi in enumerate(chord.voicing(59)):
            song.note(b, midi, song.seconds(4.8), ins.glass, 0.08, 0.3 - 0.15 * k)
        song.note(b, chord.bass(28), song.seconds(3.8), ins.glass, 0.22, 0.0)
        tones = chord.tones(76, 96)
        for k, index in enumerate(pattern):
            song.note(b + k * 0.5, tones[index % len(tones)], 1.6, ins.music_box, 0.16 if k % 2 else 0.22, -0.35)
        if bar % 4 == 0:
            song.note(b, chord.bass(52), 4.0, ins.church_bell, 0.12, 0.3)
    for beat, midi, length in melody(song, chords, 4, "lydian", 79, 96, cells=SLOW_CELLS, first_bar=0,
                                     end_pitch=6):
        if beat >= 16:
            song.note(beat, midi, song.seconds(length) + 0.6, ins.glock, 0.14, 0.35)
    wind(song, 403, 0.015)
    return finish(song, 2.6, 0.34, level=0.13, brightness=7000.0)


# --- the win jingle and the Mega Fish piece --------------------------------------------------------
# Both play once and the place music replaces them 7 s after they start, so each is a whole piece
# that has rung out before then: a last chord on the downbeat, its ring, a short reverb tail.

def one_shot(song, reverb_seconds, reverb_mix, level):
    """Reverb that extends the piece, a fade over the tail's last part, then the level match."""
    wet = linear_reverb(song.mix, reverb_seconds, song.seed + 1000, reverb_mix)
    fade_n = samples(reverb_seconds / 2)
    wet[-fade_n:] *= np.linspace(1.0, 0.0, fade_n)[:, None] ** 2
    return master(wet, level)


def ring_out(song, beat, sound, gain, position=0.0):
    """A sound of the last chord, held at first and then dying away (its level in dB falls with
    the cube of the time) so that it has died by the end of the piece instead of stopping."""
    room = song.n - int(round(song.seconds(beat) * 44100)) - samples(0.01)  # less the human timing
    sound = sound[:room]
    fraction = np.linspace(0.0, 1.0, len(sound))
    song.hit(beat, sound * 10.0 ** (-2.0 * fraction ** 3), gain, position, wrap=False)


def last_note(song, beat, midi, instrument, gain, position=0.0):
    room = song.n / 44100 - song.seconds(beat)
    ring_out(song, beat, instrument(midi_hz(midi), room), gain, position)


def play_line(song, notes, instrument, gain, position, longer=0.0):
    """(beat, midi, beats) notes; longer lets each ring on by that many seconds."""
    for beat, midi, beats in notes:
        song.note(beat, midi, song.seconds(beats) + longer, instrument, gain, position, wrap=False)


def play_chords(song, stabs, instrument, gain, position):
    """(beat, chord voicing, beats) stabs, each note of the chord at once."""
    for beat, voicing, beats in stabs:
        for midi in voicing:
            song.note(beat, midi, song.seconds(beats), instrument, gain, position, wrap=False)


# A fanfare in C: a rising call over C, its answer over F, the climb G A B over G7 that resolves
# to the high tonic, whose chord is held and dies away while the glockenspiel sparkles.
WIN_MELODY = [(0, 67, 0.5), (0.5, 72, 0.5), (1, 76, 0.5), (1.5, 79, 1.5), (3, 76, 0.5), (3.5, 79, 0.5),
              (4, 81, 1), (5, 84, 0.5), (5.5, 81, 0.5), (6, 79, 0.5), (6.5, 81, 0.5), (7, 83, 1)]
WIN_VOICINGS = {"C": [60, 64, 67], "F": [60, 65, 69], "G7": [59, 62, 65, 67]}
WIN_STABS = [(beat, WIN_VOICINGS[name], beats) for beat, name, beats in
             [(0, "C", 1), (2, "C", 1), (3.5, "C", 0.5), (4, "F", 1), (5.5, "F", 0.5), (6, "G7", 1),
              (7, "G7", 1)]]
WIN_BASS = [(0, 36, 1.5), (2, 43, 1.5), (4, 41, 1.5), (5.5, 48, 0.5), (6, 43, 1), (7, 43, 1)]


def win():
    song = Song(120, 3, 501, tail_beats=1)
    play_line(song, WIN_MELODY, ins.brass, 0.5, 0.1)
    play_line(song, WIN_MELODY, ins.marimba, 0.22, -0.3, longer=0.3)
    play_chords(song, WIN_STABS, ins.brass, 0.2, -0.15)
    play_line(song, WIN_BASS, ins.bass, 0.55, 0.0)
    for beat in (0, 2, 4, 6):
        song.hit(beat, ins.kick(beat), 0.7, wrap=False)
    for beat in (1, 3, 5, 7):
        song.hit(beat, ins.snare(beat), 0.3, 0.05, wrap=False)
    for k in range(16):
        song.hit(k * 0.5, ins.hat(k), 0.12 if k % 2 else 0.08, 0.35, wrap=False)
    for beat, freq in [(0, 98.0), (4, 87.3), (6, 98.0)]:
        song.hit(beat, ins.timpani(freq), 0.45, wrap=False)
    for k in range(4):  # a roll into the last chord
        song.hit(7 + k * 0.25, ins.timpani(98.0), 0.2 + 0.08 * k, wrap=False)
    end = 8
    last_note(song, end, 84, ins.brass, 0.5, 0.1)
    for midi in (48, 60, 64, 67, 72):
        last_note(song, end, midi, ins.brass, 0.2, -0.15)
    last_note(song, end, 36, ins.bass, 0.55)
    song.hit(end, ins.timpani(65.4), 0.7, wrap=False)
    song.hit(0, ins.cymbal(7), 0.25, 0.2, wrap=False)
    song.hit(end, ins.cymbal(8), 0.32, -0.2, wrap=False)
    for k, midi in enumerate([84, 88, 91, 96, 100, 103]):
        song.note(end + k * 0.125, midi, 1.4, ins.glock, 0.2, 0.4 - 0.15 * k, wrap=False)
    return one_shot(song, 0.35, 0.2, 0.17)


# Four driving bars in A minor, Am F G E, the same figure a step higher each bar, a snare roll
# over the dominant, and the last hit on A minor, which rings and dies away.
MEGA_CHORDS = progression("A:min F G E")
MEGA_MELODY = [(0, 81, 0.5), (0.5, 84, 0.5), (1, 88, 1), (2, 86, 0.5), (2.5, 84, 0.5), (3, 81, 1),
               (4, 81, 0.5), (4.5, 84, 0.5), (5, 89, 1), (6, 88, 0.5), (6.5, 84, 0.5), (7, 81, 1),
               (8, 83, 0.5), (8.5, 86, 0.5), (9, 91, 1), (10, 89, 0.5), (10.5, 86, 0.5), (11, 83, 1),
               (12, 80, 0.5), (12.5, 83, 0.5), (13, 88, 1), (14, 86, 0.5), (14.5, 83, 0.5), (15, 80, 0.5),
               (15.5, 83, 0.5)]


def mega():
    song = Song(168, 4, 601, tail_beats=2)
    for bar, chord in enumerate(MEGA_CHORDS):
        b = bar * 4
        root = chord.bass(33)
        for k in range(8):
            song.note(b + k * 0.5, root + (12 if k % 2 else 0), song.seconds(0.45), ins.synth_bass, 0.5, 0.0,
                      wrap=False)
        for beat in range(4):
            song.hit(b + beat, ins.kick(bar), 0.75, wrap=False)
        for k in range(16):
            song.hit(b + k * 0.25, ins.hat(bar * 16 + k), 0.18 if k % 2 else 0.1, 0.35, wrap=False)
        for beat in (0.5, 1.5, 2.5, 3.5):
            for midi in chord.voicing(60):
                song.note(b + beat, midi, song.seconds(0.3), ins.pad, 0.12, -0.3, wrap=False)
        if bar >= 2:  # the climb: an arpeggio that grows louder towards the end
            tones = chord.tones(69, 93)
            for k in range(16):
                song.note(b + k * 0.25, tones[(k * 2 + bar) % len(tones)], song.seconds(0.22), ins.lead,
                          0.1 + 0.01 * k, 0.3, wrap=False)
    for beat in (1, 3, 5, 7, 9, 11, 13):
        song.hit(beat, ins.snare(beat), 0.55, 0.05, wrap=False)
    for k in range(8):
        song.hit(14 + k * 0.25, ins.snare(20 + k), 0.25 + 0.05 * k, 0.05, wrap=False)
    play_line(song, MEGA_MELODY, ins.lead, 0.4, 0.15)
    end = 16
    last_note(song, end, 81, ins.lead, 0.4, 0.15)
    for midi in Chord("A:min").voicing(57) + [69]:
        last_note(song, end, midi, ins.lead, 0.14, -0.3)
    last_note(song, end, 33, ins.synth_bass, 0.6)
    song.hit(end, ins.kick(4), 0.9, wrap=False)
    ring_out(song, end, ins.cymbal(9), 0.35, -0.2)
    return one_shot(song, 0.45, 0.12, 0.18)


TRACKS = {
    "music_win.mp3": (win, False),
    "music_mega.mp3": (mega, False),
    "music_sfo1.mp3": (sfo1, True),
    "music_sfo2.mp3": (sfo2, True),
    "music_chn1.mp3": (chn1, True),
    "music_chn2.mp3": (chn2, True),
    "music_art1.mp3": (art1, True),
    "music_art2.mp3": (art2, True),
}


def render(name):
    builder, loops = TRACKS[name]
    return builder(), loops
