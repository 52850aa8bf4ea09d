#!/usr/bin/env python3
"""Writes the scene transition templates: an overlay canvas over everything and the
covers a transition raises and lowers, with the doors' art and their animation.

Fade is one full-screen image; Tiles is a grid of square tiles, a screen width
divided by eight on a side, that close from the bottom-left corner to the top-right
along diagonals and open the same way. Pixel breaks the picture into growing blocks
and darkens it; Door slides two studded doors shut; Cross (the game's own) swings
the doors shut over the pixelating picture with a spinner turning, and opens them
on the new scene. Run from anywhere:

    python3 tools/make_transitions.py          # write
    python3 tools/make_transitions.py --check  # fail when the files are stale
"""
import json
import math
import sys
from pathlib import Path

import generated

ROOT = Path(__file__).resolve().parent.parent
RES = ROOT / "assets" / "Resources"
OUT = RES / "Prefab" / "Transition"
SPRITE = "Sprites/Transition/"
DOOR_CONTROLLER = "Anim/Transition/Door"

SCREEN_W, SCREEN_H = 1280, 720
COLUMNS = 8
# Drawn over every other canvas.
SORTING_ORDER = 32000
# The night-blue of the game's outlines and a shade lighter, so the tiles read as tiles.
COVER = "#0b0f18"
TILE_SHADES = ["#141a2a", "#1b2236"]


def canvas_components(covers, cover_s, hold_s, uncover_s, stagger):
    return [
        {"type": "Canvas", "renderMode": "ScreenSpaceOverlay", "sortingOrder": SORTING_ORDER},
        {"type": "CanvasScaler", "referenceResolution": [SCREEN_W, SCREEN_H], "matchWidthOrHeight": 1},
        {"type": "SceneTransition", "covers": covers, "coverDuration": cover_s, "holdDuration": hold_s,
         "uncoverDuration": uncover_s, "stagger": stagger},
    ]


def cover_node(name, anchor_min, anchor_max, color, overlap=0):
    return {"name": name, "components": [
        {"type": "RectTransform", "anchorMin": anchor_min, "anchorMax": anchor_max,
         "offsetMin": [0, 0], "offsetMax": [overlap, overlap]},
        {"type": "Image", "color": color, "raycastTarget": True},
    ]}


def fade():
    return {"name": "FadeTransition",
            "components": canvas_components(["Cover"], 0.35, 0.1, 0.35, 0.0),
            "children": [cover_node("Cover", [0, 0], [1, 1], COVER)]}


def tiles():
    side = SCREEN_W / COLUMNS
    rows = math.ceil(SCREEN_H / side)
    cells = sorted(((c, r) for c in range(COLUMNS) for r in range(rows)), key=lambda cr: (cr[0] + cr[1], cr[0]))
    children = []
    for c, r in cells:
        anchor_min = [round(c / COLUMNS, 6), round(r * side / SCREEN_H, 6)]
        anchor_max = [round((c + 1) / COLUMNS, 6), round(min(1.0, (r + 1) * side / SCREEN_H), 6)]
        # A pixel over the next tile, so that no seam of the scene shows between rows.
        children.append(cover_node("Tile_%d_%d" % (c, r), anchor_min, anchor_max, TILE_SHADES[(c + r) % 2], 1))
    return {"name": "TilesTransition",
            "components": canvas_components([child["name"] for child in children], 0.5, 0.1, 0.5, 0.6),
            "children": children}


# The doors: oak planks in the game's outline, iron bands and studs, each leaf
# carrying half of the keep's gold emblem, so that the two halves meet as one.
LEAF_W, LEAF_H = 320, 360
OAK_TOP, OAK_BOTTOM, OAK_LINE = "#8a5a32", "#5a3619", "#24140a"
IRON, IRON_LINE = "#4a5363", "#161b24"
GOLD, GOLD_DARK = "#e3b552", "#8a6420"


def gradient(top, bottom, height):
    return {"gradient": {"from": [0, height], "to": [0, 0], "stops": [[0, top], [1, bottom]]}}


def leaf(name, hinge_left):
    """A door leaf; its meeting edge is on the right when the hinge is on the left."""
    shapes = [{"type": "rect", "x": 0, "y": 0, "width": LEAF_W, "height": LEAF_H,
               "fill": gradient(OAK_TOP, OAK_BOTTOM, LEAF_H)}]
    planks = 5
    for i in range(1, planks):
        x = round(i * LEAF_W / planks, 2)
        shapes.append({"type": "rect", "x": x - 1.5, "y": 0, "width": 3, "height": LEAF_H, "fill": OAK_LINE,
                       "opacity": 0.55})
    for y in (54, LEAF_H - 78):
        shapes.append({"type": "rect", "x": 0, "y": y, "width": LEAF_W, "height": 24, "fill": IRON,
                       "outline": IRON_LINE, "outlineWidth": 2})
        for i in range(6):
            x = 26 + i * (LEAF_W - 52) / 5
            shapes.append({"type": "circle", "center": [round(x, 2), y + 12], "radius": 4.5, "fill": "#9aa4b4",
                           "outline": IRON_LINE, "outlineWidth": 1.5})
    meet = LEAF_W if hinge_left else 0
    cx, cy = meet, LEAF_H / 2
    # Half an emblem at the meeting edge: a shield on a gold disc.
    shapes.append({"type": "circle", "center": [cx, cy], "radius": 62, "fill": gradient("#f3d27c", "#b7862c", LEAF_H),
                   "outline": GOLD_DARK, "outlineWidth": 4})
    shapes.append({"type": "polygon", "points": [[cx, cy + 42], [cx + 30, cy + 30], [cx + 26, cy - 10], [cx, cy - 40],
                                                  [cx - 26, cy - 10], [cx - 30, cy + 30]],
                   "fill": "#34425a", "outline": OAK_LINE, "outlineWidth": 2.5})
    edge = LEAF_W - 5 if hinge_left else 0
    shapes.append({"type": "rect", "x": edge, "y": 0, "width": 5, "height": LEAF_H, "fill": OAK_LINE})
    hinge = 0 if hinge_left else LEAF_W - 5
    shapes.append({"type": "rect", "x": hinge, "y": 0, "width": 5, "height": LEAF_H, "fill": OAK_LINE})
    return {"name": name, "size": [LEAF_W, LEAF_H], "shapes": shapes}


def spinner():
    """Eight dots round a circle, fading along the way, so that turning reads as spinning."""
    shapes = []
    for i in range(8):
        a = math.radians(90 - i * 45)
        shapes.append({"type": "circle", "center": [round(48 + 32 * math.cos(a), 2), round(48 + 32 * math.sin(a), 2)],
                       "radius": 9 - i * 0.6, "fill": GOLD, "outline": OAK_LINE, "outlineWidth": 2,
                       "opacity": round(1 - i * 0.1, 2)})
    return {"name": "Spinner", "size": [96, 96], "shapes": shapes}


def atlas():
    return {"pixelsPerUnit": 100, "padding": 2, "sprites": [leaf("DoorLeft", True), leaf("DoorRight", False), spinner()]}


def leaf_node(name, left):
    anchor = [0, 0] if left else [0.5, 0]
    anchor_max = [0.5, 1] if left else [1, 1]
    return {"name": name, "components": [
        {"type": "RectTransform", "anchorMin": anchor, "anchorMax": anchor_max, "pivot": [0 if left else 1, 0.5],
         "offsetMin": [0, 0], "offsetMax": [1 if left else 0, 0]},
        {"type": "Image", "sprite": SPRITE + name, "raycastTarget": True}]}


def overlay_canvas():
    return [{"type": "Canvas", "renderMode": "ScreenSpaceOverlay", "sortingOrder": SORTING_ORDER},
            {"type": "CanvasScaler", "referenceResolution": [SCREEN_W, SCREEN_H], "matchWidthOrHeight": 1}]


def pixelate_node():
    return {"name": "Pixelate", "components": [
        {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "offsetMin": [0, 0], "offsetMax": [0, 0]},
        {"type": "ScreenPixelate"}]}


def pixel():
    # The picture breaks up first; it darkens only once the blocks are coarse.
    effect = {"type": "PixelateTransition", "holdDuration": 0.1, "maxBlockSize": 40, "pixelateStartOffset": 0,
              "pixelateDuration": 0.6, "fadeStartOffset": 0.4, "fadeDuration": 0.3,
              "pixelate": "Pixelate", "fade": "Fade"}
    return {"name": "PixelTransition", "components": overlay_canvas() + [effect],
            "children": [pixelate_node(), cover_node("Fade", [0, 0], [1, 1], COVER)]}


def door():
    leaves = [leaf_node("DoorLeft", True), leaf_node("DoorRight", False)]
    effect = {"type": "SceneTransition", "covers": ["DoorLeft", "DoorRight"], "slides": [[-SCREEN_W / 2, 0], [SCREEN_W / 2, 0]],
              "coverDuration": 0.5, "holdDuration": 0.15, "uncoverDuration": 0.5}
    return {"name": "DoorTransition", "components": overlay_canvas() + [effect],
            "children": leaves}


# The game's door: the leaves swing on their hinges (their width grows from the
# screen's edges) while the picture behind pixelates and darkens.
CROSS_SECONDS = 1.0


def cross():
    effect = {"type": "SMAnimationCross", "holdDuration": 0.2, "maxBlockSize": 50, "pixelateStartOffset": 0,
              "pixelateDuration": 0.8, "fadeStartOffset": 0.7, "fadeDuration": 0.3, "spinnerSpeed": 1.2,
              "pixelate": "Canvas/Pixelate", "fade": "Canvas/Fade"}
    animation = {"name": "animation", "components": [
        {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "offsetMin": [0, 0], "offsetMax": [0, 0]},
        {"type": "Animator", "controller": DOOR_CONTROLLER, "unscaledTime": True}],
        "children": [dict(leaf_node("DoorLeft", True), transform={"scale": [0, 1, 1]}),
                     dict(leaf_node("DoorRight", False), transform={"scale": [0, 1, 1]})]}
    loading = {"name": "loading", "active": False, "components": [
        {"type": "RectTransform", "anchorMin": [1, 0], "anchorMax": [1, 0], "pivot": [0.5, 0.5],
         "anchoredPosition": [-84, 84], "sizeDelta": [96, 96]}],
        "children": [{"name": "load", "components": [
            {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "offsetMin": [0, 0], "offsetMax": [0, 0]},
            {"type": "Image", "sprite": SPRITE + "Spinner", "raycastTarget": False}]}]}
    canvas = {"name": "Canvas", "components": overlay_canvas(),
              "children": [pixelate_node(), cover_node("Fade", [0, 0], [1, 1], COVER), animation, loading]}
    return {"name": "CrossTransition", "components": [effect], "children": [canvas]}


def door_controller():
    """CrossAniON closes the doors over the effect's length, CrossAniOFF opens them."""
    close_keys = [[0, 0], [CROSS_SECONDS * 0.7, 0.92], [CROSS_SECONDS, 1]]
    open_keys = [[0, 1], [CROSS_SECONDS * 0.3, 0.92], [CROSS_SECONDS, 0]]

    def clip(name, keys, loop=False, length=CROSS_SECONDS):
        return {"name": name, "length": length, "loop": loop, "curves": [
            {"path": leaf, "property": "localScale.x", "keys": keys} for leaf in ("DoorLeft", "DoorRight")]}
    return {"defaultState": "Open", "clips": [clip("open", [[0, 0], [1, 0]], True, 1.0), clip("close", close_keys),
                                              clip("opening", open_keys)],
            "states": [{"name": "Open", "clip": "open"}, {"name": "CrossAniON", "clip": "close"},
                       {"name": "CrossAniOFF", "clip": "opening"}],
            "transitions": []}


def outputs():
    files = {OUT / "Fade.json": fade(), OUT / "Tiles.json": tiles(), OUT / "Pixel.json": pixel(),
             OUT / "Door.json": door(), OUT / "Cross.json": cross(),
             RES / "Sprites" / "Transition.json": atlas(), RES / "Anim" / "Transition" / "Door.json": door_controller()}
    return {path: json.dumps(content, indent=1) + "\n" for path, content in files.items()}


def main():
    return generated.write_or_check(outputs(), ROOT)


if __name__ == "__main__":
    sys.exit(main())
