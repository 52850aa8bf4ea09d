#!/usr/bin/env python3
"""Writes the home scene: its landscape (the keep's rampart where the hero stands, the
meadow where the roster lines up, the valley and the hills beyond), the main menu with
its buttons and icons, the quit and rate-us dialogs, and the scene itself.

    python3 tools/make_home_menu.py          # write
    python3 tools/make_home_menu.py --check  # fail when the files are stale
"""
import math
import random
import sys

import generated
import make_ui_templates as ui
from make_battle_screens import BUTTON_COLORS, star, coin, diamond
from make_ui_templates import node, rect, stretch, label, gradient, BUTTON_FONTS

RES = ui.RES
SPRITE = "Sprites/HomeMenu/"
W, H = 1280, 720

# The scene's camera looks a unit above the origin: the hero (at y 1.5) stands on the
# rampart's walk at screen y 396, the roster strip (y -1) on the meadow at 216.
CAMERA_Y = 1.0
PIXELS_PER_UNIT = 72
WALK_Y = 360 + (1.5 - CAMERA_Y) * PIXELS_PER_UNIT
MEADOW_Y = 360 + (-1.0 - CAMERA_Y) * PIXELS_PER_UNIT
RAMPART_RIGHT = 520

# The parts of the hero's battle template a figure standing at home does without.
HERO_REMOVALS = [["", t] for t in ("IdleMovement", "PlayerMovement", "AttackMovement", "DamageMovement",
                                   "DeathMovement", "BloodPanel", "PlayerController", "ArmController", "Character")] + [
    ["Model/Leg", "SkeletonRagdoll2D"], ["Model/Leg/Body", "AnimationBridge"], ["Model/Leg/Body", "CharacterHurtBox"],
    ["Model/Head", "BoxCollider2D"], ["Model/BodyBox", "Collisioner"], ["Model/BodyBox", "Rigidbody2D"],
    ["Model/BodyBox", "BoxCollider2D"]]


def ridge(y0, amplitude, fill, seed, step=40, waves=3.0, outline=None):
    rng = random.Random(seed)
    points = [[0, 0]]
    for x in range(0, W + step, step):
        y = y0 + amplitude * (0.5 + 0.5 * math.sin(x / W * math.pi * waves + seed)) + rng.uniform(-4, 4)
        points.append([min(x, W), round(y, 1)])
    points.append([W, 0])
    shape = {"type": "polygon", "points": points, "fill": fill}
    if outline:
        shape.update(outline=outline, outlineWidth=2)
    return shape


def mountains(rng):
    shapes = []
    for i in range(7):
        x = 80 + i * 190 + rng.uniform(-40, 40)
        w, h = rng.uniform(260, 380), rng.uniform(150, 230)
        shapes.append({"type": "polygon", "points": [[x - w / 2, 330], [x, 330 + h], [x + w / 2, 330]],
                       "fill": gradient("#8ea3c4", "#6d82a6", 330 + h)})
        shapes.append({"type": "polygon", "points": [[x - w * 0.12, 330 + h * 0.76], [x, 330 + h],
                                                      [x + w * 0.12, 330 + h * 0.76], [x + w * 0.03, 330 + h * 0.7],
                                                      [x - w * 0.04, 330 + h * 0.8]], "fill": "#eef3fb"})
    return shapes


def pine(x, y, s, leaf):
    return [{"type": "rect", "x": x - 2.5 * s, "y": y, "width": 5 * s, "height": 10 * s, "fill": "#4a3020"},
            {"type": "polygon", "points": [[x - 13 * s, y + 8 * s], [x, y + 40 * s], [x + 13 * s, y + 8 * s]],
             "fill": leaf}]


def distant_keep(x, y):
    """The enemy's towers far across the valley, on the right."""
    stone = "#5d6a82"
    shapes = []
    for dx, h in ((-34, 70), (0, 96), (34, 62)):
        shapes.append({"type": "rect", "x": x + dx - 12, "y": y, "width": 24, "height": h, "fill": stone})
        shapes.append({"type": "polygon", "points": [[x + dx - 16, y + h], [x + dx, y + h + 26], [x + dx + 16, y + h]],
                       "fill": "#7a3a3a"})
    shapes.append({"type": "rect", "x": x - 46, "y": y, "width": 92, "height": 40, "fill": stone})
    return shapes


def rampart():
    """The keep's wall on the left: a walk of dressed stone and a tower behind it."""
    top = WALK_Y
    shapes = [
        # The tower behind the walk.
        {"type": "rect", "x": 130, "y": top, "width": 130, "height": 190, "fill": gradient("#9a9080", "#6f6656", 190),
         "outline": "#3e372d", "outlineWidth": 3},
        {"type": "polygon", "points": [[116, top + 190], [195, top + 262], [274, top + 190]],
         "fill": gradient("#b24a3a", "#7a2a22", 72), "outline": "#3e1a14", "outlineWidth": 3},
        {"type": "roundedRect", "x": 181, "y": top + 100, "width": 28, "height": 48, "radius": 13, "fill": "#2a241c"},
        # The pennant on the tower.
        {"type": "rect", "x": 193, "y": top + 258, "width": 4, "height": 44, "fill": "#3e372d"},
        {"type": "polygon", "points": [[197, top + 300], [246, top + 288], [197, top + 275]], "fill": "#e3b552",
         "outline": "#8a6420", "outlineWidth": 1.5},
        # The wall's face, its walk and the blocks.
        {"type": "rect", "x": 0, "y": 0, "width": RAMPART_RIGHT, "height": top,
         "fill": gradient("#a89d89", "#6f6656", top), "outline": "#3e372d", "outlineWidth": 3},
        {"type": "rect", "x": 0, "y": top - 14, "width": RAMPART_RIGHT + 12, "height": 16, "fill": "#c2b8a2",
         "outline": "#3e372d", "outlineWidth": 2},
    ]
    for row in range(int(top // 46)):
        y = top - 14 - (row + 1) * 46
        offset = 0 if row % 2 else 40
        for x in range(-offset, RAMPART_RIGHT, 80):
            shapes.append({"type": "rect", "x": max(x, 0) + 3, "y": y + 3,
                           "width": min(74, RAMPART_RIGHT - max(x, 0) - 6), "height": 40,
                           "outline": "#5a5244", "outlineWidth": 1.5, "opacity": 0.7})
    # The keep's banner down the wall, and the gate to the meadow.
    shapes += [
        {"type": "rect", "x": 150, "y": top - 30, "width": 150, "height": 10, "fill": "#5a3a22"},
        {"type": "polygon", "points": [[160, top - 26], [290, top - 26], [290, top - 190], [225, top - 160], [160, top - 190]],
         "fill": gradient("#3f6aa8", "#233f70", 170), "outline": "#142440", "outlineWidth": 2.5},
        {"type": "polygon", "points": star(225, top - 85, 30, 12), "fill": gradient("#f3d27c", "#b7862c", 60),
         "outline": "#6b4a10", "outlineWidth": 2},
        {"type": "path", "start": [RAMPART_RIGHT - 150, 0], "segments": [{"line": [RAMPART_RIGHT - 150, 110]},
                                                                         {"quad": [RAMPART_RIGHT - 85, 190, RAMPART_RIGHT - 20, 110]},
                                                                         {"line": [RAMPART_RIGHT - 20, 0]}],
         "fill": gradient("#4a3422", "#2a1c12", 170), "outline": "#3e372d", "outlineWidth": 4},
    ]
    for x in range(RAMPART_RIGHT - 140, RAMPART_RIGHT - 20, 22):
        # Up to the arch: the quadratic's height over the bar.
        t = (x + 1.5 - (RAMPART_RIGHT - 150)) / 130
        height = 110 + 2 * t * (1 - t) * 80 - 6
        shapes.append({"type": "rect", "x": x, "y": 0, "width": 3, "height": round(height, 1), "fill": "#1a120a",
                       "opacity": 0.6})
    # Merlons at the wall's outer edge, beside the hero rather than in front of him.
    for x in (RAMPART_RIGHT - 70, RAMPART_RIGHT - 10):
        shapes.append({"type": "rect", "x": x - 24, "y": top, "width": 46, "height": 52,
                       "fill": gradient("#b3a892", "#8a8070", 52), "outline": "#3e372d", "outlineWidth": 2.5})
    return shapes


def landscape():
    rng = random.Random(14)
    shapes = [{"type": "rect", "x": 0, "y": 0, "width": W, "height": H, "fill": gradient("#4f74ad", "#f2c98f", H)},
              {"type": "circle", "center": [980, 540], "radius": 96, "fill": "#fff6d8", "opacity": 0.3},
              {"type": "circle", "center": [980, 540], "radius": 62, "fill": "#fff0b8"}]
    for cx, cy, s in ((260, 620, 1.0), (700, 660, 0.8), (1150, 600, 0.9)):
        for dx, dy, r in ((-40, 0, 28), (0, 12, 36), (42, 2, 26), (80, -4, 18)):
            shapes.append({"type": "circle", "center": [cx + dx * s, cy + dy * s], "radius": r * s,
                           "fill": "#ffffff", "opacity": 0.55})
    shapes += mountains(rng)
    shapes.append(ridge(300, 60, gradient("#7f9a6a", "#5f7e52", 360), 3, waves=2.4))
    shapes += distant_keep(1120, 352)
    shapes.append(ridge(250, 50, gradient("#6f9a52", "#4f7e3c", 300), 7, waves=3.2))
    for i in range(40):
        x = rng.uniform(540, W)
        shapes += pine(x, rng.uniform(255, 285), rng.uniform(0.6, 0.9), rng.choice(["#2f5a35", "#3a6a3c", "#264a2c"]))
    # The meadow where the roster stands, with a path from the gate.
    shapes.append({"type": "rect", "x": 0, "y": 0, "width": W, "height": MEADOW_Y + 34,
                   "fill": gradient("#6fb457", "#3f7a32", MEADOW_Y + 34)})
    shapes.append({"type": "polygon", "points": [[RAMPART_RIGHT, MEADOW_Y + 20], [W, MEADOW_Y + 4], [W, MEADOW_Y - 30],
                                                 [RAMPART_RIGHT, MEADOW_Y - 24]], "fill": "#d8c08a", "opacity": 0.8})
    for i in range(70):
        x, y = rng.uniform(RAMPART_RIGHT, W), rng.uniform(8, MEADOW_Y - 40)
        shapes.append({"type": "polygon", "points": [[x - 5, y], [x - 1, y + 12], [x + 1, y], [x + 4, y + 10], [x + 6, y]],
                       "fill": rng.choice(["#8fcf6a", "#3f7a32", "#5a9e45"])})
    for i in range(18):
        x, y = rng.uniform(RAMPART_RIGHT + 20, W - 10), rng.uniform(10, MEADOW_Y - 50)
        shapes.append({"type": "circle", "center": [x, y], "radius": 3.5,
                       "fill": rng.choice(["#f4ead2", "#f0c84a", "#e07070"])})
    shapes += rampart()
    # A soft shade at the bottom, so the buttons and the roster read on it.
    shapes.append({"type": "rect", "x": 0, "y": 0, "width": W, "height": 90,
                   "fill": {"gradient": {"from": [0, 90], "to": [0, 0], "stops": [[0, "#00000000"], [1, "#00000066"]]}}})
    return {"name": "Landscape", "size": [W, H], "shapes": shapes}


def round_button(name, size=84):
    c = size / 2
    return {"name": name, "size": [size, size], "shapes": [
        {"type": "circle", "center": [c, c - 3], "radius": c - 3, "fill": "#0e131c", "opacity": 0.6},
        {"type": "circle", "center": [c, c + 1], "radius": c - 4, "fill": gradient(ui.SLATE_TOP, ui.SLATE_BOTTOM, size),
         "outline": ui.GOLD, "outlineWidth": 3.5}]}


def gear(name, size=52):
    c = size / 2
    teeth = []
    for i in range(16):
        a = i * math.pi / 8
        r = c - 2 if i % 2 == 0 else c - 9
        teeth.append([round(c + r * math.cos(a), 2), round(c + r * math.sin(a), 2)])
    return {"name": name, "size": [size, size], "shapes": [
        {"type": "polygon", "points": teeth, "fill": gradient("#f4ead2", "#c9b88f", size), "outline": "#5a4a2a",
         "outlineWidth": 1.5},
        {"type": "circle", "center": [c, c], "radius": c * 0.32, "fill": ui.SLATE_BOTTOM}]}


def gift(name, size=56):
    return {"name": name, "size": [size, size], "shapes": [
        {"type": "rect", "x": 7, "y": 4, "width": size - 14, "height": 30, "fill": gradient("#e05a4a", "#a8302a", 34),
         "outline": "#4a1410", "outlineWidth": 2},
        {"type": "rect", "x": 4, "y": 32, "width": size - 8, "height": 12, "fill": "#e8705a", "outline": "#4a1410",
         "outlineWidth": 2},
        {"type": "rect", "x": size / 2 - 5, "y": 4, "width": 10, "height": 40, "fill": ui.GOLD},
        {"type": "ellipse", "center": [size / 2 - 9, 49], "radii": [10, 6], "outline": ui.GOLD, "outlineWidth": 4},
        {"type": "ellipse", "center": [size / 2 + 9, 49], "radii": [10, 6], "outline": ui.GOLD, "outlineWidth": 4}]}


def banner_icon(name, size=56):
    """The line-up: a war banner on its pole."""
    return {"name": name, "size": [size, size], "shapes": [
        {"type": "rect", "x": 10, "y": 2, "width": 5, "height": size - 4, "fill": "#6b4a2b"},
        {"type": "polygon", "points": [[15, size - 6], [size - 4, size - 10], [size - 14, 34], [size - 4, 22], [15, 22]],
         "fill": gradient("#5a86c8", "#2f4f86", size), "outline": "#142440", "outlineWidth": 2},
        {"type": "polygon", "points": star(32, 38, 8, 3.4), "fill": ui.GOLD}]}


def exchange_icon(name, size=56):
    gem = diamond("gem", 30)["shapes"]
    money = coin("money", 30)["shapes"]
    shapes = [dict(s) for s in gem]
    for s in money:
        s = dict(s)
        if "center" in s:
            s["center"] = [s["center"][0] + 24, s["center"][1] - 2]
        shapes.append(s)
    shapes.append({"type": "polygon", "points": [[20, 46], [34, 46], [34, 52], [44, 43], [34, 34], [34, 40], [20, 40]],
                   "fill": ui.CREAM, "outline": "#3a2a10", "outlineWidth": 1.2})
    return {"name": name, "size": [size, size], "shapes": shapes}


def red_point(name, size=30):
    c = size / 2
    return {"name": name, "size": [size, size], "shapes": [
        {"type": "circle", "center": [c, c], "radius": c - 2, "fill": gradient("#ff6a5a", "#c81e1e", size),
         "outline": "#ffffff", "outlineWidth": 2.5},
        {"type": "rect", "x": c - 2, "y": c - 3, "width": 4, "height": 10, "fill": "#ffffff"},
        {"type": "circle", "center": [c, c - 7], "radius": 2.2, "fill": "#ffffff"}]}


def check_box(name, size=48):
    return {"name": name, "size": [size, size], "shapes": [
        {"type": "roundedRect", "x": 3, "y": 3, "width": size - 6, "height": size - 6, "radius": 8,
         "fill": "#161c28", "outline": ui.GOLD, "outlineWidth": 3}]}


def check_mark(name, size=48):
    return {"name": name, "size": [size, size], "shapes": [
        {"type": "polygon", "points": [[8, 26], [19, 12], [42, 40], [36, 44], [19, 22], [13, 30]],
         "fill": "#7fe07a", "outline": "#1f4a1c", "outlineWidth": 1.5}]}


def stars_row(name, w=300, h=60):
    shapes = []
    for i in range(5):
        shapes.append({"type": "polygon", "points": star(30 + i * 60, 30, 26, 11),
                       "fill": gradient("#fff1a8", "#f0a020", 60), "outline": "#6b3d05", "outlineWidth": 2})
    return {"name": name, "size": [w, h], "shapes": shapes}


def atlas():
    return {"pixelsPerUnit": 100, "padding": 2, "sprites": [
        landscape(),
        ui.button("ButtonPlay", 320, 116, ui.AMBER_TOP, ui.AMBER_BOTTOM, ui.AMBER_LINE),
        ui.button("ButtonMenu", 310, 84, ui.STEEL_TOP, ui.STEEL_BOTTOM, ui.STEEL_LINE),
        round_button("ButtonRound"),
        gear("Gear"), gift("Gift"), banner_icon("Banner"), exchange_icon("Exchange"),
        {"name": "Bow", "size": [56, 56], "shapes": [
            {"type": "path", "start": [18, 4], "segments": [{"quad": [50, 28, 18, 52]}],
             "outline": "#f4ead2", "outlineWidth": 5},
            {"type": "polygon", "points": [[18, 4], [19, 4], [19, 52], [18, 52]], "outline": "#f4ead2",
             "outlineWidth": 1.5},
            {"type": "polygon", "points": [[6, 28], [44, 30], [44, 26]], "fill": "#f4ead2"},
            {"type": "polygon", "points": [[44, 33], [54, 28], [44, 23]], "fill": "#f4ead2"}]},
        standard("Standard"), red_point("RedPoint"), check_box("CheckBox"), check_mark("CheckMark"), stars_row("Stars"),
    ]}


def image(sprite, raycast=True, atlas_path=SPRITE):
    return {"type": "Image", "sprite": atlas_path + sprite, "raycastTarget": raycast}


def button_parts(name, pos, size, sprite, children):
    return node(name, [rect(pos, size), image(sprite), {"type": "Button", "colors": BUTTON_COLORS},
                       {"type": "PressDip", "depth": 2}], children)


def icon(sprite, pos, size=56):
    return node("icon", [rect(pos, (size, size)), image(sprite, raycast=False)])


def menu_button(name, pos, icon_sprite, size=(310, 84), text_size=ui.BODY_SIZE - 2, sprite="ButtonMenu", extra=()):
    w, h = size
    children = [icon(icon_sprite, (-w / 2 + 46, 2)),
                node("Text", [rect((34, 3), (w - 96, h - 18)), label(size=text_size)])]
    return button_parts(name, pos, size, sprite, children + list(extra))


def round_menu_button(name, pos, icon_sprite):
    return button_parts(name, pos, (84, 84), "ButtonRound", [icon(icon_sprite, (0, 1), 52)])


def main_menu():
    red = node("redpoint", [rect((140, 30), (30, 30)), image("RedPoint", raycast=False)], active=False)
    root = node("HomeSceneMainMenuView", [stretch(), {"type": "HomeSceneMainMenuView", "heroRemovals": HERO_REMOVALS}], [
        round_menu_button("btn_setting", (-578, 298), "Gear"),
        round_menu_button("signin", (-578, 196), "Gift"),
        menu_button("activity", (465, -60), "Exchange"),
        menu_button("embattle", (465, -160), "Banner", extra=[red]),
        menu_button("play", (460, -282), "Bow", size=(320, 116), text_size=ui.TITLE_SIZE, sprite="ButtonPlay"),
    ])
    return root


def dialog_root(name, component, mask_close=False):
    return [stretch(), {"type": component, "useMask": True, "touchMaskToClose": mask_close,
                        "maskColor": [0.02, 0.03, 0.06, 0.62]}]


def dialog_button(name, sprite, x, y=-110, key=None):
    text = [label(size=ui.BODY_SIZE)]
    if key is not None:
        text.append({"type": "TarnText", "textKey": key, "languageToFontArray": BUTTON_FONTS})
    return node(name, [rect((x, y), (230, 76)), {"type": "Image", "sprite": ui.SPRITE + sprite, "raycastTarget": True},
                       {"type": "Button", "colors": BUTTON_COLORS}, {"type": "PressDip", "depth": 2}],
                [node("Text", [rect((0, 3), (210, 60))] + text)])


def panel(children):
    return node("bg", [rect((0, 10), (720, 380)), {"type": "Image", "sprite": ui.SPRITE + "Panel", "raycastTarget": True}],
                children)


def quit_dialog():
    return node("QuitGameView", dialog_root("QuitGameView", "QuitGameView"), [panel([
        node("emblem", [rect((0, 0), (96, 96), anchor=(0.5, 1)),
                        {"type": "Image", "sprite": ui.SPRITE + "Emblem", "raycastTarget": False}]),
        node("Text", [rect((0, 40), (620, 170)), label(size=ui.BODY_SIZE + 4)]),
        dialog_button("confirm", "ButtonConfirm", -140),
        dialog_button("cancel", "ButtonCancel", 140),
    ])])


def rate_dialog():
    tick = node("checkTick", [rect((-150, -40), (48, 48)), image("CheckBox"), {"type": "Button", "colors": BUTTON_COLORS}], [
        node("duihao", [rect((2, 4), (48, 48)), image("CheckMark", raycast=False)], active=False),
        node("Text", [rect((176, 0), (290, 44)), label(size=ui.BODY_SIZE - 4, color="#c9d3e3", align="MiddleLeft"),
                      {"type": "TarnText", "textKey": 1039, "languageToFontArray": BUTTON_FONTS}]),
    ])
    return node("RateUsView", dialog_root("RateUsView", "RateUsView"), [panel([
        node("stars", [rect((0, 126), (300, 60)), image("Stars", raycast=False)]),
        node("Text", [rect((0, 44), (640, 100)), label(size=ui.BODY_SIZE + 2),
                      {"type": "TarnText", "textKey": 1038, "languageToFontArray": BUTTON_FONTS}]),
        tick,
        dialog_button("confirm", "ButtonConfirm", -140, -126, 1005),
        dialog_button("cancel", "ButtonCancel", 140, -126, 1019),
    ])])


def background():
    return node("bg", [{"type": "Canvas", "renderMode": "ScreenSpaceCamera", "planeDistance": 20,
                        "sortingLayer": "BackGround", "sortingOrder": -10},
                       {"type": "CanvasScaler", "uiScaleMode": "ScaleWithScreenSize", "referenceResolution": [W, H],
                        "matchWidthOrHeight": 0.5}],
                [node("land", [stretch(), image("Landscape", raycast=False)])])


# The parts of a unit's battle template a figure of the roster does without (its
# colliders go too, and its health bar gives way to the roster's canvas).
UNIT_REMOVALS = [["", t] for t in ("IdleMovement", "GroundMovement", "AttackMovement", "DodgeMovement",
                                   "DamageMovement", "DeathMovement", "BloodPanel", "Character")] + [
    ["Model/Skeleton", t] for t in ("CharacterHurtBox", "AnimationBridge", "HurtFlashEffect", "SkeletonRagdoll2D",
                                    "DeathRagdoll2D", "SkeletonUtility")]

# The keep's tower on the rampart (screen x 130..260 above the walk) is the
# headquarters a tap upgrades.
KEEP_X = (195 - W / 2) / PIXELS_PER_UNIT
KEEP_BOTTOM = CAMERA_Y + (WALK_Y - H / 2) / PIXELS_PER_UNIT
KEEP_HEIGHT = 262 / PIXELS_PER_UNIT


def player_scroll():
    # The strip the roster's carousel lays its units on.
    return node("PlayerScroll", [{"type": "PlayerScrollHelper", "modelRemovals": UNIT_REMOVALS}])


def headquarters():
    marker = {"name": "Canvas", "transform": {"position": [0.75, KEEP_HEIGHT - 0.35, 0], "scale": [0.01, 0.01, 1]},
              "components": [{"type": "Canvas", "renderMode": "WorldSpace", "sortingLayer": "BackGround",
                              "sortingOrder": 5},
                             {"type": "RectTransform", "sizeDelta": [60, 60]}],
              "children": [node("upgrade", [rect((0, 0), (48, 48)),
                                            {"type": "Image", "sprite": "Sprites/Roster/UpArrow",
                                             "raycastTarget": False}])]}
    return {"name": "Dabenying", "transform": {"position": [round(KEEP_X, 3), round(KEEP_BOTTOM, 3), 0]},
            "components": [{"type": "CharacterSelectItem", "itemType": 0, "characterId": "998"},
                           {"type": "BoxCollider2D", "size": [1.9, round(KEEP_HEIGHT, 3)],
                            "offset": [0, round(KEEP_HEIGHT / 2, 3)]}],
            "children": [marker]}


def standard(name, size=(60, 130)):
    """A war banner on the far hills, one of the row that slides with the roster."""
    w, h = size
    return {"name": name, "size": [w, h], "pivot": [0.5, 0], "shapes": [
        {"type": "rect", "x": w / 2 - 2.5, "y": 0, "width": 5, "height": h - 4, "fill": "#4a3020"},
        {"type": "polygon", "points": [[w / 2 + 2, h - 8], [w - 4, h - 16], [w - 14, h - 40], [w - 4, h - 64],
                                       [w / 2 + 2, h - 60]],
         "fill": gradient("#5a86c8", "#2f4f86", 60), "outline": "#142440", "outlineWidth": 2},
        {"type": "circle", "center": [w / 2, h - 3], "radius": 4, "fill": ui.GOLD}]}


def background_figures():
    figures = [{"name": "ren" if i == 0 else "ren (%d)" % i,
                "components": [{"type": "SpriteRenderer", "sprite": SPRITE + "Standard", "sortingLayer": "BackGround",
                                "sortingOrder": 1}]} for i in range(7)]
    return {"name": "BgModel", "components": [{"type": "BgModelMove"}], "children": figures}


def home_scene():
    camera = {"name": "Main Camera", "tag": "MainCamera", "transform": {"position": [0, CAMERA_Y, -10]},
              "components": [{"type": "Camera", "orthographicSize": 5, "backgroundColor": "#4f74ad"}]}
    manager = {"name": "HomeScene", "components": [{"type": "HomeSceneManager"}]}
    return {"roots": [camera, ui.ui_root(), manager, background_figures(), headquarters()]}


def outputs():
    return {
        RES / "Sprites" / "HomeMenu.json": ui.render(atlas()),
        RES / "View" / "HomeSceneMainMenuView.json": ui.render(main_menu()),
        RES / "View" / "QuitGameView.json": ui.render(quit_dialog()),
        RES / "View" / "RateUsView.json": ui.render(rate_dialog()),
        RES / "Prefab" / "HomeScene" / "bg.json": ui.render(background()),
        RES / "Prefab" / "HomeScene" / "PlayerScroll.json": ui.render(player_scroll()),
        ui.SCENES / "HomeScene.json": ui.render(home_scene()),
    }


def main():
    return generated.write_or_check(outputs(), ui.ROOT)


if __name__ == "__main__":
    sys.exit(main())
