#!/usr/bin/env python3
"""Writes the roster's content: the canvas each unit of the home scene's row carries
(its level badge above it, its unlock prices under it), the three unit dialogs
(unlock, upgrade, headquarters) with their stat columns and price rows, their sprite
atlas, and the stage models the dialogs show ("Mx-" + unit id: a unit's skeleton
without its battle parts, drawn as part of the screen).

    python3 tools/make_roster.py          # write
    python3 tools/make_roster.py --check  # fail when the files are stale
"""
import copy
import json
import sys

import generated
import make_ui_templates as ui
from make_battle_screens import GOLD_TEXT
from make_purse_screens import button_ads, button_coin, button_diamond, close, image as purse_image
from make_ui_templates import gradient, label, node, rect, stretch

RES = ui.RES
SPRITE = "Sprites/Roster/"
MASK = [0.02, 0.03, 0.06, 0.66]
# The stage model's size on a dialog: a unit two world units tall stands 230 px.
STAGE_SCALE = 115
PANEL_W, PANEL_H = 980, 600


# --- Sprites

def sword(name, size=44):
    return {"name": name, "size": [size, size], "shapes": [
        {"type": "polygon", "points": [[8, 30], [30, 8], [36, 6], [38, 8], [36, 14], [14, 36]],
         "fill": gradient("#f2f5fa", "#9aa7bd", size), "outline": "#2a3140", "outlineWidth": 2},
        {"type": "polygon", "points": [[4, 28], [16, 40], [19, 37], [7, 25]], "fill": ui.GOLD, "outline": "#5a3e0c",
         "outlineWidth": 1.5},
        {"type": "polygon", "points": [[2, 40], [8, 34], [10, 36], [4, 42]], "fill": "#6b4a2b"}]}


def shield(name, size=44):
    return {"name": name, "size": [size, size], "shapes": [
        {"type": "path", "start": [22, 2], "segments": [{"quad": [6, 10, 5, 36]}, {"line": [22, 41]}, {"line": [39, 36]},
                                                         {"quad": [38, 10, 22, 2]}],
         "fill": gradient("#6f9ad8", "#2f5590", size), "outline": "#14284a", "outlineWidth": 2.2},
        {"type": "rect", "x": 20, "y": 8, "width": 4, "height": 30, "fill": ui.GOLD, "opacity": 0.9}]}


def heart(name, size=44):
    return {"name": name, "size": [size, size], "shapes": [
        {"type": "path", "start": [22, 5], "segments": [{"quad": [2, 20, 10, 33]}, {"quad": [18, 42, 22, 33]},
                                                        {"quad": [26, 42, 34, 33]}, {"quad": [42, 20, 22, 5]}],
         "fill": gradient("#ff7a6a", "#c0262a", size), "outline": "#4a0e10", "outlineWidth": 2},
        {"type": "circle", "center": [14, 30], "radius": 3.5, "fill": "#ffffff", "opacity": 0.5}]}


def arrow(name, w=70, h=44):
    return {"name": name, "size": [w, h], "shapes": [
        {"type": "polygon", "points": [[4, 16], [40, 16], [40, 6], [66, 22], [40, 38], [40, 28], [4, 28]],
         "fill": gradient("#b6ff9a", "#3fa23a", h), "outline": "#1a4a16", "outlineWidth": 2}]}


def stage(name, w=320, h=90):
    return {"name": name, "size": [w, h], "shapes": [
        {"type": "ellipse", "center": [w / 2, h / 2 - 6], "radii": [w / 2 - 4, h / 2 - 10], "fill": "#0b0f16",
         "opacity": 0.55},
        {"type": "ellipse", "center": [w / 2, h / 2 + 2], "radii": [w / 2 - 8, h / 2 - 14],
         "fill": gradient("#8a7a5c", "#4e4330", h), "outline": ui.GOLD_DARK, "outlineWidth": 3},
        {"type": "ellipse", "center": [w / 2, h / 2 + 6], "radii": [w / 2 - 40, h / 2 - 26], "fill": "#ffffff",
         "opacity": 0.12}]}


def badge(name, w=120, h=40):
    return {"name": name, "size": [w, h], "shapes": [
        {"type": "roundedRect", "x": 2, "y": 2, "width": w - 4, "height": h - 4, "radius": 16,
         "fill": gradient(ui.SLATE_TOP, ui.SLATE_BOTTOM, h), "outline": ui.GOLD, "outlineWidth": 2.5}]}


def keep_icon(name, size=150):
    stone = gradient("#b3a892", "#6f6656", size)
    shapes = [{"type": "rect", "x": 30, "y": 10, "width": 90, "height": 90, "fill": stone, "outline": "#3e372d",
               "outlineWidth": 3}]
    for x in (30, 60, 90):
        shapes.append({"type": "rect", "x": x, "y": 100, "width": 22, "height": 18, "fill": stone,
                       "outline": "#3e372d", "outlineWidth": 2.5})
    shapes += [{"type": "rect", "x": 60, "y": 10, "width": 30, "height": 44, "fill": "#2a1c12"},
               {"type": "polygon", "points": [[75, 118], [75, 146], [104, 138], [75, 130]], "fill": "#3f6aa8",
                "outline": "#142440", "outlineWidth": 2}]
    return {"name": name, "size": [size, size], "shapes": shapes}


def up_arrow(name, size=48):
    return {"name": name, "size": [size, size], "shapes": [
        {"type": "circle", "center": [size / 2, size / 2], "radius": size / 2 - 2,
         "fill": gradient("#6fdc5a", "#2f8a2a", size), "outline": "#ffffff", "outlineWidth": 3},
        {"type": "polygon", "points": [[24, 40], [38, 24], [30, 24], [30, 9], [18, 9], [18, 24], [10, 24]],
         "fill": "#ffffff"}]}


def atlas():
    return {"pixelsPerUnit": 100, "padding": 2, "sprites": [
        ui.panel("UnitPanel", PANEL_W, PANEL_H, 30, ui.SLATE_TOP, ui.SLATE_BOTTOM, ui.GOLD, 5, inner=ui.GOLD_DARK),
        ui.panel("ColumnCard", 220, 200, 20, "#27303f", "#161c27", ui.GOLD_DARK, 2),
        ui.panel("TextCard", 540, 84, 16, "#27303f", "#161c27", ui.GOLD_DARK, 2),
        sword("Attack"), shield("Defence"), heart("Hp"), arrow("Arrow"), stage("Stage"), badge("Badge"),
        keep_icon("Keep"), up_arrow("UpArrow"),
    ]}


# --- Pieces

def image(sprite, raycast=False):
    return {"type": "Image", "sprite": SPRITE + sprite, "raycastTarget": raycast, "preserveAspect": True}


def text_node(name, pos, size, text_size=ui.BODY_SIZE, color=ui.CREAM, align="MiddleCenter", **extra):
    return node(name, [rect(pos, size), label(size=text_size, color=color, align=align, **extra)])


def stat(name, sprite, y, color=ui.CREAM):
    return node(name, [rect((0, y), (200, 54))], [
        node("icon", [rect((-66, 0), (40, 40)), image(sprite)]),
        text_node("Text", (28, 0), (132, 48), 30, color, "MiddleLeft", horizontalOverflow="Overflow")])


def column(name, x, stats):
    return node(name, [rect((x, 0), (220, 200)), image("ColumnCard")], stats)


def price_button(template, name):
    """A price button for a dialog's row: its caption "Text (1)" over its price."""
    b = copy.deepcopy(template)
    b["name"] = name
    for child in b["children"]:
        if child["name"] == "caption":
            child["name"] = "Text (1)"
    for component in b["components"]:
        for key in ("coinDescribeText", "adsText"):
            if component.get(key) == "caption":
                component[key] = "Text (1)"
    b["components"] = [c for c in b["components"] if c["type"] != "RectTransform"]
    b["components"].insert(0, rect((0, 0), (230, 84)))
    b["components"].append({"type": "LayoutElement", "preferredWidth": 230, "preferredHeight": 84})
    return b


def under(prefix, n):
    """References of a piece laid under another root get their place as a prefix."""
    n = copy.deepcopy(n)
    for component in n["components"]:
        for key in ("coinText", "coinDescribeText", "coinImg", "adsCoinText", "adsText"):
            if isinstance(component.get(key), str):
                component[key] = prefix + component[key]
    return n


def button_row(y=-236):
    prefix = "bg/ButtonList/"
    return node("ButtonList", [rect((0, y), (760, 90)),
                               {"type": "HorizontalLayoutGroup", "spacing": 0, "childAlignment": "MiddleCenter",
                                "childForceExpandWidth": False, "childForceExpandHeight": False}], [
        under(prefix + "ButtonUP_Unlock/", price_button(button_coin(), "ButtonUP_Unlock")),
        under(prefix + "ButtonUP_Unlock (1)/", price_button(button_ads(), "ButtonUP_Unlock (1)")),
        under(prefix + "ButtonUP_Unlock (2)/", price_button(button_diamond(), "ButtonUP_Unlock (2)")),
    ])


def description(pos=(135, -148)):
    return node("Image", [rect(pos, (540, 84)), image("TextCard")], [
        text_node("Text", (0, 0), (510, 74), ui.BODY_SIZE - 6, "#d8dfeb", "MiddleCenter")])


def model_stage():
    # The stage stands left of the panel's columns; the unit on it is drawn above the panel.
    return node("Len", [rect((-300, 0), (320, 400))], [
        node("platform", [rect((0, -100), (320, 90)), image("Stage")]),
        {"name": "Stage", "transform": {"scale": [STAGE_SCALE, STAGE_SCALE, 1]},
         "components": [rect((0, -104), (2, 2))]},
    ])


def panel(children):
    return node("bg", [rect((0, 0), (PANEL_W, PANEL_H)), {"type": "Image", "sprite": SPRITE + "UnitPanel",
                                                        "raycastTarget": True}], children)


def view_root(name, children):
    return node(name, [stretch(), {"type": name, "useMask": True, "touchMaskToClose": False, "maskColor": MASK}],
                children)


def unit_stats(suffix=""):
    return [stat("attack" + suffix, "Attack", 60), stat("defense" + suffix, "Defence", 0),
            stat("live" + suffix, "Hp", -60)]


def unit_stats(suffix="", color=ui.CREAM):
    return [stat("attack" + suffix, "Attack", 56, color), stat("defense" + suffix, "Defence", 0, color),
            stat("live" + suffix, "Hp", -56, color)]


def unlock_view():
    stats = [dict(s, components=[rect((135, s["components"][0]["anchoredPosition"][1]), (220, 54))])
             for s in unit_stats()]
    return view_root("UnlockPlayerView", [panel([
        text_node("title", (135, 255), (520, 56), ui.TITLE_SIZE, ui.GOLD),
        node("card", [rect((135, 0), (250, 200)), image("ColumnCard")]),
    ] + stats + [
        description(),
        button_row(),
        close((452, 262)),
    ]), model_stage()])


def upgrade_view(name, core=False):
    if core:
        before, after = [stat("Live", "Hp", 0)], [stat("Live", "Hp", 0, GOLD_TEXT)]
    else:
        before, after = unit_stats(), unit_stats(" (1)", GOLD_TEXT)
    # The arrow between the columns goes with the after column at the top level, when
    # the before column takes the middle.
    children = [text_node("title", (135, 255), (520, 56), ui.TITLE_SIZE, ui.GOLD),
                text_node("LV", (135, 188), (300, 44), 32, ui.CREAM),
                column("upgrade_before", 0, before),
                column("upgrade_after", 270, [node("arrow", [rect((-135, 0), (42, 30)), image("Arrow")])] + after),
                description(),
                button_row(),
                close((452, 262))]
    if core:
        children.insert(0, node("keep", [rect((-300, 10), (260, 260)), image("Keep")]))
    return view_root(name, [panel(children)] + ([] if core else [model_stage()]))


# --- The roster item's canvas

def unlock_group(name, template, icon, x):
    """A way to unlock: the button (its caption "Text" on its upper half) and, over
    its lower half, the currency's icon and the price ("coinText")."""
    button = copy.deepcopy(template)
    button["name"] = name
    button["children"] = [text_node("Text", (0, 14), (140, 30), 20)]
    for component in button["components"]:
        if component["type"] == "RectTransform":
            component.update(anchoredPosition=[0, 0], sizeDelta=[150, 64])
        for key in ("coinDescribeText", "adsText"):
            if key in component:
                component[key] = name + "/" + name + "/Text"
        for key in ("coinText", "adsCoinText"):
            if key in component:
                component[key] = name + "/coinText"
        if "coinImg" in component:
            component["coinImg"] = name + "/icon"
    return node(name, [rect((x, -44), (150, 64))], [
        button,
        node("icon", [rect((-40, -12), (28, 28)), purse_image(icon, raycast=False, preserve=True)]),
        text_node("coinText", (20, -12), (76, 30), 24, ui.CREAM, "MiddleLeft", horizontalOverflow="Overflow"),
    ], active=False)


def item_canvas():
    groups = [unlock_group("goldunlock", button_coin(), "Coin", -160),
              unlock_group("adsunlock", button_ads(), "Ticket", 0),
              unlock_group("diamondunlock", button_diamond(), "Diamond", 160)]
    level = node("Image", [rect((0, 200), (120, 40)), image("Badge")], [
        text_node("level", (0, 1), (110, 34), 24, GOLD_TEXT)], active=False)
    # In world units at a hundredth: its pixels read at about the screen's size on
    # the unit in the middle.
    return {"name": "Canvas", "transform": {"scale": [0.01, 0.01, 1]},
            "components": [{"type": "Canvas", "renderMode": "WorldSpace", "sortingLayer": "UI"},
                           {"type": "RectTransform", "sizeDelta": [480, 480]}],
            "children": [level] + groups}


# --- Stage models

BATTLE_PARTS = {"AnimationBridge", "CharacterHurtBox", "HurtFlashEffect", "SkeletonRagdoll2D", "DeathRagdoll2D"}


def stage_model(unit_id):
    with open(RES / "Prefab" / "Character" / ("Unit%s.json" % unit_id), encoding="utf-8") as f:
        battle = json.load(f)
    model = next(c for c in battle["children"] if c["name"] == "Model")
    skeleton = copy.deepcopy(next(c for c in model["children"] if c["name"] == "Skeleton"))
    components = [c for c in skeleton["components"] if c["type"] not in BATTLE_PARTS]
    for c in components:
        if c["type"] == "MeshRenderer":
            c["sortingLayer"] = "UI"
    components.append({"type": "StageModelGraphic"})
    return {"name": "Mx-" + unit_id, "components": [],
            "children": [{"name": "Skeleton", "components": components}]}


def roster_units():
    with open(RES / "Data" / "StrategyGameData.json", encoding="utf-8") as f:
        data = json.load(f)
    return [u["Id"] for u in data["characterDataConfig"]["characterDataList"] if u.get("isMianViewDisplay")]


def outputs():
    out = {
        RES / "Sprites" / "Roster.json": ui.render(atlas()),
        RES / "Prefab" / "HomeScene" / "CharacterSelectCanvas.json": ui.render(item_canvas()),
        RES / "View" / "UnlockPlayerView.json": ui.render(unlock_view()),
        RES / "View" / "UpgradePlayerView.json": ui.render(upgrade_view("UpgradePlayerView")),
        RES / "View" / "UpgradeCoreView.json": ui.render(upgrade_view("UpgradeCoreView", core=True)),
    }
    for unit_id in roster_units():
        out[RES / "Prefab" / "Character" / ("Mx-%s.json" % unit_id)] = ui.render(stage_model(unit_id))
    return out


def main():
    return generated.write_or_check(outputs(), ui.ROOT)


if __name__ == "__main__":
    sys.exit(main())
