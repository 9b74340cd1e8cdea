#!/usr/bin/python3
"""Draws the tooltip icon 451 (16 x 16 PNG with alpha) into resources/tooltip/ (needs python3-pil
and the DejaVu fonts)."""
import os

from PIL import Image, ImageDraw, ImageFont

HERE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "tooltip")


def main():
    image = Image.new("RGBA", (16, 16), (0, 0, 0, 0))
    draw = ImageDraw.Draw(image)
    draw.ellipse([0, 0, 15, 15], fill=(0, 120, 215, 255))
    font = ImageFont.truetype("/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf", 12)
    box = draw.textbbox((0, 0), "i", font=font)
    draw.text(((16 - (box[2] - box[0])) // 2 - box[0], (16 - (box[3] - box[1])) // 2 - box[1]), "i", font=font,
              fill=(255, 255, 255, 255))
    os.makedirs(HERE, exist_ok=True)
    image.save(os.path.join(HERE, "451.png"))


if __name__ == "__main__":
    main()
