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
Label library trees (16 x 16 pictures in a strip on #FF00FF, the transparent colour): 178 and, in
16 colours, 177: category, library root, label; 14124: category, library root, label.
Picture grids: 13429, the picture of an item without one (60 x 60).
Label lists: 13430, the picture of a label record (40 x 40 with alpha).
Field-binding kinds (16 x 16), normal on white and pressed on black (each drawn with that colour
transparent): text 13420 13421, picture 13418 13419, barcode 13414 13415, 2-D code 13416 13417.
The designer's data-source pane shows the normal ones as 486 text, 484 picture, 483 barcode, 485
2-D code, and 487 data grid (normal only); its toolbar strip 171 (32 x 16 on #FF00FF): the JSON
sample (braces) and clearing the binding (a struck-out link).
Tab panels: the collapse box (15 x 14) 13444 collapsed, 13443 collapsed hovered, 13445 collapsed
pressed, 13447 open, 13446 open hovered, 13448 open pressed; the tab face (20 x 18, nine-grid with
5-pixel sides) 13311 normal, 13310 hovered, 13309 checked.
Busy spinner (32 x 32 with alpha): 13801 to 13812, twelve dots on a ring, the brightest one a step
further clockwise in each frame.
Word-art styles: 13542, a strip of eight 110 x 64 pictures on pure red (the transparent colour), in
strip order: sinking left, sinking right, far to near, near to far, stretched, circle, arc up, arc
down.
Query solutions: 13482 (32 x 32) and 13483 (16 x 16), a sheet with a filter funnel on pure red (the
transparent colour).
Data links: 13481 (16 x 16), a database cylinder with a plug on pure red (the transparent colour).
Design surface: the zoom slider's track 12512 (132 x 5) and knob 12513 (7 x 12), the rotate-label
button 12536 (16 x 15), the paper textures (64 x 64, tiled) 12519 box grain, 12520 cloth and 12518
wall, and the RFID mark 12535 (192 x 128 with alpha: an antenna coil around a chip).
Print list (dark ground RGB(82, 86, 89)): the vertical bar's arrows (17 x 17) up 12529, up pressed
12530, up that cannot scroll 12528, down 12522, down that cannot scroll 12521; its track 12531
(17 x 16, stretched); its thumb (17 x 34, nine-grid with 4-pixel caps) 12525, dragged 12526; the
item shadow frame 12527 (57 x 56 with alpha, nine-grid: 6-pixel sides, 4 on top, 8 below); the
fit-mode toggle (32 x 32 with alpha) 12533 in fit mode, 12532 otherwise.
Serial-number factors: 13813 (270 x 160), an example serial number whose parts (prefix, date,
infix, index, suffix) are bracketed and named.
Preview-and-print window: caption buttons (each normal, pressed and, for printing, disabled):
过滤数据集 13484 13485 and 设置数据源 13449 13450 and 批量编辑数据 13494 13495 (110 x 27), 打印 13387
13388 13386 and 取消 13377 13378 (50 x 27), 更改... 13392 13393 (57 x 27); the option check box
(21 x 21) 13435 clear and 13434 set.
Print-data forms: html/15200.gif (16 x 22), the calendar button beside date inputs, a GIF with a
transparent background.
Text wizards: 13251 (495 x 60), the header band picture: a white-to-blue ground with a lettered
page.
Add-in about box: 13376 (250 x 135), a blue band with a label card on the colour (212, 208, 200),
which the box leaves out.
"""
import math
import os
from PIL import Image, ImageDraw, ImageFont

HERE = os.path.dirname(os.path.abspath(__file__))
OUT = os.path.join(HERE, "toolkit")
HTML_OUT = os.path.join(HERE, "html")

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


def library_icons(name, count, colours):
    """Category folder, library root (a cabinet) and label, 16 x 16 each, on the key colour; `colours`
    of 16 keeps to the 4-bit palette."""
    img = Image.new("RGB", (16 * count, 16), KEY)
    draw = ImageDraw.Draw(img)
    if colours == 16:
        folder, dark, light, cabinet = (255, 255, 0), (128, 128, 0), (255, 255, 255), (0, 0, 128)
    else:
        folder, dark, light, cabinet = (236, 192, 84), (176, 132, 40), (250, 220, 140), (60, 100, 170)
    draw.rectangle([1, 3, 6, 5], fill=folder, outline=dark)
    draw.rectangle([1, 5, 14, 14], fill=folder, outline=dark)
    draw.line([2, 6, 13, 6], fill=light)
    draw.rectangle([18, 1, 29, 14], fill=cabinet, outline=(0, 0, 0))
    for y in (4, 9):
        draw.rectangle([20, y, 27, y + 3], fill=light, outline=(0, 0, 0))
        draw.line([23, y + 1, 24, y + 1], fill=(0, 0, 0))
    if count > 2:
        draw.rectangle([35, 1, 44, 14], fill=(255, 255, 255), outline=(0, 0, 0))
        for x in (37, 38, 40, 42):
            draw.line([x, 4, x, 10], fill=(0, 0, 0))
    img.save(os.path.join(OUT, name))


def about_picture(name):
    """A rounded blue band holding a label card with a barcode; the corners keep the key colour."""
    img = Image.new("RGB", (250, 135), (212, 208, 200))
    draw = ImageDraw.Draw(img)
    for y in range(4, 131):
        shade = 200 - (y - 4) * 80 // 126
        draw.line([4, y, 245, y], fill=(40, 90, shade))
    draw.rounded_rectangle([70, 30, 179, 104], radius=6, fill=(255, 255, 255), outline=(20, 40, 80))
    for i, x in enumerate(range(84, 166, 3)):
        draw.line([x, 46, x, 82], fill=(0, 0, 0), width=1 + i % 2)
    draw.line([84, 92, 165, 92], fill=(120, 130, 150), width=2)
    img.save(os.path.join(OUT, name))


def default_picture(name):
    """A framed landscape: the picture shown for an item that has none of its own."""
    img = Image.new("RGB", (60, 60), (237, 237, 237))
    draw = ImageDraw.Draw(img)
    draw.rectangle([6, 10, 53, 49], fill=(250, 250, 250), outline=(150, 156, 168))
    draw.ellipse([37, 15, 45, 23], fill=(200, 204, 212))
    draw.polygon([(9, 46), (22, 26), (32, 40), (38, 33), (50, 46)], fill=(176, 182, 194))
    img.save(os.path.join(OUT, name))


def label_picture(name):
    """A label card with a barcode on a transparent ground."""
    img = Image.new("RGBA", (40, 40), (0, 0, 0, 0))
    draw = ImageDraw.Draw(img)
    draw.rounded_rectangle([3, 6, 36, 33], radius=3, fill=(255, 255, 255, 255), outline=(80, 96, 128, 255))
    draw.ellipse([6, 9, 10, 13], fill=(237, 237, 237, 255), outline=(80, 96, 128, 255))
    for x, w in ((12, 1), (14, 2), (17, 1), (19, 3), (23, 1), (25, 2), (28, 1), (30, 2)):
        draw.rectangle([x, 14, x + w - 1, 26], fill=(0, 0, 0, 255))
    draw.line([12, 29, 31, 29], fill=(150, 156, 168, 255))
    img.save(os.path.join(OUT, name))


def kind_icon(name, kind, pressed):
    """A field-binding kind on its transparent key: white for normal, black for pressed."""
    ground = (0, 0, 0) if pressed else (255, 255, 255)
    ink = (236, 240, 250) if pressed else (40, 56, 96)
    accent = (150, 190, 250) if pressed else (60, 130, 210)
    img = Image.new("RGB", (16, 16), ground)
    draw = ImageDraw.Draw(img)
    if kind == "text":
        draw.rectangle([3, 2, 12, 4], fill=ink)
        draw.rectangle([7, 2, 8, 13], fill=ink)
        draw.line([5, 13, 10, 13], fill=accent)
    elif kind == "picture":
        draw.rectangle([1, 2, 14, 13], outline=ink)
        draw.polygon([(2, 12), (6, 6), (9, 10), (11, 8), (13, 12)], fill=accent)
        draw.rectangle([10, 4, 11, 5], fill=ink)
    elif kind == "barcode":
        for x, w in ((1, 1), (3, 2), (6, 1), (8, 1), (10, 2), (13, 1), (14, 1)):
            draw.rectangle([x, 2, x + w - 1, 11], fill=ink)
        draw.line([2, 13, 13, 13], fill=accent)
    elif kind == "grid":
        draw.rectangle([1, 2, 14, 13], outline=ink)
        draw.rectangle([2, 3, 13, 5], fill=accent)
        for y in (6, 9):
            draw.line([1, y, 14, y], fill=ink)
        for x in (5, 10):
            draw.line([x, 2, x, 13], fill=ink)
    else:
        for x0, y0 in ((1, 1), (10, 1), (1, 10)):
            draw.rectangle([x0, y0, x0 + 4, y0 + 4], outline=ink)
            draw.rectangle([x0 + 2, y0 + 2, x0 + 2, y0 + 2], fill=ink)
        for x, y in ((8, 8), (10, 10), (12, 8), (13, 12), (8, 12), (11, 13)):
            draw.rectangle([x, y, x + 1, y + 1], fill=accent)
    img.save(os.path.join(OUT, name))


def data_source_toolbar(name):
    """Two 16 x 16 buttons on #FF00FF: braces for the JSON sample, a struck-out link for clearing."""
    img = Image.new("RGB", (32, 16), (255, 0, 255))
    draw = ImageDraw.Draw(img)
    ink = (40, 56, 96)
    red = (210, 40, 40)
    for x, step in ((3, 1), (12, -1)):
        draw.line([x + 2 * step, 2, x + step, 3], fill=ink)
        draw.line([x + step, 3, x + step, 6], fill=ink)
        draw.line([x + step, 7, x, 8], fill=ink)
        draw.line([x + step, 9, x + step, 12], fill=ink)
        draw.line([x + step, 12, x + 2 * step, 13], fill=ink)
    draw.rectangle([6, 7, 7, 8], fill=(60, 130, 210))
    draw.rectangle([9, 7, 10, 8], fill=(60, 130, 210))
    draw.ellipse([17, 5, 23, 10], outline=ink)
    draw.ellipse([24, 5, 30, 10], outline=ink)
    draw.line([18, 13, 30, 2], fill=red, width=2)
    img.save(os.path.join(OUT, name))


def collapse_box(name, opened, face):
    """The tab panel's collapse box: a chevron up while open, down while collapsed."""
    img = Image.new("RGB", (15, 14), face)
    draw = ImageDraw.Draw(img)
    draw.rectangle([0, 0, 14, 13], outline=FRAME)
    if opened:
        points = [(3, 9), (7, 5), (11, 9)]
    else:
        points = [(3, 5), (7, 9), (11, 5)]
    draw.line(points, fill=GLYPH, width=2)
    img.save(os.path.join(OUT, name))


def tab_face(name, face, edge):
    """A tab with rounded top corners; the 5-pixel sides stay, the middle stretches."""
    img = Image.new("RGB", (20, 18), (237, 237, 237))
    draw = ImageDraw.Draw(img)
    draw.rounded_rectangle([0, 0, 19, 21], radius=4, fill=face, outline=edge)
    img.save(os.path.join(OUT, name))


SPINNER = (40, 90, 170)


def spinner_frame(name, step):
    """Twelve dots on a ring; the dot at `step` is opaque and the ones behind it fade out."""
    scale = 4  # drawn large, then reduced, for smooth edges
    img = Image.new("RGBA", (32 * scale, 32 * scale), (0, 0, 0, 0))
    draw = ImageDraw.Draw(img)
    centre, ring, dot = 16 * scale, 11 * scale, 2.6 * scale
    for i in range(12):
        angle = math.radians(i * 30 - 90)
        x, y = centre + ring * math.cos(angle), centre + ring * math.sin(angle)
        alpha = 255 - ((step - i) % 12) * 19
        draw.ellipse([x - dot, y - dot, x + dot, y + dot], fill=SPINNER + (alpha,))
    img.resize((32, 32), Image.LANCZOS).save(os.path.join(OUT, name))


WORD_ART = (30, 70, 150)
WORD_ART_SIZE = (110, 64)
WORD_ART_FONT = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"


def word_art_text(size, text):
    """A coverage mask (mode L) of text stretched to fill size."""
    font = ImageFont.truetype(WORD_ART_FONT, 200)
    left, top, right, bottom = font.getbbox(text)
    mask = Image.new("L", (right - left, bottom - top), 0)
    ImageDraw.Draw(mask).text((-left, -top), text, font=font, fill=255)
    return mask.resize(size, Image.LANCZOS)


def word_art_columns(size, text, column):
    """The text's columns placed one by one: column(x / width) gives (top, height) as fractions of
    the picture's height."""
    width, height = size
    source = word_art_text(size, text)
    out = Image.new("L", size, 0)
    for x in range(width):
        top, span = column((x + 0.5) / width)
        piece = source.crop((x, 0, x + 1, height)).resize((1, max(1, round(span * height))), Image.LANCZOS)
        out.paste(piece, (x, round(top * height)))
    return out


def word_art_along(size, text, centre, radius, start, end, outward=True):
    """Characters along an arc of an ellipse, from angle start to end (degrees on screen: 90 is
    straight down, 270 straight up), each turned so that its top points away from the centre
    (outward) or towards it."""
    out = Image.new("L", size, 0)
    font = ImageFont.truetype(WORD_ART_FONT, 16 * 4)
    for i, ch in enumerate(text):
        degrees = start + (end - start) * i / (len(text) - 1)
        angle = math.radians(degrees)
        left, top, right, bottom = font.getbbox(ch)
        glyph = Image.new("L", (right - left + 8, bottom - top + 8), 0)
        ImageDraw.Draw(glyph).text((4 - left, 4 - top), ch, font=font, fill=255)
        glyph = glyph.resize((glyph.width // 4, glyph.height // 4), Image.LANCZOS)
        glyph = glyph.rotate(270 - degrees if outward else 90 - degrees, resample=Image.BICUBIC, expand=True)
        x = centre[0] + radius[0] * math.cos(angle)
        y = centre[1] + radius[1] * math.sin(angle)
        out.paste(glyph, (round(x - glyph.width / 2), round(y - glyph.height / 2)), glyph)
    return out


def word_art_strip(name):
    width, height = WORD_ART_SIZE
    text = "ABC"
    pictures = [
        word_art_columns(WORD_ART_SIZE, text, lambda t: (0.5 * (1 - t), 0.5)),  # sinking left
        word_art_columns(WORD_ART_SIZE, text, lambda t: (0.5 * t, 0.5)),  # sinking right
        word_art_columns(WORD_ART_SIZE, text, lambda t: (0.25 * (1 - abs(2 * t - 1)), 0.5 + 0.5 * abs(2 * t - 1))),
        word_art_columns(WORD_ART_SIZE, text, lambda t: (0.25 * abs(2 * t - 1), 1 - 0.5 * abs(2 * t - 1))),
        word_art_columns(WORD_ART_SIZE, text, lambda t: (0.1, 0.8)),  # stretched
        word_art_along(WORD_ART_SIZE, "ABCDEFGH", (55, 36), (38, 22), 150, 390),  # circle
        word_art_along(WORD_ART_SIZE, "ABCDE", (55, 78), (46, 58), 218, 322),  # arc up
        word_art_along(WORD_ART_SIZE, "ABCDE", (55, -14), (46, 58), 142, 38, outward=False),  # arc down
    ]
    strip = Image.new("RGB", (width * len(pictures), height), (255, 0, 0))
    for i, mask in enumerate(pictures):
        solid = mask.point(lambda v: 255 if v >= 128 else 0)
        strip.paste(Image.new("RGB", WORD_ART_SIZE, WORD_ART), (i * width, 0), solid)
    strip.save(os.path.join(OUT, name))
SOLUTION_KEY = (255, 0, 0)


def solution_icon(name, size):
    """A sheet of rows with a filter funnel over its lower right corner, drawn large and reduced;
    the ground stays pure red."""
    scale = 8
    big = size * scale
    img = Image.new("RGBA", (big, big), (0, 0, 0, 0))
    draw = ImageDraw.Draw(img)
    s = big / 32.0
    draw.rectangle([3 * s, 2 * s, 22 * s, 28 * s], fill=(255, 255, 255, 255), outline=(80, 96, 128, 255),
                   width=max(1, int(1.2 * s)))
    for row in range(4):
        y = (7 + row * 5) * s
        draw.rectangle([7 * s, y, 18 * s, y + 1.5 * s], fill=(150, 170, 200, 255))
    draw.polygon([(14 * s, 15 * s), (30 * s, 15 * s), (24 * s, 22 * s), (24 * s, 30 * s), (20 * s, 27 * s),
                  (20 * s, 22 * s)], fill=(40, 120, 200, 255), outline=(20, 60, 120, 255))
    small = img.resize((size, size), Image.LANCZOS)
    out = Image.new("RGB", (size, size), SOLUTION_KEY)
    # Opaque where the drawing covers at least half a pixel, so no pixel blends into the key.
    mask = small.getchannel("A").point(lambda a: 255 if a >= 128 else 0)
    out.paste(small.convert("RGB"), (0, 0), mask)
    out.save(os.path.join(OUT, name))


def data_source_icon(name):
    """A database cylinder with a plug at its lower right, drawn large and reduced; the ground stays
    pure red."""
    scale = 8
    big = 16 * scale
    img = Image.new("RGBA", (big, big), (0, 0, 0, 0))
    draw = ImageDraw.Draw(img)
    s = scale
    body, edge, top = (230, 180, 60, 255), (120, 80, 20, 255), (250, 220, 120, 255)
    draw.rectangle([1 * s, 3 * s, 11 * s, 13 * s], fill=body)
    draw.ellipse([1 * s, 11 * s, 11 * s, 15 * s], fill=body, outline=edge, width=s)
    draw.rectangle([1.5 * s, 3 * s, 10.5 * s, 13 * s], fill=body)
    draw.line([(1 * s, 3 * s), (1 * s, 13 * s)], fill=edge, width=s)
    draw.line([(11 * s, 3 * s), (11 * s, 13 * s)], fill=edge, width=s)
    draw.ellipse([1 * s, 1 * s, 11 * s, 5 * s], fill=top, outline=edge, width=s)
    draw.rectangle([10 * s, 9 * s, 15 * s, 13 * s], fill=(60, 120, 200, 255), outline=(20, 60, 120, 255), width=s)
    draw.rectangle([15 * s - 1, 10 * s, 16 * s - 1, 10.8 * s], fill=(20, 60, 120, 255))
    draw.rectangle([15 * s - 1, 11.6 * s, 16 * s - 1, 12.4 * s], fill=(20, 60, 120, 255))
    small = img.resize((16, 16), Image.LANCZOS)
    out = Image.new("RGB", (16, 16), SOLUTION_KEY)
    # Opaque where the drawing covers at least half a pixel, so no pixel blends into the key.
    mask = small.getchannel("A").point(lambda a: 255 if a >= 128 else 0)
    out.paste(small.convert("RGB"), (0, 0), mask)
    out.save(os.path.join(OUT, name))


LIST_BAR = (62, 65, 68)
LIST_FACE = (98, 103, 107)
LIST_FACE_PRESSED = (120, 140, 170)
LIST_GLYPH = (226, 230, 234)
LIST_GLYPH_OFF = (128, 132, 136)


def list_arrow(name, up, face, glyph):
    """A print-list scroll arrow on the dark bar."""
    img = Image.new("RGB", (17, 17), LIST_BAR)
    draw = ImageDraw.Draw(img)
    draw.rounded_rectangle([1, 1, 15, 15], radius=3, fill=face)
    if up:
        points = [(8, 5), (4, 10), (12, 10)]
    else:
        points = [(8, 11), (4, 6), (12, 6)]
    draw.polygon(points, fill=glyph)
    img.save(os.path.join(OUT, name))


def list_track(name):
    img = Image.new("RGB", (17, 16), LIST_BAR)
    draw = ImageDraw.Draw(img)
    draw.line([0, 0, 0, 15], fill=(52, 55, 58))
    draw.line([8, 0, 8, 15], fill=(70, 73, 76))
    img.save(os.path.join(OUT, name))


def list_thumb(name, face, edge):
    """The thumb: rounded 4-pixel caps and a middle that stretches."""
    img = Image.new("RGB", (17, 34), LIST_BAR)
    draw = ImageDraw.Draw(img)
    draw.rounded_rectangle([2, 0, 14, 33], radius=4, fill=face, outline=edge)
    for y in (14, 16, 18):
        draw.line([6, y, 10, y], fill=edge)
    img.save(os.path.join(OUT, name))


def list_shadow(name):
    """A soft shadow around an item's sheet: 6 pixels at the sides, 4 above, 8 below."""
    scale = 4
    w, h = 57, 56
    img = Image.new("RGBA", (w * scale, h * scale), (0, 0, 0, 0))
    draw = ImageDraw.Draw(img)
    for step in range(6, 0, -1):
        alpha = int(150 / (step + 1))
        inset = step * scale
        draw.rounded_rectangle([5 * scale - inset, 3 * scale - inset + 2 * scale, (w - 5) * scale + inset,
                                (h - 8) * scale + inset + 2 * scale], radius=(step + 2) * scale, fill=(0, 0, 0, alpha))
    img = img.resize((w, h), Image.LANCZOS)
    img.save(os.path.join(OUT, name))


def list_fit_toggle(name, fit):
    """A round button: a page filling the height (fit mode) or the width of the list."""
    scale = 4
    img = Image.new("RGBA", (32 * scale, 32 * scale), (0, 0, 0, 0))
    draw = ImageDraw.Draw(img)
    draw.ellipse([0, 0, 31 * scale, 31 * scale], fill=(40, 44, 48, 210), outline=(200, 204, 210, 255), width=scale)
    ink = (236, 240, 244, 255)
    if fit:
        draw.rectangle([11 * scale, 7 * scale, 20 * scale, 24 * scale], outline=ink, width=2 * scale)
    else:
        draw.rectangle([6 * scale, 10 * scale, 25 * scale, 21 * scale], outline=ink, width=2 * scale)
    img.resize((32, 32), Image.LANCZOS).save(os.path.join(OUT, name))


def slider_track(name):
    img = Image.new("RGB", (132, 5), (237, 237, 237))
    draw = ImageDraw.Draw(img)
    draw.rounded_rectangle([0, 0, 131, 4], radius=2, fill=(200, 204, 212), outline=(150, 156, 168))
    img.save(os.path.join(OUT, name))


def slider_knob(name):
    img = Image.new("RGB", (7, 12), (237, 237, 237))
    draw = ImageDraw.Draw(img)
    draw.polygon([(0, 0), (6, 0), (6, 8), (3, 11), (0, 8)], fill=FACE, outline=(90, 104, 130))
    draw.line([2, 2, 2, 7], fill=(255, 255, 255))
    img.save(os.path.join(OUT, name))


def rotate_button(name):
    """A quarter-turn arrow on a button face."""
    img = Image.new("RGB", (16, 15), ARROW_FACE)
    draw = ImageDraw.Draw(img)
    draw.rectangle([0, 0, 15, 14], outline=FRAME)
    draw.arc([3, 3, 12, 12], start=180, end=90, fill=GLYPH, width=2)
    draw.polygon([(7, 10), (10, 13), (10, 8)], fill=GLYPH)
    img.save(os.path.join(OUT, name))


def texture_box_grain(name):
    """Corrugated card: tan with soft vertical flutes."""
    img = Image.new("RGB", (64, 64), (214, 180, 128))
    draw = ImageDraw.Draw(img)
    for x in range(64):
        shade = int(14 * math.sin(x * 2 * math.pi / 8))
        draw.line([x, 0, x, 63], fill=(214 + shade, 180 + shade, 128 + shade))
    for y in (13, 41):
        draw.line([0, y, 63, y], fill=(196, 160, 110))
    img.save(os.path.join(OUT, name))


def texture_cloth(name):
    """Woven cloth: a light weave of crossing threads."""
    img = Image.new("RGB", (64, 64), (236, 232, 222))
    draw = ImageDraw.Draw(img)
    for i in range(0, 64, 4):
        for j in range(0, 64, 4):
            over = ((i + j) // 4) % 2 == 0
            colour = (218, 212, 198) if over else (246, 243, 236)
            draw.rectangle([i, j, i + 3, j + 1] if over else [i, j, i + 1, j + 3], fill=colour)
    img.save(os.path.join(OUT, name))


def texture_wall(name):
    """Brick wall: offset courses with mortar lines."""
    img = Image.new("RGB", (64, 64), (226, 222, 214))
    draw = ImageDraw.Draw(img)
    for row in range(4):
        top = row * 16
        shift = 0 if row % 2 == 0 else 16
        for col in range(-1, 3):
            left = col * 32 + shift
            draw.rectangle([left + 1, top + 1, left + 30, top + 14], fill=(214, 170, 150))
    img.save(os.path.join(OUT, name))


def rfid_mark(name):
    """An antenna coil of three turns around a chip, faint on transparent (drawn large: the surface
    scales it to two thirds of the paper)."""
    scale = 4
    width, height = 192, 128
    img = Image.new("RGBA", (width * scale, height * scale), (0, 0, 0, 0))
    draw = ImageDraw.Draw(img)
    coil = (60, 110, 190, 90)
    for turn in range(3):
        inset = (10 + turn * 14) * scale
        draw.rounded_rectangle([inset, inset, width * scale - 1 - inset, height * scale - 1 - inset],
                               radius=10 * scale, outline=coil, width=4 * scale)
    draw.rectangle([82 * scale, 52 * scale, 110 * scale, 76 * scale], fill=(40, 48, 64, 110))
    img.resize((width, height), Image.LANCZOS).save(os.path.join(OUT, name))


FLOW_MONO = "/usr/share/fonts/truetype/dejavu/DejaVuSansMono-Bold.ttf"
FLOW_CJK = "/usr/share/fonts/truetype/wqy/wqy-zenhei.ttc"
FLOW_PARTS = [  # text, name, colour
    ("SN", "前缀", (46, 110, 190)),
    ("20260307", "日期", (40, 140, 80)),
    ("-", "中缀", (150, 100, 30)),
    ("00001", "流水", (190, 60, 60)),
    ("A", "后缀", (120, 70, 160)),
]


def flow_explanation(name):
    """The serial number SN20260307-00001A with a bracket under each part and its name below,
    names alternating between two rows so that the narrow parts keep theirs apart."""
    width, height = 270, 160
    img = Image.new("RGB", (width, height), (255, 255, 255))
    draw = ImageDraw.Draw(img)
    mono = ImageFont.truetype(FLOW_MONO, 20)
    cjk = ImageFont.truetype(FLOW_CJK, 14)
    advance = mono.getlength("0")
    total = advance * sum(len(text) for text, _, _ in FLOW_PARTS)
    x = (width - total) / 2
    top = 30
    for i, (text, label, colour) in enumerate(FLOW_PARTS):
        span = advance * len(text)
        draw.text((x, top), text, font=mono, fill=colour)
        left, right = round(x + 1), round(x + span - 2)
        draw.line([left, top + 28, left, top + 33, right, top + 33, right, top + 28], fill=colour, width=2)
        centre = (left + right) / 2
        level = top + 50 + (i % 2) * 38
        draw.line([centre, top + 34, centre, level - 3], fill=colour, width=1)
        label_width = cjk.getlength(label)
        label_x = min(max(centre - label_width / 2, 2), width - label_width - 2)
        draw.text((label_x, level), label, font=cjk, fill=colour)
        x += span
    draw.rectangle([0, 0, width - 1, height - 1], outline=(200, 205, 215))
    img.save(os.path.join(OUT, name))


def calendar_button(name):
    img = Image.new("RGB", (16, 22), (255, 0, 255))
    d = ImageDraw.Draw(img)
    d.rectangle((1, 5, 14, 18), fill=(255, 255, 255), outline=(96, 108, 128))
    d.rectangle((2, 6, 13, 8), fill=(200, 48, 48))
    for x in (4, 11):
        d.line((x, 3, x, 6), fill=(64, 64, 64))
    for row in range(3):
        for column in range(4):
            x, y = 3 + column * 3, 10 + row * 3
            d.rectangle((x, y, x + 1, y + 1), fill=(120, 132, 150))
    out = img.convert("P", palette=Image.ADAPTIVE, colors=16)
    key = out.getpixel((0, 0))
    out.save(os.path.join(HTML_OUT, name), transparency=key)


CAPTION_FONT = "/usr/share/fonts/truetype/wqy/wqy-zenhei.ttc"
CAPTION_FACES = {
    "normal": ((250, 251, 253), (214, 220, 230), (150, 160, 176), (40, 48, 64)),
    "pressed": ((176, 196, 226), (150, 176, 214), (90, 110, 150), (20, 36, 70)),
    "off": ((240, 241, 243), (236, 237, 239), (196, 200, 208), (170, 174, 182)),
}


def caption_button(name, size, caption, kind):
    top, bottom, edge, ink = CAPTION_FACES[kind]
    w, h = size
    img = Image.new("RGB", size, top)
    d = ImageDraw.Draw(img)
    for y in range(h):
        t = y / max(h - 1, 1)
        d.line((0, y, w - 1, y), fill=tuple(int(a + (b - a) * t) for a, b in zip(top, bottom)))
    d.rectangle((0, 0, w - 1, h - 1), outline=edge)
    font = ImageFont.truetype(CAPTION_FONT, 13)
    left, upper, right, lower = font.getbbox(caption)
    d.text(((w - (right - left)) // 2 - left, (h - (lower - upper)) // 2 - upper), caption, font=font, fill=ink)
    img.save(os.path.join(OUT, name))


def option_check(name, checked):
    img = Image.new("RGBA", (21, 21), (0, 0, 0, 0))
    d = ImageDraw.Draw(img)
    d.rectangle((3, 3, 17, 17), fill=(255, 255, 255, 255), outline=(120, 130, 146, 255))
    if checked:
        d.line((6, 10, 9, 14), fill=(17, 85, 204, 255), width=2)
        d.line((9, 14, 15, 6), fill=(17, 85, 204, 255), width=2)
    img.save(os.path.join(OUT, name))


def preview_window_pictures():
    buttons = (
        ("filter-data", (110, 27), "过滤数据集", False),
        ("set-data", (110, 27), "设置数据源", False),
        ("batch-edit", (110, 27), "批量编辑数据", False),
        ("print", (50, 27), "打印", True),
        ("cancel", (50, 27), "取消", False),
        ("change-target", (57, 27), "更改...", False),
    )
    for stem, size, caption, disabled in buttons:
        caption_button("button-%s.png" % stem, size, caption, "normal")
        caption_button("button-%s-pressed.png" % stem, size, caption, "pressed")
        if disabled:
            caption_button("button-%s-off.png" % stem, size, caption, "off")
    option_check("option-check-clear.png", False)
    option_check("option-check-set.png", True)


def text_wizard_band(name):
    width, height = 495, 60
    img = Image.new("RGB", (width, height), (255, 255, 255))
    d = ImageDraw.Draw(img)
    for x in range(width):
        t = x / (width - 1)
        d.line((x, 0, x, height - 1), fill=(round(255 - 40 * t), round(255 - 26 * t), 255))
    d.rectangle((420, 8, 470, 52), fill=(255, 255, 255), outline=(96, 108, 128))
    face = ImageFont.truetype(FLOW_MONO, 30)
    d.text((433, 12), "T", font=face, fill=(40, 70, 140))
    for y in (44, 48):
        d.line((428, y, 462, y), fill=(150, 160, 176))
    d.line((0, height - 1, width - 1, height - 1), fill=(200, 205, 215))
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
    library_icons("library-icons-16.png", 3, 16)
    library_icons("library-icons.png", 3, 0)
    library_icons("category-icons.png", 3, 0)
    about_picture("about-picture.png")
    default_picture("grid-default-picture.png")
    label_picture("list-label.png")
    for kind in ("text", "picture", "barcode", "code2d"):
        kind_icon("binding-%s.png" % kind, kind, pressed=False)
        kind_icon("binding-%s-pressed.png" % kind, kind, pressed=True)
    kind_icon("binding-grid.png", "grid", pressed=False)
    data_source_toolbar("data-source-toolbar.png")
    hover_face = (244, 246, 250)
    pressed_face = FACE_PRESSED
    for opened, prefix in ((False, "collapse-closed"), (True, "collapse-open")):
        collapse_box(prefix + ".png", opened, FACE)
        collapse_box(prefix + "-hover.png", opened, hover_face)
        collapse_box(prefix + "-pressed.png", opened, pressed_face)
    tab_face("tab.png", (214, 218, 226), FRAME)
    tab_face("tab-hover.png", (232, 236, 242), FRAME)
    tab_face("tab-checked.png", (250, 250, 250), (110, 124, 150))
    for step in range(12):
        spinner_frame("spinner-%02d.png" % (step + 1), step)
    word_art_strip("word-art-styles.png")
    solution_icon("solution-32.png", 32)
    solution_icon("solution-16.png", 16)
    data_source_icon("data-source-16.png")
    slider_track("zoom-slider-track.png")
    slider_knob("zoom-slider-knob.png")
    rotate_button("rotate-label.png")
    texture_box_grain("paper-box-grain.png")
    texture_cloth("paper-cloth.png")
    texture_wall("paper-wall.png")
    rfid_mark("rfid-mark.png")
    list_arrow("list-up.png", True, LIST_FACE, LIST_GLYPH)
    list_arrow("list-up-pressed.png", True, LIST_FACE_PRESSED, LIST_GLYPH)
    list_arrow("list-up-off.png", True, LIST_BAR, LIST_GLYPH_OFF)
    list_arrow("list-down.png", False, LIST_FACE, LIST_GLYPH)
    list_arrow("list-down-off.png", False, LIST_BAR, LIST_GLYPH_OFF)
    list_track("list-track.png")
    list_thumb("list-thumb.png", LIST_FACE, (140, 146, 152))
    list_thumb("list-thumb-dragged.png", LIST_FACE_PRESSED, (170, 190, 220))
    list_shadow("list-item-shadow.png")
    list_fit_toggle("list-fit-on.png", True)
    list_fit_toggle("list-fit-off.png", False)
    flow_explanation("flow-explanation.png")
    calendar_button("15200.gif")
    preview_window_pictures()
    text_wizard_band("text-wizard-band.png")


if __name__ == "__main__":
    main()
