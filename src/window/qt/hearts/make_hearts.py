#!/usr/bin/env python3
"""Draws the heart pictures of the window and its icon, and writes them beside this script.

Every picture is drawn from one heart curve, rasterised per pixel, in the sixteen colours of
the classic palette, so the files can be regenerated exactly and read as text (XPM) in a
diff. Run it from anywhere:

    python3 src/window/qt/hearts/make_hearts.py

It writes 1.xpm ... 10.xpm (the animation and the stopped picture), icon16/32/48.xpm (the
window's own icon), icon16/32/48.png (the same for the desktop's icon theme) and heart.svg
(the icon at any size). Only the standard library is used.
"""

import math
import pathlib
import struct
import zlib

HERE = pathlib.Path(__file__).resolve().parent

# The classic sixteen colours, each with the one character that stands for it in an XPM.
PALETTE = {
    "black": ("#000000", "k"),
    "maroon": ("#800000", "m"),
    "green": ("#008000", "g"),
    "olive": ("#808000", "o"),
    "navy": ("#000080", "n"),
    "purple": ("#800080", "p"),
    "teal": ("#008080", "t"),
    "silver": ("#C0C0C0", "s"),
    "grey": ("#808080", "e"),
    "red": ("#FF0000", "r"),
    "lime": ("#00FF00", "l"),
    "yellow": ("#FFFF00", "y"),
    "blue": ("#0000FF", "b"),
    "magenta": ("#FF00FF", "f"),
    "cyan": ("#00FFFF", "c"),
    "white": ("#FFFFFF", "w"),
}
TRANSPARENT_CHAR = "."


# --- The heart curve -----------------------------------------------------------------------

def _curve_points(count=240):
    """The classic parametric heart, x = 16 sin^3 t, y = 13 cos t - 5 cos 2t - 2 cos 3t -
    cos 4t, turned so y grows downward and scaled into the unit box [0, 1] x [0, 1]."""
    raw = []
    for i in range(count):
        t = 2 * math.pi * i / count
        x = 16 * math.sin(t) ** 3
        y = 13 * math.cos(t) - 5 * math.cos(2 * t) - 2 * math.cos(3 * t) - math.cos(4 * t)
        raw.append((x, -y))
    xs = [p[0] for p in raw]
    ys = [p[1] for p in raw]
    x0, x1, y0, y1 = min(xs), max(xs), min(ys), max(ys)
    return [((x - x0) / (x1 - x0), (y - y0) / (y1 - y0)) for x, y in raw], (y1 - y0) / (x1 - x0)


UNIT_HEART, HEART_ASPECT = _curve_points()  # aspect: height over width


def heart_polygon(cx, cy, width):
    """The heart as a polygon in pixel coordinates, centred on (cx, cy), width pixels wide."""
    height = width * HEART_ASPECT
    left, top = cx - width / 2, cy - height / 2
    return [(left + u * width, top + v * height) for u, v in UNIT_HEART]


def polygon_mask(size, polygon, rows_per_pixel=8):
    """The pixels at least half covered by the polygon (even-odd rule). Each pixel row is cut
    into sub-rows; in each, the covered spans are measured exactly along x."""
    w, h = size
    cover = [[0.0] * w for _ in range(h)]
    edges = list(zip(polygon, polygon[1:] + polygon[:1]))
    for py in range(h):
        for sub in range(rows_per_pixel):
            y = py + (sub + 0.5) / rows_per_pixel
            xs = sorted(
                ax + (y - ay) * (bx - ax) / (by - ay)
                for (ax, ay), (bx, by) in edges
                if (ay <= y < by) or (by <= y < ay)
            )
            for a, b in zip(xs[0::2], xs[1::2]):
                for px in range(max(0, int(a)), min(w, int(math.ceil(b)))):
                    covered = min(b, px + 1) - max(a, px)
                    if covered > 0:
                        cover[py][px] += covered / rows_per_pixel
    return {(x, y) for y in range(h) for x in range(w) if cover[y][x] >= 0.5}


def heart(size, cx, cy, width):
    return polygon_mask(size, heart_polygon(cx, cy, width))


# --- Pixel sets ----------------------------------------------------------------------------

NEIGHBOURS_8 = [(dx, dy) for dx in (-1, 0, 1) for dy in (-1, 0, 1) if (dx, dy) != (0, 0)]


def shifted(mask, dx, dy):
    return {(x + dx, y + dy) for x, y in mask}


def rim(mask):
    """The pixels of the mask that touch, also corner to corner, a pixel outside it."""
    return {(x, y) for x, y in mask
            if any((x + dx, y + dy) not in mask for dx, dy in NEIGHBOURS_8)}


def inner(mask):
    return mask - rim(mask)


def ellipse(size, cx, cy, rx, ry, angle=0.0):
    w, h = size
    c, s = math.cos(angle), math.sin(angle)
    out = set()
    for y in range(h):
        for x in range(w):
            dx, dy = x + 0.5 - cx, y + 0.5 - cy
            u, v = dx * c + dy * s, -dx * s + dy * c
            if (u / rx) ** 2 + (v / ry) ** 2 <= 1:
                out.add((x, y))
    return out


def checker(mask, phase=0):
    return {(x, y) for x, y in mask if (x + y + phase) % 2 == 0}


# --- A picture -----------------------------------------------------------------------------

class Picture:
    def __init__(self, w, h, background=None):
        self.w, self.h = w, h
        self.pixels = [[background] * w for _ in range(h)]

    @property
    def size(self):
        return self.w, self.h

    def paint(self, mask, colour):
        for x, y in mask:
            if 0 <= x < self.w and 0 <= y < self.h:
                self.pixels[y][x] = colour
        return self

    def xpm(self, name):
        used = sorted({c for row in self.pixels for c in row if c}, key=list(PALETTE).index)
        lines = ["/* XPM */", f"static const char *{name}[] = {{",
                 f'"{self.w} {self.h} {len(used) + 1} 1",',
                 f'"{TRANSPARENT_CHAR} c None",']
        lines += [f'"{PALETTE[c][1]} c {PALETTE[c][0]}",' for c in used]
        rows = ["".join(PALETTE[c][1] if c else TRANSPARENT_CHAR for c in row)
                for row in self.pixels]
        lines += [f'"{row}",' for row in rows[:-1]] + [f'"{rows[-1]}"', "};", ""]
        return "\n".join(lines)

    def png(self):
        raw = bytearray()
        for row in self.pixels:
            raw.append(0)  # no filter
            for c in row:
                raw += bytes.fromhex(PALETTE[c][0][1:]) + b"\xff" if c else b"\0\0\0\0"

        def chunk(kind, data):
            body = kind + data
            return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body))

        header = struct.pack(">IIBBBBB", self.w, self.h, 8, 6, 0, 0, 0)  # 8-bit RGBA
        return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header)
                + chunk(b"IDAT", zlib.compress(bytes(raw), 9)) + chunk(b"IEND", b""))


def outlined(body_colour, size=32, width=30, outline="black"):
    """A heart of one colour with a one-pixel outline, filling most of the square."""
    pic = Picture(size, size)
    h = heart(pic.size, size / 2, size / 2 + 0.5, width)
    return pic.paint(h, body_colour).paint(rim(h), outline)


# --- The ten pictures ----------------------------------------------------------------------

def picture_1():
    return outlined("cyan")


def picture_2():
    """Magenta on a rim of red and purple stipple that sticks out to the left."""
    pic = Picture(32, 32)
    body = heart(pic.size, 17.5, 16.5, 27)
    echo = shifted(body, -3, 0) | shifted(body, -2, 1)
    stipple = echo - body
    pic.paint(checker(stipple, 0), "red").paint(checker(stipple, 1), "purple")
    return pic.paint(body, "magenta")


def raised_square(size):
    """A light-grey square lit from the upper left, as a raised button."""
    pic = Picture(size, size, "silver")
    last = size - 1
    pic.paint({(x, 0) for x in range(last)} | {(0, y) for y in range(last)}, "white")
    pic.paint({(x, 1) for x in range(1, last - 1)} | {(1, y) for y in range(1, last - 1)},
              "white")
    pic.paint({(x, last) for x in range(size)} | {(last, y) for y in range(size)}, "black")
    pic.paint({(x, last - 1) for x in range(1, last)} | {(last - 1, y) for y in range(1, last)},
              "grey")
    return pic


def picture_3():
    """Magenta with a blue rim up and left and a red rim down and right, on a raised square."""
    pic = raised_square(32)
    body = heart(pic.size, 16, 16.5, 21)
    pic.paint(shifted(body, -2, -2), "blue").paint(shifted(body, 2, 2), "red")
    return pic.paint(body, "magenta")


def picture_4():
    """Red, dotted with yellow, outlined dark, on a blue square."""
    pic = Picture(32, 32, "blue")
    h = heart(pic.size, 16, 16.5, 28)
    pic.paint(h, "red").paint(rim(h), "black")
    dots = {(x, y) for x, y in inner(inner(h))
            if y % 4 == 1 and (x + (y // 4) * 2) % 4 == 0}
    return pic.paint(dots, "yellow")


def picture_5():
    return outlined("magenta")


def picture_6():
    return outlined("red")


def picture_7():
    return outlined("yellow")


def picture_8():
    """Red with black outline, dark-red stippled edges and a see-through spot of gloss on
    the upper left lobe."""
    pic = Picture(32, 32)
    h = heart(pic.size, 16, 16.5, 30)
    body = inner(h)
    shade = rim(body)
    stipple = rim(body - shade)
    pic.paint(body, "red").paint(shade, "maroon").paint(checker(stipple), "maroon")
    pic.paint(rim(h), "black")
    # The gloss is half see-through: white stippled with holes to the background, whiter
    # towards its middle.
    glint = ellipse(pic.size, 10, 10.5, 3.6, 2.2, angle=-0.7)
    core = ellipse(pic.size, 9.8, 10.3, 1.6, 0.9, angle=-0.7)
    pic.paint(checker(glint), "white").paint(checker(glint, 1), None)
    return pic.paint(core, "white")


def picture_9():
    """A dark-red heart with a red gloss, inside a yellow ring on a black square."""
    size = 42
    pic = Picture(size, size, "black")
    centre = size / 2
    ring = {(x, y) for y in range(size) for x in range(size)
            if 16.5 <= math.hypot(x + 0.5 - centre, y + 0.5 - centre) <= 20.0}
    pic.paint(ring, "yellow")
    h = heart(pic.size, centre, centre + 0.5, 27)
    pic.paint(h, "maroon")
    light = ellipse(pic.size, 15.5, 16, 7, 5, angle=-0.7) & inner(h)
    pic.paint(checker(light), "red").paint(inner(inner(light)), "red")
    spot = ellipse(pic.size, 14.5, 15, 2.4, 1.5, angle=-0.7)
    pic.paint(spot, "white")
    # Light thrown back from below keeps the lower edge apart from the black square.
    below = {(x, y) for x, y in rim(h) if (x - centre) + 2 * (y - centre) > 8}
    return pic.paint(checker(below), "red")


def picture_10(size=32):
    """Plain red over a grey shadow cast down and to the right."""
    pic = Picture(size, size)
    offset = max(1, round(size / 16))
    width = size - 1 - offset
    h = heart(pic.size, (width + 1) / 2, (size - offset) / 2 + 0.25, width)
    return pic.paint(shifted(h, offset, offset), "grey").paint(h, "red")


# --- The scalable icon ---------------------------------------------------------------------

def heart_svg(size=32):
    offset = size / 16
    width = size - 1 - offset
    points = heart_polygon((width + 1) / 2, (size - offset) / 2 + 0.25, width)
    path = "M" + " L".join(f"{x:.2f},{y:.2f}" for x, y in points) + " Z"
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{size}" height="{size}" '
            f'viewBox="0 0 {size} {size}">\n'
            f'  <title>Orvanne</title>\n'
            f'  <path transform="translate({offset:g},{offset:g})" fill="#808080" stroke="none" d="{path}"/>\n'
            f'  <path fill="#FF0000" stroke="none" d="{path}"/>\n'
            f'</svg>\n')


def main():
    pictures = [picture_1, picture_2, picture_3, picture_4, picture_5,
                picture_6, picture_7, picture_8, picture_9, picture_10]
    for number, draw in enumerate(pictures, start=1):
        (HERE / f"{number}.xpm").write_text(draw().xpm(f"heart_{number}"))
    for size in (16, 32, 48):
        icon = picture_10(size)
        (HERE / f"icon{size}.xpm").write_text(icon.xpm(f"icon_{size}"))
        (HERE / f"icon{size}.png").write_bytes(icon.png())
    (HERE / "heart.svg").write_text(heart_svg())


if __name__ == "__main__":
    main()
