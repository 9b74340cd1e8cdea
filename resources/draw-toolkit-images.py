#!/usr/bin/python3
"""Draws the control toolkit's pictures into resources/toolkit/ (run from anywhere; needs python3-pil).

Spin box (78 x 30): an edit field 0..31 and two buttons, increment 32..54 and decrement 55..77.
  13436 at the maximum (increment greyed)   13437 at the minimum (decrement greyed)
  13438 normal                              13439 increment pressed
  13440 decrement pressed                   13441 disabled
  13442 the edit-field overlay shown while typing (31 x 30)
Scroll-bar thumb (16 x 15): 12504, drawn as a nine-grid with 4-pixel corners.
Scroll-bar arrows, horizontal 16 x 15 and vertical 15 x 16 (normal, pressed, cannot scroll):
  left 12500 12514 12501   right 12503 12515 12502   up 12508 12516 12506   down 12509 12517 12507
Scroll-bar track patterns (16 x 16): 12505 horizontal, 12511 vertical.
Tree icon strip (48 x 15): 12534, three 16 x 15 pictures (closed folder, open folder, label) on
#FF00FF, the colour the tree draws as transparent.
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


ARROW_FACE = (226, 230, 236)
ARROW_FACE_PRESSED = (176, 196, 226)
ARROW_GLYPH_OFF = (176, 180, 188)
TRACK = (244, 245, 247)
TRACK_DOT = (232, 234, 238)
KEY = (255, 0, 255)


def arrow(name, direction, face, glyph):
    """A bar button with a triangle pointing left, right, up or down."""
    horizontal = direction in ("left", "right")
    w, h = (16, 15) if horizontal else (15, 16)
    img = Image.new("RGB", (w, h), face)
    draw = ImageDraw.Draw(img)
    draw.rectangle([0, 0, w - 1, h - 1], outline=FRAME)
    cx, cy = (w - 1) / 2, (h - 1) / 2
    if direction == "left":
        points = [(cx - 2, cy), (cx + 2, cy - 4), (cx + 2, cy + 4)]
    elif direction == "right":
        points = [(cx + 2, cy), (cx - 2, cy - 4), (cx - 2, cy + 4)]
    elif direction == "up":
        points = [(cx, cy - 2), (cx - 4, cy + 2), (cx + 4, cy + 2)]
    else:
        points = [(cx, cy + 2), (cx - 4, cy - 2), (cx + 4, cy - 2)]
    draw.polygon(points, fill=glyph)
    img.save(os.path.join(OUT, name))


def track(name, horizontal):
    """A light track with a faint groove along the bar."""
    img = Image.new("RGB", (16, 16), TRACK)
    draw = ImageDraw.Draw(img)
    if horizontal:
        draw.line([0, 0, 15, 0], fill=TRACK_DOT)
        draw.line([0, 15, 15, 15], fill=TRACK_DOT)
    else:
        draw.line([0, 0, 0, 15], fill=TRACK_DOT)
        draw.line([15, 0, 15, 15], fill=TRACK_DOT)
    img.save(os.path.join(OUT, name))


def tree_icons(name):
    """Closed folder, open folder and label, each 16 x 15, on the transparent key colour."""
    img = Image.new("RGB", (48, 15), KEY)
    draw = ImageDraw.Draw(img)
    folder, folder_dark, folder_light = (236, 192, 84), (176, 132, 40), (250, 220, 140)
    # closed folder
    draw.rectangle([1, 2, 6, 4], fill=folder, outline=folder_dark)
    draw.rectangle([1, 4, 14, 13], fill=folder, outline=folder_dark)
    draw.line([2, 5, 13, 5], fill=folder_light)
    # open folder
    draw.rectangle([17, 2, 22, 4], fill=folder, outline=folder_dark)
    draw.rectangle([17, 4, 29, 13], fill=folder_dark)
    draw.polygon([(18, 7), (31, 7), (29, 13), (17, 13)], fill=folder_light, outline=folder_dark)
    # label: a white card with a barcode
    draw.rectangle([35, 1, 44, 13], fill=(255, 255, 255), outline=(96, 104, 120))
    for x in (37, 38, 40, 42):
        draw.line([x, 4, x, 9], fill=(0, 0, 0))
    draw.line([37, 11, 42, 11], fill=(150, 156, 168))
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
    glyph = GLYPH
    for direction in ("left", "right", "up", "down"):
        arrow("scroll-%s.png" % direction, direction, ARROW_FACE, glyph)
        arrow("scroll-%s-pressed.png" % direction, direction, ARROW_FACE_PRESSED, GLYPH_PRESSED)
        arrow("scroll-%s-off.png" % direction, direction, ARROW_FACE, ARROW_GLYPH_OFF)
    track("scroll-track-h.png", horizontal=True)
    track("scroll-track-v.png", horizontal=False)
    tree_icons("tree-icons.png")


if __name__ == "__main__":
    main()
