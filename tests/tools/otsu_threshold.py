#!/usr/bin/env python3
"""Otsu threshold of a picture, written independently of the C++ code as a test oracle.

Input on stdin: a line "width height", then width*height*3 bytes of RGB. Output: the threshold t
(pixels with luma < t are black) after a 5-bin moving-average smoothing of the luma histogram.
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
    if sum(1 for n in hist if n) < 2:
        print(1)
        return
    smooth = []
    for i in range(256):
        window = sum(hist[j] for j in range(i - 2, i + 3) if 0 <= j < 256)
        smooth.append(int(window / 5 + 0.5))
    total = sum(smooth)
    best, best_variance = 1, 0.0
    for t in range(1, 256):
        w0 = sum(smooth[:t])
        w1 = total - w0
        if w0 == 0 or w1 == 0:
            continue
        m0 = sum(i * smooth[i] for i in range(t)) / w0
        m1 = sum(i * smooth[i] for i in range(t, 256)) / w1
        variance = w0 * w1 * (m0 - m1) ** 2
        if variance > best_variance:
            best, best_variance = t, variance
    print(best)


main()
