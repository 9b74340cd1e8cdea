#!/usr/bin/python3
"""Draws the designer's toolbar pictures into resources/toolbar/ (needs python3-pil and the
DejaVu fonts).

Each button picture is a TIFF of two pages with alpha: page 1 normal, page 2 disabled (grey).
The main toolbar's pictures are 32 x 32, all others 16 x 16. 451 is the tooltip icon (PNG, 16 x 16).
"""
import os

from PIL import Image, ImageDraw, ImageFont

HERE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "toolbar")
FONTS = "/usr/share/fonts/truetype/dejavu/"
INK = (40, 40, 40, 255)
BLUE = (0, 120, 215, 255)
RED = (200, 40, 40, 255)
GREEN = (30, 150, 60, 255)
PAPER = (255, 255, 255, 255)


def font(size, bold=False, italic=False):
    name = "DejaVuSans" + {(False, False): "", (True, False): "-Bold", (False, True): "-Oblique",
                           (True, True): "-BoldOblique"}[(bold, italic)]
    return ImageFont.truetype(FONTS + name + ".ttf", size)


def letter(d, s, text, colour=INK, bold=False, italic=False, underline=False, size=None):
    f = font(size or int(s * 0.8), bold, italic)
    box = d.textbbox((0, 0), text, font=f)
    x = (s - (box[2] - box[0])) // 2 - box[0]
    y = (s - (box[3] - box[1])) // 2 - box[1]
    d.text((x, y), text, font=f, fill=colour)
    if underline:
        d.line([(3, s - 2), (s - 4, s - 2)], fill=colour)


def bars(d, s, lefts, widths, tops, colour=BLUE):
    for left, width, top in zip(lefts, widths, tops):
        d.rectangle([left, top, left + width - 1, top + 2], fill=colour)


# 16 x 16 pictures.
def align(kind):
    def draw(d, s):
        if kind in ("top", "vmid", "bottom"):
            y = {"top": 1, "vmid": 7, "bottom": 14}[kind]
            d.line([(0, y), (15, y)], fill=RED)
            tops = {"top": (2, 2), "vmid": (3, 5), "bottom": (5, 9)}[kind]
            d.rectangle([2, tops[0], 6, tops[0] + (11 if kind != "bottom" else 4) + (0 if kind == "top" else 0)],
                        fill=BLUE)
            d.rectangle([9, tops[1], 13, tops[1] + 5], fill=BLUE)
        else:
            x = {"left": 1, "hmid": 7, "right": 14}[kind]
            d.line([(x, 0), (x, 15)], fill=RED)
            lefts = {"left": (2, 2), "hmid": (2, 5), "right": (3, 9)}[kind]
            d.rectangle([lefts[0], 2, lefts[0] + 10, 6], fill=BLUE)
            d.rectangle([lefts[1], 9, lefts[1] + 4, 13], fill=BLUE)
    return draw


def text_align(kind):
    def draw(d, s):
        if kind in ("left", "centre", "right"):
            for i, w in enumerate((12, 8, 12, 6)):
                x = {"left": 2, "centre": 2 + (12 - w) // 2, "right": 14 - w}[kind]
                d.line([(x, 3 + i * 3), (x + w - 1, 3 + i * 3)], fill=INK)
        else:
            d.rectangle([1, 1, 14, 14], outline=(150, 150, 150, 255))
            y = {"top": 3, "middle": 7, "bottom": 11}[kind]
            d.line([(4, y), (11, y)], fill=INK)
            d.line([(4, y + 1), (9, y + 1)], fill=INK)
    return draw


def same(kind):
    def draw(d, s):
        if kind == "width":
            d.rectangle([2, 2, 13, 5], fill=BLUE)
            d.rectangle([2, 9, 13, 12], fill=BLUE)
            d.line([(1, 14), (14, 14)], fill=RED)
        elif kind == "height":
            d.rectangle([2, 2, 5, 13], fill=BLUE)
            d.rectangle([9, 2, 12, 13], fill=BLUE)
            d.line([(14, 1), (14, 14)], fill=RED)
        elif kind == "hspace":
            for x in (1, 6, 11):
                d.rectangle([x, 4, x + 3, 11], fill=BLUE)
        elif kind == "vspace":
            for y in (1, 6, 11):
                d.rectangle([4, y, 11, y + 3], fill=BLUE)
        elif kind == "hcentre":
            d.line([(7, 0), (7, 15)], fill=RED, width=1)
            d.rectangle([3, 5, 12, 10], outline=BLUE)
            d.line([(0, 7), (2, 7)], fill=INK)
            d.line([(13, 7), (15, 7)], fill=INK)
        else:  # vcentre
            d.line([(0, 7), (15, 7)], fill=RED, width=1)
            d.rectangle([5, 3, 10, 12], outline=BLUE)
            d.line([(7, 0), (7, 2)], fill=INK)
            d.line([(7, 13), (7, 15)], fill=INK)
    return draw


def rotate(clockwise, quarter):
    def draw(d, s):
        d.arc([2, 2, 13, 13], 200 if clockwise else -20, 340 if clockwise else 160, fill=BLUE, width=2)
        tip = (13, 8) if clockwise else (2, 8)
        d.polygon([tip, (tip[0] - 3, tip[1] - 3), (tip[0] + 3, tip[1] - 3)], fill=BLUE)
        letter(d, s, "90" if quarter else "1", INK, size=6 if quarter else 7)
    return draw


def tool(kind):
    def draw(d, s):
        if kind == "select":
            d.polygon([(4, 1), (4, 13), (7, 10), (10, 15), (12, 14), (9, 9), (13, 9)], fill=PAPER, outline=INK)
        elif kind == "line":
            d.line([(2, 13), (13, 2)], fill=INK, width=2)
        elif kind == "box":
            d.rectangle([2, 3, 13, 12], outline=INK, width=2)
        elif kind == "ellipse":
            d.ellipse([1, 3, 14, 12], outline=INK, width=2)
        elif kind == "diamond":
            d.polygon([(8, 1), (14, 8), (8, 14), (2, 8)], outline=INK)
            d.polygon([(8, 3), (12, 8), (8, 12), (4, 8)], outline=INK)
        elif kind == "triangle":
            d.polygon([(8, 2), (14, 13), (2, 13)], outline=INK)
            d.polygon([(8, 4), (12, 12), (4, 12)], outline=INK)
        elif kind == "table":
            d.rectangle([1, 2, 14, 13], outline=INK)
            d.line([(1, 6), (14, 6)], fill=INK)
            d.line([(1, 10), (14, 10)], fill=INK)
            d.line([(7, 2), (7, 13)], fill=INK)
        elif kind == "text":
            letter(d, s, "T", INK, bold=True, size=14)
        elif kind == "wordart":
            letter(d, s, "A", BLUE, bold=True, italic=True, size=14)
        elif kind == "picture":
            d.rectangle([1, 2, 14, 13], outline=INK, fill=(200, 230, 255, 255))
            d.polygon([(2, 12), (6, 6), (9, 10), (11, 8), (13, 12)], fill=GREEN)
            d.ellipse([9, 3, 12, 6], fill=(240, 180, 0, 255))
        elif kind == "barcode":
            x = 1
            for w in (1, 2, 1, 1, 3, 1, 2, 1):
                d.rectangle([x, 2, x + w - 1, 13], fill=INK)
                x += w + 1 if x < 13 else 0
        elif kind == "code2d":
            for (x, y) in ((1, 1), (10, 1), (1, 10)):
                d.rectangle([x, y, x + 4, y + 4], outline=INK)
                d.rectangle([x + 2, y + 2, x + 2, y + 2], fill=INK)
            for (x, y) in ((8, 8), (11, 9), (9, 12), (13, 13), (7, 3), (3, 7)):
                d.rectangle([x, y, x + 1, y + 1], fill=INK)
        elif kind == "rfid":
            d.rectangle([6, 6, 9, 9], fill=INK)
            d.arc([3, 3, 12, 12], 0, 360, fill=BLUE)
            d.arc([0, 0, 15, 15], -60, 60, fill=BLUE)
            d.arc([0, 0, 15, 15], 120, 240, fill=BLUE)
    return draw


def colour(kind):
    def draw(d, s):
        if kind == "text":
            letter(d, s, "A", INK, bold=True, size=13)
        elif kind == "back":
            d.polygon([(3, 9), (8, 3), (13, 9), (8, 14)], fill=(180, 180, 180, 255), outline=INK)
        elif kind == "line":
            d.line([(2, 13), (13, 2)], fill=INK, width=2)
        else:
            d.polygon([(3, 8), (8, 2), (13, 8), (8, 14)], fill=(120, 160, 220, 255), outline=INK)
    return draw


# 32 x 32 pictures of the main toolbar.
def sheet(mark):
    def draw(d, s):
        d.polygon([(6, 2), (20, 2), (26, 8), (26, 29), (6, 29)], fill=PAPER, outline=INK)
        d.line([(20, 2), (20, 8), (26, 8)], fill=INK)
        mark(d, s)
    return draw


def big(symbol, colour=BLUE, size=18, bold=True):
    def mark(d, s):
        f = font(size, bold)
        box = d.textbbox((0, 0), symbol, font=f)
        d.text((16 - (box[2] - box[0]) // 2 - box[0], 17 - (box[3] - box[1]) // 2 - box[1]), symbol, font=f,
               fill=colour)
    return mark


def main_picture(kind):
    def draw(d, s):
        if kind == "new":
            sheet(big("+", GREEN, 20))(d, s)
        elif kind == "open":
            d.polygon([(2, 8), (12, 8), (14, 11), (28, 11), (28, 27), (2, 27)], fill=(240, 200, 90, 255), outline=INK)
        elif kind == "save":
            d.rectangle([4, 4, 27, 27], fill=BLUE, outline=INK)
            d.rectangle([9, 4, 22, 12], fill=PAPER)
            d.rectangle([8, 18, 23, 27], fill=(220, 220, 220, 255))
        elif kind in ("print", "sample"):
            d.rectangle([8, 3, 23, 12], fill=PAPER, outline=INK)
            d.rectangle([3, 12, 28, 23], fill=(150, 150, 150, 255), outline=INK)
            d.rectangle([8, 20, 23, 29], fill=PAPER, outline=INK)
            if kind == "sample":
                d.ellipse([20, 14, 30, 24], fill=GREEN)
        elif kind == "quick":
            sheet(big("»", RED, 18))(d, s)
        elif kind == "backup":
            sheet(big("↺", BLUE, 16))(d, s)
        elif kind == "ruler":
            d.rectangle([2, 10, 29, 21], fill=(250, 230, 150, 255), outline=INK)
            for x in range(5, 29, 4):
                d.line([(x, 10), (x, 14 if x % 8 else 17)], fill=INK)
        elif kind == "grid":
            for v in range(4, 29, 6):
                d.line([(v, 3), (v, 28)], fill=(120, 120, 120, 255))
                d.line([(3, v), (28, v)], fill=(120, 120, 120, 255))
        elif kind == "cut":
            d.ellipse([4, 20, 12, 28], outline=INK, width=2)
            d.ellipse([19, 20, 27, 28], outline=INK, width=2)
            d.line([(10, 21), (22, 3)], fill=INK, width=2)
            d.line([(21, 21), (9, 3)], fill=INK, width=2)
        elif kind == "copy":
            d.rectangle([4, 3, 19, 21], fill=PAPER, outline=INK)
            d.rectangle([12, 10, 27, 28], fill=PAPER, outline=INK)
        elif kind == "paste":
            d.rectangle([5, 5, 24, 28], fill=(200, 150, 90, 255), outline=INK)
            d.rectangle([11, 2, 18, 7], fill=(150, 150, 150, 255), outline=INK)
            d.rectangle([13, 12, 28, 29], fill=PAPER, outline=INK)
        elif kind in ("undo", "redo"):
            box = [5, 7, 27, 27]
            d.arc(box, 180, 360, fill=BLUE, width=3) if kind == "undo" else d.arc(box, 180, 360, fill=GREEN, width=3)
            tip = (6, 19) if kind == "undo" else (26, 19)
            d.polygon([(tip[0] - 5, tip[1] - 4), (tip[0] + 5, tip[1] - 4), tip], fill=BLUE if kind == "undo" else GREEN)
        elif kind in ("zoomin", "zoomout", "actual"):
            d.ellipse([3, 3, 21, 21], fill=PAPER, outline=INK, width=2)
            d.line([(19, 19), (28, 28)], fill=INK, width=4)
            if kind != "actual":
                d.line([(8, 12), (16, 12)], fill=BLUE, width=2)
            if kind == "zoomin":
                d.line([(12, 8), (12, 16)], fill=BLUE, width=2)
            if kind == "actual":
                letter_box = font(9, True)
                d.text((7, 7), "1:1", font=letter_box, fill=BLUE)
        elif kind == "painter":
            d.rectangle([6, 3, 27, 11], fill=(240, 200, 90, 255), outline=INK)
            d.line([(16, 11), (16, 17)], fill=INK, width=2)
            d.rectangle([13, 17, 19, 29], fill=INK)
        elif kind == "setup":
            d.ellipse([6, 6, 25, 25], outline=INK, width=4)
            for (x, y) in ((15, 1), (15, 26), (1, 15), (26, 15)):
                d.rectangle([x, y, x + 4, y + 4], fill=INK)
        elif kind == "upload":
            d.ellipse([3, 10, 17, 24], fill=(180, 210, 240, 255))
            d.ellipse([12, 5, 28, 22], fill=(180, 210, 240, 255))
            d.rectangle([8, 16, 24, 24], fill=(180, 210, 240, 255))
            d.polygon([(16, 8), (22, 16), (10, 16)], fill=BLUE)
            d.rectangle([14, 16, 18, 26], fill=BLUE)
        elif kind == "about":
            d.ellipse([3, 3, 28, 28], fill=BLUE)
            letter(d, s, "i", PAPER, bold=True, size=20)
    return draw


PICTURES = {
    # Main toolbar, 32 x 32.
    313: ("new", 32), 314: ("open", 32), 320: ("save", 32), 316: ("print", 32), 315: ("sample", 32),
    329: ("quick", 32), 318: ("backup", 32), 319: ("ruler", 32), 326: ("grid", 32), 480: ("cut", 32),
    481: ("copy", 32), 482: ("paste", 32), 322: ("undo", 32), 317: ("redo", 32), 324: ("zoomin", 32),
    325: ("zoomout", 32), 323: ("actual", 32), 311: ("painter", 32), 321: ("setup", 32), 309: ("upload", 32),
    312: ("about", 32),
}

SMALL = {
    # Font toolbar.
    453: lambda d, s: letter(d, s, "B", INK, bold=True, size=13),
    454: lambda d, s: letter(d, s, "I", INK, italic=True, size=13),
    455: lambda d, s: letter(d, s, "U", INK, underline=True, size=11),
    456: lambda d, s: (d.rectangle([1, 1, 14, 14], fill=INK), letter(d, s, "A", PAPER, bold=True, size=11)),
    457: colour("text"), 458: colour("back"), 468: colour("line"), 469: colour("fill"),
    460: text_align("left"), 461: text_align("centre"), 462: text_align("right"),
    463: text_align("top"), 464: text_align("middle"), 465: text_align("bottom"),
    # Object toolbar.
    431: tool("select"), 435: tool("line"), 437: tool("box"), 433: tool("ellipse"), 432: tool("diamond"),
    441: tool("triangle"), 438: tool("table"), 439: tool("text"), 494: tool("wordart"), 434: tool("picture"),
    430: tool("barcode"), 436: tool("code2d"), 440: tool("rfid"),
    # Align toolbar.
    425: align("top"), 423: align("vmid"), 420: align("bottom"), 422: align("left"), 421: align("hmid"),
    424: align("right"), 492: same("hcentre"), 493: same("vcentre"), 488: same("width"), 489: same("height"),
    490: same("hspace"), 491: same("vspace"),
    478: rotate(False, False), 476: rotate(True, False), 479: rotate(False, True), 477: rotate(True, True),
}


def disabled(image):
    grey = Image.new("RGBA", image.size)
    pixels = image.load()
    out = grey.load()
    for y in range(image.size[1]):
        for x in range(image.size[0]):
            r, g, b, a = pixels[x, y]
            level = 140 + (r * 30 + g * 59 + b * 11) // 100 * 100 // 255
            out[x, y] = (level, level, level, a // 2 if a else 0)
    return grey


def make(draw, size):
    image = Image.new("RGBA", (size, size), (0, 0, 0, 0))
    draw(ImageDraw.Draw(image), size)
    return image


def save_pair(resource_id, image):
    path = os.path.join(HERE, "%d.tif" % resource_id)
    image.save(path, save_all=True, append_images=[disabled(image)], compression="tiff_deflate")


def tooltip_icon():
    image = Image.new("RGBA", (16, 16), (0, 0, 0, 0))
    d = ImageDraw.Draw(image)
    d.ellipse([0, 0, 15, 15], fill=BLUE)
    letter(d, 16, "i", PAPER, bold=True, size=12)
    image.save(os.path.join(HERE, "451.png"))


def main():
    os.makedirs(HERE, exist_ok=True)
    for resource_id, (kind, size) in PICTURES.items():
        save_pair(resource_id, make(main_picture(kind), size))
    for resource_id, draw in SMALL.items():
        save_pair(resource_id, make(draw, 16))
    tooltip_icon()
    ids = sorted(list(PICTURES) + list(SMALL))
    with open(os.path.join(HERE, "..", "toolbar.qrc"), "w") as qrc:
        qrc.write("<!DOCTYPE RCC>\n<!-- The toolbar pictures and the tooltip icon. Drawn by draw-toolbar-images.py. -->\n")
        qrc.write('<RCC version="1.0">\n  <qresource prefix="/res">\n')
        for resource_id in ids:
            qrc.write('    <file alias="%d">toolbar/%d.tif</file>\n' % (resource_id, resource_id))
        qrc.write('    <file alias="451">toolbar/451.png</file>\n')
        qrc.write("  </qresource>\n</RCC>\n")


if __name__ == "__main__":
    main()
