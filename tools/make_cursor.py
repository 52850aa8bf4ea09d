#!/usr/bin/env python3
"""Writes the bow-sight mouse cursor shown over the battlefield, in the hero's own
colours: the gold of his bow's trim for the ring and its four ticks, the glow of his
arrows for the point it aims at, with the characters' dark outline around each so it
reads over sky and grass alike. One PNG per size (the window takes the larger one on
a double-density screen); the point is the centre, the cursor's hotspot.

    python3 tools/make_cursor.py           write the files
    python3 tools/make_cursor.py --check   fail when a file is stale
"""

import math
import pathlib
import sys

HERE = pathlib.Path(__file__).resolve().parent
ROOT = HERE.parent
sys.path.insert(0, str(HERE))
sys.path.insert(0, str(HERE / "skeletons"))

from generated import write_or_check  # noqa: E402
from make_icons import circle, line, raster  # noqa: E402
from style import OUTLINE, PLAYER, shade  # noqa: E402

OUT = ROOT / "assets" / "Resources" / "Cursor"
SIZES = (32, 64)
PALETTE = PLAYER["2"]
EDGE = 0.035  # the outline's width, in the cursor's unit square


def ring(r_outer, r_inner, n=96):
    """An annulus as one even-odd polygon: the outer circle, then the inner one
    backwards, joined by a seam whose two edges cancel."""
    outer = circle(0.5, 0.5, r_outer, n)
    inner = list(reversed(circle(0.5, 0.5, r_inner, n)))
    return outer + [outer[0], inner[-1]] + inner


def ticks(width, inner, outer):
    """The four cross-hair ticks, from `inner` to `outer` from the centre."""
    out = []
    for angle in (0, 90, 180, 270):
        c, s = math.cos(math.radians(angle)), math.sin(math.radians(angle))
        out.append(line((0.5 + c * inner, 0.5 + s * inner), (0.5 + c * outer, 0.5 + s * outer), width))
    return out


def shapes():
    gold = (shade(PALETTE["trim"], 1.16), shade(PALETTE["trim"], 0.8))
    glow = (shade(PALETTE["glow"], 1.1), shade(PALETTE["glow"], 0.85))
    out = [(ring(0.36 + EDGE, 0.28 - EDGE), OUTLINE, OUTLINE)]
    out += [(t, OUTLINE, OUTLINE) for t in ticks(0.07 + 2 * EDGE, 0.14 - EDGE, 0.49)]
    out += [(ring(0.36, 0.28), *gold)]
    out += [(t, *gold) for t in ticks(0.07, 0.14, 0.49 - EDGE)]
    out += [(circle(0.5, 0.5, 0.05 + EDGE, 32), OUTLINE, OUTLINE), (circle(0.5, 0.5, 0.05, 32), *glow)]
    return out


def main():
    outputs = {OUT / f"BowSight{size}.png": raster(size, shapes()) for size in SIZES}
    return write_or_check(outputs, ROOT)


if __name__ == "__main__":
    sys.exit(main())
