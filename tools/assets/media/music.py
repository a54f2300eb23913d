"""The two music loops and the two jingles, written as MIDI for fluidsynth.

Each loop is written three times in a row; the middle copy is cut out, so its
start already carries the reverb tails of the loop's own end.
"""
import random

from midi import Song

# Chord roots and qualities per bar.
CALM_CHORDS = ["C", "Am", "F", "G", "C", "Em", "F", "G",
               "Am", "F", "C", "G", "F", "G", "C", "C"]
FIGHT_CHORDS = ["Am", "Am", "F", "G", "Am", "Am", "F", "E",
                "F", "G", "Am", "Am", "F", "G", "E", "E",
                "Am", "F", "G", "E"]

NOTE = {"C": 60, "D": 62, "E": 64, "F": 65, "G": 67, "A": 69, "B": 71}


def chord_tones(name):
    root = NOTE[name[0]]
    third = 3 if name.endswith("m") else 4
    return [root, root + third, root + 7]


def calm_loop():
    """Light, bouncy drawing music: marimba tune, nylon guitar, soft bass and shaker."""
    bpm, beats_per_bar = 100, 4
    song = Song(bpm)
    song.program(0, 12, volume=96, pan=70, reverb=50)   # marimba tune
    song.program(1, 24, volume=72, pan=44, reverb=40)   # nylon guitar arpeggio
    song.program(2, 32, volume=92, pan=64, reverb=20)   # acoustic bass
    song.program(3, 89, volume=46, pan=64, reverb=70)   # warm pad
    song.program(4, 73, volume=60, pan=84, reverb=60)   # flute answers
    song.program(9, 0, volume=70, reverb=30)
    rng = random.Random(11)
    bars = len(CALM_CHORDS)
    loop_beats = bars * beats_per_bar
    rhythms = [[0, 1, 1.5, 2, 3], [0, 0.5, 1, 2, 2.5, 3], [0, 1, 2, 3.5], [0, 1.5, 2, 3]]
    melody = []
    pitch = 72
    for bar, name in enumerate(CALM_CHORDS):
        tones = chord_tones(name)
        scale = [n + 12 for n in (60, 62, 64, 67, 69)] + [84]
        pattern = rhythms[(bar * 3 + bar // 4) % len(rhythms)]
        if bar % 4 == 3:
            pattern = [0, 1, 2]
        for i, beat in enumerate(pattern):
            if i == 0:
                # Land on a chord tone on the downbeat.
                pitch = min((t + 12 for t in tones), key=lambda t: abs(t - pitch))
            else:
                steps = [s for s in scale if abs(s - pitch) <= 4 and s != pitch]
                pitch = rng.choice(steps) if steps else pitch
            nxt = pattern[i + 1] if i + 1 < len(pattern) else beats_per_bar
            melody.append((bar * beats_per_bar + beat, min(nxt - beat, 1.5), pitch))
    for copy in range(3):
        base = copy * loop_beats
        for beat, length, pitch in melody:
            song.note(0, base + beat, length * 0.9, pitch, 84)
        for bar, name in enumerate(CALM_CHORDS):
            b = base + bar * beats_per_bar
            tones = chord_tones(name)
            arp = [tones[0], tones[1], tones[2], tones[1] + 12, tones[2], tones[1], tones[0] + 12,
                   tones[2]]
            for k, p in enumerate(arp):
                song.note(1, b + k * 0.5, 0.5, p, 58 + (8 if k % 2 == 0 else 0))
            root = tones[0] - 24
            song.note(2, b, 1.5, root, 88)
            song.note(2, b + 2, 1, root + 7, 80)
            song.note(2, b + 3, 0.9, root + 12 if bar % 2 else root, 76)
            for p in tones:
                song.note(3, b, beats_per_bar, p - 12, 50)
            if bar % 4 == 1 or bar % 4 == 3:
                song.note(4, b + 2, 1.8, tones[2] + 12, 56)
            for k in range(8):
                song.note(9, b + k * 0.5, 0.25, 70, 50 if k % 2 else 66)   # maracas
            song.note(9, b, 0.5, 36, 54)
            song.note(9, b + 2, 0.5, 36, 46)
            song.note(9, b + 1, 0.5, 37, 40)                             # side stick
            song.note(9, b + 3, 0.5, 37, 44)
    song.end_at(3 * loop_beats + 8)
    return song, loop_beats * 60.0 / bpm


def fight_loop():
    """Driving fight music: power-chord guitar, synth brass hook, eighth-note bass, full kit."""
    bpm, beats_per_bar = 150, 4
    song = Song(bpm)
    song.program(0, 62, volume=84, pan=70, reverb=40)   # synth brass hook
    song.program(1, 30, volume=70, pan=40, reverb=25)   # distortion guitar
    song.program(2, 33, volume=104, pan=64, reverb=10)  # finger bass
    song.program(3, 48, volume=58, pan=88, reverb=60)   # strings
    song.program(9, 0, volume=100, reverb=25)
    bars = len(FIGHT_CHORDS)
    loop_beats = bars * beats_per_bar
    hook = [(0, 0.5, 0), (0.5, 0.5, 3), (1, 0.5, 7), (1.5, 1, 12), (2.75, 0.25, 10), (3, 1, 7)]
    answer = [(0, 0.75, 7), (0.75, 0.75, 5), (1.5, 0.5, 3), (2, 1.5, 0)]
    for copy in range(3):
        base = copy * loop_beats
        for bar, name in enumerate(FIGHT_CHORDS):
            b = base + bar * beats_per_bar
            tones = chord_tones(name)
            root = tones[0] - 12
            phrase = hook if bar % 2 == 0 else answer
            if bar % 8 < 6:
                for beat, length, step in phrase:
                    song.note(0, b + beat, length * 0.9, tones[0] + step, 92)
            for k in range(8):
                accent = 100 if k in (0, 3, 6) else 74
                song.note(1, b + k * 0.5, 0.4, root, accent)
                song.note(1, b + k * 0.5, 0.4, root + 7, accent - 10)
            for k in range(8):
                octave = 12 if k in (3, 7) else 0
                song.note(2, b + k * 0.5, 0.45, root - 12 + octave, 96 if k % 2 == 0 else 82)
            for p in tones:
                song.note(3, b, beats_per_bar, p, 60)
            for k in range(8):
                song.note(9, b + k * 0.5, 0.25, 42, 80 if k % 2 == 0 else 60)  # closed hat
            for beat in (0, 1.5, 2.5):
                song.note(9, b + beat, 0.5, 36, 110)                          # kick
            for beat in (1, 3):
                song.note(9, b + beat, 0.5, 38, 104)                          # snare
            if bar % 4 == 3:
                for k in range(4):
                    song.note(9, b + 3 + k * 0.25, 0.25, 45 + k * 2 if k < 3 else 38, 96)
            if bar % 8 == 0:
                song.note(9, b, 2, 49, 96)                                    # crash
    song.end_at(3 * loop_beats + 8)
    return song, loop_beats * 60.0 / bpm


def win_jingle():
    song = Song(132)
    song.program(0, 61, volume=110, reverb=60)   # brass section
    song.program(1, 9, volume=96, reverb=70)     # glockenspiel
    song.program(2, 47, volume=100, reverb=40)   # timpani
    run = [(0, 67), (0.33, 72), (0.66, 76), (1.0, 79)]
    for beat, p in run:
        song.note(0, beat, 0.3, p, 100)
        song.note(1, beat, 0.3, p + 12, 90)
    song.note(0, 1.5, 0.45, 76, 96)
    song.note(0, 2.0, 2.6, 84, 112)
    for p in (72, 76, 79):
        song.note(0, 2.0, 2.6, p, 96)
    for k, p in enumerate((84, 88, 91, 96)):
        song.note(1, 2.0 + k * 0.25, 1.2, p, 84)
    song.note(2, 0, 0.3, 43, 90)
    song.note(2, 2.0, 0.5, 48, 110)
    song.end_at(7)
    return song


def fail_jingle():
    """A sad, comic trombone falling by semitones, the last note wobbling."""
    song = Song(96)
    song.program(0, 57, volume=112, reverb=50)   # trombone
    song.program(1, 58, volume=80, reverb=40)    # tuba below
    notes = [(0, 0.9, 67), (1, 0.9, 66), (2, 0.9, 65), (3, 2.4, 64)]
    for beat, length, p in notes:
        song.note(0, beat, length, p, 100)
        song.note(1, beat, length, p - 24, 84)
    for k in range(16):
        song.bend(0, 3.3 + k * 0.125, -0.25 if k % 2 else 0.0)
    song.bend(0, 5.5, 0.0)
    song.end_at(8)
    return song
