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
import struct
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
# The Windows icon's sizes: 16 and 24 for captions and lists, 32 and 48 for
# the desktop and Explorer's views, 64 for the task bar at high DPI, 256 for
# Explorer's largest view. Below 256 each image is a 32-bit bitmap, which
# every Windows reads; the 256 one is the PNG of the hicolor theme, as
# Windows takes PNG images at that size.
WINDOWS_ICON_SIZES = (16, 24, 32, 48, 64, 256)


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


def png_bytes(image):
    # Written by Pillow without dates or text chunks, so a render of an
    # unchanged drawing gives the same bytes.
    out = io.BytesIO()
    image.save(out, "PNG", optimize=True)
    return out.getvalue()


def icon_bitmap(image):
    """An icon image as a bitmap: its header (with the height of the colour
    rows and the mask together), the BGRA rows from the bottom, then the
    1-bit mask, set where the drawing is clear, in rows of whole 32-bit words."""
    width, height = image.size
    header = struct.pack("<IiiHHIIiiII", 40, width, 2 * height, 1, 32, 0, 0, 0, 0, 0, 0)
    pixels = image.load()
    colours = bytearray()
    mask = bytearray()
    mask_row_bytes = (width + 31) // 32 * 4
    for y in reversed(range(height)):
        row_mask = bytearray(mask_row_bytes)
        for x in range(width):
            red, green, blue, alpha = pixels[x, y]
            colours += bytes((blue, green, red, alpha))
            if alpha == 0:
                row_mask[x // 8] |= 0x80 >> (x % 8)
        mask += row_mask
    return header + bytes(colours) + bytes(mask)


def write_windows_icon(images, ico_path):
    """An .ico file: its header, one directory entry per image (0 stands for
    256 pixels), then the images."""
    data = [png_bytes(images[size]) if size == 256 else icon_bitmap(images[size])
            for size in WINDOWS_ICON_SIZES]
    header = struct.pack("<HHH", 0, 1, len(data))
    offset = len(header) + 16 * len(data)
    entries = b""
    for size, image_data in zip(WINDOWS_ICON_SIZES, data):
        side = size % 256
        entries += struct.pack("<BBBBHHII", side, side, 0, 0, 1, 32, len(image_data), offset)
        offset += len(image_data)
    ico_path.write_bytes(header + entries + b"".join(data))


def render_icon(svg_path):
    ICON_DIRECTORY.mkdir(exist_ok=True)
    images = {size: rasterise_with_alpha(svg_path, size, size)
              for size in sorted(set(ICON_SIZES) | set(WINDOWS_ICON_SIZES))}
    for size in ICON_SIZES:
        png_path = ICON_DIRECTORY / f"{ICON}-{size}.png"
        png_path.write_bytes(png_bytes(images[size]))
        print(f"{svg_path.relative_to(ASSETS)} -> {png_path.relative_to(ASSETS)} ({size}x{size})")
    ico_path = ICON_DIRECTORY / f"{ICON}.ico"
    write_windows_icon(images, ico_path)
    sizes = ", ".join(str(size) for size in WINDOWS_ICON_SIZES)
    print(f"{svg_path.relative_to(ASSETS)} -> {ico_path.relative_to(ASSETS)} ({sizes})")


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
