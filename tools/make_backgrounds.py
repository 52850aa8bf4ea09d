#!/usr/bin/env python3
"""Writes the battle camera and the three battle backgrounds: their sprite atlases
and templates.

Each background is a parallax stack: a sky that stays with the camera, a sun or
moon and drifting clouds far away, three looping layers of scenery at falling
virtual distances (mountains, hills, a tree line), and a tiled ground strip under
the rows. Tiles are drawn so that their left and right edges meet, so a layer
can repeat forever. Run from anywhere:

    python3 tools/make_backgrounds.py          # write
    python3 tools/make_backgrounds.py --check  # fail when the files are stale
"""
import json
import math
import sys
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent
RES = ROOT / "assets" / "Resources"

OUTLINE = "#1b1b24"

# The battle camera: close enough that a swordsman stands about 90 px tall at
# 1280 x 720, high enough that the rows sit in the lower third.
CAMERA_SIZE = 5.6
CAMERA_Y = 1.2
# Texels a world unit: one texel a screen pixel with the battle camera, so the
# scenery is copied to the screen without scaling (a hair under, so that no copy
# comes out a pixel short).
PPU = math.floor(360 / CAMERA_SIZE * 1e4) / 1e4

# Looping layers: tile width (units), the layer's height on screen, how far away it is.
FAR_PX, MID_PX, NEAR_PX, CELL_PX = 1024, 768, 768, 512
FAR_W, MID_W, NEAR_W, CELL_W = (px / PPU for px in (FAR_PX, MID_PX, NEAR_PX, CELL_PX))
TILES = 4           # enough that a recycled tile is always out of sight (see LOOP_OFFSET)
LOOP_OFFSET = FAR_W / 2 + 1.0
MARGIN = 4         # texels of overlap between neighbouring tiles
GROUND_CELLS = 12   # 96 units of ground, centred under the field

# Three looks: (sky top, sky bottom), sun or moon, clouds (light, shade), the three
# scenery layers (fill, highlight) far to near, the ground (grass, grass shade, path, path edge),
# and decoration colours.
LOOKS = {
    "BG1": {  # a green valley by day
        "sky": ("#58b4ec", "#d6f0ff"),
        "sun": {"kind": "sun", "fill": "#ffe27a", "halo": "#fff6c8", "at": [-5.0, 5.0]},
        "cloud": ("#f7fbff", "#cfdff0"),
        "far": ("#8fb0cc", "#b6cde0"), "snow": "#f4f8ff",
        "mid": ("#6fb24e", "#93cf68"),
        "near": ("#2f7d3a", "#4c9e46"), "trunk": "#6b4424",
        "ground": ("#6fb53f", "#5a9a34", "#c9a66b", "#a5824c"), "speck": "#f6f0a0",
    },
    "BG2": {  # an autumn forest at dusk
        "sky": ("#3d3470", "#f49a5a"),
        "sun": {"kind": "sun", "fill": "#ffb347", "halo": "#ffd9a0", "at": [2.5, 3.9]},
        "cloud": ("#f2b8a8", "#c07a8a"),
        "far": ("#5a4a7e", "#78629a"), "snow": None,
        "mid": ("#b8552e", "#dd7a3a"),
        "near": ("#7a2e22", "#a8452a"), "trunk": "#3e2418",
        "ground": ("#9a6a30", "#7e5426", "#c08a52", "#94663a"), "speck": "#e8782a",
    },
    "BG0": {  # the night field
        "sky": ("#070c24", "#27386a"),
        "sun": {"kind": "moon", "fill": "#f4eec4", "halo": "#f6f0c8", "at": [3.0, 4.4]},
        "cloud": ("#3a4668", "#262e4a"),
        "far": ("#1c2742", "#28365a"), "snow": None,
        "mid": ("#1e3040", "#2a4254"),
        "near": ("#13202e", "#1e3242"), "trunk": "#0c141c",
        "ground": ("#2c4436", "#22372c", "#4a5248", "#383e38"), "speck": "#d8f27a",
    },
}


def r2(v):
    return round(v, 2)


def scatter(seed):
    """A fixed stream of numbers in [0, 1): the same scenery on every run."""
    state = seed
    while True:
        state = (state * 1103515245 + 12345) % 2147483648
        yield state / 2147483648


def ridge(width, base, waves, rng, step=8):
    """Heights along a tile whose two ends match: each wave fits the width whole."""
    phases = [next(rng) * math.tau for _ in waves]
    points = []
    for x in range(0, width + 1, step):
        y = base + sum(a * math.sin(math.tau * k * x / width + p) for (k, a), p in zip(waves, phases))
        points.append([x, r2(y)])
    return points


def poly(points, fill, opacity=None):
    shape = {"type": "polygon", "points": points, "fill": fill}
    if opacity is not None:
        shape["opacity"] = opacity
    return shape


def stroke(points, width=2.5, colour=OUTLINE, opacity=None):
    """An open line: outlines that must not run down a tile's seams."""
    shape = {"type": "path", "closed": False, "start": points[0],
             "segments": [{"line": p} for p in points[1:]], "outline": colour, "outlineWidth": width}
    if opacity is not None:
        shape["opacity"] = opacity
    return shape


def circle(centre, radius, fill, outline=None, width=2.0, opacity=None):
    shape = {"type": "circle", "center": [r2(centre[0]), r2(centre[1])], "radius": r2(radius), "fill": fill}
    if outline:
        shape["outline"] = outline
        shape["outlineWidth"] = width
    if opacity is not None:
        shape["opacity"] = opacity
    return shape


def ellipse(centre, radii, fill, opacity=None):
    shape = {"type": "ellipse", "center": [r2(centre[0]), r2(centre[1])], "radii": [r2(radii[0]), r2(radii[1])],
             "fill": fill}
    if opacity is not None:
        shape["opacity"] = opacity
    return shape


def vertical(top, bottom, height):
    return {"gradient": {"from": [0, height], "to": [0, 0], "stops": [[0, top], [1, bottom]]}}


def shifted(shape, dx):
    """The shape moved right by dx texels."""
    out = dict(shape)
    if "center" in out:
        out["center"] = [r2(out["center"][0] + dx), out["center"][1]]
    if "x" in out:
        out["x"] = r2(out["x"] + dx)
    if "points" in out:
        out["points"] = [[r2(p[0] + dx), p[1]] for p in out["points"]]
    if "start" in out:
        out["start"] = [r2(out["start"][0] + dx), out["start"][1]]
        out["segments"] = [{"line": [r2(seg["line"][0] + dx), seg["line"][1]]} for seg in out["segments"]]
    return out


def wrapped(shapes, x, reach, width):
    """A decoration at x and, when it hangs over a seam, its copy on the other side,
    so the tile's two edges meet."""
    out = list(shapes)
    if x - reach < 0:
        out += [shifted(s, width) for s in shapes]
    if x + reach > width:
        out += [shifted(s, -width) for s in shapes]
    return out


def banded(points, width, fill, light, height, band=14):
    """A hill body in two tones: its lit crest a band lighter than the rest, then its outline."""
    body = [[0, 0]] + points + [[width, 0]]
    crest = points + [[p[0], max(p[1] - band, 0)] for p in reversed(points)]
    return [poly(body, fill), poly(crest, light), stroke(points)]


# Layers ---------------------------------------------------------------------------------


def far_layer(look, seed):
    """Mountains: big ridges in the haze, snow on the tall ones by day."""
    w, h = FAR_PX, 320
    rng = scatter(seed)
    peaks = ridge(w, 150, [(2, 60), (3, 34), (7, 12)], rng)
    fill, light = look["far"]
    shapes = banded(peaks, w, vertical(fill, fill, h), light, h, band=26)[:2]
    if look["snow"]:
        for i in range(1, len(peaks) - 1):
            x, y = peaks[i]
            if y > 196 and y >= peaks[i - 1][1] and y >= peaks[i + 1][1]:
                shapes.append(poly([[x - 30, y - 26], [x, y], [x + 30, y - 26], [x + 12, y - 18], [x, y - 30],
                                    [x - 12, y - 18]], look["snow"]))
    shapes.append(stroke(peaks, 2.0, OUTLINE, 0.6))
    # Haze at the foot, so the hills in front stand apart.
    shapes.append({"type": "rect", "x": 0, "y": 0, "width": w, "height": 110,
                   "fill": vertical(look["sky"][1] + "00", look["sky"][1] + "70", 110)})
    return {"name": "far", "size": [w, h], "shapes": shapes}


def mid_layer(look, seed, night):
    """Rolling hills; a farmstead by day, autumn copses at dusk, a lit hamlet by night."""
    w, h = MID_PX, 224
    rng = scatter(seed)
    crest = ridge(w, 130, [(1, 26), (3, 14), (5, 6)], rng)
    fill, light = look["mid"]
    shapes = banded(crest, w, fill, light, h, band=16)
    height_at = dict((p[0], p[1]) for p in crest)

    def ground_y(x):
        return height_at[min(height_at, key=lambda k: abs(k - x))]

    for i in range(5):
        x = 70 + i * 150 + next(rng) * 50
        y = ground_y(x) - 6
        if night:
            # A cottage with a lit window.
            shapes.append(poly([[x - 18, y], [x + 18, y], [x + 18, y + 22], [x - 18, y + 22]], "#1a2430"))
            shapes.append(poly([[x - 22, y + 22], [x, y + 40], [x + 22, y + 22]], "#141c26"))
            shapes.append({"type": "rect", "x": r2(x - 6), "y": r2(y + 6), "width": 10, "height": 9,
                           "fill": "#ffd46a"})
            shapes.append(circle((x - 1, y + 10), 14, "#ffd46a", opacity=0.18))
        else:
            # A copse of round trees.
            copse = []
            for k in range(3):
                cx = x + (k - 1) * 16
                r = 13 + next(rng) * 7
                copse.append({"type": "rect", "x": r2(cx - 2.5), "y": r2(y), "width": 5, "height": r2(r),
                              "fill": look["trunk"]})
                copse.append(circle((cx, y + r + 6), r, look["near"][1] if k % 2 else look["near"][0],
                                    OUTLINE, 2.0))
            shapes += wrapped(copse, x, 40, w)
    return {"name": "mid", "size": [w, h], "shapes": shapes}


def near_layer(look, seed):
    """The tree line right behind the field: trunks, two-tone crowns, bushes."""
    w, h = NEAR_PX, 208
    rng = scatter(seed)
    fill, light = look["near"]
    shapes = []
    # A hedge of bushes along the bottom, made whole across the seam.
    hedge = ridge(w, 34, [(6, 6), (11, 4)], rng)
    shapes += [poly([[0, 0]] + hedge + [[w, 0]], fill), stroke(hedge, 2.0)]
    count = 9
    for i in range(count):
        x = (i + 0.5) * w / count + (next(rng) - 0.5) * 30
        tall = 76 + next(rng) * 60
        r = 25 + next(rng) * 13
        tree = [{"type": "rect", "x": r2(x - 6), "y": 20, "width": 12, "height": r2(tall - r * 0.6),
                 "fill": look["trunk"], "outline": OUTLINE, "outlineWidth": 2}]
        crown = [(x, tall), (x - r * 0.7, tall - r * 0.35), (x + r * 0.7, tall - r * 0.3)]
        for k, (cx, cy) in enumerate(crown):
            rr = r if k == 0 else r * 0.72
            tree.append(circle((cx, cy), rr, fill, OUTLINE, 2.5))
        for k, (cx, cy) in enumerate(crown):
            rr = (r if k == 0 else r * 0.72) * 0.62
            tree.append(circle((cx - rr * 0.3, cy + rr * 0.35), rr, light))
        shapes += wrapped(tree, x, r * 1.5, w)
    return {"name": "near", "size": [w, h], "shapes": shapes}


def ground_cell(look, seed):
    """One cell of the field the rows stand on: a grass edge, the trodden band the rows
    march on (about y -0.5 to -2.3 in the world), a grassy foreground, pebbles and tufts."""
    w, h = CELL_PX, 288
    rng = scatter(seed)
    grass, shade, path, edge = look["ground"]
    top = ridge(w, h - 10, [(8, 3), (19, 2)], rng, step=8)
    shapes = [poly([[0, 0]] + top + [[w, 0]], vertical(grass, shade, h))]
    band_top, band_bottom = h - 22, h - 136
    upper = ridge(w, band_top, [(4, 3), (9, 2)], rng, step=16)
    lower = ridge(w, band_bottom, [(3, 4), (7, 2)], rng, step=16)
    shapes.append(poly(upper + list(reversed(lower)), vertical(path, edge, h)))
    shapes.append(poly(lower + list(reversed([[p[0], p[1] + 6] for p in lower])), edge))
    shapes.append(stroke(upper, 1.5, edge))
    shapes.append(stroke(top, 2.5))
    for _ in range(30):
        x, y = 10 + next(rng) * (w - 20), band_bottom + 10 + next(rng) * (band_top - band_bottom - 20)
        shapes.append(ellipse((x, y), (3 + next(rng) * 4, 1.5 + next(rng) * 2), edge, 0.8))
    for _ in range(22):
        x, y = 8 + next(rng) * (w - 16), 8 + next(rng) * (band_bottom - 30)
        tuft = [[r2(x - 7), r2(y)], [r2(x - 4), r2(y + 14)], [r2(x), r2(y + 4)], [r2(x + 3), r2(y + 16)],
                [r2(x + 7), r2(y)]]
        shapes.append(poly(tuft, grass))
        shapes.append(stroke(tuft, 1.2, OUTLINE, 0.5))
        shapes.append(circle((x + 14, y + 5), 2.4, look["speck"], opacity=0.85))
    return {"name": "ground", "size": [w, h], "shapes": shapes}


def cloud(look, seed, index):
    """A soft cloud: opaque puffs over a shaded copy a little lower."""
    rng = scatter(seed + index * 17)
    w, h = 300, 130
    light, shade = look["cloud"]
    puffs = []
    for k in range(5):
        dx = (k - 2) * 40 + next(rng) * 14
        r = 30 + next(rng) * 18 - abs(k - 2) * 6
        puffs.append((150 + dx, 46 + r * 0.4, r))
    shapes = []
    for fill, drop in ((shade, 8), (light, 0)):
        shapes.append(ellipse((150, 40 - drop), (128, 22), fill))
        shapes += [ellipse((x, y - drop), (r * 1.3, r), fill) for x, y, r in puffs]
    return {"name": "cloud%d" % index, "size": [w, h], "shapes": shapes}


def celestial(look):
    body = look["sun"]
    s = 200
    c = [s / 2, s / 2]
    shapes = [circle(c, 96, body["halo"], opacity=0.12), circle(c, 70, body["halo"], opacity=0.22),
              circle(c, 48, body["fill"], OUTLINE if body["kind"] == "sun" else None, 2.0)]
    if body["kind"] == "moon":
        shapes += [circle((c[0] - 12, c[1] + 10), 9, "#d8d0a0"), circle((c[0] + 14, c[1] - 8), 6, "#d8d0a0"),
                   circle((c[0] + 6, c[1] + 18), 4, "#d8d0a0")]
    return {"name": "sun", "size": [s, s], "shapes": shapes}


def stars(seed):
    rng = scatter(seed)
    w, h = 1920, 400
    shapes = []
    for _ in range(140):
        x, y = next(rng) * w, 40 + next(rng) ** 0.7 * (h - 50)
        shapes.append(circle((x, y), 0.8 + next(rng) * 1.8, "#ffffff", opacity=r2(0.35 + next(rng) * 0.65)))
    return {"name": "stars", "size": [w, h], "shapes": shapes}


def lightning(look):
    """The bolt, out of the storm cloud it falls from, and the flash over everything."""
    bolt = [[x + 75, y] for x, y in [[60, 400], [38, 250], [62, 246], [30, 90], [44, 88], [10, 0], [80, 150],
                                     [56, 154], [92, 300], [70, 304], [96, 400]]]
    storm = cloud({"cloud": ("#4a5478", "#2a3050")}, 31, 0)["shapes"]
    storm = [dict(shape, center=[shape["center"][0] - 20, shape["center"][1] + 350]) for shape in storm]
    return [{"name": "bolt", "size": [260, 490], "shapes": [poly(bolt, "#fffbe0"), stroke(bolt + [bolt[0]], 2.0,
                                                                                        "#b8c8ff")] + storm},
            {"name": "flash", "size": [8, 8], "shapes": [{"type": "rect", "x": 0, "y": 0, "width": 8, "height": 8,
                                                           "fill": "#dfe6ff"}]}]


def seamless(sprite, margin=MARGIN):
    """A tile with a few texels more of itself on each side: drawn scaled and
    filtered (as a window shows it), a tile's edge texels fade, and the margin puts
    the neighbour's solid picture under them instead of a gap."""
    w, h = sprite["size"]
    shapes = [shifted(shape, margin + dx) for dx in (-w, 0, w) for shape in sprite["shapes"]]
    return dict(sprite, size=[w + 2 * margin, h], shapes=shapes)


def atlas(name, look, seed):
    night = name == "BG0"
    sprites = [
        {"name": "sky", "size": SKY_PX, "shapes": [
            {"type": "rect", "x": 0, "y": 0, "width": SKY_PX[0], "height": SKY_PX[1],
             "fill": vertical(*look["sky"], SKY_PX[1])}]},
        celestial(look), seamless(far_layer(look, seed + 1)), seamless(mid_layer(look, seed + 2, night)),
        seamless(near_layer(look, seed + 3)), seamless(ground_cell(look, seed + 4)),
    ] + [cloud(look, seed, i) for i in range(3)]
    if night:
        sprites += [stars(seed + 5)] + lightning(look)
    return {"pixelsPerUnit": PPU, "padding": 4, "extrudeEdges": True, "sprites": sprites}


# Templates ------------------------------------------------------------------------------


def sprite_node(name, atlas_name, sprite, order, position=None, scale=None, active=None, opacity=None):
    renderer = {"type": "SpriteRenderer", "sprite": "Sprites/Background/%s/%s" % (atlas_name, sprite),
                "sortingLayer": "BackGround", "sortingOrder": order}
    if opacity is not None:
        renderer["color"] = [1, 1, 1, opacity]
    node = {"name": name, "components": [renderer]}
    transform = {}
    if position:
        transform["position"] = [r2(p) for p in position]
    if scale:
        transform["scale"] = [r2(s) for s in scale]
    if transform:
        node["transform"] = transform
    if active is not None:
        node["active"] = active
    return node


def loop_layer(name, atlas_name, sprite, order, width, y):
    step = width
    tiles = [sprite_node("%s%d" % (name, i), atlas_name, sprite, order, [step * (i - (TILES - 1) / 2), 0, 0])
             for i in range(TILES)]
    return {"name": name, "transform": {"position": [0, r2(y), 0]}, "children": tiles}


def cloud_template(set_name, index):
    return {"name": "Cloud", "children": [sprite_node("Puff", set_name, "cloud%d" % index, ORDER["cloud"])]}


def cell_template(set_name):
    return sprite_node("GroundCell", set_name, "ground", ORDER["ground"])


# Drawing order, back to front; the flash lights up all of the scenery.
ORDER = {"sky": 0, "stars": 1, "sun": 2, "bolt": 3, "cloud": 4, "far": 5, "mid": 6, "near": 7, "ground": 8,
         "flash": 9}

# The sky: a screen wide and from the mountain tops to above the top of the screen,
# with room for a shake; below it the camera's clear colour, the gradient's last,
# goes on behind the scenery. Drawn at its own size, it costs the least.
SKY_PX = [1340, 300]
SKY_Y = 7.5 - SKY_PX[1] / PPU / 2

# Where things stand, in world units (the ground line is at y -1.6).
FAR_Y, MID_Y, NEAR_Y, GROUND_Y = 3.0, 1.45, 1.1, -2.5
CLOUD_ROWS = [(5.7, 9.0, 0.35), (4.6, 11.0, 0.22)]  # height, spacing, drift speed (units a second)


def background_template(name, look):
    night = name == "BG0"
    sky_h = 2 * CAMERA_SIZE + 2
    children = [
        sprite_node("Sky", name, "sky", ORDER["sky"], [0, SKY_Y, 0]),
        {"name": "Heavens", "children": [sprite_node("Sun", name, "sun", ORDER["sun"], look["sun"]["at"] + [0])] +
         ([sprite_node("Stars", name, "stars", ORDER["stars"], [0, 3.7, 0])] if night else [])},
        {"name": "Clouds", "children": [{"name": "Row%d" % i, "transform": {"position": [0, y, 0]}}
                                        for i, (y, _, _) in enumerate(CLOUD_ROWS)]},
        loop_layer("Far", name, "far", ORDER["far"], FAR_W, FAR_Y),
        loop_layer("Mid", name, "mid", ORDER["mid"], MID_W, MID_Y),
        loop_layer("Near", name, "near", ORDER["near"], NEAR_W, NEAR_Y),
        {"name": "Ground", "transform": {"position": [11.5, GROUND_Y, 0]}},
    ]
    lights = []
    if night:
        # Kept at the camera, so the storm is always over the part of the field in view;
        # the bolt drops from behind the clouds.
        children.append({"name": "Lightning", "children": [
            sprite_node("Flash", name, "flash", ORDER["flash"], [0, CAMERA_Y, 0], [22 * PPU / 8, sky_h * PPU / 8], False, 0.22),
            sprite_node("Bolt", name, "bolt", ORDER["bolt"], [4.5, 3.0, 0], None, False)]})
        lights = ["Lightning/Flash", "Lightning/Bolt"]
    moving = [{"parent": "Clouds/Row%d" % i, "prefabArray": ["Prefab/Background/%s/Cloud%d" % (name, k)
                                                              for k in range(3)],
               "flip": False, "distance": spacing, "moveDirection": "Left", "count": 6, "randomShow": True,
               "moveVelocityFractor": speed} for i, (_, spacing, speed) in enumerate(CLOUD_ROWS)]
    manager = {
        "type": "BackGroundManager",
        # The clear colour carries the sky's lowest colour on down behind the hills.
        "backgroundColor": look["sky"][1],
        "tiledGroundObjectList": [{"parent": "Ground", "groundCellPath": "Prefab/Background/%s/GroundCell" % name,
                                   "count": GROUND_CELLS, "cellWidth": CELL_W}],
        "movingObjectList": moving,
        # Farther layers keep up with the camera more: the sky and its sun nearly
        # stay put, the tree line just behind the rows hardly does.
        "layerScaleObjectList": [{"layerRoot": "Heavens", "virtualDistance": 0.0095},
                                 {"layerRoot": "Clouds", "virtualDistance": 0.008},
                                 {"layerRoot": "Far", "virtualDistance": 0.0065},
                                 {"layerRoot": "Mid", "virtualDistance": 0.004},
                                 {"layerRoot": "Near", "virtualDistance": 0.0018}],
        "loopBackgroundConfig": {"offset": LOOP_OFFSET, "loopBackgroundLayerList": [
            {"rootLayerTransform": "Far"}, {"rootLayerTransform": "Mid"}, {"rootLayerTransform": "Near"}]},
        "moveWithCameraObject": {"transformArray": ["Sky"] + (["Lightning"] if night else [])},
    }
    if lights:
        manager["lightEffects"] = lights
    return {"name": name, "components": [manager], "children": children}


def battle_camera():
    """The main camera of the battle scene and its controller's settings."""
    area = {"speedLerp": 0.12, "limitArea_XminPercent": 0.2, "limitArea_XmaxPercent": 0.4,
            "limitArea_YminPercent": 0.0, "limitArea_YmaxPercent": 1.0,
            "worldArea": {"x": 0.0, "y": CAMERA_Y, "width": 20.68, "height": 0.0}}
    return {"name": "Main Camera", "tag": "MainCamera", "transform": {"position": [0.17, CAMERA_Y, -10]},
            "components": [
                {"type": "Camera", "orthographicSize": CAMERA_SIZE, "backgroundColor": "#9fd6f6"},
                {"type": "CameraMove",
                 "moveToPlayerConfig": {"speedLerp": 0.2, "orthogMin": CAMERA_SIZE, "orthogMax": CAMERA_SIZE + 1.4,
                                        "yMin": CAMERA_Y, "yMax": CAMERA_Y},
                 "followTarget_AreaConfig": [area, area],
                 "smallCameraShakeConfig": {"shakeTime": 0.2, "shakeAmount": 0.05, "decreaseFactor": 1},
                 "bigCameraShakeConfig": {"shakeTime": 0.6, "shakeAmount": 0.16, "decreaseFactor": 1},
                 "zoomConfig": {"zoomSpeed": 0.2, "zoomTime": 1, "timeScale": 0.5, "orthogMin": 5, "orthogMax": 20,
                                "positionMin": 1, "positionMax": 10, "sideLength": 7}}]}


def outputs():
    files = {}
    for seed, (name, look) in enumerate(LOOKS.items()):
        folder = RES / "Prefab" / "Background" / name
        files[RES / "Sprites" / "Background" / (name + ".json")] = atlas(name, look, 100 + seed * 10)
        files[RES / "Prefab" / "Background" / (name + ".json")] = background_template(name, look)
        files[folder / "GroundCell.json"] = cell_template(name)
        for k in range(3):
            files[folder / ("Cloud%d.json" % k)] = cloud_template(name, k)
    files[RES / "Prefab" / "Camera" / "BattleCamera.json"] = battle_camera()
    return {path: json.dumps(content, indent=1) + "\n" for path, content in files.items()}


def main():
    check = "--check" in sys.argv[1:]
    stale = []
    for path, text in outputs().items():
        if check:
            if not path.exists() or path.read_text() != text:
                stale.append(path)
            continue
        path.parent.mkdir(parents=True, exist_ok=True)
        path.write_text(text)
    if stale:
        print("stale:", *[str(p.relative_to(ROOT)) for p in stale], sep="\n  ")
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
