#!/usr/bin/python3
"""Draws the control toolkit's pictures into resources/toolkit/ (run from anywhere; needs python3-pil).

Spin box (78 x 30): an edit field 0..31 and two buttons, increment 32..54 and decrement 55..77.
  13436 at the maximum (increment greyed)   13437 at the minimum (decrement greyed)
  13438 normal                              13439 increment pressed
  13440 decrement pressed                   13441 disabled
  13442 the edit-field overlay shown while typing (31 x 30)
Scroll-bar thumb (16 x 15): 12504, drawn as a nine-grid with 4-pixel corners.
"""
import os
from PIL import Image, ImageDraw

HERE = os.path.dirname(os.path.abspath(__file__))
OUT = os.path.join(HERE, "toolkit")

FRAME = (150, 160, 176)
FIELD = (255, 255, 255)
FACE = (232, 236, 242)
FACE_PRESSED = (176, 196, 226)
FACE_OFF = (244, 245, 247)
GLYPH = (70, 78, 96)
GLYPH_PRESSED = (30, 50, 90)
GLYPH_OFF = (196, 200, 208)
FOCUS = (60, 140, 230)

INC = (32, 55)
DEC = (55, 78)


def button(draw, span, face, glyph, plus):
    left, right = span
    draw.rectangle([left, 1, right - 2, 28], fill=face)
    draw.line([left - 1, 0, left - 1, 29], fill=FRAME)
    cx, cy = (left + right - 1) // 2, 15
    draw.rectangle([cx - 5, cy - 1, cx + 5, cy], fill=glyph)
    if plus:
        draw.rectangle([cx - 1, cy - 6, cx, cy + 5], fill=glyph)


def spin(name, inc, dec, field=FIELD):
    img = Image.new("RGB", (78, 30), FRAME)
    draw = ImageDraw.Draw(img)
    draw.rectangle([1, 1, 30, 28], fill=field)
    button(draw, INC, *inc, plus=True)
    button(draw, DEC, *dec, plus=False)
    draw.rectangle([0, 0, 77, 29], outline=FRAME)
    img.save(os.path.join(OUT, name))


def overlay(name):
    img = Image.new("RGB", (31, 30), FIELD)
    draw = ImageDraw.Draw(img)
    draw.rectangle([0, 0, 30, 29], outline=FOCUS)
    draw.rectangle([1, 1, 29, 28], outline=FOCUS)
    img.save(os.path.join(OUT, name))


def thumb(name):
    img = Image.new("RGB", (16, 15), (240, 240, 240))
    draw = ImageDraw.Draw(img)
    draw.rounded_rectangle([0, 0, 15, 14], radius=3, fill=(200, 210, 224), outline=(120, 134, 156))
    draw.line([2, 1, 13, 1], fill=(236, 240, 246))  # top highlight
    draw.line([1, 2, 1, 12], fill=(236, 240, 246))  # left highlight
    draw.line([2, 13, 13, 13], fill=(168, 180, 198))  # bottom shade
    draw.line([14, 2, 14, 12], fill=(168, 180, 198))  # right shade
    img.save(os.path.join(OUT, name))


def main():
    os.makedirs(OUT, exist_ok=True)
    normal, pressed, off = (FACE, GLYPH), (FACE_PRESSED, GLYPH_PRESSED), (FACE_OFF, GLYPH_OFF)
    spin("spin-at-max.png", off, normal)
    spin("spin-at-min.png", normal, off)
    spin("spin-normal.png", normal, normal)
    spin("spin-increment-pressed.png", pressed, normal)
    spin("spin-decrement-pressed.png", normal, pressed)
    spin("spin-disabled.png", off, off, field=FACE_OFF)
    overlay("spin-edit-field.png")
    thumb("scroll-thumb.png")


if __name__ == "__main__":
    main()
