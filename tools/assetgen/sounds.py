"""The game's sounds, each made from the synthesiser and a seeded random source."""

from .synth import BASS, BELL, PAD, PLUCK, SINE, Track, echo, note_freq


def sound_player_launch(rng):
    t = Track(0.3)
    t.note(0, 0.3, 240, 0.6, PLUCK, attack=0.006, decay=6, release=0.06, glide_to=1250,
           vibrato=(38, 0.03))
    t.note(0, 0.3, 480, 0.2, SINE, attack=0.006, decay=9, release=0.06, glide_to=2500)
    t.noise(0, 0.12, 0.12, rng, decay=30, smooth=-0.6)
    return t.fade_edges().normalise(-6)


def sound_player_land(rng):
    t = Track(0.25)
    base = note_freq("E6")
    for ratio, amp, decay in ((1.0, 1.0, 14), (2.0, 0.35, 20), (2.76, 0.22, 26), (5.4, 0.06, 40)):
        t.note(0, 0.25, base * ratio, amp, SINE, attack=0.002, decay=decay, release=0.04)
    t.noise(0, 0.015, 0.08, rng, decay=200, smooth=-0.5)
    return t.fade_edges().normalise(-7)


def sound_btn_click(rng):
    t = Track(0.05)
    t.note(0, 0.05, 1500, 1.0, SINE, attack=0.001, decay=90, release=0.01, glide_to=700)
    t.noise(0, 0.03, 0.2, rng, decay=160, smooth=0.5)
    return t.fade_edges(0.001, 0.005).normalise(-10)


def sound_forward(rng):
    t = Track(0.4)
    t.note(0.0, 0.16, note_freq("G5"), 0.8, BELL, attack=0.004, decay=10, release=0.03)
    t.note(0.12, 0.28, note_freq("C6"), 1.0, BELL, attack=0.004, decay=9, release=0.06)
    t.note(0.12, 0.28, note_freq("C7"), 0.12, SINE, attack=0.004, decay=16, release=0.06)
    return t.fade_edges().normalise(-6)


def sound_retry(rng):
    t = Track(0.4)
    notes = ["C5", "E5", "G5", "C6"]
    for i, name in enumerate(notes):
        start = i * 0.065
        t.note(start, 0.4 - start, note_freq(name), 0.7 + 0.1 * i, PLUCK, attack=0.003,
               decay=11 if i < 3 else 7, release=0.05)
    return t.fade_edges().normalise(-6)


# Twelve bars at 120 bpm = 24 s; E major at the end leads back into A minor.
MUSIC_BPM = 120
MUSIC_CHORDS = [
    ("A", ["A3", "C4", "E4"]), ("F", ["F3", "A3", "C4"]), ("C", ["G3", "C4", "E4"]),
    ("G", ["G3", "B3", "D4"]), ("A", ["A3", "C4", "E4"]), ("F", ["F3", "A3", "C4"]),
    ("C", ["G3", "C4", "E4"]), ("G", ["G3", "B3", "D4"]), ("D", ["A3", "D4", "F4"]),
    ("A", ["A3", "C4", "E4"]), ("F", ["F3", "A3", "C4"]), ("E", ["G#3", "B3", "E4"]),
]
ARP_PATTERNS = [[0, 1, 2, 3, 4, 3, 2, 1, 0, 1, 2, 3, 5, 4, 3, 2],
                [0, 2, 1, 3, 2, 4, 3, 5, 4, 3, 2, 1, 2, 1, 0, 1]]


def up_octave(name, octaves=1):
    return name[:-1] + str(int(name[-1]) + octaves)


def sound_music(rng):
    beat = 60.0 / MUSIC_BPM
    bar = 4 * beat
    t = Track(bar * len(MUSIC_CHORDS), wrap=True)
    for b, (root, chord) in enumerate(MUSIC_CHORDS):
        start = b * bar
        # Pad: two slightly detuned voices per chord tone, swelling in and out
        # across the bar line so chords blend.
        for name in chord:
            f = note_freq(name)
            for detune in (0.9985, 1.0015):
                t.note(start - 0.25, bar + 0.6, f * detune, 0.05, PAD, attack=0.7, release=0.8)
        # Arpeggio over the chord in the two octaves above.
        tones = [up_octave(n) for n in chord] + [up_octave(n, 2) for n in chord]
        pattern = ARP_PATTERNS[(b // 2) % 2]
        for i, k in enumerate(pattern):
            accent = 1.0 if i % 4 == 0 else 0.75
            t.note(start + i * beat / 4, 0.32, note_freq(tones[k]), 0.085 * accent, PLUCK,
                   attack=0.003, decay=9, release=0.06)
        # Bass on beats 1 and 3, a softer octave on the last off-beat.
        low = note_freq(f"{root}2")
        for at, length, amp, mult in ((0, 0.95, 0.2, 1), (2, 0.95, 0.18, 1), (3.5, 0.4, 0.1, 2)):
            t.note(start + at * beat, length, low * mult, amp, BASS, attack=0.012, decay=1.5,
                   release=0.12)
        # Soft pulse: a round kick on each beat and a faint hat between.
        for k in range(4):
            t.note(start + k * beat, 0.18, 110, 0.16, SINE, attack=0.002, decay=18,
                   release=0.04, glide_to=45)
            t.noise(start + (k + 0.5) * beat, 0.05, 0.025, rng, decay=70, smooth=-0.7)
    echo(t, delay=3 * beat / 4, taps=(0.22, 0.08))
    return t.normalise(-4.5)



def make(name, rng):
    """The catalogue's sound `name`, made by the function sound_NAME."""
    return globals()[f"sound_{name}"](rng)
