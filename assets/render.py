#!/usr/bin/python3
"""Renders the game's artwork from its SVG sources to the JPEGs the game embeds.

Every assets/src/**/NAME.svg becomes assets/NAME.jpg at the picture's own
size: a baseline JFIF JPEG, 8 bits per sample, YCbCr with 4:2:0 sampling,
96x96 dots per inch. The game's icon, assets/src/icon/vennork.svg, becomes
assets/icon/vennork-SIZE.png at each size a desktop asks for, with its
transparency.

    assets/render.py            renders every picture and the icon
    assets/render.py MENU GY    renders only the pictures named
    assets/render.py vennork    renders only the icon

Needs rsvg-convert (librsvg2-bin), Pillow (python3-pil) and the fonts the
drawings name: fonts-arphic-ukai (AR PL UKai CN) and fonts-dejavu-core
(DejaVu Serif). Only drawing the artwork needs them; building the game uses
the committed JPEGs.
"""

import io
import pathlib
import re
import subprocess
import sys

from PIL import Image

ASSETS = pathlib.Path(__file__).resolve().parent
SOURCES = ASSETS / "src"

# Each picture's size in pixels, as the screens draw it, from the game's one
# list of its pictures.
PICTURE_LIST = ASSETS.parent / "screens" / "pictures.h"
PICTURE_SIZES = {
    name: (int(width), int(height))
    for name, width, height in re.findall(
        r"RESOURCE_PICTURE\((\w+), \d+, (\d+), (\d+)\)", PICTURE_LIST.read_text())
}

JPEG_QUALITY = 92

ICON = "vennork"
# The sizes of the hicolor icon theme the game installs into, and the one its
# window carries (64).
ICON_SIZES = (48, 64, 128, 256)
ICON_DIRECTORY = ASSETS / "icon"


def find_sources():
    sources = {}
    for path in sorted(SOURCES.rglob("*.svg")):
        name = path.stem
        if name in PICTURE_SIZES or name == ICON:
            sources[name] = path
    return sources


def rasterise_with_alpha(svg_path, width, height):
    png = subprocess.run(
        ["rsvg-convert", "--width", str(width), "--height", str(height),
         "--format", "png", str(svg_path)],
        check=True, capture_output=True).stdout
    image = Image.open(io.BytesIO(png)).convert("RGBA")
    if image.size != (width, height):
        raise SystemExit(f"{svg_path}: rendered {image.size}, wanted {(width, height)}")
    return image


def rasterise(svg_path, width, height):
    image = rasterise_with_alpha(svg_path, width, height)
    # Anything the drawing leaves transparent shows as white, as on paper.
    ground = Image.new("RGBA", image.size, (255, 255, 255, 255))
    return Image.alpha_composite(ground, image).convert("RGB")


def write_jpeg(image, jpeg_path):
    image.save(jpeg_path, "JPEG", quality=JPEG_QUALITY, subsampling=2,
               dpi=(96, 96), progressive=False, optimize=False)


def render_icon(svg_path):
    ICON_DIRECTORY.mkdir(exist_ok=True)
    for size in ICON_SIZES:
        png_path = ICON_DIRECTORY / f"{ICON}-{size}.png"
        # Written by Pillow without dates or text chunks, so a render of an
        # unchanged drawing leaves the committed file unchanged.
        rasterise_with_alpha(svg_path, size, size).save(png_path, "PNG", optimize=True)
        print(f"{svg_path.relative_to(ASSETS)} -> {png_path.relative_to(ASSETS)} ({size}x{size})")


def render(name, svg_path):
    if name == ICON:
        render_icon(svg_path)
        return
    width, height = PICTURE_SIZES[name]
    jpeg_path = ASSETS / f"{name}.jpg"
    write_jpeg(rasterise(svg_path, width, height), jpeg_path)
    print(f"{svg_path.relative_to(ASSETS)} -> {jpeg_path.name} ({width}x{height})")


def main(names):
    sources = find_sources()
    wanted = names or sorted(sources)
    unknown = [name for name in wanted if name not in sources]
    if unknown:
        raise SystemExit("no source for: " + ", ".join(unknown))
    for name in wanted:
        render(name, sources[name])


if __name__ == "__main__":
    main(sys.argv[1:])
