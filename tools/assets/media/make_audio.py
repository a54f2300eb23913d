#!/usr/bin/python3
"""Builds every clip under assets/Audio: two seamless music loops, jingles and effects.

Music and jingles are MIDI rendered by fluidsynth with the FluidR3 GM soundfont;
effects are synthesized here. All clips are levelled to one windowed RMS peak
and encoded as OGG Vorbis; the measured levels go to loudness.txt.
"""
import pathlib
import re
import subprocess
import sys
import tempfile
import zlib

import numpy as np

HERE = pathlib.Path(__file__).resolve().parent
sys.path.insert(0, str(HERE))

import dsp  # noqa: E402
import effects  # noqa: E402
import midi  # noqa: E402
import music  # noqa: E402

ROOT = HERE.parents[2]
OUT = ROOT / "assets" / "Audio"
MUSIC_RATE = 32000
TARGET_DB = -14.0      # windowed (50 ms) RMS peak of every clip
CROSSFADE = 4096       # samples blended at the loop's end into the material before its start


def cut_loop(x, loop_samples):
    """The middle of three rendered copies, its end blended into the lead-in of its start."""
    start = loop_samples
    seg = x[start:start + loop_samples].copy()
    n = CROSSFADE
    w = np.linspace(0, 1, n)[:, None]
    # x[start - n + i] is the material whose natural continuation is x[start] = seg[0].
    seg[-n:] = (1 - w) * seg[-n:] + w * x[start - n:start]
    return seg


def render_song(song, rate, work, name):
    mid = work / f"{name}.mid"
    wav = work / f"{name}.wav"
    song.write(mid)
    midi.render(mid, wav, rate)
    data, got_rate = dsp.read_wav(wav)
    assert got_rate == rate, got_rate
    return data


def encode(name, x, rate, quality):
    with tempfile.TemporaryDirectory() as tmp:
        wav = pathlib.Path(tmp) / "clip.wav"
        dsp.write_wav(wav, x, rate)
        # A fixed stream serial keeps rebuilt files byte-identical.
        serial = zlib.crc32(name.encode("utf-8")) & 0x7FFFFFFF
        subprocess.run(["oggenc", "-Q", "-q", str(quality), "-s", str(serial), str(wav), "-o",
                        str(OUT / f"{name}.ogg")], check=True)


def sox_stats(path):
    res = subprocess.run(["sox", str(path), "-n", "stats"], capture_output=True, text=True,
                         check=True)
    stats = {}
    for line in res.stderr.splitlines():
        # "RMS Pk dB     -15.41    -15.49 ..." : the first value is the overall one.
        match = re.match(r"^(\S.*?)\s{2,}(\S+)", line)
        if match:
            stats.setdefault(match.group(1), match.group(2))
    return stats


def decoded_rms_peak(path):
    """Decodes with sox and measures the sliding 50 ms RMS peak (sox's own RMS Pk
    uses fixed windows and reads badly on clips of a few windows)."""
    with tempfile.TemporaryDirectory() as tmp:
        wav = pathlib.Path(tmp) / "d.wav"
        subprocess.run(["sox", str(path), "-b", "16", str(wav)], check=True)
        data, rate = dsp.read_wav(wav)
    return 20 * np.log10(dsp.window_rms_peak(data, rate))


def loop_seam(x):
    """Largest jump at the loop point relative to the clip's typical sample step."""
    jump = np.abs(x[0] - x[-1]).max()
    typical = np.percentile(np.abs(np.diff(x, axis=0)), 99.9)
    return float(jump / typical)


def main():
    OUT.mkdir(parents=True, exist_ok=True)
    for old in OUT.glob("*.ogg"):
        old.unlink()
    report = []
    with tempfile.TemporaryDirectory() as tmp:
        work = pathlib.Path(tmp)
        for name, build in (("绘画背景bgm", music.calm_loop), ("擂台对战背景bgm", music.fight_loop)):
            song, seconds = build()
            loop_samples = int(round(seconds * MUSIC_RATE))
            assert loop_samples % 64 == 0, "loop must fall on fluidsynth's block grid"
            rendered = render_song(song, MUSIC_RATE, work, "loop")
            loop = cut_loop(rendered - rendered.mean(axis=0), loop_samples)
            loop = dsp.normalise(loop, TARGET_DB)
            report.append(f"{name}: loop {seconds:.2f} s, seam jump {loop_seam(loop):.2f}x p99.9 step")
            encode(name, loop, MUSIC_RATE, 2)
        for name, build in (("胜利", music.win_jingle), ("失败", music.fail_jingle)):
            x = render_song(build(), MUSIC_RATE, work, "jingle").mean(axis=1)
            x = dsp.fade_edges(dsp.trim_tail(dsp.trim_head(x), 3e-3, 0.1), 0.001, 0.25)
            encode(name, dsp.normalise(x, TARGET_DB), MUSIC_RATE, 3)
    for name, x in effects.all_effects().items():
        encode(name, dsp.normalise(x, TARGET_DB), dsp.RATE, 3)
    report.append("")
    report.append("level: sliding 50 ms RMS peak of the decoded clip; RMS lev and Pk lev from sox stats")
    report.append(f"{'clip':<12}\t{'seconds':>8}\t{'level dB':>8}\t{'RMS lev dB':>10}\t"
                  f"{'Pk lev dB':>9}\t{'bytes':>7}")
    for path in sorted(OUT.glob("*.ogg")):
        st = sox_stats(path)
        report.append(f"{path.stem:<12}\t{float(st['Length s']):8.2f}\t{decoded_rms_peak(path):8.2f}\t"
                      f"{st['RMS lev dB']:>10}\t{st['Pk lev dB']:>9}\t{path.stat().st_size:7d}")
    total = sum(p.stat().st_size for p in OUT.glob("*.ogg"))
    report.append(f"total {total} bytes")
    (HERE / "loudness.txt").write_text("\n".join(report) + "\n", encoding="utf-8")
    print("\n".join(report))


if __name__ == "__main__":
    main()
