#!/usr/bin/env python3
"""Synthesises the game's six sound effects into assets/sonidos/.

Standard library only, and deterministic: the same script always writes the
same bytes (noise comes from fixed seeds), so the committed .wav files can be
regenerated and compared at any time.

Usage: python3 tools/sounds/make_sounds.py [output_dir]
(default output_dir: assets/sonidos next to this repository's tools/).
"""

import math
import os
import random
import struct
import sys
import wave

SAMPLE_RATE = 44100
PEAK_DBFS = -3.0  # loud enough on a phone speaker, with headroom for mixing


# --- small building blocks -------------------------------------------------


def n_samples(seconds):
    return int(round(seconds * SAMPLE_RATE))


def silence(seconds):
    return [0.0] * n_samples(seconds)


def mix_into(dest, src, start_seconds=0.0, gain=1.0):
    """Adds src into dest at the given offset (dest grows if needed)."""
    start = n_samples(start_seconds)
    end = start + len(src)
    if end > len(dest):
        dest.extend([0.0] * (end - len(dest)))
    for i, v in enumerate(src):
        dest[start + i] += gain * v
    return dest


def fade(samples, in_seconds, out_seconds):
    """Raised-cosine fades so no sound starts or stops with a click."""
    out = list(samples)
    n_in = min(n_samples(in_seconds), len(out))
    n_out = min(n_samples(out_seconds), len(out))
    for i in range(n_in):
        out[i] *= 0.5 - 0.5 * math.cos(math.pi * i / n_in)
    for i in range(n_out):
        out[len(out) - 1 - i] *= 0.5 - 0.5 * math.cos(math.pi * i / n_out)
    return out


def normalize(samples, peak_dbfs=PEAK_DBFS):
    peak = max(abs(v) for v in samples)
    target = 10.0 ** (peak_dbfs / 20.0)
    return [v * target / peak for v in samples]


def one_pole_lowpass(samples, cutoff_hz):
    a = math.exp(-2.0 * math.pi * cutoff_hz / SAMPLE_RATE)
    out, y = [], 0.0
    for x in samples:
        y = (1.0 - a) * x + a * y
        out.append(y)
    return out


def dc_block(samples, pole=0.995):
    out, x_prev, y = [], 0.0, 0.0
    for x in samples:
        y = x - x_prev + pole * y
        x_prev = x
        out.append(y)
    return out


def note_hz(semitones_from_a4):
    return 440.0 * 2.0 ** (semitones_from_a4 / 12.0)


# Notes used below, as semitones from A4.
C5, E5, G5, C6, E6, G6, C7 = 3, 7, 10, 15, 19, 22, 27


def swept_sine(seconds, f_start, f_end, decay_seconds, attack_seconds=0.002):
    """A sine whose pitch glides exponentially, under an attack/decay envelope:
    the basic "pop" of the letter sounds."""
    out, phase = [], 0.0
    n = n_samples(seconds)
    for i in range(n):
        t = i / SAMPLE_RATE
        f = f_start * (f_end / f_start) ** min(t / seconds, 1.0)
        phase += 2.0 * math.pi * f / SAMPLE_RATE
        env = min(t / attack_seconds, 1.0) * math.exp(-t / decay_seconds)
        out.append(env * math.sin(phase))
    return out


def bell(seconds, freq, decay_seconds, partials):
    """A struck tone: sine partials (ratio, amplitude, decay factor) each
    dying away at its own rate, higher ones faster."""
    out = []
    for i in range(n_samples(seconds)):
        t = i / SAMPLE_RATE
        v = 0.0
        for ratio, amp, decay_factor in partials:
            v += amp * math.exp(-t / (decay_seconds * decay_factor)) * math.sin(
                2.0 * math.pi * freq * ratio * t
            )
        out.append(min(t / 0.003, 1.0) * v)
    return out


def plucked_string(seconds, freq, rng, brightness=0.5, sustain=0.998):
    """Karplus-Strong string: a noise burst circulating in a delay line with a
    two-point averaging filter. The first-order all-pass keeps the pitch in
    tune when the period is not a whole number of samples."""
    period = SAMPLE_RATE / freq
    delay = int(math.floor(period - 0.5))
    frac = period - 0.5 - delay
    c = (1.0 - frac) / (1.0 + frac)  # all-pass coefficient for the fraction
    # Excitation: noise softened by a low-pass, so the pluck is bright, not harsh.
    burst = [rng.uniform(-1.0, 1.0) for _ in range(delay)]
    burst = one_pole_lowpass(burst, 2000.0 + 9000.0 * brightness)
    mean = sum(burst) / len(burst)
    line = [v - mean for v in burst]
    out = []
    idx = 0
    ap_x, ap_y = 0.0, 0.0
    prev = 0.0
    for _ in range(n_samples(seconds)):
        cur = line[idx]
        averaged = sustain * 0.5 * (cur + prev)
        prev = cur
        # Fractional delay all-pass: y = c*x + x[n-1] - c*y[n-1].
        y = c * averaged + ap_x - c * ap_y
        ap_x, ap_y = averaged, y
        line[idx] = y
        idx = (idx + 1) % delay
        out.append(cur)
    return out


# --- the six sounds ---------------------------------------------------------


def clic():
    """SonidoClic: a soft, short UI click, about 0.1 s."""
    length = 0.1
    body = swept_sine(length, 1500.0, 1100.0, decay_seconds=0.012)
    rng = random.Random(1001)
    noise = [rng.uniform(-1.0, 1.0) for _ in range(n_samples(length))]
    # Two low-pass stages: a muffled tick, not a hiss.
    noise = one_pole_lowpass(one_pole_lowpass(noise, 3000.0), 3000.0)
    tick = [v * math.exp(-(i / SAMPLE_RATE) / 0.003) for i, v in enumerate(noise)]
    sound = mix_into(body, tick, gain=0.35)
    return fade(normalize(sound), 0.001, 0.02)


def insertar_letra():
    """SonidoInsertarLetra: a bright rising "pop" as a letter lands in a box."""
    length = 0.12
    pop = swept_sine(length, 520.0, 1050.0, decay_seconds=0.03, attack_seconds=0.003)
    overtone = swept_sine(length, 1040.0, 2100.0, decay_seconds=0.015, attack_seconds=0.003)
    sound = mix_into(pop, overtone, gain=0.25)
    return fade(normalize(sound), 0.002, 0.03)


def remover_letra():
    """SonidoRemoverLetra: a softer, lower, falling "pop" as a letter is taken
    back; quieter than the insert so the two read as a pair."""
    length = 0.12
    pop = swept_sine(length, 620.0, 330.0, decay_seconds=0.028, attack_seconds=0.005)
    sound = one_pole_lowpass(pop, 2500.0)
    return fade(normalize(sound, PEAK_DBFS - 3.0), 0.003, 0.03)


def palabra_incorrecta():
    """SonidoPalabraIncorrecta: a soft low double buzz ("uh-uh"), about 0.45 s.
    Few, quickly falling harmonics and a low-pass keep it round, not harsh."""
    sound = silence(0.0)
    for start, length, freq in ((0.0, 0.19, 196.0), (0.21, 0.24, 174.6)):
        tone = []
        for i in range(n_samples(length)):
            t = i / SAMPLE_RATE
            v = 0.0
            for h in range(1, 7):
                # Slightly detuned pair per harmonic gives a gentle beating buzz.
                amp = 1.0 / (h * h)
                v += amp * math.sin(2.0 * math.pi * freq * h * t)
                v += 0.6 * amp * math.sin(2.0 * math.pi * (freq * 1.01) * h * t)
            tone.append(v)
        tone = one_pole_lowpass(tone, 1200.0)
        tone = fade(tone, 0.015, 0.06)
        mix_into(sound, tone, start)
    return fade(normalize(sound), 0.002, 0.02)


def palabra_correcta():
    """SonidoPalabraCorrecta: a happy rising chime (C major arpeggio of bell
    tones ending on a ringing top note), 1.0 s; the game waits on its length."""
    length = 1.0
    partials = ((1.0, 1.0, 1.0), (2.0, 0.35, 0.5), (3.0, 0.12, 0.3), (4.2, 0.06, 0.2))
    sound = silence(length)
    notes = ((0.00, C6, 0.25), (0.08, E6, 0.25), (0.16, G6, 0.3), (0.26, C7, 0.45))
    for start, note, decay in notes:
        tone = bell(length - start, note_hz(note), decay, partials)
        mix_into(sound, tone, start, gain=0.8 if note != C7 else 1.0)
    # A soft low C under the arpeggio gives it body on small speakers.
    mix_into(sound, bell(length, note_hz(C5), 0.35, partials[:2]), 0.0, gain=0.4)
    return fade(normalize(sound[: n_samples(length)]), 0.002, 0.15)


def arpa():
    """SonidoArpa: a bright plucked-harp arpeggio rising over two octaves,
    about 0.9 s, for a revealed letter."""
    length = 0.9
    rng = random.Random(2024)
    sound = silence(length)
    notes = (C5, E5, G5, C6, E6, G6)
    step = 0.065
    for k, note in enumerate(notes):
        start = k * step
        string = plucked_string(length - start, note_hz(note), rng, brightness=0.7)
        mix_into(sound, string, start, gain=1.0 - 0.06 * k)
    sound = dc_block(sound[: n_samples(length)])
    return fade(normalize(sound), 0.002, 0.2)


SOUNDS = {
    "clic.wav": clic,
    "insertar_letra.wav": insertar_letra,
    "remover_letra.wav": remover_letra,
    "palabra_incorrecta.wav": palabra_incorrecta,
    "palabra_correcta.wav": palabra_correcta,
    "arpa.wav": arpa,
}


def write_wav(path, samples):
    """16-bit PCM mono; values are clamped so rounding can never wrap."""
    frames = b"".join(
        struct.pack("<h", max(-32767, min(32767, int(round(v * 32767.0))))) for v in samples
    )
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(SAMPLE_RATE)
        w.writeframes(frames)


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    default_dir = os.path.join(here, "..", "..", "assets", "sonidos")
    out_dir = sys.argv[1] if len(sys.argv) > 1 else default_dir
    os.makedirs(out_dir, exist_ok=True)
    for name, make in SOUNDS.items():
        samples = make()
        write_wav(os.path.join(out_dir, name), samples)
        peak = max(abs(v) for v in samples)
        print(f"{name}: {len(samples) / SAMPLE_RATE:.3f} s, peak {20 * math.log10(peak):.1f} dBFS")


if __name__ == "__main__":
    main()
