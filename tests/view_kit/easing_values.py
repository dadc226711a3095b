#!/usr/bin/env python3
"""Writes easing_values.inc, the expected values of easing_test.cpp: double precision, straight from the formulas.

Run it from this folder: python3 easing_values.py > easing_values.inc
"""
import math

S = 1.70158


def back_in(t, b, c, d, s=S):
    u = t / d
    return c * u * u * ((s + 1) * u - s) + b


def back_out(t, b, c, d, s=S):
    w = t / d - 1
    return c * (w * w * ((s + 1) * w + s) + 1) + b


def back_in_out(t, b, c, d, s=S):
    s *= 1.525
    v = t / (d / 2)
    if v < 1:
        return c / 2 * (v * v * ((s + 1) * v - s)) + b
    w = v - 2
    return c / 2 * (w * w * ((s + 1) * w + s) + 2) + b


def bounce_out(t, b, c, d):
    u = t / d
    if u < 1 / 2.75:
        return c * 7.5625 * u * u + b
    if u < 2 / 2.75:
        w = u - 1.5 / 2.75
        return c * (7.5625 * w * w + 0.75) + b
    if u < 2.5 / 2.75:
        w = u - 2.25 / 2.75
        return c * (7.5625 * w * w + 0.9375) + b
    w = u - 2.625 / 2.75
    return c * (7.5625 * w * w + 0.984375) + b


def bounce_in(t, b, c, d):
    return c - bounce_out(d - t, 0, c, d) + b


def bounce_in_out(t, b, c, d):
    if t < d / 2:
        return 0.5 * (c - bounce_out(d - 2 * t, 0, c, d)) + b
    return 0.5 * bounce_out(2 * t - d, 0, c, d) + 0.5 * c + b


def spring(c, a, p):
    if a == 0 or abs(c) > a:
        return c, p / 4
    return a, p / (2 * math.pi) * math.asin(c / a)


def elastic_in(t, b, c, d, a=0, p=0):
    if t == 0:
        return b
    u = t / d
    if u == 1:
        return b + c
    p = p or 0.3 * d
    a, s = spring(c, a, p)
    w = u - 1
    return -(a * 2 ** (10 * w) * math.sin((w * d - s) * 2 * math.pi / p)) + b


def elastic_out(t, b, c, d, a=0, p=0):
    if t == 0:
        return b
    u = t / d
    if u == 1:
        return b + c
    p = p or 0.3 * d
    a, s = spring(c, a, p)
    return a * 2 ** (-10 * u) * math.sin((u * d - s) * 2 * math.pi / p) + c + b


def elastic_in_out(t, b, c, d, a=0, p=0):
    if t == 0:
        return b
    v = t / (d / 2)
    if v == 2:
        return b + c
    p = p or 0.45 * d
    a, s = spring(c, a, p)
    w = v - 1
    wave = math.sin((w * d - s) * 2 * math.pi / p)
    if v < 1:
        return -0.5 * a * 2 ** (10 * w) * wave + b
    return 0.5 * a * 2 ** (-10 * w) * wave + c + b


def expo_in(t, b, c, d):
    return b if t == 0 else c * 2 ** (10 * (t / d - 1)) + b - 0.001 * c


def expo_out(t, b, c, d):
    return b + c if t == d else c * (1 - 2 ** (-10 * t / d)) + b


def expo_in_out(t, b, c, d):
    if t == 0:
        return b
    if t == d:
        return b + c
    v = t / (d / 2)
    if v < 1:
        return c / 2 * 2 ** (10 * (v - 1)) + b
    return c / 2 * (2 - 2 ** (-10 * (v - 1))) + b


def circ_in(t, b, c, d):
    u = t / d
    return -c * (math.sqrt(1 - u * u) - 1) + b


def circ_out(t, b, c, d):
    w = t / d - 1
    return c * math.sqrt(1 - w * w) + b


def circ_in_out(t, b, c, d):
    v = t / (d / 2)
    if v < 1:
        return -c / 2 * (math.sqrt(1 - v * v) - 1) + b
    w = v - 2
    return c / 2 * (math.sqrt(1 - w * w) + 1) + b


def power(n):
    def ease_in(t, b, c, d):
        return c * (t / d) ** n + b

    def ease_out(t, b, c, d):
        w = t / d - 1
        return (c * (w ** n + 1) if n % 2 else -c * (w ** n - 1)) + b

    def ease_in_out(t, b, c, d):
        v = t / (d / 2)
        if v < 1:
            return c / 2 * v ** n + b
        if n == 2:
            w = v - 1
            return -c / 2 * (w * (w - 2) - 1) + b
        w = v - 2
        return (c / 2 * (w ** n + 2) if n % 2 else -c / 2 * (w ** n - 2)) + b

    return ease_in, ease_out, ease_in_out


def linear(t, b, c, d):
    return c * t / d + b


def sine_in(t, b, c, d):
    return -c * math.cos(t / d * math.pi / 2) + c + b


def sine_out(t, b, c, d):
    return c * math.sin(t / d * math.pi / 2) + b


def sine_in_out(t, b, c, d):
    return -c / 2 * (math.cos(math.pi * t / d) - 1) + b


quad, cubic, quart, quint = power(2), power(3), power(4), power(5)
STYLES = [linear, linear, linear, linear, back_in, back_out, back_in_out, bounce_in, bounce_out, bounce_in_out,
          circ_in, circ_out, circ_in_out, *cubic, elastic_in, elastic_out, elastic_in_out,
          expo_in, expo_out, expo_in_out, *quad, *quart, *quint, sine_in, sine_out, sine_in_out, *quint]
assert len(STYLES) == 37

# Both ends, and the halves of the in-out forms; a falling curve too.
CASES = [(t, 2, 3) for t in [0, 0.3, 0.75, 1.2, 1.5]] + [(t, -1, -5) for t in [0.3, 1.2]]
print("// Written by easing_values.py.\n\nconstexpr CurveCase kCurveCases[] = {")
for index, curve in enumerate(STYLES):
    for t, b, c in CASES:
        print(f"{{{index}, {float(t)}f, {b}, {c}, 1.5f, {curve(t, b, c, 1.5)!r}}},")

print("};\n\nconstexpr FullCase kFullCases[] = {")
for kind, curve in enumerate([back_in, back_out, back_in_out]):
    for t in [0.2, 0.7, 1.1]:
        print(f"{{{kind}, {float(t)}f, 1, 4, 1.5f, 2.5f, 0, {curve(t, 1, 4, 1.5, 2.5)!r}}},")
for kind, curve in enumerate([elastic_in, elastic_out, elastic_in_out], start=3):
    for t in [0.2, 0.7, 1.1]:
        for a, p in [(6, 0.5), (1, 0.4)]:
            print(f"{{{kind}, {float(t)}f, 1, 4, 1.5f, {float(a)}f, {float(p)}f, {curve(t, 1, 4, 1.5, a, p)!r}}},")
print("};")
