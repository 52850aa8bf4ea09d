#!/usr/bin/env python3
"""Writes the road from the home screen into a battle: the mode choice, the chapter
map with its five landscapes and seven stages each, the chapter buttons, the flags
and the current-stage marker, the stage briefing with the opponents' portraits,
and the scene that opens them on their own.

    python3 tools/make_home_screens.py          # write
    python3 tools/make_home_screens.py --check  # fail when the files are stale
"""
import json
import math
import random
import sys

import generated
import make_ui_templates as ui
from make_battle_screens import star, BUTTON_COLORS, GOLD_TEXT, MUTED, GREEN_TOP, GREEN_BOTTOM, GREEN_LINE, ribbon, coin, diamond
from make_ui_templates import node, rect, stretch, label, gradient
from portraits import portrait

RES = ui.RES
SPRITE = "Sprites/HomeScreens/"
TABLES = json.loads((RES / "Data" / "StrategyGameData.json").read_text())

MAP_W, MAP_H = 1000, 620
# Where the map sits in its view (the chapter list takes the right-hand side).
MAP_OFFSET_X = -136

# Each chapter's landscape: its name, colours and the seven stages along its road
# (map pixels from the map's centre).
CHAPTERS = [
    {"name": "Meadow", "sky": ("#bfe6a0", "#6fb457"), "ground": "#5a9e45", "accent": "#3f7a32", "road": "#f1dfae",
     "stages": [(-400, -220), (-250, -120), (-330, 40), (-140, 120), (60, 40), (230, 140), (380, 240)]},
    {"name": "Forest", "sky": ("#7fb07a", "#2f5a35"), "ground": "#2f5a35", "accent": "#1b3a22", "road": "#d8c08a",
     "stages": [(-410, 200), (-260, 90), (-380, -70), (-200, -200), (0, -110), (180, -220), (390, -120)]},
    {"name": "Desert", "sky": ("#f4d99a", "#d6a85a"), "ground": "#d9a857", "accent": "#a8703a", "road": "#fff2cf",
     "stages": [(-400, 0), (-250, 150), (-80, 60), (-160, -150), (40, -220), (220, -90), (360, 130)]},
    {"name": "Snow", "sky": ("#eef6ff", "#a9c4de"), "ground": "#dce9f5", "accent": "#7f9cb8", "road": "#8aa2ba",
     "stages": [(-420, -180), (-230, -240), (-60, -140), (-220, 20), (-40, 170), (170, 90), (360, 200)]},
    {"name": "Ashland", "sky": ("#6a4a4a", "#2a1a1c"), "ground": "#3a2626", "accent": "#1e1214", "road": "#e0703a",
     "stages": [(-400, 220), (-380, 20), (-200, -130), (0, -40), (60, 150), (250, 60), (380, -160)]},
]

COVER_NOTE = "#5a5a5a"


SEGMENT_KINDS = {2: "line", 4: "quad", 6: "cubic"}


def with_segments(atlas_data):
    """Paths are written as plain point lists here; the atlas wants each segment named."""
    for sprite in atlas_data["sprites"]:
        for shape in sprite["shapes"]:
            if shape.get("type") == "path":
                shape["segments"] = [s if isinstance(s, dict) else {SEGMENT_KINDS[len(s)]: s} for s in shape["segments"]]
    return atlas_data


def map_point(p):
    return [round(p[0] + MAP_W / 2, 2), round(p[1] + MAP_H / 2, 2)]


def hill(x0, x1, base, height, fill, seed, bumps=5):
    rng = random.Random(seed)
    points = [[x0, 0], [x0, base]]
    for i in range(1, bumps * 4):
        t = i / (bumps * 4)
        x = x0 + (x1 - x0) * t
        y = base + height * (0.55 + 0.45 * math.sin(t * math.pi * bumps + seed)) + rng.uniform(-6, 6)
        points.append([round(x, 1), round(y, 1)])
    points += [[x1, base], [x1, 0]]
    return {"type": "polygon", "points": points, "fill": fill}


def tree(x, y, s, leaf, trunk="#4a3020"):
    return [{"type": "rect", "x": x - 3 * s, "y": y, "width": 6 * s, "height": 12 * s, "fill": trunk},
            {"type": "polygon", "points": [[x - 16 * s, y + 10 * s], [x, y + 44 * s], [x + 16 * s, y + 10 * s]],
             "fill": leaf, "outline": "#10200f", "outlineWidth": 1.2}]


def round_tree(x, y, s, leaf):
    return [{"type": "rect", "x": x - 3 * s, "y": y, "width": 6 * s, "height": 14 * s, "fill": "#5a3a22"},
            {"type": "circle", "center": [x, y + 22 * s], "radius": 13 * s, "fill": leaf, "outline": "#1f3a18",
             "outlineWidth": 1.2}]


def mesa(x, y, w, h, fill, line):
    return {"type": "polygon", "points": [[x - w / 2, y], [x - w / 2 + 14, y + h], [x + w / 2 - 14, y + h], [x + w / 2, y]],
            "fill": fill, "outline": line, "outlineWidth": 1.5}


def peak(x, y, w, h, rock, snow):
    return [{"type": "polygon", "points": [[x - w / 2, y], [x, y + h], [x + w / 2, y]], "fill": rock,
             "outline": "#3a4a5c", "outlineWidth": 1.5},
            {"type": "polygon", "points": [[x - w * 0.16, y + h * 0.68], [x, y + h], [x + w * 0.16, y + h * 0.68],
                                           [x + w * 0.05, y + h * 0.6], [x - w * 0.05, y + h * 0.7]], "fill": snow}]


def scenery(index, ch, rng):
    """The landmarks that make each chapter its own place."""
    shapes = []
    stages = [map_point(p) for p in ch["stages"]]

    def clear_of_road(x, y, margin=60):
        return all(math.hypot(x - sx, y - sy) > margin for sx, sy in stages)

    def scatter(count, make, y_range=(30, MAP_H - 40)):
        placed = 0
        while placed < count:
            x, y = rng.uniform(30, MAP_W - 30), rng.uniform(*y_range)
            if clear_of_road(x, y):
                shapes.extend(make(x, y))
                placed += 1

    if index == 0:  # meadow: a river, round trees, flowers
        shapes.append({"type": "path", "start": [0, 470], "segments": [
            [640 - 400, 430, 300, 560, 520, 500], [720, 440, 900, 600, 1000, 560], [1000, 520],
            [880, 560, 720, 400, 520, 460], [300, 520, 240, 390, 0, 430]], "fill": gradient("#8fd3f0", "#3d8fc0", 620),
            "outline": "#2a6a90", "outlineWidth": 2})
        scatter(26, lambda x, y: round_tree(x, y, rng.uniform(0.8, 1.3), rng.choice(["#3f8a35", "#4f9e3c", "#2f7a2c"])))
        scatter(40, lambda x, y: [{"type": "circle", "center": [x, y], "radius": 3, "fill": rng.choice(
            ["#f4f0a0", "#f0a0c0", "#ffffff"])}])
    elif index == 1:  # forest: dense pines, a lake
        shapes.append({"type": "ellipse", "center": [820, 470], "radii": [120, 60],
                       "fill": gradient("#5aa0c0", "#23607e", 620), "outline": "#163a4a", "outlineWidth": 2})
        scatter(70, lambda x, y: tree(x, y, rng.uniform(0.8, 1.4), rng.choice(["#1f4a28", "#2a5e30", "#16381d"])))
    elif index == 2:  # desert: mesas, dunes, cacti
        for i in range(6):
            shapes.append(mesa(rng.uniform(80, 920), rng.uniform(440, 540), rng.uniform(110, 180), rng.uniform(50, 80),
                               "#c2793e", "#7a4420"))
        scatter(18, lambda x, y: [{"type": "roundedRect", "x": x - 4, "y": y, "width": 8, "height": 26, "radius": 4,
                                    "fill": "#4f8a3a"},
                                   {"type": "roundedRect", "x": x - 13, "y": y + 10, "width": 6, "height": 12, "radius": 3,
                                    "fill": "#4f8a3a"}], y_range=(30, 420))
        scatter(14, lambda x, y: [{"type": "ellipse", "center": [x, y], "radii": [40, 8], "fill": "#e9c27a",
                                    "opacity": 0.7}], y_range=(30, 420))
    elif index == 3:  # snow: a mountain range, frozen pines
        for i in range(7):
            shapes.extend(peak(60 + i * 150 + rng.uniform(-20, 20), 420, rng.uniform(200, 260), rng.uniform(150, 200),
                               "#8ea7c0", "#ffffff"))
        scatter(30, lambda x, y: tree(x, y, rng.uniform(0.7, 1.1), rng.choice(["#4a6a70", "#3a5a62"])), y_range=(30, 400))
    else:  # ashland: lava rivers, black rocks, the dark fortress
        shapes.append({"type": "path", "start": [0, 120], "segments": [
            [300, 60, 500, 220, 1000, 160], [1000, 190], [500, 250, 300, 90, 0, 150]],
            "fill": gradient("#ffd05a", "#e0401a", 620), "outline": "#7a1a08", "outlineWidth": 2})
        scatter(30, lambda x, y: [{"type": "polygon", "points": [[x - 14, y], [x - 6, y + 18], [x + 8, y + 14],
                                                                  [x + 14, y]], "fill": "#1a1012",
                                   "outline": "#000000", "outlineWidth": 1}])
        shapes += [
            {"type": "rect", "x": 860, "y": 440, "width": 110, "height": 90, "fill": "#1a1012", "outline": "#000000",
             "outlineWidth": 2},
            {"type": "polygon", "points": [[850, 530], [880, 580], [910, 530]], "fill": "#2a1a1c"},
            {"type": "polygon", "points": [[920, 530], [950, 590], [980, 530]], "fill": "#2a1a1c"},
            {"type": "rect", "x": 905, "y": 440, "width": 20, "height": 34, "fill": "#e0703a"}]
    return shapes


def road(ch):
    """A trail of stepping stones joining the stages in order."""
    stones = []
    points = [map_point(p) for p in ch["stages"]]
    for (x0, y0), (x1, y1) in zip(points, points[1:]):
        length = math.hypot(x1 - x0, y1 - y0)
        steps = max(2, int(length / 22))
        for i in range(1, steps):
            t = i / steps
            # A gentle bend so the road looks walked, not ruled.
            bend = math.sin(t * math.pi) * 18
            nx, ny = -(y1 - y0) / length, (x1 - x0) / length
            x, y = x0 + (x1 - x0) * t + nx * bend, y0 + (y1 - y0) * t + ny * bend
            stones.append({"type": "ellipse", "center": [round(x, 1), round(y, 1)], "radii": [7, 5],
                           "fill": ch["road"], "outline": "#00000055", "outlineWidth": 1.2})
    return stones


def landscape(index, ch):
    rng = random.Random(1000 + index)
    top, bottom = ch["sky"]
    shapes = [
        {"type": "roundedRect", "x": 0, "y": 0, "width": MAP_W, "height": MAP_H, "radius": 26,
         "fill": gradient(top, bottom, MAP_H)},
        hill(0, MAP_W, 300, 140, ch["ground"], index + 1, bumps=3),
        hill(0, MAP_W, 120, 110, ch["accent"], index + 7, bumps=4),
    ]
    shapes += scenery(index, ch, rng)
    shapes += road(ch)
    shapes += [
        {"type": "roundedRect", "x": 3, "y": 3, "width": MAP_W - 6, "height": MAP_H - 6, "radius": 24,
         "outline": ui.GOLD, "outlineWidth": 6},
        {"type": "roundedRect", "x": 14, "y": 14, "width": MAP_W - 28, "height": MAP_H - 28, "radius": 18,
         "outline": ui.GOLD_DARK, "outlineWidth": 2, "opacity": 0.8}]
    return {"pixelsPerUnit": 100, "padding": 2, "sprites": [{"name": "land", "size": [MAP_W, MAP_H], "shapes": shapes}]}


def stage_button():
    s = 96
    return {"name": "StageButton", "size": [s, s], "shapes": [
        {"type": "ellipse", "center": [48, 14], "radii": [36, 10], "fill": "#000000", "opacity": 0.35},
        {"type": "circle", "center": [48, 52], "radius": 38, "fill": gradient("#fff0b0", "#c88a1e", s),
         "outline": "#5a3a08", "outlineWidth": 3},
        {"type": "circle", "center": [48, 52], "radius": 29, "fill": gradient("#4a6a9a", "#22324f", s),
         "outline": "#f4e2a0", "outlineWidth": 2}]}


def flag():
    return {"name": "Flag", "size": [56, 72], "shapes": [
        {"type": "rect", "x": 10, "y": 2, "width": 5, "height": 68, "fill": "#4a3420"},
        {"type": "polygon", "points": [[15, 68], [52, 58], [15, 44]], "fill": gradient("#8ff08a", "#2f9a3a", 72),
         "outline": "#124a16", "outlineWidth": 2},
        {"type": "polygon", "points": [[22, 60], [26, 52], [34, 56], [28, 60]], "fill": "#ffffff", "opacity": 0.7}]}


def marker():
    # Crossed swords over a red pin: "the fight is here".
    return {"name": "Marker", "size": [78, 90], "shapes": [
        {"type": "path", "start": [39, 2], "segments": [[10, 40, 8, 56, 8, 60], [8, 80, 24, 88, 39, 88],
                                                         [54, 88, 70, 80, 70, 60], [70, 56, 68, 40, 39, 2]],
         "fill": gradient("#ff6a5a", "#b01a1a", 90), "outline": "#4a0a0a", "outlineWidth": 3},
        {"type": "circle", "center": [39, 60], "radius": 19, "fill": "#fff4d8"},
        {"type": "polygon", "points": [[27, 46], [30, 43], [53, 70], [50, 73]], "fill": "#6a7a8a"},
        {"type": "polygon", "points": [[51, 46], [48, 43], [25, 70], [28, 73]], "fill": "#6a7a8a"},
        {"type": "rect", "x": 24, "y": 44, "width": 10, "height": 4, "fill": "#8a5a20"},
        {"type": "rect", "x": 44, "y": 44, "width": 10, "height": 4, "fill": "#8a5a20"}]}


def chapter_button(name, top, bottom, line, lock=False):
    shapes = ui.button(name, 230, 80, top, bottom, line)["shapes"]
    if lock:
        shapes += [{"type": "roundedRect", "x": 188, "y": 22, "width": 26, "height": 22, "radius": 4, "fill": "#c9c9c9"},
                   {"type": "roundedRect", "x": 192, "y": 38, "width": 18, "height": 20, "radius": 9,
                    "outline": "#c9c9c9", "outlineWidth": 4}]
    return {"name": name, "size": [230, 80], "shapes": shapes}


def mode_card(name, top, bottom):
    return ui.panel(name, 380, 420, 28, top, bottom, ui.GOLD, 5, inner=ui.GOLD_DARK)


def trophy():
    return {"name": "Trophy", "size": [64, 64], "shapes": [
        {"type": "path", "start": [14, 56], "segments": [[50, 56], [50, 40, 44, 28, 32, 26], [20, 28, 14, 40, 14, 56]],
         "fill": gradient("#fff1a8", "#f0a020", 64), "outline": "#6b3d05", "outlineWidth": 2.5},
        {"type": "rect", "x": 28, "y": 14, "width": 8, "height": 12, "fill": "#c48a12"},
        {"type": "roundedRect", "x": 18, "y": 6, "width": 28, "height": 9, "radius": 3, "fill": "#8a5a10"}]}


def crossed_swords(name, size, colour):
    c = size / 2
    return {"name": name, "size": [size, size], "shapes": [
        {"type": "polygon", "points": [[c * 0.35, c * 0.25], [c * 0.5, c * 0.2], [c * 1.75, c * 1.65], [c * 1.65, c * 1.8]],
         "fill": colour, "outline": "#1a1f29", "outlineWidth": 2},
        {"type": "polygon", "points": [[c * 1.65, c * 0.2], [c * 1.8, c * 0.3], [c * 0.5, c * 1.8], [c * 0.35, c * 1.65]],
         "fill": colour, "outline": "#1a1f29", "outlineWidth": 2},
        {"type": "rect", "x": c * 0.3, "y": c * 0.45, "width": c * 0.45, "height": c * 0.14, "fill": "#8a5a20"},
        {"type": "rect", "x": c * 1.25, "y": c * 0.45, "width": c * 0.45, "height": c * 0.14, "fill": "#8a5a20"}]}


def skull_moon(name, size):
    c = size / 2
    return {"name": name, "size": [size, size], "shapes": [
        {"type": "circle", "center": [c, c], "radius": c * 0.9, "fill": gradient("#d8d0ff", "#6a5ab0", size)},
        {"type": "circle", "center": [c * 1.35, c * 1.2], "radius": c * 0.7, "fill": "#2a2450"},
        {"type": "polygon", "points": star(c * 0.7, c * 0.75, c * 0.28, c * 0.12), "fill": "#fff4c0"}]}


OPPONENT_BACKDROP = ("#5a3030", "#241214", "#c88a6a")


def portraits():
    out = []
    for unit in TABLES["characterDataConfig"]["characterDataList"]:
        prefab = json.loads((RES / "Prefab" / "Character" / (unit["resourceFileName"] + ".json")).read_text())
        skeleton, skin = find_skeleton(prefab)
        out.append(portrait("portrait_" + unit["Id"], skeleton, opponent_skin(skeleton, skin), 96, OPPONENT_BACKDROP))
    return out


def find_skeleton(tree):
    for component in tree.get("components", []):
        if component.get("type") == "SkeletonAnimation":
            return component["skeletonData"], component.get("initialSkinName", "default")
    for child in tree.get("children", []):
        found = find_skeleton(child)
        if found:
            return found
    return None


def opponent_skin(skeleton, skin):
    # The briefing previews opponents: they wear the opponent side's colours.
    skins = json.loads((RES / (skeleton + ".json")).read_text())["skins"]
    return "enemy1" if "enemy1" in skins else skin


def atlas():
    return {"pixelsPerUnit": 100, "padding": 2, "sprites": [
        {"name": "Backdrop", "size": [640, 360], "shapes": [
            {"type": "rect", "x": 0, "y": 0, "width": 640, "height": 360, "fill": gradient("#2a3346", "#121824", 360)},
            {"type": "ellipse", "center": [320, 200], "radii": [300, 150], "fill": "#3a4660", "opacity": 0.35}]},
        ui.panel("ListPanel", 250, 620, 22, "#2b3547", "#161c28", ui.GOLD, 4, inner=ui.GOLD_DARK),
        ui.panel("BriefPanel", 760, 540, 30, ui.SLATE_TOP, ui.SLATE_BOTTOM, ui.GOLD, 5, inner=ui.GOLD_DARK),
        ui.panel("TextCard", 680, 130, 18, "#27303f", "#161c27", ui.GOLD_DARK, 2),
        ui.panel("EnemyCard", 680, 130, 18, "#2f2226", "#1a1216", "#8a4a3a", 2),
        mode_card("CardQuick", "#3f6a4a", "#1d3526"),
        mode_card("CardEndless", "#4a3f6a", "#221d38"),
        ribbon("Ribbon", 460, 96, "#e7b64c", "#9c6a16"),
        stage_button(), flag(), marker(), trophy(),
        crossed_swords("Swords", 150, gradient("#f4f8ff", "#8a9ab0", 150)),
        skull_moon("Moon", 150),
        coin("Coin", 56), diamond("Diamond", 48),
        ui.button("ButtonGreen", 260, 84, GREEN_TOP, GREEN_BOTTOM, GREEN_LINE),
        ui.button("ButtonSteel", 260, 84, ui.STEEL_TOP, ui.STEEL_BOTTOM, ui.STEEL_LINE),
        ui.button("ButtonAmber", 260, 84, ui.AMBER_TOP, ui.AMBER_BOTTOM, ui.AMBER_LINE),
        # A price button once its record is at the top level.
        ui.button("button_top", 230, 84, "#8d929c", "#5c616b", "#2a2d33"),
        {"name": "ButtonBack", "size": [72, 72], "shapes": [
            {"type": "circle", "center": [36, 34], "radius": 32, "fill": "#0e131c"},
            {"type": "circle", "center": [36, 37], "radius": 31, "fill": gradient(ui.STEEL_TOP, ui.STEEL_BOTTOM, 72),
             "outline": ui.GOLD, "outlineWidth": 3},
            {"type": "polygon", "points": [[18, 37], [38, 55], [38, 44], [54, 44], [54, 30], [38, 30], [38, 19]],
             "fill": ui.CREAM}]},
        chapter_button("chapter_reached", ui.STEEL_TOP, ui.STEEL_BOTTOM, ui.STEEL_LINE),
        chapter_button("chapter_locked", "#4a4f58", "#2a2e36", "#15171c", lock=True),
        chapter_button("chapter_selected", ui.AMBER_TOP, ui.AMBER_BOTTOM, ui.AMBER_LINE),
        # The hero screen's page tabs, unselected and selected.
        ui.button("tab_idle", 240, 72, ui.STEEL_TOP, ui.STEEL_BOTTOM, ui.STEEL_LINE),
        ui.button("tab_selected", 240, 72, ui.AMBER_TOP, ui.AMBER_BOTTOM, ui.AMBER_LINE),
    ] + portraits()}


def image(sprite, raycast=True, preserve=False, atlas_path=SPRITE):
    i = {"type": "Image", "sprite": atlas_path + sprite, "raycastTarget": raycast}
    if preserve:
        i["preserveAspect"] = True
    return i


def button(name, sprite, pos, size=(260, 84), text_size=ui.BODY_SIZE, children=()):
    kids = [node("Text", [rect((0, 3), (size[0] - 24, size[1] - 18)), label(size=text_size)])]
    kids.extend(children)
    return node(name, [rect(pos, size), image(sprite), {"type": "Button", "colors": BUTTON_COLORS},
                       {"type": "PressDip", "depth": 2}], kids)


def back_button(name, pos):
    return node(name, [rect(pos, (72, 72)), image("ButtonBack"), {"type": "Button", "colors": BUTTON_COLORS},
                       {"type": "PressDip", "depth": 2}])


def view_root(name, component, children, mask=False, back=None):
    fields = {"type": component, "useMask": mask, "touchMaskToClose": False, "maskColor": [0.02, 0.03, 0.06, 0.66]}
    if back:
        fields["backButtons"] = back
    return node(name, [stretch(), fields], children)


def backdrop():
    return node("bg", [stretch(), image("Backdrop")])


def mode_panel(name, card, x, icon, caption_path, reward_path, reward_icon, extra=()):
    return node(name, [rect((x, -20), (380, 420)), image(card), {"type": "Button", "colors": BUTTON_COLORS},
                       {"type": "PressDip", "depth": 3}], [
        node("Text", [rect((0, 150), (340, 60)), label(size=ui.TITLE_SIZE, color=ui.CREAM)]),
        node("icon", [rect((0, 40), (150, 150)), image(icon, raycast=False)]),
        node(reward_path, [rect((-40, -150), (200, 44)), label(size=ui.BODY_SIZE - 2, color=MUTED, align="MiddleRight")]),
        node("rewardIcon", [rect((90, -150), (48, 48)), image(reward_icon, raycast=False)]),
    ] + list(extra))


def choose_view():
    high = [node("Text (1)", [rect((-105, -84), (200, 44)), label(size=ui.BODY_SIZE - 2, color=MUTED, align="MiddleRight")]),
            node("Text (2)", [rect((75, -84), (140, 50)),
                              label("0", size=36, color=GOLD_TEXT, align="MiddleLeft", horizontalOverflow="Overflow")])]
    panel = node("ButtonPanel", [rect((0, -10), (900, 460))], [
        mode_panel("ButtonQuick", "CardQuick", -210, "Swords", "Text", "Textgold", "Coin"),
        mode_panel("ButtonEndless", "CardEndless", 210, "Moon", "Text", "Textdiamond", "Diamond", high),
    ])
    return view_root("ChooseView", "ChooseView", back=["ButtonReturn"], children=[
        backdrop(),
        node("title", [rect((0, 300), (460, 96)), image("Ribbon", raycast=False)], [
            node("Text", [rect((0, 6), (380, 64)), label(size=ui.TITLE_SIZE, color=ui.CREAM)])]),
        panel,
        back_button("ButtonReturn", (-580, 300)),
        button("ButtonGoogle", "ButtonAmber", (480, 300), size=(250, 76), text_size=ui.BODY_SIZE - 4,
               children=[node("icon", [rect((-92, 2), (40, 40)), image("Trophy", raycast=False)])]),
    ])


def chapter_list():
    content = node("cotent", [rect((0, 0), (220, 0), anchor=(0.5, 1), pivot=(0.5, 1)),
                              {"type": "VerticalLayoutGroup", "spacing": 20, "padding": {"top": 10, "bottom": 10},
                               "childAlignment": "UpperCenter", "childForceExpandWidth": False,
                               "childForceExpandHeight": False}])
    mask = node("mask", [rect((0, 0), (230, 540)), {"type": "Image", "sprite": SPRITE + "ListPanel", "color": "#ffffff01"},
                         {"type": "RectMask2D"}], [content])
    scroll = node("scrollrect", [rect((512, -40), (250, 580)), image("ListPanel"),
                                 {"type": "ScrollRect", "content": "scrollrect/mask/cotent", "viewport": "scrollrect/mask", "horizontal": False,
                                  "vertical": True, "movementType": "Clamped"}], [mask])
    return scroll


def map_view():
    return view_root("MapView", "MapView", back=["Button_close"], children=[
        backdrop(),
        chapter_list(),
        back_button("Button_close", (600, 316)),
    ])


def chapter_button_template():
    return node("Button_chapter", [rect((0, 0), (230, 80)), image("chapter_reached"),
                                   {"type": "Button", "colors": BUTTON_COLORS}, {"type": "PressDip", "depth": 2},
                                   {"type": "LayoutElement", "preferredWidth": 230, "preferredHeight": 80},
                                   {"type": "MapChapterBtn"}], [
        node("Text", [rect((0, 3), (200, 60)), label(size=ui.BODY_SIZE, color=ui.CREAM)])])


def hot_spot_outline(r=40, sides=8):
    return [[round(r * math.cos(2 * math.pi * (i + 0.5) / sides), 2), round(r * math.sin(2 * math.pi * (i + 0.5) / sides), 2)]
            for i in range(sides)]


def chapter_map(index, ch):
    atlas_path = "Sprites/Chapter%d/" % (index + 1)
    buttons = []
    flags = []
    for k, (x, y) in enumerate(ch["stages"], start=1):
        buttons.append(node("Button_%d" % k, [rect((x, y + 12), (96, 96)), image("StageButton", raycast=False)], [
            node("num", [rect((0, 3), (60, 50)), label(str(k), size=34, color=ui.CREAM)]),
            node("map%d" % k, [rect((0, 0), (80, 80)),
                               {"type": "PolygonCollider2D", "isTrigger": True, "points": hot_spot_outline()},
                               {"type": "MapChoose"}])]))
        flags.append(node("flag%d" % k, [rect((x + 30, y + 62), (56, 72)), image("Flag", raycast=False)], active=False))
        flags.append(node("fight%d" % k, [rect((x, y + 100), (2, 2))]))
    return node("map%d" % (index + 1), [rect((0, 0), (MAP_W, MAP_H)), image("land", atlas_path=atlas_path)],
                buttons + [node("flag", [stretch()], flags)])


def fighting():
    # Authored at the map's marker scale: the map places it at 60 times this size.
    return node("fighting", [rect((0, 0), (1.3, 1.5)), {"type": "TweenAnimation", "id": "animation",
                                                        "kind": "LocalMoveY", "from": 0, "to": 0.18, "duration": 0.55,
                                                        "loops": -1, "loopType": "Yoyo", "ease": "InOutSine",
                                                        "autoplay": False}], [
        node("pin", [rect((0, 0.75), (1.3, 1.5)), image("Marker", raycast=False)])])


def level_info():
    slots = [node("slot%d" % i, [rect((-240 + 120 * i, 0), (96, 96))]) for i in range(5)]
    bg = node("bg", [rect((0, -10), (760, 540)), image("BriefPanel")], [
        node("img_title", [rect((0, 262), (460, 96)), image("Ribbon", raycast=False)]),
        node("txt_title", [rect((0, 268), (380, 64)), label(size=ui.TITLE_SIZE, color=ui.CREAM)]),
        node("img_describe", [rect((0, 140), (680, 130)), image("TextCard", raycast=False)], [
            node("txt_describe", [rect((0, 0), (640, 112)),
                                  label(size=ui.BODY_SIZE - 2, color=ui.CREAM, align="MiddleCenter")])]),
        node("EnemyList", [rect((0, -10), (680, 130)), image("EnemyCard", raycast=False)], slots),
        node("txt_coin", [rect((-80, -120), (240, 50)),
                          label(size=ui.BODY_SIZE, color=MUTED, align="MiddleRight")], [
            node("icon", [rect((160, 0), (56, 56)), image("Coin", raycast=False)]),
            node("txt_coin", [rect((290, 0), (180, 56)),
                              label(size=40, color=GOLD_TEXT, align="MiddleLeft", horizontalOverflow="Overflow")])]),
        button("Button", "ButtonGreen", (160, -205)),
        button("Button (1)", "ButtonSteel", (-160, -205)),
        node("btn_close", [rect((356, 246), (72, 72)), image("ButtonBack"), {"type": "Button", "colors": BUTTON_COLORS},
                           {"type": "PressDip", "depth": 2}]),
    ])
    sprites = [SPRITE + "portrait_" + u["Id"] for u in TABLES["characterDataConfig"]["characterDataList"]]
    root = view_root("LevelInfo", "LevelInfoView", [bg], mask=True, back=["bg/btn_close"])
    root["components"][1]["spriteList"] = sprites
    root["components"][1]["enemyTrans"] = ["bg/EnemyList/slot%d" % i for i in range(5)]
    return root


def home_map_scene():
    canvas = ui.ui_root()
    camera = {"name": "Main Camera", "tag": "MainCamera", "transform": {"position": [0, 0, -10]},
              "components": [{"type": "Camera", "orthographicSize": 5, "backgroundColor": "#121824"}]}
    opener = {"name": "ModeChoice", "components": [{"type": "ModeChoiceScene"}]}
    return {"roots": [camera, canvas, opener]}


def outputs():
    files = {
        RES / "Sprites" / "HomeScreens.json": ui.render(with_segments(atlas())),
        RES / "View" / "ChooseView.json": ui.render(choose_view()),
        RES / "View" / "MapView.json": ui.render(map_view()),
        RES / "View" / "LevelInfo.json": ui.render(level_info()),
        RES / "View" / "HomeScene" / "Button_chapter.json": ui.render(chapter_button_template()),
        RES / "View" / "HomeScene" / "fighting.json": ui.render(fighting()),
        ui.SCENES / "ModeChoice.json": ui.render(home_map_scene()),
    }
    for i, ch in enumerate(CHAPTERS):
        files[RES / "Sprites" / ("Chapter%d.json" % (i + 1))] = ui.render(with_segments(landscape(i, ch)))
        files[RES / "View" / "HomeScene" / ("map%d.json" % (i + 1))] = ui.render(chapter_map(i, ch))
    return files


def main():
    return generated.write_or_check(outputs(), ui.ROOT)


if __name__ == "__main__":
    sys.exit(main())
