#!/usr/bin/python3
"""Draws the help dialog's picture, assets/help_bitmap.bmp (bitmap resource 102).

The picture is the puzzle screen of level 10 as the game itself composes it,
scaled from 500x350 to 400x280, with red hand-drawn marks over it: a circle
round each of the side panel's four commands and one round a tall block, each
with its label, and an arrow showing the block sliding down.

    assets/render_help.py [SCREENSHOT]

SCREENSHOT is the path of the tools/screenshot program; without it the script
takes the first of build-a/, build/ and build-release/ (under the repository
top) that holds tools/screenshot/screenshot. Build it with

    cmake -S . -B build-a -DCMAKE_BUILD_TYPE=RelWithDebInfo
    cmake --build build-a -j8 --target screenshot

The program runs from the repository top, which holds 关卡/, wherever the
script is started from.

The output is a Windows BMP of exactly 448,054 bytes: BITMAPFILEHEADER,
BITMAPINFOHEADER (400x280, rows bottom-up, 32 bits per pixel, BI_RGB,
3780 pixels per metre), then each pixel as blue, green, red, 0xFF.

Needs Pillow (python3-pil) and fonts-arphic-ukai (AR PL UKai CN). Only drawing
the picture needs them; building the game uses the committed BMP.
"""

import math
import pathlib
import random
import struct
import subprocess
import sys
import tempfile

from PIL import Image, ImageDraw, ImageFont

ASSETS = pathlib.Path(__file__).resolve().parent
ROOT = ASSETS.parent
OUTPUT = ASSETS / "help_bitmap.bmp"
BUILD_DIRS = ("build-a", "build", "build-release")

LEVEL = 10
SCREEN_SIZE = (500, 350)
SIZE = (400, 280)
SCALE = SIZE[0] / SCREEN_SIZE[0]  # 0.8 each way

# Marks are drawn this many times larger and scaled down, for smooth edges.
FINE = 4

INK = (214, 18, 24)           # the red of the marks
HALO = (255, 248, 232)        # the light edge round the labels
KAI_FONT = "/usr/share/fonts/truetype/arphic/ukai.ttc"
KAI_INDEX = 0                 # AR PL UKai CN

# The side panel's commands: 50x50 squares in the 500x350 screen.
UNDO = (350, 150)
HELP = (425, 150)
MAP = (350, 225)
RESET = (425, 225)
ICON = 50

# 赵云, the tall block in the right column, cells (4,1) and (4,2): it slides
# down once the two soldiers under it have moved down.
TALL_BLOCK = (200, 50, 50, 100)  # x, y, width, height in the 500x350 screen


def find_screenshot(argv):
    if argv:
        return pathlib.Path(argv[0]).resolve()
    for build in BUILD_DIRS:
        program = ROOT / build / "tools" / "screenshot" / "screenshot"
        if program.is_file():
            return program
    raise SystemExit("no tools/screenshot program in " + ", ".join(BUILD_DIRS) +
                     "; build it or name it: assets/render_help.py SCREENSHOT")


def puzzle_screen(screenshot):
    with tempfile.TemporaryDirectory() as scratch:
        ppm = pathlib.Path(scratch) / "screen.ppm"
        subprocess.run([str(screenshot), str(LEVEL), str(ppm)], cwd=ROOT, check=True)
        with Image.open(ppm) as image:
            screen = image.convert("RGB")
    if screen.size != SCREEN_SIZE:
        raise SystemExit(f"screenshot drew {screen.size}, wanted {SCREEN_SIZE}")
    return screen


def scaled(x, y):
    """A point of the 500x350 screen in the fine drawing of the picture."""
    return x * SCALE * FINE, y * SCALE * FINE


class Marks:
    """Red ink and its light halo, drawn FINE times larger than the picture."""

    def __init__(self):
        fine = (SIZE[0] * FINE, SIZE[1] * FINE)
        self.ink = Image.new("L", fine, 0)
        self.halo = Image.new("L", fine, 0)
        self.ink_pen = ImageDraw.Draw(self.ink)
        self.halo_pen = ImageDraw.Draw(self.halo)

    def stroke(self, points, width, halo=0.0):
        """A pen stroke through points (fine pixels), `width` fine pixels at its
        fullest and thinner towards both ends, ringed by `halo` picture pixels."""
        count = len(points)
        pens = [(self.ink_pen, 0.0)] + ([(self.halo_pen, halo * FINE)] if halo else [])
        for i in range(count - 1):
            t = i / max(count - 2, 1)
            w = width * (0.55 + 0.45 * math.sin(math.pi * min(1.0, t * 1.15)))
            (x0, y0), (x1, y1) = points[i], points[i + 1]
            for pen, extra in pens:
                r = w / 2 + extra
                pen.line([(x0, y0), (x1, y1)], fill=255, width=max(1, round(2 * r)))
                pen.ellipse([x1 - r, y1 - r, x1 + r, y1 + r], fill=255)

    def label(self, text, at, size, anchor="mm", halo=2.0, weight=0.5):
        """Text in the Kai face at a fine point, `size` picture pixels high,
        thickened by `weight` and ringed by `halo` picture pixels."""
        font = ImageFont.truetype(KAI_FONT, round(size * FINE), index=KAI_INDEX)
        self.halo_pen.text(at, text, font=font, fill=255, anchor=anchor,
                           stroke_width=round((weight + halo) * FINE), stroke_fill=255)
        # The Kai face's thin strokes need a little weight at this size.
        self.ink_pen.text(at, text, font=font, fill=255, anchor=anchor,
                          stroke_width=round(weight * FINE), stroke_fill=255)

    def onto(self, picture):
        halo = self.halo.resize(SIZE, Image.LANCZOS)
        ink = self.ink.resize(SIZE, Image.LANCZOS)
        picture = Image.composite(Image.new("RGB", SIZE, HALO), picture, halo)
        return Image.composite(Image.new("RGB", SIZE, INK), picture, ink)


def wobbly_loop(rng, centre, radii, squareness=2.0, turns=1.1, start=None,
                wobble=1.2, drift=1.6, tilt=0.05, steps=160):
    """Points of a hand-drawn loop round centre: a little uneven (by up to
    `wobble` picture pixels), a little tilted, and not quite closing: the pen
    comes in from `drift` pixels inside and leaves `drift` pixels outside,
    its two ends crossing."""
    cx, cy = centre
    rx, ry = radii
    start = rng.uniform(0, 2 * math.pi) if start is None else start
    tilt = rng.uniform(-tilt, tilt)
    waves = [(k, rng.uniform(0.4, 1.0), rng.uniform(0, 2 * math.pi)) for k in (2, 3, 5)]
    norm = sum(amp for _, amp, _ in waves)
    e = 2.0 / squareness
    points = []
    for i in range(steps + 1):
        t = i / steps
        a = start + 2 * math.pi * turns * t
        out = wobble * FINE * sum(amp * math.sin(k * a + phase) for k, amp, phase in waves) / norm
        lead = (turns - 1) / turns + 0.04  # the share of the way the ends overlap
        out += drift * FINE * (max(0.0, t - 1 + lead) - max(0.0, lead - t)) / lead
        c, s = math.cos(a), math.sin(a)
        x = (rx + out) * math.copysign(abs(c) ** e, c)
        y = (ry + out) * math.copysign(abs(s) ** e, s)
        points.append((cx + x * math.cos(tilt) - y * math.sin(tilt),
                       cy + x * math.sin(tilt) + y * math.cos(tilt)))
    return points


def wobbly_line(rng, a, b, bend=0.06, steps=24):
    (x0, y0), (x1, y1) = a, b
    length = math.hypot(x1 - x0, y1 - y0)
    nx, ny = -(y1 - y0) / length, (x1 - x0) / length
    sway = rng.uniform(-bend, bend) * length
    points = []
    for i in range(steps + 1):
        t = i / steps
        off = sway * math.sin(math.pi * t) + rng.uniform(-0.3, 0.3) * FINE * 0.3
        points.append((x0 + (x1 - x0) * t + nx * off, y0 + (y1 - y0) * t + ny * off))
    return points


def arrow(marks, rng, tail, head, width):
    marks.stroke(wobbly_line(rng, tail, head), width, halo=0.8)
    (x0, y0), (x1, y1) = tail, head
    angle = math.atan2(y1 - y0, x1 - x0)
    barb = 7 * FINE
    for side in (-1, 1):
        a = angle + math.pi + side * math.radians(rng.uniform(28, 36))
        end = (x1 + barb * math.cos(a), y1 + barb * math.sin(a))
        marks.stroke(wobbly_line(rng, end, head, bend=0.03, steps=8), width, halo=0.8)


def draw_marks(picture):
    rng = random.Random(102)
    marks = Marks()
    pen = 2.2 * FINE

    # The four commands, each circled close: the two rows of icons stand only
    # 20 pixels apart in the picture and the help label goes between them, so
    # the loops are squarish, hug the icons above and below without touching
    # them and leave room at the sides. Each pen starts and ends on the upper
    # left. They run over the panel's white and need no halo.
    for (x, y) in (UNDO, HELP, MAP, RESET):
        centre = scaled(x + ICON / 2, y + ICON / 2)
        marks.stroke(wobbly_loop(rng, centre, (28 * FINE, 22.2 * FINE), squareness=4.5,
                                 turns=1.07, start=math.radians(rng.uniform(195, 215)),
                                 wobble=0.6, drift=1.8, tilt=0.015), pen)

    marks.label("返回上一步", scaled(UNDO[0] - 15, UNDO[1] + ICON / 2), 14, anchor="rm")
    marks.label("游戏帮助", scaled(HELP[0] + ICON / 2, HELP[1] + ICON + 12.5), 13)
    marks.label("地图菜单", scaled(MAP[0] - 15, MAP[1] + ICON / 2), 14, anchor="rm")
    marks.label("重置游戏", scaled(RESET[0] + ICON / 2, RESET[1] + ICON + 4), 14, anchor="mt")

    # One tall block, circled, with the way it slides and what to do.
    x, y, w, h = TALL_BLOCK
    centre = scaled(x + w / 2, y + h / 2)
    marks.stroke(wobbly_loop(rng, centre, (w * 0.6 * SCALE * FINE, h * 0.57 * SCALE * FINE),
                             start=math.radians(-60), wobble=1.5, drift=1.8), pen, halo=0.8)
    # The label goes between the title and the verse, the arrow down the wall.
    marks.label("拖动木块移动", scaled(282.5, 25), 14, anchor="mm")
    arrow(marks, rng, scaled(x + w + 22, y - 6), scaled(x + w + 22, y + 66), 2.6 * FINE)

    return marks.onto(picture)


def write_bmp(picture, path):
    width, height = picture.size
    pixels = picture.convert("RGB").tobytes()
    rows = []
    for row in range(height - 1, -1, -1):  # bottom-up
        line = pixels[row * width * 3:(row + 1) * width * 3]
        out = bytearray(width * 4)
        out[0::4] = line[2::3]
        out[1::4] = line[1::3]
        out[2::4] = line[0::3]
        out[3::4] = b"\xff" * width
        rows.append(bytes(out))
    image = b"".join(rows)
    offset = 14 + 40
    file_header = struct.pack("<2sIHHI", b"BM", offset + len(image), 0, 0, offset)
    info_header = struct.pack("<IiiHHIIiiII", 40, width, height, 1, 32, 0, 0, 3780, 3780, 0, 0)
    path.write_bytes(file_header + info_header + image)


def main(argv):
    screen = puzzle_screen(find_screenshot(argv))
    picture = draw_marks(screen.resize(SIZE, Image.LANCZOS))
    write_bmp(picture, OUTPUT)
    print(f"level {LEVEL} -> {OUTPUT.relative_to(ROOT)} ({SIZE[0]}x{SIZE[1]}, "
          f"{OUTPUT.stat().st_size} bytes)")


if __name__ == "__main__":
    main(sys.argv[1:])
