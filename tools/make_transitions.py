#!/usr/bin/env python3
"""Writes the scene transition templates: an overlay canvas over everything and the
covers a transition raises and lowers.

Fade is one full-screen image; Tiles is a grid of square tiles, a screen width
divided by eight on a side, that close from the bottom-left corner to the top-right
along diagonals and open the same way. Run from anywhere:

    python3 tools/make_transitions.py          # write
    python3 tools/make_transitions.py --check  # fail when the files are stale
"""
import json
import math
import sys
from pathlib import Path

import generated

ROOT = Path(__file__).resolve().parent.parent
OUT = ROOT / "assets" / "Resources" / "Prefab" / "Transition"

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


def outputs():
    files = {OUT / "Fade.json": fade(), OUT / "Tiles.json": tiles()}
    return {path: json.dumps(content, indent=1) + "\n" for path, content in files.items()}


def main():
    return generated.write_or_check(outputs(), ROOT)


if __name__ == "__main__":
    sys.exit(main())
