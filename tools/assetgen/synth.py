"""A small synthesiser: wavetable notes with envelopes, noise bursts, and tracks that can wrap
so a loop has no seam."""

import math

from . import encoders

RATE = 22050


def note_freq(name):
    """'A4' -> 440 Hz; sharps as '#'."""
    steps = {"C": -9, "D": -7, "E": -5, "F": -4, "G": -2, "A": 0, "B": 2}
    semis = steps[name[0]] + (1 if name[1] == "#" else 0)
    octave = int(name[-1])
    return 440.0 * 2 ** ((semis + (octave - 4) * 12) / 12)


def wavetable(harmonics, size=2048):
    """One cycle of a sum of sine harmonics [(number, amplitude)], peak 1."""
    table = [sum(a * math.sin(2 * math.pi * n * i / size) for n, a in harmonics)
             for i in range(size)]
    peak = max(abs(v) for v in table)
    table = [v / peak for v in table]
    return table + table[:1]


SINE = wavetable([(1, 1.0)])
PLUCK = wavetable([(1, 1.0), (2, 0.35), (3, 0.12), (4, 0.06)])
PAD = wavetable([(n, 1.0 / n ** 1.6) for n in range(1, 8)])
BASS = wavetable([(1, 1.0), (2, 0.3), (3, 0.08)])
BELL = wavetable([(1, 1.0), (3, 0.18), (5, 0.05)])


class Track:
    """A sample buffer; with wrap=True notes that run past the end continue at the
    start, so the buffer loops seamlessly."""

    def __init__(self, seconds, wrap=False):
        self.n = int(round(seconds * RATE))
        self.wrap = wrap
        self.s = [0.0] * self.n

    def note(self, start, length, freq, amp, table=SINE, attack=0.005, decay=0.0,
             release=0.01, glide_to=None, vibrato=(0.0, 0.0)):
        """A note of `length` seconds whose envelope reaches exactly 0 at its end."""
        size = len(table) - 1
        first = int(round(start * RATE))
        count = int(round(length * RATE))
        a_n, r_n = max(int(attack * RATE), 1), max(int(release * RATE), 1)
        phase = 0.0
        vib_rate, vib_depth = vibrato
        buf, n = self.s, self.n
        for i in range(count):
            t = i / RATE
            f = freq
            if glide_to is not None:
                f = freq * (glide_to / freq) ** (i / count)
            if vib_depth:
                f *= 1.0 + vib_depth * math.sin(2 * math.pi * vib_rate * t)
            env = math.exp(-decay * t) if decay else 1.0
            if i < a_n:
                env *= i / a_n
            if i >= count - r_n:
                env *= (count - i) / r_n
            p = phase * size
            k = int(p)
            v = table[k] + (table[k + 1] - table[k]) * (p - k)
            idx = first + i
            if self.wrap:
                idx %= n
            elif idx >= n:
                break
            buf[idx] += v * env * amp
            phase += f / RATE
            phase -= int(phase)

    def noise(self, start, length, amp, rng, decay=0.0, smooth=0.0, attack=0.001,
              release=0.005):
        """Noise burst; smooth in [0, 1) low-passes it, negative values high-pass it."""
        first, count = int(round(start * RATE)), int(round(length * RATE))
        a_n, r_n = max(int(attack * RATE), 1), max(int(release * RATE), 1)
        low = 0.0
        for i in range(count):
            white = rng.uniform(-1.0, 1.0)
            low = low * abs(smooth) + white * (1.0 - abs(smooth))
            v = low if smooth >= 0 else white - low
            env = math.exp(-decay * i / RATE) if decay else 1.0
            if i < a_n:
                env *= i / a_n
            if i >= count - r_n:
                env *= (count - i) / r_n
            idx = first + i
            if self.wrap:
                idx %= self.n
            elif idx >= self.n:
                break
            self.s[idx] += v * env * amp

    def peak(self):
        return max(abs(v) for v in self.s)

    def normalise(self, peak_db):
        target = 10 ** (peak_db / 20)
        factor = target / self.peak()
        self.s = [v * factor for v in self.s]
        return self

    def fade_edges(self, fade_in=0.002, fade_out=0.01):
        a_n, r_n = int(fade_in * RATE), int(fade_out * RATE)
        for i in range(a_n):
            self.s[i] *= i / a_n
        for i in range(r_n):
            self.s[self.n - 1 - i] *= i / r_n
        return self

    def wav(self, path):
        encoders.wav(path, self.s, RATE)


def echo(track, delay, taps):
    """Adds delayed copies, reading around the loop so the echo wraps too."""
    n, d = track.n, int(round(delay * RATE))
    dry = track.s
    out = list(dry)
    for k, gain in enumerate(taps, start=1):
        shift = (k * d) % n
        delayed = dry[n - shift:] + dry[:n - shift]
        out = [o + gain * v for o, v in zip(out, delayed)]
    track.s = out
