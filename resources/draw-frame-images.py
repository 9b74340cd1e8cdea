#!/usr/bin/python3
"""Draws the main frame's toolbar button pictures into resources/frame/toolbar/ (needs python3-pil
and the Font Awesome 4 font of fonts-font-awesome).

Each picture is a two-page TIFF: page 1 normal, page 2 disabled (grey). The main toolbar's are
32 x 32, the other toolbars' 16 x 16, all with alpha. Writes frametoolbar.qrc beside them
(":/res/<id>", the program's pictures by resource id).
"""
import os

from PIL import Image, ImageDraw, ImageFont

HERE = os.path.dirname(os.path.abspath(__file__))
OUT = os.path.join(HERE, "frame", "toolbar")
AWESOME = "/usr/share/fonts/truetype/font-awesome/fontawesome-webfont.ttf"
BLUE = (31, 94, 170, 255)
DARK = (51, 51, 51, 255)
RED = (200, 40, 40, 255)
GREEN = (40, 140, 60, 255)

# Main toolbar (32 x 32): id -> (glyph, colour).
MAIN = {
    313: ("\uf016", BLUE),  # new
    314: ("\uf115", BLUE),  # open
    320: ("\uf0c7", BLUE),  # save
    316: ("\uf02f", DARK),  # print
    315: ("\uf06e", DARK),  # print sample
    329: ("\uf11c", DARK),  # quick entry
    318: ("\uf1da", BLUE),  # backup and restore
    319: ("\uf07e", DARK),  # ruler
    326: ("\uf00a", DARK),  # grid
    480: ("\uf0c4", DARK),  # cut
    481: ("\uf0c5", DARK),  # copy
    482: ("\uf0ea", DARK),  # paste
    322: ("\uf0e2", BLUE),  # undo
    317: ("\uf01e", BLUE),  # redo
    324: ("\uf00e", DARK),  # zoom in
    325: ("\uf010", DARK),  # zoom out
    323: ("\uf002", DARK),  # actual size
    311: ("\uf1fc", DARK),  # format painter
    321: ("\uf013", DARK),  # settings
    309: ("\uf0ee", BLUE),  # upload
    312: ("\uf05a", BLUE),  # about
}

# Font and object toolbars (16 x 16).
SMALL = {
    453: ("\uf032", DARK),  # bold
    454: ("\uf033", DARK),  # italic
    455: ("\uf0cd", DARK),  # underline
    456: ("\uf042", DARK),  # invert
    457: ("\uf031", RED),  # text colour
    458: ("\uf1fc", BLUE),  # background colour
    460: ("\uf036", DARK),  # left
    461: ("\uf037", DARK),  # centre
    462: ("\uf038", DARK),  # right
    463: ("\uf176", DARK),  # top
    464: ("\uf07d", DARK),  # middle
    465: ("\uf175", DARK),  # bottom
    468: ("\uf040", DARK),  # line colour
    469: ("\uf0c8", BLUE),  # fill colour
    431: ("\uf245", DARK),  # select
    435: ("\uf068", DARK),  # line
    437: ("\uf096", DARK),  # rectangle
    433: ("\uf1db", DARK),  # ellipse
    438: ("\uf0ce", DARK),  # table
    439: ("\uf031", DARK),  # text
    494: ("\uf0d0", DARK),  # word art
    434: ("\uf03e", DARK),  # picture
    430: ("\uf02a", DARK),  # 1-D code
    436: ("\uf029", DARK),  # 2-D code
    440: ("\uf1eb", DARK),  # RFID
    476: ("\uf01e", DARK),  # clockwise 1
    477: ("\uf01e", BLUE),  # clockwise 90
    478: ("\uf0e2", DARK),  # anticlockwise 1
    479: ("\uf0e2", BLUE),  # anticlockwise 90
}


def glyph(size, text, colour):
    image = Image.new("RGBA", (size, size), (0, 0, 0, 0))
    draw = ImageDraw.Draw(image)
    font = ImageFont.truetype(AWESOME, size * 13 // 16)
    box = draw.textbbox((0, 0), text, font=font)
    x = (size - (box[2] - box[0])) // 2 - box[0]
    y = (size - (box[3] - box[1])) // 2 - box[1]
    draw.text((x, y), text, font=font, fill=colour)
    return image


def shape(kind):
    """The pictures drawn from lines and boxes (16 x 16)."""
    image = Image.new("RGBA", (16, 16), (0, 0, 0, 0))
    d = ImageDraw.Draw(image)
    box = (74, 128, 200, 255)
    if kind == "diamond":
        d.polygon([(8, 1), (14, 8), (8, 14), (2, 8)], outline=DARK)
    elif kind == "triangle":
        d.polygon([(8, 2), (14, 13), (2, 13)], outline=DARK)
    elif kind in ("top", "vcentre", "bottom"):
        y = {"top": 1, "vcentre": 7, "bottom": 14}[kind]
        d.line([(1, y), (14, y)], fill=DARK)
        tops = {"top": (2, 2), "vcentre": (4, 2), "bottom": (6, 3)}[kind]
        d.rectangle([3, tops[0], 6, tops[0] + 8], outline=box, fill=box)
        d.rectangle([9, tops[1], 12, tops[1] + 5 + (3 if kind == "vcentre" else 0)], outline=box, fill=box)
    elif kind in ("left", "hcentre", "right"):
        x = {"left": 1, "hcentre": 7, "right": 14}[kind]
        d.line([(x, 1), (x, 14)], fill=DARK)
        lefts = {"left": (2, 2), "hcentre": (3, 5), "right": (5, 8)}[kind]
        d.rectangle([lefts[0], 3, lefts[0] + 9, 6], outline=box, fill=box)
        d.rectangle([lefts[1], 9, lefts[1] + 5, 12], outline=box, fill=box)
    elif kind == "page-h":
        d.rectangle([0, 0, 15, 15], outline=DARK)
        d.line([(7, 2), (7, 13)], fill=RED)
        d.rectangle([4, 5, 11, 10], outline=box, fill=box)
    elif kind == "page-v":
        d.rectangle([0, 0, 15, 15], outline=DARK)
        d.line([(2, 7), (13, 7)], fill=RED)
        d.rectangle([5, 4, 10, 11], outline=box, fill=box)
    elif kind == "same-width":
        d.rectangle([3, 2, 12, 5], outline=box, fill=box)
        d.rectangle([3, 10, 12, 13], outline=box, fill=box)
        d.line([(1, 7), (14, 7)], fill=DARK)
    elif kind == "same-height":
        d.rectangle([2, 3, 5, 12], outline=box, fill=box)
        d.rectangle([10, 3, 13, 12], outline=box, fill=box)
        d.line([(7, 1), (7, 14)], fill=DARK)
    elif kind == "space-h":
        for x in (1, 6, 11):
            d.rectangle([x, 4, x + 3, 11], outline=box, fill=box)
    elif kind == "space-v":
        for y in (1, 6, 11):
            d.rectangle([4, y, 11, y + 3], outline=box, fill=box)
    return image


PANES = {
    163: ("\uf02c", BLUE),  # label panes
    165: ("\uf03e", BLUE),  # picture panes
    169: ("\uf022", BLUE),  # data-source and properties panes
}

SHAPES = {
    432: "diamond",
    441: "triangle",
    425: "top",
    423: "vcentre",
    420: "bottom",
    422: "left",
    421: "hcentre",
    424: "right",
    492: "page-h",
    493: "page-v",
    488: "same-width",
    489: "same-height",
    490: "space-h",
    491: "space-v",
}


def disabled(image):
    grey = image.convert("LA").convert("RGBA")
    pixels = grey.load()
    for y in range(grey.height):
        for x in range(grey.width):
            r, g, b, a = pixels[x, y]
            level = 128 + r // 3
            pixels[x, y] = (level, level, level, a * 2 // 3)
    return grey


def save(resource, image):
    path = os.path.join(OUT, "%d.tif" % resource)
    image.save(path, save_all=True, append_images=[disabled(image)], compression="tiff_deflate")
    return "toolbar/%d.tif" % resource


def main():
    os.makedirs(OUT, exist_ok=True)
    files = {}
    for resource, (text, colour) in MAIN.items():
        files[resource] = save(resource, glyph(32, text, colour))
    for resource, (text, colour) in SMALL.items():
        files[resource] = save(resource, glyph(16, text, colour))
    for resource, kind in SHAPES.items():
        files[resource] = save(resource, shape(kind))
    for resource, (text, colour) in PANES.items():
        glyph(16, text, colour).save(os.path.join(OUT, "%d.png" % resource))
        files[resource] = "toolbar/%d.png" % resource
    lines = ['<!DOCTYPE RCC>',
             '<!-- The main frame\'s toolbar pictures by resource id: ":/res/<id>". Drawn by draw-frame-images.py. -->',
             '<RCC version="1.0">', '  <qresource prefix="/res">']
    for resource in sorted(files):
        lines.append('    <file alias="%d">frame/%s</file>' % (resource, files[resource]))
    lines += ['  </qresource>', '</RCC>', '']
    with open(os.path.join(HERE, "frametoolbar.qrc"), "w") as qrc:
        qrc.write("\n".join(lines))


if __name__ == "__main__":
    main()
