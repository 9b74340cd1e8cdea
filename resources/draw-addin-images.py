#!/usr/bin/python3
"""Draws the add-in's pictures into resources/addin/ and the add-in manager's into resources/frame/
(needs python3-pil).

205, 206, 211, 207, 208: the ribbon buttons (32 x 32 with alpha): print row, print sheet, print
selection, print settings, design label.
201, 203, 210, 202, 204: the same five as menu faces (16 x 16, 24-bit BMP on light grey).
601, 602, 603: the manager's pictures of the control library, the spreadsheet add-in and the
quick-entry plug-in (48 x 48 with alpha); 3079: its empty-list picture (96 x 96 with alpha).
"""
import os

from PIL import Image, ImageDraw

ROOT = os.path.dirname(os.path.abspath(__file__))
BLUE = (0, 155, 222, 255)
DARK = (38, 38, 38, 255)
GREEN = (33, 150, 83, 255)
ORANGE = (240, 140, 30, 255)


def printer(draw, s, accent):
    # A printer body with a sheet coming out; s is the picture's size.
    u = s / 32.0
    draw.rectangle([8 * u, 3 * u, 24 * u - 1, 12 * u], fill=(255, 255, 255, 255), outline=DARK)
    draw.rounded_rectangle([2 * u, 11 * u, 30 * u - 1, 23 * u], radius=max(1, 2 * u), fill=accent)
    draw.rectangle([8 * u, 19 * u, 24 * u - 1, 30 * u - 1], fill=(255, 255, 255, 255), outline=DARK)


def rows(draw, s, marks):
    u = s / 32.0
    for i, on in enumerate(marks):
        y = 22 * u + i * 2 * u
        draw.line([(10 * u, y), (22 * u, y)], fill=DARK if on else (160, 160, 160, 255), width=max(1, int(u)))


def ribbon(kind, s):
    image = Image.new("RGBA", (s, s), (0, 0, 0, 0))
    draw = ImageDraw.Draw(image)
    u = s / 32.0
    if kind == "line":
        printer(draw, s, BLUE)
        rows(draw, s, [True, False, False])
    elif kind == "page":
        printer(draw, s, BLUE)
        rows(draw, s, [True, True, True])
    elif kind == "select":
        printer(draw, s, GREEN)
        rows(draw, s, [False, True, True])
    elif kind == "config":
        draw.ellipse([4 * u, 4 * u, 28 * u - 1, 28 * u - 1], fill=ORANGE)
        draw.ellipse([11 * u, 11 * u, 21 * u - 1, 21 * u - 1], fill=(255, 255, 255, 255))
        for dx, dy in [(0, -1), (0, 1), (-1, 0), (1, 0)]:
            cx, cy = 16 * u + dx * 12 * u, 16 * u + dy * 12 * u
            draw.rectangle([cx - 3 * u, cy - 3 * u, cx + 3 * u - 1, cy + 3 * u - 1], fill=ORANGE)
    else:
        draw.rounded_rectangle([3 * u, 5 * u, 29 * u - 1, 27 * u - 1], radius=max(1, 3 * u), fill=BLUE)
        x = 7 * u
        for i, w in enumerate([2, 1, 1, 3, 1, 2, 2, 1, 3]):
            if i % 2 == 0:
                draw.rectangle([x, 9 * u, x + w * u - 1, 23 * u - 1], fill=(255, 255, 255, 255))
            x += w * u
    return image


def face(kind):
    picture = ribbon(kind, 16)
    back = Image.new("RGB", (16, 16), (192, 192, 192))
    back.paste(picture, (0, 0), picture)
    return back


def plugin(color, label_rows):
    image = Image.new("RGBA", (48, 48), (0, 0, 0, 0))
    draw = ImageDraw.Draw(image)
    draw.rounded_rectangle([2, 2, 45, 45], radius=8, fill=color)
    for i in range(label_rows):
        draw.rectangle([10, 12 + i * 8, 37, 15 + i * 8], fill=(255, 255, 255, 255))
    return image


def empty_list():
    image = Image.new("RGBA", (96, 96), (0, 0, 0, 0))
    draw = ImageDraw.Draw(image)
    draw.rounded_rectangle([14, 20, 81, 75], radius=8, outline=(200, 200, 200, 255), width=3)
    draw.line([(30, 40), (66, 40)], fill=(200, 200, 200, 255), width=3)
    draw.line([(30, 55), (56, 55)], fill=(200, 200, 200, 255), width=3)
    return image


def main():
    addin = os.path.join(ROOT, "addin")
    for number, kind in [(205, "line"), (206, "page"), (211, "select"), (207, "config"), (208, "design")]:
        ribbon(kind, 32).save(os.path.join(addin, "%d.png" % number))
    for number, kind in [(201, "line"), (203, "page"), (210, "select"), (202, "config"), (204, "design")]:
        face(kind).save(os.path.join(addin, "%d.bmp" % number))
    frame = os.path.join(ROOT, "frame")
    plugin(BLUE, 3).save(os.path.join(frame, "601.png"))
    plugin(GREEN, 4).save(os.path.join(frame, "602.png"))
    plugin(ORANGE, 2).save(os.path.join(frame, "603.png"))
    empty_list().save(os.path.join(frame, "3079.png"))


if __name__ == "__main__":
    main()
