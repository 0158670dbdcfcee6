#!/usr/bin/env python3
"""Makes Vorn17's sound effects and level music: short synthesised sounds of our own.

Run from anywhere: python3 assets/sounds/generate_sounds.py
It rewrites the WAV files beside it (16-bit mono, 22050 Hz). The random source is seeded, so the same
script always writes the same files.
"""
import math
import os
import random
import struct
import wave

RATE = 22050
HERE = os.path.dirname(os.path.abspath(__file__))
rng = random.Random(17)


def seconds(n):
    return int(n * RATE)


def silence(duration):
    return [0.0] * seconds(duration)


def tone(freq, duration, shape="sine", start_phase=0.0):
    out, phase = [], start_phase
    for i in range(seconds(duration)):
        f = freq(i / RATE) if callable(freq) else freq
        phase += f / RATE
        p = phase % 1.0
        if shape == "sine":
            out.append(math.sin(2 * math.pi * p))
        elif shape == "square":
            out.append(1.0 if p < 0.5 else -1.0)
        elif shape == "saw":
            out.append(2 * p - 1)
        else:  # triangle
            out.append(4 * abs(p - 0.5) - 1)
    return out


def noise(duration, smooth=0.0):
    """White noise, low-passed by a one-pole filter when `smooth` is above 0 (0.9 is dull)."""
    out, last = [], 0.0
    for _ in range(seconds(duration)):
        last = last * smooth + rng.uniform(-1, 1) * (1 - smooth)
        out.append(last)
    peak = max(abs(v) for v in out) or 1
    return [v / peak for v in out]


def envelope(samples, attack, decay_rate):
    """A quick rise over `attack` seconds, then exponential decay at `decay_rate` per second."""
    out = []
    for i, v in enumerate(samples):
        t = i / RATE
        gain = min(1.0, t / attack) if attack > 0 else 1.0
        out.append(v * gain * math.exp(-decay_rate * t))
    return out


def fade(samples, fade_in, fade_out):
    n, a, b = len(samples), seconds(fade_in), seconds(fade_out)
    return [v * min(1.0, (i / a) if a else 1.0, ((n - i) / b) if b else 1.0) for i, v in enumerate(samples)]


def mix(*parts):
    n = max(len(p) for p, _ in parts)
    out = [0.0] * n
    for samples, gain in parts:
        for i, v in enumerate(samples):
            out[i] += v * gain
    return out


def at(samples, offset, total):
    """`samples` placed `offset` seconds into a silence `total` seconds long."""
    out = silence(total)
    start = seconds(offset)
    for i, v in enumerate(samples):
        if start + i < len(out):
            out[start + i] += v
    return out


def write(name, samples, peak=0.85):
    top = max(abs(v) for v in samples) or 1
    scale = peak / top
    path = os.path.join(HERE, name)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(b"".join(struct.pack("<h", int(max(-1, min(1, v * scale)) * 32767)) for v in samples))
    print(f"{name}: {len(samples) / RATE:.3f} s")


def click():
    return mix((envelope(tone(1900, 0.05), 0.001, 90), 1.0), (envelope(noise(0.05), 0.0005, 160), 0.4))


def transformation():
    total = 1.6
    whirr = envelope(tone(lambda t: 110 + 420 * t / total, total, "saw"), 0.05, 0.4)
    servo = envelope(tone(lambda t: 620 + 80 * math.sin(t * 22), total, "square"), 0.2, 1.2)
    clanks = silence(total)
    for when in (0.15, 0.55, 0.9, 1.3):
        clank = envelope(mix((tone(780, 0.25), 1.0), (tone(1230, 0.25), 0.6), (noise(0.25), 0.5)), 0.001, 22)
        clanks = mix((clanks, 1.0), (at(clank, when, total), 1.0))
    return fade(mix((whirr, 0.35), (servo, 0.12), (clanks, 0.7)), 0.01, 0.15)


def rocket():
    total = 1.2
    hiss = envelope(noise(total, 0.55), 0.03, 1.8)
    whistle = envelope(tone(lambda t: 900 - 500 * t / total, total, "triangle"), 0.02, 2.5)
    thump = envelope(tone(70, 0.3), 0.002, 14)
    return fade(mix((hiss, 1.0), (whistle, 0.25), (thump, 0.8)), 0.0, 0.2)


def explosion():
    total = 1.8
    rumble = envelope(noise(total, 0.93), 0.005, 2.2)
    crack = envelope(noise(0.25, 0.3), 0.001, 18)
    boom = envelope(tone(lambda t: 62 - 20 * t / total, total), 0.004, 2.8)
    return fade(mix((rumble, 1.0), (crack, 0.6), (boom, 0.9)), 0.0, 0.3)


def hit():
    total = 0.35
    ring = mix(*[(envelope(tone(f, total), 0.001, d), g) for f, d, g in ((523, 14, 1.0), (1187, 20, 0.6), (1931, 28, 0.4))])
    return mix((ring, 1.0), (envelope(noise(total, 0.2), 0.0005, 60), 0.5))


def gun():
    """One round of the machine gun: a short dry crack, light enough to repeat ten times a second."""
    total = 0.09
    return mix((envelope(noise(total, 0.35), 0.0005, 70), 1.0), (envelope(tone(180, total, "square"), 0.001, 60), 0.4))


def cannon():
    """The cannon: a heavy thud with a tail."""
    total = 0.7
    thud = envelope(tone(lambda t: 80 - 40 * t / total, total), 0.002, 7)
    blast = envelope(noise(total, 0.8), 0.002, 9)
    return fade(mix((thud, 1.0), (blast, 0.8)), 0.0, 0.1)


def laser():
    """The laser: a falling electric zap."""
    total = 0.22
    return fade(envelope(tone(lambda t: 2400 - 9000 * t, total, "saw"), 0.002, 14), 0.0, 0.05)


def scatter():
    """The scatter gun: a wide burst of noise."""
    total = 0.4
    return fade(mix((envelope(noise(total, 0.1), 0.001, 14), 1.0), (envelope(tone(120, total), 0.001, 20), 0.5)), 0.0, 0.08)


def footsteps():
    """One loop of two steps, 0.8 s: the robot walking."""
    total = 0.8
    step = mix((envelope(tone(lambda t: 95 - 40 * t, 0.18), 0.002, 24), 1.0), (envelope(noise(0.12, 0.8), 0.001, 40), 0.5))
    return mix((at(step, 0.02, total), 1.0), (at(step, 0.42, total), 0.9))


def jingle(notes, step, shape):
    total = step * len(notes) + 0.8
    out = silence(total)
    for i, n in enumerate(notes):
        f = 440 * 2 ** ((n - 69) / 12)
        length = step * 1.8 if i == len(notes) - 1 else step * 1.1
        note = envelope(mix((tone(f, length, shape), 0.5), (tone(f * 2, length), 0.2)), 0.005, 3.5 if i < len(notes) - 1 else 1.6)
        out = mix((out, 1.0), (at(note, i * step, total), 1.0))
    return fade(out, 0.0, 0.2)


def level_complete():
    return jingle([60, 64, 67, 72, 76, 79, 84], 0.13, "square")


def level_fail():
    return jingle([67, 63, 60, 55, 51], 0.22, "triangle")


def level_loop():
    """Four bars at 120 beats a minute (8 s) that loop without a seam: bass, drums and a lead."""
    beat = 0.5
    total = 16 * beat
    out = silence(total)
    bass_line = [45, 45, 48, 50, 45, 45, 52, 50, 43, 43, 47, 48, 45, 45, 52, 52]
    lead_line = [69, None, 72, 74, 76, None, 74, 72, 67, None, 71, 72, 69, None, None, None]
    for i in range(16):
        t = i * beat
        bass = 55 * 2 ** ((bass_line[i] - 33) / 12)
        out = mix((out, 1.0), (at(envelope(tone(bass, beat * 0.9, "saw"), 0.005, 3.0), t, total), 0.35))
        kick = envelope(tone(lambda x: 120 * math.exp(-x * 30) + 45, 0.25), 0.001, 12)
        out = mix((out, 1.0), (at(kick, t, total), 0.9))
        for half in (0.0, beat / 2):
            out = mix((out, 1.0), (at(envelope(noise(0.06, 0.1), 0.001, 70), t + half, total), 0.15))
        if i % 4 == 2:
            out = mix((out, 1.0), (at(envelope(noise(0.2, 0.4), 0.001, 16), t, total), 0.35))
        if lead_line[i] is not None:
            f = 440 * 2 ** ((lead_line[i] - 69) / 12)
            out = mix((out, 1.0), (at(envelope(tone(f, beat * 1.6, "square"), 0.01, 2.2), t, total), 0.12))
    return out[: seconds(total)]


if __name__ == "__main__":
    write("click.wav", click())
    write("transformation.wav", transformation())
    write("rocket.wav", rocket())
    write("explosion.wav", explosion())
    write("hit.wav", hit())
    write("footsteps.wav", footsteps())
    write("level_complete.wav", level_complete())
    write("level_fail.wav", level_fail())
    write("music/level_loop.wav", level_loop(), peak=0.7)
    # Last, so the random draws of the sounds above stay as they were.
    write("gun.wav", gun())
    write("cannon.wav", cannon())
    write("laser.wav", laser())
    write("scatter.wav", scatter())
