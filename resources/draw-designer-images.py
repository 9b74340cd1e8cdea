#!/usr/bin/python3
"""Draws the add-in's local designer pictures into resources/designer/ (needs python3-pil and the
Font Awesome 4 font of fonts-font-awesome) and writes designer.qrc beside them (":/res/<id>").

Backgrounds 16000-16006; buttons from 16100, four ids each in the order of BUTTONS (normal,
active, disabled, disabled and checked); tools from 16400, three ids each (normal, active,
disabled). The order must match addin/local/LocalDesignerPictures.cpp.
"""
import os

from PIL import Image, ImageDraw, ImageFont

HERE = os.path.dirname(os.path.abspath(__file__))
OUT = os.path.join(HERE, "designer")
AWESOME = "/usr/share/fonts/truetype/font-awesome/fontawesome-webfont.ttf"
BLUE = (31, 94, 170, 255)
DARK = (51, 51, 51, 255)
RED = (200, 40, 40, 255)
GREY = (150, 150, 150, 255)
FACE = (236, 236, 236, 255)
ACTIVE = (200, 222, 246, 255)
ACTIVE_EDGE = (90, 140, 200, 255)
EDGE = (160, 160, 160, 255)

# (size, glyph, colour) in the order of LocalDesignerPictures.cpp.
BUTTONS = [
    ((32, 32), "\uf016", BLUE),  # 100 new
    ((32, 32), "\uf115", BLUE),  # 101 open
    ((32, 32), "\uf0c7", BLUE),  # 102 save
    ((32, 32), "\uf02f", DARK),  # 104 print
    ((32, 32), "\uf06e", DARK),  # 105 preview
    ((32, 32), "\uf00d", RED),  # 106 close
    ((32, 32), "\uf07e", DARK),  # 107 ruler
    ((32, 32), "\uf0e2", BLUE),  # 108 undo
    ((32, 32), "\uf01e", BLUE),  # 109 redo
    ((32, 32), "\uf00e", DARK),  # 110 zoom in
    ((32, 32), "\uf010", DARK),  # 111 zoom out
    ((32, 32), "\uf002", DARK),  # 112 actual size
    ((32, 32), "\uf1fc", DARK),  # 113 format brush
    ((32, 32), "\uf013", DARK),  # 114 settings
    ((32, 32), "\uf05a", BLUE),  # 115 about
    ((23, 15), "\uf040", DARK),  # 201 modify label
    ((23, 15), "\uf0c5", DARK),  # 202 copy label
    ((23, 15), "\uf014", RED),  # 203 delete label
    ((23, 15), "\uf002", DARK),  # 204 search
    ((11, 11), "\uf00d", DARK),  # 205 close search
    ((23, 15), "\uf021", DARK),  # 206 refresh
    ((23, 15), "\uf07b", BLUE),  # 209 new category
    ((23, 15), "\uf093", BLUE),  # 210 upload icons
    ((23, 15), "\uf014", RED),  # 211 delete icon
    ((23, 15), "\uf121", DARK),  # 220 JSON
    ((20, 18), "\uf062", DARK),  # 0 top
    ((20, 18), "\uf07d", DARK),  # 1 vertical centre
    ((20, 18), "\uf063", DARK),  # 2 bottom
    ((20, 18), "\uf060", DARK),  # 3 left
    ((20, 18), "\uf07e", DARK),  # 4 horizontal centre
    ((20, 18), "\uf061", DARK),  # 5 right
    ((20, 18), "\uf037", BLUE),  # 300 centre horizontally
    ((20, 18), "\uf039", BLUE),  # 301 centre vertically
    ((20, 18), "\uf07e", BLUE),  # 320 same width
    ((20, 18), "\uf07d", BLUE),  # 321 same height
    ((20, 18), "\uf0db", BLUE),  # 322 horizontal spacing
    ((20, 18), "\uf0c9", BLUE),  # 323 vertical spacing
    ((20, 18), "\uf0e2", DARK),  # 340 -1 degree
    ((20, 18), "\uf0e2", BLUE),  # 341 -90 degrees
    ((20, 18), "\uf01e", DARK),  # 342 +1 degree
    ((20, 18), "\uf01e", BLUE),  # 343 +90 degrees
    ((27, 15), "\uf053", DARK, 16),  # left column box: glyph right of its nine-grid's middle
    ((27, 15), "\uf053", DARK, -10),  # right column box: glyph left of it
]

# Tool palette (24 x 21).
TOOLS = ["\uf245", "\uf068", "\uf096", "\uf10c", "\uf219", "\uf0d8", "\uf0ce", "\uf031", "\uf03e", "\uf02a",
         "\uf029"]


def glyph(image, text, colour, edge=0):
    """edge > 0: centred in x edge..width; edge < 0: centred in x 0..-edge; 0: centred."""
    width, height = image.size
    font = ImageFont.truetype(AWESOME, max(7, min(width, height) * 12 // 16))
    draw = ImageDraw.Draw(image)
    box = draw.textbbox((0, 0), text, font=font)
    left, right = (edge, width) if edge > 0 else ((0, -edge) if edge < 0 else (0, width))
    x = left + (right - left - (box[2] - box[0])) // 2 - box[0]
    y = (height - (box[3] - box[1])) // 2 - box[1]
    draw.text((x, y), text, font=font, fill=colour)
    return image


def face(size, fill, edge):
    image = Image.new("RGBA", size, (0, 0, 0, 0))
    if fill is not None:
        ImageDraw.Draw(image).rectangle((0, 0, size[0] - 1, size[1] - 1), fill=fill, outline=edge)
    return image


def grey(image):
    pixels = image.load()
    for y in range(image.size[1]):
        for x in range(image.size[0]):
            r, g, b, a = pixels[x, y]
            level = (r * 30 + g * 59 + b * 11) // 100
            pixels[x, y] = (level // 2 + 100, level // 2 + 100, level // 2 + 100, a)
    return image


def states(size, text, colour, edge=0):
    normal = glyph(face(size, None, None), text, colour, edge)
    active = glyph(face(size, ACTIVE, ACTIVE_EDGE), text, colour, edge)
    disabled = grey(glyph(face(size, None, None), text, colour, edge))
    checked = grey(glyph(face(size, FACE, EDGE), text, colour, edge))
    return [normal, active, disabled, checked]


def background(size, fill, edge, band=None):
    image = Image.new("RGB", size, fill)
    draw = ImageDraw.Draw(image)
    if band is not None:
        draw.rectangle((0, 0, size[0] - 1, band[0]), fill=band[1])
    draw.rectangle((0, 0, size[0] - 1, size[1] - 1), outline=edge)
    return image


def main():
    os.makedirs(OUT, exist_ok=True)
    pictures = {
        16000: background((250, 38), (240, 240, 240), (200, 200, 200)),
        16001: background((100, 15), (228, 228, 228), (200, 200, 200)),
        16002: background((35, 35), (237, 237, 237), (190, 190, 190), (27, (222, 226, 232))),
        16003: background((44, 44), (245, 245, 245), (200, 200, 200)),
        16004: background((44, 44), (250, 250, 250), (190, 190, 190)),
        16005: background((20, 18), (222, 226, 232), (190, 190, 190)),
        16006: background((27, 55), (250, 250, 250), (190, 190, 190), (12, (222, 226, 232))),
    }
    for index, (size, text, colour, *edge) in enumerate(BUTTONS):
        for k, image in enumerate(states(size, text, colour, *edge)):
            pictures[16100 + 4 * index + k] = image
    for index, text in enumerate(TOOLS):
        normal, active, disabled, _ = states((24, 21), text, DARK)
        for k, image in enumerate([normal, active, disabled]):
            pictures[16400 + 3 * index + k] = image
    lines = ['<!DOCTYPE RCC>', '<RCC version="1.0">', '<qresource prefix="/res">']
    for resource in sorted(pictures):
        pictures[resource].save(os.path.join(OUT, "%d.png" % resource), optimize=True)
        lines.append('  <file alias="%d">designer/%d.png</file>' % (resource, resource))
    lines += ['</qresource>', '</RCC>']
    with open(os.path.join(HERE, "designer.qrc"), "w") as out:
        out.write("\n".join(lines) + "\n")


if __name__ == "__main__":
    main()
