#!/usr/bin/python3
"""Draws the designer's welcome and about pictures into resources/shell/ (needs python3-pil).

427: the welcome picture (399 x 480); the program draws its version, slogan, notice and web
address onto the lower band (y 373 to 470).
15110: the about box's logo (96 x 96 with alpha).
15112, 15113: the about box's close button (16 x 16 with alpha), normal and hovered.
186: the user label pane's toolbar strip (48 x 16 with alpha): new category, hide categories
without labels, category manager.
174: the picture pane's toolbar button "add picture" (16 x 16 with alpha).
"""
import os

from PIL import Image, ImageDraw

HERE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "shell")
BLUE = (0, 155, 222)


def barcode(draw, left, top, height, scale):
    widths = [2, 1, 1, 3, 1, 2, 2, 1, 3, 1, 1, 2, 1, 3, 2, 1, 1, 2, 3, 1, 2, 1]
    x = left
    for i, w in enumerate(widths):
        if i % 2 == 0:
            draw.rectangle([x, top, x + w * scale - 1, top + height - 1], fill=(38, 38, 38, 255))
        x += w * scale
    return x


def welcome():
    image = Image.new("RGB", (399, 480), (255, 255, 255))
    draw = ImageDraw.Draw(image)
    for y in range(340):
        shade = 222 + (255 - 222) * y // 339
        draw.line([(0, y), (398, y)], fill=(shade * 0 // 255, 155 + (y * 60) // 339, shade))
    draw.rectangle([0, 340, 398, 343], fill=BLUE)
    draw.rounded_rectangle([100, 80, 298, 260], radius=16, fill=(255, 255, 255))
    barcode(draw, 142, 110, 110, 3)
    draw.rectangle([0, 472, 398, 479], fill=BLUE)
    image.save(os.path.join(HERE, "welcome.png"))


def logo():
    image = Image.new("RGBA", (96, 96), (0, 0, 0, 0))
    draw = ImageDraw.Draw(image)
    draw.rounded_rectangle([0, 0, 95, 95], radius=14, fill=BLUE + (255,))
    draw.rounded_rectangle([12, 16, 83, 79], radius=6, fill=(255, 255, 255, 255))
    barcode(draw, 29, 24, 48, 1)
    image.save(os.path.join(HERE, "about-logo.png"))


def close(name, colour):
    image = Image.new("RGBA", (16, 16), (0, 0, 0, 0))
    draw = ImageDraw.Draw(image)
    draw.line([(3, 3), (12, 12)], fill=colour, width=2)
    draw.line([(3, 12), (12, 3)], fill=colour, width=2)
    image.save(os.path.join(HERE, name))


def folder(draw, x):
    draw.polygon([(x + 1, 4), (x + 6, 4), (x + 7, 5), (x + 14, 5), (x + 14, 13), (x + 1, 13)],
                 fill=(240, 196, 80, 255), outline=(160, 120, 30, 255))


def label_pane_toolbar():
    image = Image.new("RGBA", (48, 16), (0, 0, 0, 0))
    draw = ImageDraw.Draw(image)
    folder(draw, 0)
    draw.rectangle([9, 1, 10, 8], fill=(40, 150, 40, 255))
    draw.rectangle([6, 4, 13, 5], fill=(40, 150, 40, 255))
    draw.polygon([(17, 2), (30, 2), (25, 8), (25, 14), (22, 12), (22, 8)], fill=BLUE + (255,))
    folder(draw, 32)
    for y in (7, 9, 11):
        draw.line([(35, y), (44, y)], fill=(90, 70, 20, 255))
    image.save(os.path.join(HERE, "label-pane-toolbar.png"))


def picture_pane_toolbar():
    image = Image.new("RGBA", (16, 16), (0, 0, 0, 0))
    draw = ImageDraw.Draw(image)
    draw.rectangle([1, 3, 12, 13], fill=(255, 255, 255, 255), outline=(90, 90, 90, 255))
    draw.polygon([(2, 12), (5, 8), (8, 11), (10, 9), (11, 12)], fill=BLUE + (255,))
    draw.rectangle([12, 0, 13, 7], fill=(40, 150, 40, 255))
    draw.rectangle([9, 3, 16, 4], fill=(40, 150, 40, 255))
    image.save(os.path.join(HERE, "picture-pane-toolbar.png"))


if __name__ == "__main__":
    os.makedirs(HERE, exist_ok=True)
    welcome()
    logo()
    close("about-close.png", (68, 68, 68, 255))
    close("about-close-hover.png", (222, 40, 40, 255))
    label_pane_toolbar()
    picture_pane_toolbar()
