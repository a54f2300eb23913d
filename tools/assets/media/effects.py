"""Synthesized sound effects: hits, summon, click, coin and creature idle sounds.

Every function returns a mono float signal at dsp.RATE; loudness is set later.
"""
import numpy as np

from dsp import (adsr, band, decay, fade_edges, noise, place, sweep, t_axis, tone)


def _thump(f0, f1, seconds, tau):
    return tone(sweep(f0, f1, seconds), seconds) * decay(seconds, tau, attack=0.001)


def _crack(seconds, tau, lo, hi, seed):
    return band(noise(seconds, seed), lo, hi) * decay(seconds, tau, attack=0.0005)


def hit(index):
    """Eight distinct cartoon hits."""
    if index == 0:    # punch: low thump with a short click
        s = 0.32
        return _thump(170, 48, s, 0.07) + 0.6 * _crack(s, 0.012, 300, 3500, 10)
    if index == 1:    # slap: bright crack with a small body
        s = 0.25
        return 1.2 * _crack(s, 0.02, 1400, 7000, 11) + 0.35 * _thump(320, 200, s, 0.03)
    if index == 2:    # bonk: hollow wood
        s = 0.35
        f = sweep(560, 470, s)
        body = tone(f, s) + 0.45 * tone(f * 2.76, s) * decay(s, 0.03)
        return body * decay(s, 0.06, attack=0.0008) + 0.3 * _crack(s, 0.006, 800, 5000, 12)
    if index == 3:    # heavy thud, a little saturated
        s = 0.45
        x = 1.4 * _thump(95, 34, s, 0.11) + 0.8 * _crack(s, 0.05, 60, 800, 13)
        return np.tanh(1.8 * x)
    if index == 4:    # whack: mid crack on a falling thump
        s = 0.3
        return 0.9 * _crack(s, 0.035, 700, 3200, 14) + 0.8 * _thump(240, 85, s, 0.05)
    if index == 5:    # boing hit: a spring that wobbles after the knock
        s = 0.5
        t = t_axis(s)
        f = 260 * (1 + 0.35 * np.sin(2 * np.pi * 14 * t) * np.exp(-t / 0.25)) * sweep(1.3, 1.0, s)
        return 0.8 * tone(f, s, shape="tri") * decay(s, 0.15) + 0.5 * _thump(150, 60, s, 0.04)
    if index == 6:    # crunch: three quick gritty bursts
        s = 0.36
        bursts = [(k * 0.045, _crack(0.12, 0.018, 200, 2400, 20 + k) * (1 - 0.25 * k))
                  for k in range(3)]
        return place(s, bursts) + 0.7 * _thump(130, 55, s, 0.06)
    if index == 7:    # zap hit: buzzy falling sweep
        s = 0.32
        buzz = tone(sweep(1300, 180, s), s, shape="square") * decay(s, 0.06)
        return 0.45 * band(buzz, 100, 5000) + 0.7 * _thump(180, 60, s, 0.05)
    raise ValueError(index)


def summon():
    """Magic poof: rising whoosh, an upward bell run and a soft burst of smoke."""
    s = 1.7
    t = t_axis(s)
    whoosh = band(noise(s, 30), 400, 5000) * np.clip(t / 0.7, 0, 1) ** 2 * np.exp(
        -np.clip(t - 0.7, 0, None) / 0.12)
    sweep_tone = 0.25 * tone(sweep(300, 1400, 0.7), 0.7, shape="tri") * adsr(0.7, 0.3, 0.1)
    bells = []
    for k, f in enumerate((1046.5, 1318.5, 1568.0, 2093.0)):
        d = 0.9
        b = (tone(f, d) + 0.3 * tone(f * 2.01, d) + 0.15 * tone(f * 3.02, d)) * decay(d, 0.25)
        bells.append((0.55 + k * 0.07, 0.45 * b))
    poof = 0.9 * band(noise(0.9, 31), 80, 1500) * decay(0.9, 0.16, attack=0.01)
    thump = 0.7 * tone(sweep(140, 55, 0.5), 0.5) * decay(0.5, 0.09)
    return place(s, [(0, 0.6 * whoosh), (0, sweep_tone), (0.7, poof), (0.7, thump)] + bells)


def click():
    s = 0.07
    pop = tone(sweep(1500, 700, s), s) * decay(s, 0.012, attack=0.0005)
    return pop + 0.25 * band(noise(s, 40), 2000, 8000) * decay(s, 0.003, attack=0.0003)


def earn_coin():
    """Two bright pings, the classic coin pick-up shape."""
    a = 0.07
    b = 0.32

    def ping(f, s, tau):
        return (tone(f, s, shape="square") * 0.35 + tone(f, s) * 0.65) * decay(s, tau, 0.001)

    x = place(a + b, [(0, ping(987.8, a, 0.5)), (a, ping(1318.5, b, 0.09))])
    return band(x, 300, 9000)


def _voice(f, seconds, formants, seed, breath=0.15):
    """A buzzy source through a few formant bands, for animal-like sounds."""
    src = tone(f, seconds, shape="saw") + breath * noise(seconds, seed)
    return sum(g * band(src, lo, hi, slope=0.15) for lo, hi, g in formants)


def idle(name):
    if name == "idle_grunt":      # short, low, friendly "hmph"
        s = 0.42
        t = t_axis(s)
        f = 120 * (1 - 0.25 * t / s)
        v = _voice(f, s, [(250, 500, 1.0), (700, 1100, 0.5)], 50)
        return v * adsr(s, 0.03, 0.15) * (1 - 0.3 * t / s)
    if name == "idle_chirp":      # little bird: two quick rising chirps
        parts = []
        for k, (f0, f1) in enumerate(((2600, 4200), (2900, 4600))):
            d = 0.09
            c = tone(sweep(f0, f1, d), d) * np.sin(np.pi * t_axis(d) / d) ** 2
            parts.append((k * 0.13, c))
        return place(0.3, parts)
    if name == "idle_growl":      # rough rumble with a slow swell
        s = 0.85
        t = t_axis(s)
        rough = 1 + 0.5 * np.sin(2 * np.pi * 31 * t) * np.sin(2 * np.pi * 2.3 * t + 0.5)
        f = 78 + 10 * np.sin(2 * np.pi * 1.7 * t)
        v = _voice(f, s, [(150, 450, 1.0), (500, 1300, 0.6)], 51, breath=0.4)
        return v * rough * adsr(s, 0.12, 0.3)
    if name == "idle_squeak":     # small rodent squeak with vibrato
        s = 0.26
        t = t_axis(s)
        f = 1900 + 700 * np.sin(np.pi * t / s) + 60 * np.sin(2 * np.pi * 28 * t)
        return tone(f, s) * adsr(s, 0.02, 0.08)
    if name == "idle_snort":      # two short nasal puffs
        d = 0.16
        puff = _voice(sweep(180, 140, d), d, [(300, 800, 0.8), (1000, 2500, 0.6)], 52,
                      breath=1.2) * adsr(d, 0.01, 0.08)
        return place(0.42, [(0, puff), (0.22, 0.8 * puff)])
    raise ValueError(name)


IDLE_SOUNDS = ["idle_grunt", "idle_chirp", "idle_growl", "idle_squeak", "idle_snort"]


def all_effects():
    clips = {f"击打{k}": hit(k) for k in range(8)}
    clips["召唤生物音效"] = summon()
    clips["Click"] = click()
    clips["earn_coin"] = earn_coin()
    for name in IDLE_SOUNDS:
        clips[name] = idle(name)
    return {name: fade_edges(x, 0.0005, 0.01) for name, x in clips.items()}

