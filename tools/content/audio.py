"""Renders every effect and music track and encodes it as MP3 with Debian's lame.

lame is called with fixed settings on a WAV file of our own making, so the same samples always
give the same bytes. Each file is decoded back (lame --decode) to check that it plays and has the
length it should. The work runs in a few processes: rendering and encoding are independent.
"""

import multiprocessing
import os
import shutil
import subprocess
import tempfile
import wave

import numpy as np

import music
import sfx

LAME = "/usr/bin/lame"
MONO_SETTINGS = ["-m", "m", "-b", "96"]
STEREO_SETTINGS = ["-m", "j", "-b", "128"]
COMMON_SETTINGS = ["--quiet", "--noreplaygain", "-q", "2"]

# What the game's moments allow: effects are short, the place loops long enough not to tire.
EFFECT_MAX_SECONDS = 3.5
PLACE_LOOP_SECONDS = (20.0, 40.0)
# The win jingle and the Mega Fish piece play once, and the place music replaces them 7 s after
# they start: each fills that time and has rung out before it (the decoder adds a few frames).
PLAYED_ONCE_SECONDS = {"music_win.mp3": (6.5, 6.9), "music_mega.mp3": (6.0, 6.9)}
# The encoder's filtering overshoots the rendered peak a little; a decoded sample at full scale
# has been clipped.
FULL_SCALE = 32767


class AudioError(Exception):
    pass


def write_wav(path, sound):
    channels = 1 if sound.ndim == 1 else sound.shape[1]
    pcm = np.round(np.clip(sound, -1.0, 1.0) * 32767).astype("<i2")
    with wave.open(path, "wb") as w:
        w.setnchannels(channels)
        w.setsampwidth(2)
        w.setframerate(44100)
        w.writeframes(pcm.tobytes())


def run_lame(arguments):
    result = subprocess.run([LAME] + arguments, capture_output=True, text=True)
    if result.returncode != 0:
        raise AudioError(f"lame {' '.join(arguments)} failed: {result.stderr.strip()}")


def decoded_seconds(name, mp3_path, scratch):
    """Decodes the file as a player would and answers its length; refuses silence and clipping."""
    wav_path = os.path.join(scratch, "check.wav")
    run_lame(["--quiet", "--decode", mp3_path, wav_path])
    with wave.open(wav_path, "rb") as w:
        frames, rate = w.getnframes(), w.getframerate()
        pcm = np.frombuffer(w.readframes(frames), dtype="<i2")
    if not np.any(pcm):
        raise AudioError(f"{name} decodes to silence")
    clipped = np.count_nonzero(np.abs(pcm.astype(np.int32)) >= FULL_SCALE)
    if clipped:
        raise AudioError(f"{name}: {clipped} decoded samples are clipped at full scale")
    return frames / rate


def check_shape(name, sound, loops):
    seconds = len(sound) / 44100
    if not np.all(np.isfinite(sound)) or np.max(np.abs(sound)) > 1.0:
        raise AudioError(f"{name}: samples are not finite or exceed full scale")
    if name.startswith("sfx_") and not loops and seconds > EFFECT_MAX_SECONDS:
        raise AudioError(f"{name}: {seconds:.2f} s is too long for an effect")
    if name.startswith(("music_sfo", "music_chn", "music_art")):
        low, high = PLACE_LOOP_SECONDS
        if not low <= seconds <= high:
            raise AudioError(f"{name}: a place loop should last {low:.0f} to {high:.0f} s, not {seconds:.1f}")
    if name in PLAYED_ONCE_SECONDS:
        low, high = PLAYED_ONCE_SECONDS[name]
        if not low <= seconds <= high:
            raise AudioError(f"{name}: should last {low} to {high} s before the place music returns, "
                             f"not {seconds:.2f}")
    if loops:
        # The seam is no bigger a step than the sound takes anywhere else.
        seam = np.max(np.abs(sound[0] - sound[-1]))
        inner = np.max(np.abs(np.diff(sound, axis=0)))
        if seam > inner + 1e-9:
            raise AudioError(f"{name}: loop seam jumps by {seam:.3f}, more than any step inside ({inner:.3f})")
    elif np.max(np.abs(sound[-10:])) > 0.01:
        raise AudioError(f"{name}: a one-shot sound must end at rest")


def make(job):
    """Renders one file into out_dir; returns (name, seconds)."""
    name, out_dir = job
    sound, loops = sfx.render(name) if name in sfx.EFFECTS else music.render(name)
    check_shape(name, sound, loops)
    with tempfile.TemporaryDirectory(prefix="content-audio-") as scratch:
        wav_path = os.path.join(scratch, "in.wav")
        write_wav(wav_path, sound)
        mp3_path = os.path.join(scratch, "out.mp3")
        settings = MONO_SETTINGS if sound.ndim == 1 else STEREO_SETTINGS
        run_lame(COMMON_SETTINGS + settings + [wav_path, mp3_path])
        seconds = decoded_seconds(name, mp3_path, scratch)
        expected = len(sound) / 44100
        # The decoder adds the encoder's delay and padding: at most a few frames.
        if not expected <= seconds <= expected + 0.1:
            raise AudioError(f"{name}: decodes to {seconds:.2f} s instead of {expected:.2f} s")
        shutil.copyfile(mp3_path, os.path.join(out_dir, name))
    return name, expected


def build(out_dir):
    if not os.access(LAME, os.X_OK):
        raise AudioError(f"{LAME} is missing: install the Debian package lame")
    names = list(sfx.EFFECTS) + list(music.TRACKS)
    # Longest first, so the last process to finish is not the one holding a long track.
    names.sort(key=lambda n: (n in sfx.EFFECTS, n))
    workers = max(1, min(4, len(os.sched_getaffinity(0))))
    with multiprocessing.get_context("fork").Pool(workers) as pool:
        results = pool.map(make, [(n, out_dir) for n in names], chunksize=1)
    return dict(results)
