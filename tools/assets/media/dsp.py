"""Small numpy helpers for synthesizing sound effects, and WAV input/output."""
import wave

import numpy as np

RATE = 32000


def t_axis(seconds, rate=RATE):
    return np.arange(int(seconds * rate)) / rate


def tone(freq, seconds, rate=RATE, shape="sine", phase0=0.0):
    """freq may be a number or an array of per-sample frequencies."""
    n = int(seconds * rate)
    f = np.broadcast_to(np.asarray(freq, dtype=float), (n,))
    phase = phase0 + 2 * np.pi * np.cumsum(f) / rate
    if shape == "sine":
        return np.sin(phase)
    if shape == "saw":
        # Band-limited enough for low notes: a few harmonics with 1/k weights.
        return sum(np.sin(k * phase) / k for k in range(1, 12)) * 0.6
    if shape == "square":
        return sum(np.sin(k * phase) / k for k in range(1, 12, 2)) * 0.9
    if shape == "tri":
        return sum(((-1) ** (k // 2)) * np.sin(k * phase) / (k * k) for k in range(1, 12, 2))
    raise ValueError(shape)


def sweep(f0, f1, seconds, rate=RATE, curve="exp"):
    t = t_axis(seconds, rate) / seconds
    if curve == "exp":
        return f0 * (f1 / f0) ** t
    return f0 + (f1 - f0) * t


def decay(seconds, tau, attack=0.002, rate=RATE):
    t = t_axis(seconds, rate)
    env = np.exp(-t / tau)
    a = max(1, int(attack * rate))
    env[:a] *= np.linspace(0, 1, a)
    return env


def adsr(seconds, attack, release, rate=RATE):
    n = int(seconds * rate)
    env = np.ones(n)
    a = max(1, int(attack * rate))
    r = max(1, int(release * rate))
    env[:a] = np.linspace(0, 1, a)
    env[-r:] *= np.linspace(1, 0, r)
    return env


def noise(seconds, seed, rate=RATE):
    return np.random.default_rng(seed).uniform(-1, 1, int(seconds * rate))


def band(x, lo, hi, rate=RATE, slope=0.25):
    """Band-pass in the frequency domain with soft (log-domain) edges."""
    spec = np.fft.rfft(x)
    f = np.fft.rfftfreq(len(x), 1 / rate)
    f[0] = 1e-3
    lf = np.log2(f)
    gain = np.ones_like(f)
    if lo:
        gain *= 1 / (1 + np.exp(-(lf - np.log2(lo)) / slope))
    if hi:
        gain *= 1 / (1 + np.exp((lf - np.log2(hi)) / slope))
    return np.fft.irfft(spec * gain, len(x))


def pad(x, seconds, rate=RATE):
    return np.concatenate([x, np.zeros(int(seconds * rate))])


def place(total, parts, rate=RATE):
    """Mix (start_seconds, signal) pairs into one buffer of `total` seconds."""
    out = np.zeros(int(total * rate))
    for start, sig in parts:
        i = int(start * rate)
        n = min(len(sig), len(out) - i)
        out[i:i + n] += sig[:n]
    return out


def fade_edges(x, fade_in=0.001, fade_out=0.01, rate=RATE):
    x = x.copy()
    a = max(1, int(fade_in * rate))
    b = max(1, int(fade_out * rate))
    x[:a] *= np.linspace(0, 1, a)
    x[-b:] *= np.linspace(1, 0, b)
    return x


def trim_tail(x, threshold=1e-3, keep=0.05, rate=RATE):
    """Cuts trailing near-silence (for renders that end with a long quiet tail)."""
    mono = np.abs(x if x.ndim == 1 else x.max(axis=1))
    idx = np.nonzero(mono > threshold * mono.max())[0]
    end = min(len(x), (idx[-1] if len(idx) else len(x)) + int(keep * rate))
    return x[:end]


def trim_head(x, threshold=1e-3):
    mono = np.abs(x if x.ndim == 1 else x.max(axis=1))
    idx = np.nonzero(mono > threshold * mono.max())[0]
    return x[(idx[0] if len(idx) else 0):]


def window_rms_peak(x, rate=RATE, window=0.05):
    """Highest RMS over any 50 ms window (sliding), of the loudest channel."""
    if x.ndim > 1:
        return max(window_rms_peak(x[:, c], rate, window) for c in range(x.shape[1]))
    n = max(1, int(window * rate))
    sq = np.concatenate([[0.0], np.cumsum(x.astype(float) ** 2)])
    if len(x) <= n:
        return float(np.sqrt(sq[-1] / max(1, len(x))))
    rms = np.sqrt((sq[n:] - sq[:-n]) / n)
    return float(rms.max())


def normalise(x, target_db, peak_db=-1.0, rate=RATE):
    """Scales to a windowed RMS peak of target_db; a soft limiter keeps the peak."""
    gain = 10 ** (target_db / 20) / max(1e-9, window_rms_peak(x, rate))
    y = x * gain
    ceiling = 10 ** (peak_db / 20)
    over = np.abs(y) > 0.7 * ceiling
    if over.any():
        knee = 0.7 * ceiling
        s = np.sign(y)
        a = np.abs(y)
        soft = knee + (ceiling - knee) * np.tanh((a - knee) / (ceiling - knee))
        y = np.where(over, s * soft, y)
    return y


def read_wav(path):
    with wave.open(str(path), "rb") as w:
        rate = w.getframerate()
        channels = w.getnchannels()
        data = np.frombuffer(w.readframes(w.getnframes()), dtype="<i2").astype(float) / 32768
    if channels > 1:
        data = data.reshape(-1, channels)
    return data, rate


def write_wav(path, x, rate=RATE):
    x = np.clip(x, -1, 1)
    channels = 1 if x.ndim == 1 else x.shape[1]
    pcm = (x * 32767).round().astype("<i2")
    with wave.open(str(path), "wb") as w:
        w.setnchannels(channels)
        w.setsampwidth(2)
        w.setframerate(rate)
        w.writeframes(pcm.tobytes())
