#!/usr/bin/env python3
"""Colour-blindness simulation of pictures (the contact sheets, screenshots): how players with
deuteranopia, protanopia or tritanopia see them, so a clue told apart by colour alone shows up.

    tools/colour_blind.py [--out DIR] PICTURE.png...

writes, for each picture, NAME-deuteranopia.png, NAME-protanopia.png, NAME-tritanopia.png and
NAME-all.png (the original and the three side by side, halved) into DIR (default: beside the
picture). The simulation is Machado, Oliveira and Fernandes (2009) at full severity, applied
in linear RGB.
"""
import argparse
import os
import sys

from PIL import Image, ImageDraw, ImageMath

KINDS = {
    "deuteranopia": ((0.367322, 0.860646, -0.227968),
                     (0.280085, 0.672501, 0.047413),
                     (-0.011820, 0.042940, 0.968881)),
    "protanopia": ((0.152286, 1.052583, -0.204868),
                   (0.114503, 0.786281, 0.099216),
                   (-0.003882, -0.048116, 1.051998)),
    "tritanopia": ((1.255528, -0.076749, -0.178779),
                   (-0.078411, 0.930809, 0.147602),
                   (0.004733, 0.691367, 0.303900)),
}


def to_linear(channel):
    # sRGB's transfer curve, one 8-bit channel to a float image in 0..1.
    f = channel.convert("F")
    low = ImageMath.eval("a / 3294.6", a=f)  # 255 * 12.92
    high = ImageMath.eval("((a / 255.0 + 0.055) / 1.055) ** 2.4", a=f)
    mask = channel.point(lambda v: 255 if v > 10 else 0).convert("L")  # 0.04045 * 255 ~ 10.3
    return Image.composite(high, low, mask)


def to_srgb(linear):
    clamped = ImageMath.eval("min(max(a, 0.0), 1.0)", a=linear)
    low = ImageMath.eval("a * 3294.6", a=clamped)
    high = ImageMath.eval("(1.055 * (a ** (1.0 / 2.4)) - 0.055) * 255.0", a=clamped)
    mask = ImageMath.eval("a > 0.0031308", a=clamped).convert("L").point(lambda v: 255 if v else 0)
    return Image.composite(high, low, mask).convert("L")


def simulate(img, matrix):
    r, g, b = (to_linear(c) for c in img.convert("RGB").split())
    out = []
    for row in matrix:
        out.append(to_srgb(ImageMath.eval("r * x + g * y + b * z", r=r, g=g, b=b, x=row[0], y=row[1], z=row[2])))
    return Image.merge("RGB", out)


def main():
    ap = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    ap.add_argument("--out", help="folder for the results (default: beside each picture)")
    ap.add_argument("pictures", nargs="+")
    args = ap.parse_args()
    for path in args.pictures:
        try:
            img = Image.open(path).convert("RGB")
        except OSError as e:
            sys.exit(f"{path}: cannot read the picture: {e}")
        folder = args.out or os.path.dirname(path) or "."
        os.makedirs(folder, exist_ok=True)
        stem = os.path.splitext(os.path.basename(path))[0]
        views = [("original", img)]
        for kind, matrix in KINDS.items():
            sim = simulate(img, matrix)
            target = os.path.join(folder, f"{stem}-{kind}.png")
            sim.save(target)
            views.append((kind, sim))
        w, h = max(1, img.width // 2), max(1, img.height // 2)
        sheet = Image.new("RGB", (w * 2, (h + 30) * 2), "#181410")
        d = ImageDraw.Draw(sheet)
        for i, (kind, v) in enumerate(views):
            x, y = (i % 2) * w, (i // 2) * (h + 30)
            sheet.paste(v.resize((w, h), Image.LANCZOS), (x, y + 30))
            d.text((x + 8, y + 8), kind, fill="#f0e6d0")
        target = os.path.join(folder, f"{stem}-all.png")
        sheet.save(target)
        print(target)


if __name__ == "__main__":
    main()
