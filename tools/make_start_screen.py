#!/usr/bin/env python3
"""Writes the start screen: its scene, the keep at dusk behind it, the game's logo in
English and in Chinese (the same emblem, each with its own wordmark), the loading
bar and the prompt that shows once the game has loaded.

    python3 tools/make_start_screen.py          # write
    python3 tools/make_start_screen.py --check  # fail when the files are stale
"""
import math
import random
import sys

import generated
import make_ui_templates as ui
from make_battle_screens import star
from make_ui_templates import node, rect, stretch, label, gradient

RES = ui.RES
SPRITE = "Sprites/StartScreen/"
BG_W, BG_H = 640, 360
OUTLINE = "#0e131c"


def hills(points, base, fill, opacity=1.0):
    """A ridge line closed down to the bottom edge."""
    return {"type": "polygon", "points": [[0, 0]] + points + [[BG_W, 0]], "fill": fill, "opacity": opacity}


def ridge(seed, y, amplitude, steps):
    rng = random.Random(seed)
    return [[round(i * BG_W / steps, 2), round(y + amplitude * math.sin(i * 1.3 + seed) + rng.uniform(-6, 6), 2)]
            for i in range(steps + 1)]


def keep(x, y):
    """The last keep of the valley: a tower with battlements, a gate and a blue banner."""
    wall = "#28304a"
    shapes = [
        {"type": "rect", "x": x - 90, "y": y, "width": 180, "height": 70, "fill": wall, "outline": OUTLINE,
         "outlineWidth": 2},
        {"type": "rect", "x": x - 38, "y": y, "width": 76, "height": 150, "fill": "#2f3856", "outline": OUTLINE,
         "outlineWidth": 2},
    ]
    for i in range(5):
        shapes.append({"type": "rect", "x": x - 90 + i * 40, "y": y + 70, "width": 20, "height": 12, "fill": wall,
                       "outline": OUTLINE, "outlineWidth": 2})
    for i in range(3):
        shapes.append({"type": "rect", "x": x - 38 + i * 30, "y": y + 150, "width": 16, "height": 12,
                       "fill": "#2f3856", "outline": OUTLINE, "outlineWidth": 2})
    shapes += [
        {"type": "roundedRect", "x": x - 16, "y": y, "width": 32, "height": 40, "radius": 14, "fill": "#141a2a"},
        {"type": "rect", "x": x - 8, "y": y + 96, "width": 16, "height": 24, "fill": "#f3c96a"},
        {"type": "rect", "x": x - 70, "y": y + 36, "width": 10, "height": 14, "fill": "#f3c96a", "opacity": 0.8},
        {"type": "rect", "x": x + 60, "y": y + 36, "width": 10, "height": 14, "fill": "#f3c96a", "opacity": 0.8},
        {"type": "rect", "x": x - 2, "y": y + 162, "width": 4, "height": 54, "fill": OUTLINE},
        {"type": "polygon", "points": [[x + 2, y + 214], [x + 50, y + 204], [x + 2, y + 190]], "fill": "#3a7bd5",
         "outline": OUTLINE, "outlineWidth": 2},
    ]
    return shapes


def background():
    rng = random.Random(14)
    shapes = [{"type": "rect", "x": 0, "y": 0, "width": BG_W, "height": BG_H,
               "fill": {"gradient": {"from": [0, BG_H], "to": [0, 0],
                                     "stops": [[0, "#16203a"], [0.55, "#4a3a6a"], [0.8, "#c0675a"], [1, "#f2a65a"]]}}}]
    for _ in range(40):
        shapes.append({"type": "circle", "center": [round(rng.uniform(0, BG_W), 1), round(rng.uniform(200, BG_H), 1)],
                       "radius": round(rng.uniform(0.6, 1.6), 2), "fill": "#f4ead2",
                       "opacity": round(rng.uniform(0.4, 0.9), 2)})
    shapes.append({"type": "circle", "center": [470, 150], "radius": 46, "fill": "#ffd98a", "opacity": 0.9})
    shapes.append(hills(ridge(1, 140, 18, 16), 0, "#5a4268"))
    shapes.append(hills(ridge(2, 104, 14, 12), 0, "#3a2f52"))
    shapes.append(hills(ridge(3, 66, 8, 10), 0, "#22304a"))
    # The road up to the gate.
    shapes.append({"type": "polygon", "points": [[300, 0], [360, 0], [200, 62], [180, 62]], "fill": "#8a7350",
                   "opacity": 0.7})
    shapes += keep(150, 62)
    shapes.append({"type": "rect", "x": 0, "y": 0, "width": BG_W, "height": 360, "fill": "#000000",
                   "opacity": 0.12})
    return {"name": "Background", "size": [BG_W, BG_H], "shapes": shapes}


def bow():
    """A drawn bow from (70, 46) to (70, 174), bulging right: a crescent of two arcs."""
    outer, inner = [], []
    for i in range(17):
        t = i / 16
        y = 46 + 128 * t
        bulge = math.sin(math.pi * t)
        outer.append([round(70 + 84 * bulge, 2), round(y, 2)])
        inner.append([round(70 + 72 * bulge - 2, 2), round(y, 2)])
    return outer + inner[::-1]


def emblem():
    """The keep's shield with a drawn bow and an arrow across it, on a gold ring."""
    s, c = 220, 110
    shield = [[c, 200], [182, 176], [176, 92], [c, 22], [44, 92], [38, 176]]
    return {"name": "Emblem", "size": [s, s], "shapes": [
        {"type": "circle", "center": [c, c - 3], "radius": 104, "fill": "#000000", "opacity": 0.35},
        {"type": "circle", "center": [c, c], "radius": 104, "fill": gradient("#f3d27c", "#a8761f", s),
         "outline": "#5a3d0c", "outlineWidth": 4},
        {"type": "circle", "center": [c, c], "radius": 88, "fill": gradient("#34425a", "#1b2334", s),
         "outline": "#8a6420", "outlineWidth": 3},
        {"type": "polygon", "points": shield, "fill": gradient("#3a7bd5", "#1d4a8c", s), "outline": OUTLINE,
         "outlineWidth": 3.5},
        {"type": "polygon", "points": bow(), "fill": gradient("#f0cf86", "#b07a2a", s), "outline": "#5a3d0c",
         "outlineWidth": 2},
        {"type": "rect", "x": 69, "y": 46, "width": 2, "height": 128, "fill": "#f4ead2"},
        {"type": "rect", "x": 56, "y": 108, "width": 112, "height": 4, "fill": "#f4ead2", "outline": OUTLINE,
         "outlineWidth": 1},
        {"type": "polygon", "points": [[184, 110], [164, 121], [168, 110], [164, 99]], "fill": "#e3b552",
         "outline": OUTLINE, "outlineWidth": 2},
        {"type": "polygon", "points": [[56, 110], [44, 120], [48, 110], [44, 100]], "fill": "#c0392b",
         "outline": OUTLINE, "outlineWidth": 1.5},
        {"type": "polygon", "points": star(c, 194, 10, 4.5), "fill": "#fff1a8", "outline": "#6b3d05",
         "outlineWidth": 1.5}]}


def wordmark_plate():
    w, h = 620, 120
    return {"name": "Plate", "size": [w, h], "shapes": [
        {"type": "roundedRect", "x": 6, "y": 0, "width": w - 12, "height": h - 6, "radius": 26, "fill": "#000000",
         "opacity": 0.4},
        {"type": "roundedRect", "x": 6, "y": 6, "width": w - 12, "height": h - 10, "radius": 26,
         "fill": gradient(ui.SLATE_TOP, ui.SLATE_BOTTOM, h), "outline": ui.GOLD, "outlineWidth": 4},
        {"type": "roundedRect", "x": 18, "y": 18, "width": w - 36, "height": h - 34, "radius": 18,
         "outline": ui.GOLD_DARK, "outlineWidth": 2, "opacity": 0.8}]}


def bar_frame():
    w, h = 660, 44
    return {"name": "BarFrame", "size": [w, h], "shapes": [
        {"type": "roundedRect", "x": 0, "y": 0, "width": w, "height": h, "radius": 22,
         "fill": gradient("#1b2232", "#0e131c", h), "outline": ui.GOLD, "outlineWidth": 3}]}


def bar_fill():
    w, h = 640, 26
    return {"name": "BarFill", "size": [w, h], "shapes": [
        {"type": "roundedRect", "x": 0, "y": 0, "width": w, "height": h, "radius": 13,
         "fill": gradient("#ffe27a", "#d49a1a", h)},
        {"type": "roundedRect", "x": 8, "y": h - 10, "width": w - 16, "height": 6, "radius": 3, "fill": "#ffffff",
         "opacity": 0.35}]}


def atlas():
    return {"pixelsPerUnit": 100, "padding": 2,
            "sprites": [background(), emblem(), wordmark_plate(), bar_frame(), bar_fill()]}


def image(sprite, raycast=False, **extra):
    i = {"type": "Image", "sprite": SPRITE + sprite, "raycastTarget": raycast}
    i.update(extra)
    return i


def logo(name, title, font, size, spacing_note):
    """The emblem over a plate carrying the game's name in the language's letters."""
    return node(name, [rect((0, 150), (640, 360))], [
        node("Emblem", [rect((0, 70), (220, 220)), image("Emblem")]),
        node("Plate", [rect((0, -100), (620, 120)), image("Plate")], [
            node("Title", [stretch(), label(title, size, ui.GOLD, font=font)])]),
    ])


def start_view():
    prompt = node("Text", [rect((0, -250), (900, 60)), label("", 34, ui.CREAM),
                           {"type": "TarnText", "textKey": 1036, "languageToFontArray": ui.BUTTON_FONTS}],
                  active=False)
    bar = node("ProgressBG", [rect((0, -180), (660, 44)), image("BarFrame")], [
        node("Progress", [rect((0, 0), (640, 26)),
                          image("BarFill", imageType="Filled", fillMethod="Horizontal", fillOrigin=0, fillAmount=0)])])
    view = node("StartSceneView", [stretch(), {"type": "Image", "color": "#00000000", "raycastTarget": True},
                                   {"type": "Button", "transition": "None"}], [
        logo("Logo_US", "BOWSTAND", "DejaVu Serif", 76, None),
        logo("Logo_CHN", "弓之守卫", "WenQuanYi Micro Hei", 80, None),
        bar, prompt])
    backdrop = node("Background", [stretch(), image("Background")])
    canvas = ui.ui_root()
    canvas["children"] = [backdrop, view]
    canvas["components"].append({"type": "StartSceneView"})
    return canvas


def scene():
    camera = {"name": "Main Camera", "tag": "MainCamera", "transform": {"position": [0, 0, -10]},
              "components": [{"type": "Camera", "orthographicSize": 5, "backgroundColor": "#16203a"}]}
    return {"roots": [camera, start_view()]}


def outputs():
    return {
        RES / "Sprites" / "StartScreen.json": ui.render(atlas()),
        ui.SCENES / "StartScene.json": ui.render(scene()),
    }


def main():
    return generated.write_or_check(outputs(), ui.ROOT)


if __name__ == "__main__":
    sys.exit(main())
