"""A tiny standard MIDI file writer (format 0) and a fluidsynth renderer."""
import pathlib
import struct
import subprocess

SOUNDFONT = "/usr/share/sounds/sf2/FluidR3_GM.sf2"
PPQ = 480


def _varlen(value):
    out = [value & 0x7F]
    value >>= 7
    while value:
        out.append(0x80 | (value & 0x7F))
        value >>= 7
    return bytes(reversed(out))


class Song:
    """Notes in beats; channel 9 is the drum kit."""

    def __init__(self, bpm):
        self.bpm = bpm
        self.events = []  # (tick, order, bytes); order puts note-offs before note-ons

    def _at(self, beat):
        return int(round(beat * PPQ))

    def program(self, channel, program, volume=100, pan=64, reverb=40, chorus=0):
        for data in (bytes([0xC0 | channel, program]),
                     bytes([0xB0 | channel, 7, volume]),
                     bytes([0xB0 | channel, 10, pan]),
                     bytes([0xB0 | channel, 91, reverb]),
                     bytes([0xB0 | channel, 93, chorus])):
            self.events.append((0, 0, data))

    def note(self, channel, beat, length, pitch, velocity=90):
        start = self._at(beat)
        end = max(start + 1, self._at(beat + length))
        self.events.append((start, 2, bytes([0x90 | channel, pitch, velocity])))
        self.events.append((end, 1, bytes([0x80 | channel, pitch, 0])))

    def bend(self, channel, beat, value):
        """value from -1 to 1 (two semitones with the default range)."""
        raw = max(0, min(16383, int(8192 + value * 8191)))
        self.events.append((self._at(beat), 2, bytes([0xE0 | channel, raw & 0x7F, raw >> 7])))

    def end_at(self, beat):
        self.events.append((self._at(beat), 3, None))

    def write(self, path):
        tempo = int(round(60_000_000 / self.bpm))
        body = bytearray(b"\x00\xff\x51\x03" + tempo.to_bytes(3, "big"))
        last = 0
        end_tick = 0
        for tick, _, data in sorted(self.events, key=lambda e: (e[0], e[1])):
            if data is None:
                end_tick = max(end_tick, tick)
                continue
            body += _varlen(tick - last) + data
            last = tick
        body += _varlen(max(0, end_tick - last)) + b"\xff\x2f\x00"
        header = b"MThd" + struct.pack(">IHHH", 6, 0, 1, PPQ)
        pathlib.Path(path).write_bytes(header + b"MTrk" + struct.pack(">I", len(body)) + body)


def render(mid_path, wav_path, rate, gain=0.5):
    subprocess.run(["fluidsynth", "-ni", "-q", "-g", str(gain), "-r", str(rate), "-O", "s16",
                    "-T", "wav", "-F", str(wav_path), SOUNDFONT, str(mid_path)],
                   check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
