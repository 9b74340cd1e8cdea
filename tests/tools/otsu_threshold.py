#!/usr/bin/env python3
"""Otsu threshold of a picture, written independently of the C++ code as a test oracle.

Input on stdin: a line "width height", then width*height*3 bytes of RGB. Output: the threshold t
(pixels with luma < t are black). The luma histogram is smoothed in place from bin 0 upwards, each
bin the rounded mean of the five around it (indices clamped, lower bins already smoothed); t is the
first k whose split into bins <= k and > k maximises the between-class variance, 1 without a split.
"""
import sys


def main():
    data = sys.stdin.buffer.read()
    header, pixels = data.split(b"\n", 1)
    width, height = (int(v) for v in header.split())
    hist = [0] * 256
    for i in range(width * height):
        r, g, b = pixels[3 * i], pixels[3 * i + 1], pixels[3 * i + 2]
        hist[(r * 299 + g * 587 + b * 114 + 500) // 1000] += 1
    for i in range(256):
        window = sum(hist[min(max(j, 0), 255)] for j in range(i - 2, i + 3))
        hist[i] = int(window / 5.0 + 0.5)
    total = sum(hist)
    best, best_variance = 1, -1.0
    for k in range(256):
        w0 = sum(hist[: k + 1])
        if w0 == 0:
            continue
        if w0 == total:
            break
        w1 = total - w0
        m0 = sum(i * hist[i] for i in range(k + 1)) / w0
        m1 = sum(i * hist[i] for i in range(k + 1, 256)) / w1
        variance = w0 * w1 * (m0 - m1) ** 2
        if variance > best_variance:
            best, best_variance = k, variance
    print(best)


main()
