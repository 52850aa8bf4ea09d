"""The one look every character shares: outline, shading and the side palettes.

Shapes are authored in world units at the game's scale (about 72 pixels a unit
at 1280 x 720), so the outline width below is about 2.5 pixels on screen.
"""

import math

OUTLINE = "#1d1a2b"
OUTLINE_WIDTH = 0.034
INVISIBLE = "#00000000"


def _rgb(hex_colour):
    h = hex_colour.lstrip("#")
    return [int(h[i:i + 2], 16) / 255.0 for i in (0, 2, 4)]


def _hex(rgb):
    return "#" + "".join("%02x" % max(0, min(255, round(c * 255))) for c in rgb)


def shade(colour, factor):
    """Darker below 1, lighter above 1 (lightening mixes toward white)."""
    if colour == INVISIBLE:
        return colour
    rgb = _rgb(colour)
    if factor <= 1.0:
        return _hex([c * factor for c in rgb])
    t = factor - 1.0
    return _hex([c + (1.0 - c) * t for c in rgb])


def mix(a, b, t):
    ra, rb = _rgb(a), _rgb(b)
    return _hex([x + (y - x) * t for x, y in zip(ra, rb)])


def fill(shape, colour, bounds, outline=True, light=1.16, dark=0.80, angle=90.0):
    """Gives a shape the soft two-tone shading: lit from above, darker below.

    `bounds` is (minx, miny, maxx, maxy) in the shape's own coordinates; `angle`
    is the direction the light comes from in those coordinates.
    """
    if colour == INVISIBLE:
        shape["color"] = INVISIBLE
        return shape
    cx, cy = (bounds[0] + bounds[2]) / 2.0, (bounds[1] + bounds[3]) / 2.0
    half = max(bounds[2] - bounds[0], bounds[3] - bounds[1]) / 2.0
    dx, dy = math.cos(math.radians(angle)) * half, math.sin(math.radians(angle)) * half
    shape["gradient"] = {
        "from": [r4(cx + dx * 0.6), r4(cy + dy * 0.6)],
        "to": [r4(cx - dx * 0.6), r4(cy - dy * 0.6)],
        "colors": [shade(colour, light), shade(colour, dark)],
    }
    if outline:
        shape["outline"] = {"width": OUTLINE_WIDTH, "color": OUTLINE}
    return shape


def r4(v):
    return round(v, 4)


# Palettes. Keys every builder may use:
#   main     the side's coat colour        main2   its second colour
#   trim     edging and ornaments           metal   blades, helmets, plates
#   leather  belts, boots, hafts            cloth   undershirt and sleeves
#   skin     faces and hands                eye     eyes
#   glow     magic and fire                 wood    shafts and frames
#   plume    crest on the finer tiers (INVISIBLE where there is none)
#   stone    masonry and golems             fur     beasts' coats
PLAYER = {
    "1": dict(main="#3b6fd4", main2="#2aa39b", trim="#c79a3a", metal="#a5b0bf", leather="#7b5433",
              cloth="#e6dfc8", skin="#f2c9a0", eye="#22263a", glow="#7fe6ff", wood="#9a6b3e",
              plume=INVISIBLE, stone="#b9b2a2", fur="#8d6a4a"),
    "2": dict(main="#356fe0", main2="#22b5aa", trim="#dcae3c", metal="#b9c4d2", leather="#805630",
              cloth="#eee7d2", skin="#f2c9a0", eye="#22263a", glow="#8ff0ff", wood="#a07040",
              plume=INVISIBLE, stone="#c2bcad", fur="#93704e"),
    "3": dict(main="#2c62d8", main2="#1fc2b4", trim="#efbf3f", metal="#cfd8e3", leather="#6f4a2b",
              cloth="#f4eedb", skin="#f2c9a0", eye="#22263a", glow="#a6f6ff", wood="#8e6038",
              plume="#2ad0c0", stone="#cdc7b8", fur="#9a7552"),
    "4": dict(main="#2650c8", main2="#2bd8c6", trim="#ffd24a", metal="#eef3f8", leather="#5f3d22",
              cloth="#fffaf0", skin="#f2c9a0", eye="#22263a", glow="#d8ffff", wood="#7f5430",
              plume="#ffd24a", stone="#dcd6c8", fur="#a47c58"),
}

OPPONENT = {
    "enemy1": dict(main="#b8313b", main2="#6a3a8c", trim="#4b4753", metal="#77737d", leather="#4d3427",
                   cloth="#5a5060", skin="#cdb0a3", eye="#ff3b30", glow="#ff7a3c", wood="#5e4030",
                   plume=INVISIBLE, stone="#6f6870", fur="#4d3f46"),
    "enemy2": dict(main="#a82634", main2="#733a9a", trim="#3f3b47", metal="#6c6873", leather="#46301f",
                   cloth="#4f4656", skin="#c4a698", eye="#ff3b30", glow="#ff6a33", wood="#573a2b",
                   plume=INVISIBLE, stone="#655f67", fur="#463941"),
    "enemy3": dict(main="#9a1d2c", main2="#7c37a8", trim="#35313c", metal="#5f5b66", leather="#3e2a1c",
                   cloth="#443c4b", skin="#b99a8d", eye="#ff2d55", glow="#ff5a2a", wood="#4f3426",
                   plume="#d4243a", stone="#5b555d", fur="#3f333b"),
    "enemy4": dict(main="#861426", main2="#8a2fb8", trim="#2a2630", metal="#524e59", leather="#34231a",
                   cloth="#3a3240", skin="#ad8e82", eye="#ff1f5a", glow="#ff4a22", wood="#452d21",
                   plume="#9a2fd0", stone="#514b53", fur="#382d34"),
}

# The summoned skeleton: bone white, the same on both sides.
UNDEAD = dict(main="#5a5866", main2="#474552", trim="#7a7686", metal="#8d8a96", leather="#4a4040",
              cloth="#3e3b48", skin="#e9e4d2", eye="#59f0c8", glow="#59f0c8", wood="#5c4a3c",
              plume=INVISIBLE, stone="#9a968c", fur="#3e3b48")

# The hero's gear: bows and cloths in ten levels each.
BOW_WOOD = ["#8a5a32", "#96633a", "#6d4a2e", "#a0703f", "#5a3a2a", "#7e4f2c", "#4e3a5a", "#3a4a6a", "#2d2d3a", "#f0e6d0"]
BOW_TRIM = ["#c9c2b0", "#c79a3a", "#a5b0bf", "#dcae3c", "#2aa39b", "#efbf3f", "#7fe6ff", "#ffd24a", "#ff8a3c", "#ffd24a"]
CLOTH_MAIN = ["#3b7a4a", "#3b6fd4", "#2aa39b", "#2f5fb8", "#5a4aa8", "#1f8a8a", "#2650c8", "#c79a3a", "#2b3a6a", "#f2efe6"]
CLOTH_TRIM = ["#c79a3a", "#c79a3a", "#dcae3c", "#e6dfc8", "#efbf3f", "#ffd24a", "#ffd24a", "#fff3c0", "#7fe6ff", "#ffd24a"]
