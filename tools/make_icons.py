#!/usr/bin/env python3
"""Writes the desktop icons under dist/icons/hicolor/ from the hero's bow: its
skeleton (tools/skeletons/hero.py) at full draw, with the arrow nocked, on a
badge in the player's colours. One SVG for the scalable size and a PNG for each
fixed size, rasterised here so that the build needs no drawing tool.

    python3 tools/make_icons.py           write the files
    python3 tools/make_icons.py --check   fail when a file is stale
"""

import math
import pathlib
import struct
import sys
import zlib

HERE = pathlib.Path(__file__).resolve().parent
ROOT = HERE.parent
sys.path.insert(0, str(HERE))
sys.path.insert(0, str(HERE / "skeletons"))

import hero  # noqa: E402
from generated import write_or_check  # noqa: E402
from style import OUTLINE, PLAYER, shade  # noqa: E402

APP_ID = "org.bowstand.Bowstand"
OUT = ROOT / "dist" / "icons" / "hicolor"
SIZES = (16, 22, 24, 32, 48, 64, 128, 256)
PALETTE = PLAYER["2"]
TILT = 40.0  # the arrow points up and to the right
SUBROWS = 8  # vertical samples per pixel row (horizontal coverage is exact)


# ---- the bow's skeleton at full draw, in skeleton space

def mat(x=0.0, y=0.0, rot=0.0, sx=1.0, sy=1.0):
    c, s = math.cos(math.radians(rot)), math.sin(math.radians(rot))
    return (c * sx, -s * sy, x, s * sx, c * sy, y)


def mul(a, b):
    return (a[0] * b[0] + a[1] * b[3], a[0] * b[1] + a[1] * b[4], a[0] * b[2] + a[1] * b[5] + a[2],
            a[3] * b[0] + a[4] * b[3], a[3] * b[1] + a[4] * b[4], a[3] * b[2] + a[4] * b[5] + a[5])


def apply(m, p):
    return (m[0] * p[0] + m[1] * p[1] + m[2], m[3] * p[0] + m[4] * p[1] + m[5])


def shape_points(shape):
    if "points" in shape:
        return [tuple(p) for p in shape["points"]]
    w, h, n = shape["width"] / 2, shape["height"] / 2, shape["segments"]
    return [(w * math.cos(2 * math.pi * i / n), h * math.sin(2 * math.pi * i / n)) for i in range(n)]


def drawn_bow():
    """The bow's parts at the end of its draw: (points, palette key) in drawing order."""
    rig = hero.bow()
    pose = rig.anims["attack_prepare_bow"]["bones"]
    world = {}
    for b in rig.bones:
        keys = pose.get(b["name"], {})
        rot = b.get("rotation", 0) + (keys["rotate"][-1].get("angle", keys["rotate"][-1].get("value", 0))
                                      if "rotate" in keys else 0)
        x, y = b.get("x", 0), b.get("y", 0)
        if "translate" in keys:
            x, y = x + keys["translate"][-1].get("x", 0), y + keys["translate"][-1].get("y", 0)
        local = mat(x, y, rot, b.get("scaleX", 1), b.get("scaleY", 1))
        world[b["name"]] = mul(world[b["parent"]], local) if "parent" in b else local
    parts = []
    for slot in rig.slots:
        part = rig.parts[slot["name"]].get(slot.get("attachment"))
        if part is None or slot["name"] == "string0":
            continue  # the string is drawn from tip to nock below
        m = mul(world[slot["bone"]], mat(part.x, part.y, part.rot, part.sx, part.sy))
        parts.append(([apply(m, p) for p in shape_points(part.shape[0])], part.colour, part.outline))
    tips = [apply(world[g], (0.44, 0.0)) for g in ("gong0", "gong1")]
    nock = apply(world["xian"], (-0.02, 0.0))
    string = [line(tips[0], nock, 0.016), line(nock, tips[1], 0.016)]
    # Limbs, then the string, then the grip and the arrow over them.
    limbs = [p for p in parts if p[1] == "wood"]
    rest = [p for p in parts if p[1] != "wood"]
    return limbs + [(s, "cloth", False) for s in string] + rest


def line(a, b, width):
    dx, dy = b[0] - a[0], b[1] - a[1]
    n = math.hypot(dx, dy) or 1.0
    ox, oy = -dy / n * width / 2, dx / n * width / 2
    return [(a[0] + ox, a[1] + oy), (b[0] + ox, b[1] + oy), (b[0] - ox, b[1] - oy), (a[0] - ox, a[1] - oy)]


# ---- the icon's layers, in a unit square (y down)

def outset(points, d):
    """The polygon pushed out by `d` (miter joins, capped at twice `d`)."""
    area = sum(points[i - 1][0] * p[1] - p[0] * points[i - 1][1] for i, p in enumerate(points))
    sign = 1.0 if area > 0 else -1.0
    out = []
    for i, p in enumerate(points):
        a, b = points[i - 1], points[(i + 1) % len(points)]
        n1 = normal(a, p, sign)
        n2 = normal(p, b, sign)
        nx, ny = n1[0] + n2[0], n1[1] + n2[1]
        length = math.hypot(nx, ny)
        if length < 1e-9:
            nx, ny, length = n1[0], n1[1], 1.0
        nx, ny = nx / length, ny / length
        cos_half = max(0.5, nx * n1[0] + ny * n1[1])
        out.append((p[0] + nx * d / cos_half, p[1] + ny * d / cos_half))
    return out


def normal(a, b, sign):
    dx, dy = b[0] - a[0], b[1] - a[1]
    n = math.hypot(dx, dy) or 1.0
    return (dy / n * sign, -dx / n * sign)


def circle(cx, cy, r, n=96):
    return [(cx + r * math.cos(2 * math.pi * i / n), cy + r * math.sin(2 * math.pi * i / n)) for i in range(n)]


def layers():
    """[(points, top colour, bottom colour)] in the unit square, back to front."""
    bow = drawn_bow()
    tilt = mat(rot=TILT)
    placed = [([apply(tilt, p) for p in pts], key, outlined) for pts, key, outlined in bow]
    xs = [p[0] for pts, _, _ in placed for p in pts]
    ys = [p[1] for pts, _, _ in placed for p in pts]
    cx, cy = (max(xs) + min(xs)) / 2, (max(ys) + min(ys)) / 2
    # The whole bow inside the badge's face, its outline included.
    reach = max(math.hypot(p[0] - cx, p[1] - cy) for pts, _, _ in placed for p in pts)
    scale = 0.41 / (reach + 0.034)

    def to_icon(p):  # skeleton space is y up; the picture is y down
        return (0.5 + (p[0] - cx) * scale, 0.5 - (p[1] - cy) * scale)

    edge = 0.034 * scale  # the characters' outline, at the icon's scale
    out = [(circle(0.5, 0.5, 0.485), OUTLINE, OUTLINE),
           (circle(0.5, 0.5, 0.46), shade(PALETTE["trim"], 1.16), shade(PALETTE["trim"], 0.8)),
           (circle(0.5, 0.5, 0.42), shade(PALETTE["main"], 1.16), shade(PALETTE["main"], 0.7))]
    for pts, key, outlined in placed:
        icon = [to_icon(p) for p in pts]
        if outlined:
            out.append((outset(icon, edge), OUTLINE, OUTLINE))
        out.append((icon, shade(PALETTE[key], 1.16), shade(PALETTE[key], 0.8)))
    return out


# ---- rasterising

def coverage(points, size):
    """Each pixel's covered fraction of the polygon (even-odd), rows top to bottom."""
    pts = [(x * size, y * size) for x, y in points]
    edges = [(pts[i - 1], p) for i, p in enumerate(pts) if pts[i - 1][1] != p[1]]
    top = max(0, int(min(p[1] for p in pts)))
    bottom = min(size, int(math.ceil(max(p[1] for p in pts))))
    cov = [0.0] * (size * size)
    w = 1.0 / SUBROWS
    for row in range(top, bottom):
        diff = [0.0] * (size + 1)
        direct = [0.0] * (size + 1)
        for s in range(SUBROWS):
            y = row + (s + 0.5) * w
            xs = sorted(a[0] + (y - a[1]) * (b[0] - a[0]) / (b[1] - a[1])
                        for a, b in edges if (a[1] <= y) != (b[1] <= y))
            for xa, xb in zip(xs[0::2], xs[1::2]):
                xa, xb = max(0.0, min(size, xa)), max(0.0, min(size, xb))
                ia, ib = int(xa), int(xb)
                if ia == ib:
                    direct[ia] += w * (xb - xa)
                    continue
                direct[ia] += w * (ia + 1 - xa)
                direct[ib] += w * (xb - ib)
                diff[ia + 1] += w
                diff[ib] -= w
        run = 0.0
        base = row * size
        for x in range(size):
            run += diff[x]
            cov[base + x] = min(1.0, run + direct[x])
    return cov


def rgb(colour):
    h = colour.lstrip("#")
    return [int(h[i:i + 2], 16) / 255.0 for i in (0, 2, 4)]


def raster(size, shapes=None):
    """The PNG of `shapes` ([(points, top colour, bottom colour)] in the unit square,
    back to front; the icon's layers by default)."""
    pixels = [[0.0, 0.0, 0.0, 0.0] for _ in range(size * size)]
    for pts, top, bottom in (layers() if shapes is None else shapes):
        cov = coverage(pts, size)
        ys = [p[1] for p in pts]
        y0, y1 = min(ys) * size, max(ys) * size
        c0, c1 = rgb(top), rgb(bottom)
        for i, a in enumerate(cov):
            if a <= 0.0:
                continue
            t = min(1.0, max(0.0, ((i // size) + 0.5 - y0) / max(1e-9, y1 - y0)))
            colour = [c0[k] + (c1[k] - c0[k]) * t for k in range(3)]
            px = pixels[i]
            for k in range(3):
                px[k] = colour[k] * a + px[k] * (1 - a)  # premultiplied source-over
            px[3] = a + px[3] * (1 - a)
    rows = []
    for y in range(size):
        row = bytearray(b"\x00")
        for r, g, b, a in pixels[y * size:(y + 1) * size]:
            if a <= 0.0:
                row += b"\x00\x00\x00\x00"
                continue
            row += bytes([round(min(1.0, r / a) * 255), round(min(1.0, g / a) * 255), round(min(1.0, b / a) * 255),
                          round(a * 255)])
        rows.append(bytes(row))
    return png(size, b"".join(rows))


def png(size, raw):
    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    header = struct.pack(">IIBBBBB", size, size, 8, 6, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(raw, 9)) +
            chunk(b"IEND", b""))


def svg():
    defs, shapes = [], []
    for i, (pts, top, bottom) in enumerate(layers()):
        fill = top
        if top != bottom:  # top to bottom of the shape's own box, as the PNGs shade it
            defs.append('<linearGradient id="g%d" x1="0" y1="0" x2="0" y2="1">'
                        '<stop offset="0" stop-color="%s"/><stop offset="1" stop-color="%s"/></linearGradient>'
                        % (i, top, bottom))
            fill = "url(#g%d)" % i
        path = " ".join("%.2f,%.2f" % (x * 256, y * 256) for x, y in pts)
        shapes.append('<polygon fill="%s" points="%s"/>' % (fill, path))
    return ('<svg xmlns="http://www.w3.org/2000/svg" width="256" height="256" viewBox="0 0 256 256">\n'
            "<defs>\n%s\n</defs>\n%s\n</svg>\n" % ("\n".join(defs), "\n".join(shapes)))


def main():
    outputs = {OUT / "scalable" / "apps" / (APP_ID + ".svg"): svg()}
    for size in SIZES:
        outputs[OUT / ("%dx%d" % (size, size)) / "apps" / (APP_ID + ".png")] = raster(size)
    return write_or_check(outputs, ROOT)


if __name__ == "__main__":
    sys.exit(main())
