#!/usr/bin/env python3
"""TD-PSOLA of one phoneme written apart from the engine, for the tests.

Reads cases from standard input, one a line, and writes the audio of each,
one a line. Floats cross as the bits of their single-precision value.

  case:   fs f0 D P1 K1 m1... N1 x1... P2 K2 m2... N2 x2...
  answer: P K e... N y...

Every step is computed as the engine's stage must compute it: single
precision where the values are floats (a float operation is the double
operation rounded once), integers elsewhere, 16-bit sums that stop at full
scale.
"""
import math
import struct
import sys


def f32(v):
    return struct.unpack('<f', struct.pack('<f', v))[0]


def from_bits(b):
    return struct.unpack('<f', struct.pack('<I', b))[0]


def to_bits(v):
    return struct.unpack('<I', struct.pack('<f', v))[0]


def hann_q12():
    out = []
    for k in range(512):
        w = f32(0.5 * (1.0 - math.cos(2.0 * math.pi * (k + 1) / 513)))
        out.append(int(w * 4096.0 + 0.5))
    return out


H = hann_q12()


def rnd(v):  # trunc(v + 0.5) in single precision
    return int(f32(v + 0.5))


def weight(v):  # trunc(v) + trunc(2 x frac(v))
    whole = math.trunc(v)
    return whole + math.trunc(2.0 * (v - whole))


def clamp(v, lo, hi):
    return lo if v < lo else hi if v > hi else v


def div4096(v):  # C division: toward zero
    q = abs(v) // 4096
    return q if v >= 0 else -q


def sat_add(y, i, v):
    s = y[i] + v
    y[i] = -32768 if s < -32768 else 32767 if s > 32767 else s


def length_factor(fs, d, h):
    return f32(f32(f32(f32(fs) * d) / 1000.0) / f32(h))


def usable(period, marks, n):
    if not marks or not (period > 0) or not (period <= 65535.0):
        return False
    if any(b <= a for a, b in zip(marks, marks[1:])):
        return False
    return marks[-1] < n


def periodic(fs, f0, d, p1, m1, x1, p2, m2, x2):
    k1, k2, n1, n2 = len(m1), len(m2), len(x1), len(x2)
    pm = f32(f32(p1 + p2) / 2.0)
    c = 1.0
    if f0 > 0 and math.isfinite(f0):
        c = clamp(f32(f32(f32(fs) / f0) / pm), f32(0.2), f32(1.8))
    l = max(rnd(f32(c * pm)), 1)
    h = (n1 + n2) // 2
    f = clamp(length_factor(fs, d, h), f32(0.1), f32(3.0))
    o = rnd(f32(f * f32(h)))
    head, tail = m1[0], n2 - m2[-1]
    t = head + tail
    n = rnd(f32(f32(max(o, t) - t) / f32(l)))
    y = [0] * (t + (n + 1) * l)
    marks = [head + k * l for k in range(n + 2)]
    y[:head] = x1[:head]
    win = min(l, weight(p1), weight(p2))
    start, end = head, head + (n + 1) * l
    for i in range(n + 2):
        fade = f32(f32(H[i * 256 // (n + 2)]) / 4096.0)
        oi = head + i * l
        if i == 0:
            c1, c2 = m1[0], m2[0]
        elif i <= n:
            c1 = m1[min((i - 1) * max(k1 - 2, 0) // n + 1, k1 - 1)]
            c2 = m2[min((i - 1) * max(k2 - 2, 0) // n + 1, k2 - 1)]
        else:
            c1, c2 = m1[-1], m2[-1]

        def add(at, s1, s2, k):
            w = f32(H[k])
            sat_add(y, at, div4096(x1[s1] * weight(f32(w * f32(1.0 - fade)))))
            sat_add(y, at, div4096(x2[s2] * weight(f32(w * fade))))

        if i > 0:
            e = max(min(win, c1, c2, oi - start), 0)
            for j in range(e):
                add(oi - e + j, c1 - e + j, c2 - e + j, j * 256 // e)
        if i <= n:
            e = max(min(win, n1 - c1, n2 - c2, end - oi), 0)
            for j in range(e):
                add(oi + j, c1 + j, c2 + j, 256 + j * 256 // e)
    y[end:end + tail] = x2[m2[-1]:]
    return float(l), marks, y


def aperiodic(fs, d, x1, x2):
    n1, n2 = len(x1), len(x2)
    h = (n1 + n2) // 2
    n = 0
    if h > 0:
        n = rnd(f32(clamp(length_factor(fs, d, h), f32(0.5), f32(1.05)) * f32(h)))
    y = [0] * n
    c1 = min(n, n1)
    for i in range(c1):
        sat_add(y, i, div4096(x1[i] * H[256 + i * 256 // c1]))
    c2 = min(n, n2)
    for i in range(c2):
        sat_add(y, n - c2 + i, div4096(x2[n2 - c2 + i] * H[i * 256 // c2]))
    return 0.0, [], y


def silence(fs, d):
    v = f32(f32(f32(fs) * d) / 1000.0)
    v = min(v if v >= 1 else 0.0, f32(f32(fs) * 3600.0))
    return 0.0, [], [0] * int(v)


def phoneme(fs, f0, d, p1, m1, x1, p2, m2, x2):
    if not (d > 0) or not math.isfinite(d):
        return 0.0, [], []
    if not x1 and not x2:
        return silence(fs, d)
    if usable(p1, m1, len(x1)) and usable(p2, m2, len(x2)):
        return periodic(fs, f0, d, p1, m1, x1, p2, m2, x2)
    return aperiodic(fs, d, x1, x2)


def read_half(tokens, at):
    period = from_bits(int(tokens[at]))
    k = int(tokens[at + 1])
    marks = [int(v) for v in tokens[at + 2:at + 2 + k]]
    at += 2 + k
    n = int(tokens[at])
    samples = [int(v) for v in tokens[at + 1:at + 1 + n]]
    return period, marks, samples, at + 1 + n


def main():
    for line in sys.stdin:
        tokens = line.split()
        if not tokens:
            continue
        fs = int(tokens[0])
        f0, d = from_bits(int(tokens[1])), from_bits(int(tokens[2]))
        p1, m1, x1, at = read_half(tokens, 3)
        p2, m2, x2, _ = read_half(tokens, at)
        period, marks, y = phoneme(fs, f0, d, p1, m1, x1, p2, m2, x2)
        out = [str(to_bits(period)), str(len(marks))] + [str(m) for m in marks]
        out += [str(len(y))] + [str(v) for v in y]
        sys.stdout.write(' '.join(out) + '\n')
        sys.stdout.flush()
    return 0


if __name__ == '__main__':
    sys.exit(main())
