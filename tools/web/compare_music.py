#!/usr/bin/python3
"""Compares the page's re-encoded music with the tracks in assets/, by numbers (no one here can
listen): loudness, peaks, clipped samples, stereo width, and how far the re-encoded track's level
strays from the original's in each frequency band, frame by frame.

    /usr/bin/python3 tools/web/compare_music.py [BUILD]      (BUILD: build/web, after a web build)

Needs sox (with its Ogg Vorbis format) and numpy (Debian's python3-numpy).
"""
import os
import subprocess
import sys
import tempfile
import wave

import numpy as np

TRACKS = ['绘画背景bgm', '擂台对战背景bgm']
BANDS = [(0, 1000), (1000, 4000), (4000, 8000), (8000, 12000), (12000, 16000)]
FRAME = 2048


def decode(ogg, folder):
    out = os.path.join(folder, f'{abs(hash(ogg))}.wav')
    subprocess.run(['sox', ogg, '-b', '16', out], check=True)
    with wave.open(out) as w:
        samples = np.frombuffer(w.readframes(w.getnframes()), dtype='<i2')
        return samples.astype(np.float64).reshape(-1, w.getnchannels()) / 32768.0, w.getframerate()


def db(x):
    return 20 * np.log10(max(float(x), 1e-12))


def rms(x):
    return np.sqrt(np.mean(np.square(x)))


def frame_levels(mono, rate):
    window = np.hanning(FRAME)
    spectra = np.array([np.abs(np.fft.rfft(mono[i:i + FRAME] * window)) ** 2
                        for i in range(0, len(mono) - FRAME, FRAME)])
    return spectra, np.fft.rfftfreq(FRAME, 1 / rate)


def compare(name, original, page, folder):
    src, rate = decode(original, folder)
    web, web_rate = decode(page, folder)
    if web_rate != rate or web.shape[1] != src.shape[1]:
        print(f'{name}: {rate} Hz x {src.shape[1]} against {web_rate} Hz x {web.shape[1]}')
        return
    n = min(len(src), len(web))
    src, web = src[:n], web[:n]
    print(f'{name} ({n / rate:.1f} s, {rate} Hz, {src.shape[1]} channels; '
          f'{os.path.getsize(original)} -> {os.path.getsize(page)} bytes)')
    for label, x in (('original', src), ('page', web)):
        side = db(rms((x[:, 0] - x[:, -1]) / 2)) - db(rms(x.mean(1)))
        print(f'  {label:8}: RMS {db(rms(x)):6.2f} dBFS, peak {db(np.abs(x).max()):6.2f} dBFS, '
              f'clipped samples {int((np.abs(x) >= 0.999).sum())}, side/mid {side:5.1f} dB')
    a, freqs = frame_levels(src.mean(1), rate)
    b, _ = frame_levels(web.mean(1), rate)
    # The quietest fifth of the frames (fades, gaps) says little about what one hears.
    heard = a.sum(1) > np.percentile(a.sum(1), 20)
    print('  band (Hz)     level page - original per frame: median, 90th percentile of |.|')
    for lo, hi in BANDS:
        band = (freqs >= lo) & (freqs < hi)
        diff = (10 * np.log10(b[heard][:, band].sum(1) + 1e-12) -
                10 * np.log10(a[heard][:, band].sum(1) + 1e-12))
        print(f'  {lo:5d}-{hi:5d}   {np.median(diff):+5.1f} dB  {np.percentile(np.abs(diff), 90):5.1f} dB')


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    repo = os.path.dirname(os.path.dirname(here))
    build = sys.argv[1] if len(sys.argv) > 1 else os.path.join(repo, 'build', 'web')
    later = os.path.join(build, 'assets-later')
    if not os.path.isdir(later):
        sys.exit(f'compare_music: no {later}: build the page first (cmake --build --preset web)')
    with tempfile.TemporaryDirectory() as folder:
        for name in TRACKS:
            found = [os.path.join(root, f) for root, _, files in os.walk(later)
                     for f in files if f == name + '.ogg']
            if not found:
                print(f'{name}: not among the files the page fetches later')
                continue
            compare(name, os.path.join(repo, 'assets', 'Audio', name + '.ogg'), found[0], folder)


if __name__ == '__main__':
    main()
