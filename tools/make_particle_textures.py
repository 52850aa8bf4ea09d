#!/usr/bin/env python3
"""Writes the particle textures under assets/Resources/Sprites/Particle/.

Particles are drawn as squares covered by one texture; these are white shapes
with soft alpha, so the particle system's colours tint them. Run it after
changing a shape here and commit the PNGs with it.
"""
import math
import pathlib
import struct
import sys
import zlib

from generated import write_or_check

OUT = pathlib.Path(__file__).resolve().parent.parent / "assets/Resources/Sprites/Particle"
SIZE = 32


def png(pixels):
    raw = b"".join(b"\x00" + bytes(row) for row in pixels)

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    header = struct.pack(">IIBBBBB", SIZE, SIZE, 8, 6, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


def image(alpha):
    rows = []
    for y in range(SIZE):
        row = []
        for x in range(SIZE):
            u = (x + 0.5) / SIZE * 2 - 1
            v = (y + 0.5) / SIZE * 2 - 1
            a = max(0.0, min(1.0, alpha(u, v)))
            row += [255, 255, 255, round(a * 255)]
        rows.append(row)
    return rows


def soft_dot(u, v):
    r = math.hypot(u, v)
    return (1 - r) ** 1.6 if r < 1 else 0


def hard_dot(u, v):
    r = math.hypot(u, v)
    return 1 - max(0.0, (r - 0.7) / 0.3) if r < 1 else 0


def spark(u, v):
    # A four-pointed star with a bright core.
    r = math.hypot(u, v)
    arms = max(1 - abs(u) * 9 - abs(v) * 0.9, 1 - abs(v) * 9 - abs(u) * 0.9, 0)
    core = (1 - r / 0.35) if r < 0.35 else 0
    return max(arms, core)


def smoke(u, v):
    # A lumpy blob: three overlapping soft discs.
    total = 0.0
    for cx, cy, rad in ((-0.25, -0.1, 0.65), (0.25, -0.05, 0.6), (0.0, 0.3, 0.55)):
        r = math.hypot(u - cx, v - cy) / rad
        total += (1 - r) ** 1.3 if r < 1 else 0
    return min(1.0, total) * 0.8


def shard(u, v):
    # A diamond, for ice and gems.
    d = abs(u) * 0.8 + abs(v)
    return 1 - max(0.0, (d - 0.75) / 0.2) if d < 0.95 else 0


def heart(u, v):
    x, y = u * 1.25, -v * 1.25 + 0.15
    f = (x * x + y * y - 1) ** 3 - x * x * y ** 3
    return 1.0 if f < 0 else max(0.0, 1 - f * 40)


def main():
    shapes = (("SoftDot", soft_dot), ("Dot", hard_dot), ("Spark", spark), ("Smoke", smoke),
              ("Shard", shard), ("Heart", heart))
    outputs = {OUT / f"{name}.png": png(image(alpha)) for name, alpha in shapes}
    return write_or_check(outputs, OUT.parent.parent.parent.parent)


if __name__ == "__main__":
    sys.exit(main())
