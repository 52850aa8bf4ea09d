#!/usr/bin/env python3
"""Writes the hero screen: the hero on his pedestal, his three numbers, the bow and
outfit pages with the level worn beside the next one and their price buttons, the
floating gain text, and the atlas of the screen with an icon for every bow, hat
and cloth level of the gear tables.

    python3 tools/make_hero_screen.py          # write
    python3 tools/make_hero_screen.py --check  # fail when the files are stale
"""
import json
import math
import sys

import generated
import make_ui_templates as ui
from make_battle_screens import BUTTON_COLORS, DIAMOND_TEXT, GOLD_TEXT, MUTED, ribbon
from make_home_menu import HERO_REMOVALS
from make_purse_screens import (ads_display, button_ads, button_coin, button_diamond, coin_display, diamond_display,
                                node_at, under)
from make_ui_templates import gradient, label, node, rect, stretch

RES = ui.RES
SPRITE = "Sprites/Hero/"
TABS = "Sprites/HomeScreens/"
TABLES = json.loads((RES / "Data" / "StrategyGameData.json").read_text())
GEAR_ICON = 120
# Where the hero stands on the screen (his feet), from its centre.
HERO_AT = [-410, -150]
# The columns of a page, from its left edge: the worn level, the next one, and the
# middle where the worn one moves when there is no next.
BEFORE_X, AFTER_X, TOP_X = 119, 439, 279
GAIN_TEXT = "#9dff7a"

# One look per level, plain wood and cloth at first, then iron, gold and gems.
LEVEL_COLOURS = [
    ("#b07a45", "#6b4322", None), ("#c08a50", "#7a4e28", None), ("#8e9aa8", "#4e5866", None),
    ("#a8b4c2", "#5e6a78", "#7fd3ff"), ("#5f8fd0", "#2f5490", "#bfe6ff"), ("#57b46a", "#2b6a38", "#e0ffb0"),
    ("#d0a040", "#8a6014", "#fff2a8"), ("#d06a3a", "#8a3418", "#ffd27a"), ("#9b62d0", "#5a2e8a", "#f0c8ff"),
    ("#e8d070", "#a07818", "#ffffff")]


# --- Sprites

def bow_icon(name, level):
    top, bottom, gem = LEVEL_COLOURS[level]
    s = GEAR_ICON
    cx, cy, r = s * 0.30, s * 0.5, s * 0.42
    thick = 7 + level * 0.6
    outer, inner = [], []
    for i in range(25):
        a = -math.pi * 0.42 + math.pi * 0.84 * i / 24
        outer.append([cx + r * math.cos(a), cy + r * math.sin(a)])
        inner.insert(0, [cx + (r - thick) * math.cos(a), cy + (r - thick) * math.sin(a)])
    tip_top, tip_bottom = outer[-1], outer[0]
    shapes = [
        {"type": "ellipse", "center": [s / 2, 8], "radii": [s * 0.36, 6], "fill": "#000000", "opacity": 0.3},
        {"type": "polygon", "points": [[tip_bottom[0], tip_bottom[1]], [tip_top[0], tip_top[1]],
                                       [tip_top[0] - 1.5, tip_top[1]], [tip_bottom[0] - 1.5, tip_bottom[1]]],
         "fill": "#f4ead2"},
        {"type": "polygon", "points": outer + inner, "fill": gradient(top, bottom, s), "outline": "#2a1a0c",
         "outlineWidth": 2},
        {"type": "roundedRect", "x": cx + r - thick - 3, "y": cy - 11, "width": thick + 6, "height": 22, "radius": 4,
         "fill": "#3a2616", "outline": "#1a0f06", "outlineWidth": 1.5},
        {"type": "polygon", "points": [[s * 0.18, cy - 2], [s * 0.86, cy - 2], [s * 0.86, cy + 2], [s * 0.18, cy + 2]],
         "fill": "#d8ccb0"},
        {"type": "polygon", "points": [[s * 0.86, cy - 8], [s * 0.97, cy], [s * 0.86, cy + 8]], "fill": "#c9d3e3",
         "outline": "#3a4250", "outlineWidth": 1.5},
        {"type": "polygon", "points": [[s * 0.18, cy], [s * 0.1, cy - 8], [s * 0.14, cy], [s * 0.1, cy + 8]],
         "fill": "#e05a4a"}]
    if gem:
        shapes += [{"type": "circle", "center": [cx + r - thick / 2, cy], "radius": 4 + level * 0.4, "fill": gem,
                    "outline": "#ffffff", "outlineWidth": 1.2}]
    for i in range(min(level, 9) // 3):
        y = cy + (i + 1) * s * 0.11
        shapes.append({"type": "circle", "center": [cx + math.sqrt(max(r * r - (y - cy) ** 2, 0)) - thick / 2, y],
                       "radius": 2.5, "fill": gem or "#f4ead2"})
    return {"name": name, "size": [s, s], "shapes": shapes}


def cloth_icon(name, level):
    top, bottom, gem = LEVEL_COLOURS[level]
    s = GEAR_ICON
    body = [[s * 0.3, s * 0.1], [s * 0.7, s * 0.1], [s * 0.72, s * 0.58], [s * 0.92, s * 0.5], [s * 0.98, s * 0.68],
            [s * 0.7, s * 0.88], [s * 0.58, s * 0.9], [s * 0.5, s * 0.8], [s * 0.42, s * 0.9], [s * 0.3, s * 0.88],
            [s * 0.02, s * 0.68], [s * 0.08, s * 0.5], [s * 0.28, s * 0.58]]
    shapes = [
        {"type": "ellipse", "center": [s / 2, 8], "radii": [s * 0.36, 6], "fill": "#000000", "opacity": 0.3},
        {"type": "polygon", "points": body, "fill": gradient(top, bottom, s), "outline": "#1e140a", "outlineWidth": 2.5},
        {"type": "polygon", "points": [[s * 0.42, s * 0.9], [s * 0.5, s * 0.7], [s * 0.58, s * 0.9]], "fill": bottom},
        {"type": "rect", "x": s * 0.29, "y": s * 0.3, "width": s * 0.42, "height": s * 0.08, "fill": "#3a2616"},
        {"type": "roundedRect", "x": s * 0.44, "y": s * 0.28, "width": s * 0.12, "height": s * 0.12, "radius": 2,
         "fill": gem or "#c9a24a", "outline": "#2a1a0c", "outlineWidth": 1.2}]
    if level >= 3:
        shapes.append({"type": "polygon", "points": [[s * 0.3, s * 0.12], [s * 0.7, s * 0.12], [s * 0.7, s * 0.18],
                                                     [s * 0.3, s * 0.18]], "fill": gem})
    if level >= 6:
        shapes += [{"type": "circle", "center": [s * 0.14, s * 0.62], "radius": 5, "fill": gem},
                   {"type": "circle", "center": [s * 0.86, s * 0.62], "radius": 5, "fill": gem}]
    return {"name": name, "size": [s, s], "shapes": shapes}


def hat_icon(name, level):
    top, bottom, gem = LEVEL_COLOURS[level]
    s = GEAR_ICON
    shapes = [
        {"type": "ellipse", "center": [s / 2, 8], "radii": [s * 0.36, 6], "fill": "#000000", "opacity": 0.3},
        {"type": "ellipse", "center": [s / 2, s * 0.3], "radii": [s * 0.44, s * 0.1], "fill": bottom,
         "outline": "#1e140a", "outlineWidth": 2},
        {"type": "path", "start": [s * 0.22, s * 0.3], "segments": [
            {"cubic": [s * 0.22, s * 0.7, s * 0.4, s * 0.86, s * 0.62, s * 0.92]},
            {"cubic": [s * 0.7, s * 0.7, s * 0.78, s * 0.5, s * 0.78, s * 0.3]},
            {"line": [s * 0.22, s * 0.3]}],
         "fill": gradient(top, bottom, s), "outline": "#1e140a", "outlineWidth": 2},
        {"type": "rect", "x": s * 0.23, "y": s * 0.3, "width": s * 0.55, "height": s * 0.07, "fill": "#3a2616"}]
    if gem:
        shapes.append({"type": "circle", "center": [s * 0.5, s * 0.335], "radius": 5, "fill": gem})
    if level >= 5:
        shapes.append({"type": "polygon", "points": [[s * 0.7, s * 0.4], [s * 0.98, s * 0.78], [s * 0.74, s * 0.5]],
                       "fill": "#f4ead2", "outline": "#6a5a40", "outlineWidth": 1})
    return {"name": name, "size": [s, s], "shapes": shapes}


def stat_icon(name, kind):
    s = 48
    if kind == "attack":
        shapes = [{"type": "polygon", "points": [[8, 36], [34, 10], [40, 8], [38, 14], [12, 40]],
                   "fill": gradient("#f4f8ff", "#8a9ab0", s), "outline": "#2a3140", "outlineWidth": 1.5},
                  {"type": "polygon", "points": [[6, 30], [18, 42], [15, 45], [3, 33]], "fill": ui.GOLD},
                  {"type": "circle", "center": [6, 42], "radius": 4, "fill": "#6b4322"}]
    elif kind == "defence":
        shapes = [{"type": "path", "start": [24, 4], "segments": [
            {"cubic": [14, 10, 8, 30, 8, 40]}, {"line": [24, 44]}, {"line": [40, 40]},
            {"cubic": [40, 30, 34, 10, 24, 4]}],
            "fill": gradient("#7fb0e8", "#2f5490", s), "outline": "#0e1a30", "outlineWidth": 2},
            {"type": "polygon", "points": [[24, 10], [24, 40], [35, 37], [31, 16]], "fill": "#ffffff", "opacity": 0.25}]
    else:
        shapes = [{"type": "path", "start": [24, 6], "segments": [
            {"cubic": [10, 16, 2, 26, 10, 36]}, {"cubic": [16, 44, 22, 40, 24, 34]},
            {"cubic": [26, 40, 32, 44, 38, 36]}, {"cubic": [46, 26, 38, 16, 24, 6]}],
            "fill": gradient("#ff8a8a", "#b02a2a", s), "outline": "#3a0a0a", "outlineWidth": 2}]
    return {"name": name, "size": [s, s], "shapes": shapes}


def pedestal(name):
    w, h = 380, 110
    return {"name": name, "size": [w, h], "shapes": [
        {"type": "ellipse", "center": [w / 2, 40], "radii": [w / 2 - 6, 36], "fill": "#0a0e16", "opacity": 0.6},
        {"type": "ellipse", "center": [w / 2, 56], "radii": [w / 2 - 14, 40], "fill": gradient("#5a6a86", "#27324a", h),
         "outline": ui.GOLD_DARK, "outlineWidth": 3},
        {"type": "ellipse", "center": [w / 2, 62], "radii": [w / 2 - 44, 24], "fill": "#7e90b0", "opacity": 0.35}]}


def arrow(name):
    return {"name": name, "size": [72, 56], "shapes": [
        {"type": "polygon", "points": [[4, 18], [40, 18], [40, 4], [68, 28], [40, 52], [40, 38], [4, 38]],
         "fill": gradient("#b6ff9a", "#3fa23a", 56), "outline": "#0f3a12", "outlineWidth": 2.5}]}


def backdrop(name):
    w, h = 640, 360
    shapes = [{"type": "rect", "x": 0, "y": 0, "width": w, "height": h, "fill": gradient("#2c3850", "#10151f", h)},
              {"type": "ellipse", "center": [w * 0.16, h * 0.42], "radii": [w * 0.2, h * 0.44], "fill": "#ffe9a0",
               "opacity": 0.08},
              {"type": "ellipse", "center": [w * 0.16, h * 0.42], "radii": [w * 0.12, h * 0.3], "fill": "#ffe9a0",
               "opacity": 0.08}]
    for i in range(7):
        x = 30 + i * 100
        shapes.append({"type": "rect", "x": x, "y": 0, "width": 14, "height": h, "fill": "#000000", "opacity": 0.1})
    return {"name": name, "size": [w, h], "shapes": shapes}


def gear_names(table, key, field):
    return [record[field] for record in TABLES[table][key]]


def atlas():
    weapons = gear_names("weaponConfig", "weaponDataList", "weaponSpriteName")
    equips = gear_names("equipConfig", "equipDataList", "equipSpriteName")
    icons = [bow_icon(name, i % 10) for i, name in enumerate(weapons)]
    for name in equips:
        level = int(name[-2:]) % 10
        icons.append(hat_icon(name, level) if name.startswith("hat") else cloth_icon(name, level))
    return {"pixelsPerUnit": 100, "padding": 2, "sprites": [
        backdrop("Backdrop"), pedestal("Pedestal"), arrow("Arrow"),
        ui.panel("GearPanel", 780, 560, 30, ui.SLATE_TOP, ui.SLATE_BOTTOM, ui.GOLD, 5, inner=ui.GOLD_DARK),
        ui.panel("StatsPanel", 440, 110, 22, "#2b3547", "#161c28", ui.GOLD_DARK, 3),
        ui.panel("GearCard", 240, 290, 22, "#3e5579", "#23324c", "#9ab4d8", 3),
        ui.panel("GearCardNext", 240, 290, 22, "#4f6a3e", "#2a3a20", "#b6e89a", 3),
        ribbon("Ribbon", 400, 96, "#e7b64c", "#9c6a16"),
        stat_icon("attack", "attack"), stat_icon("defence", "defence"), stat_icon("hp", "hp"),
    ] + icons}


# --- Pieces

def image(sprite, raycast=True, atlas_path=SPRITE, **extra):
    i = {"type": "Image", "sprite": atlas_path + sprite, "raycastTarget": raycast}
    i.update(extra)
    return i


def text_node(name, pos, size, text_size=ui.BODY_SIZE, color=ui.CREAM, align="MiddleCenter", **extra):
    return node(name, [rect(pos, size), label(size=text_size, color=color, align=align, **extra)])


def picture(name, sprite, pos, size):
    return node(name, [rect(pos, size), image(sprite, raycast=False)])


def back_button():
    return node("return", [rect((-596, 314), (72, 72)), image("ButtonBack", atlas_path=TABS),
                           {"type": "Button", "colors": ui_button_colors()}, {"type": "PressDip", "depth": 2}])


def ui_button_colors():
    return BUTTON_COLORS


def tab(name, x):
    return node(name, [rect((x, 238), (240, 72)), image("tab_idle", atlas_path=TABS),
                       {"type": "Button", "colors": ui_button_colors()}, {"type": "PressDip", "depth": 2}], [
        text_node("Text", (0, 3), (216, 54), ui.BODY_SIZE)])


def stat(name, x, icon, color):
    return node(name, [rect((x, 0), (136, 100))], [
        picture("icon", icon, (0, 30), (36, 36)),
        text_node("Text", (0, 2), (136, 28), 20, MUTED),
        text_node("Text (1)", (0, -30), (136, 40), 28, color, horizontalOverflow="Overflow"),
    ])


def information():
    return node("information_left", [rect((HERO_AT[0], -262), (440, 110)), image("StatsPanel", raycast=False)], [
        stat("attack", -142, "attack", "#ffb27a"),
        stat("attack (3)", 0, "defence", DIAMOND_TEXT),
        stat("attack (2)", 142, "hp", "#ff8a8a"),
    ])


def value_row(name, y, icon, color):
    return node(name, [rect((0, y), (200, 34))], [
        picture("icon", icon, (-56, 0), (30, 30)),
        text_node("Text", (16, 0), (120, 34), 28, color, "MiddleLeft", horizontalOverflow="Overflow"),
    ])


def column(name, x, icon_name, rows, card):
    kids = [text_node("tag", (0, 118), (220, 30), 20, MUTED),
            text_node("level", (0, 86), (220, 40), 32, GOLD_TEXT),
            node(icon_name, [rect((0, 10), (GEAR_ICON, GEAR_ICON)), image("bow00", raycast=False)])] + rows
    if name == "equip_after":
        kids.append(picture("arrow", "Arrow", (-(AFTER_X - BEFORE_X) / 2, 10), (72, 56)))
    return node(name, [rect((x, 64), (240, 290), anchor=(0, 0.5)), image(card, raycast=False)], kids)


def buttons(name, page):
    base = "box_down/%s/%s/" % (page, name)
    row = [under(base + "Button_gold/", dict(button_coin(), name="Button_gold")),
           under(base + "Button_ads/", dict(button_ads(), name="Button_ads")),
           under(base + "Button_diamond/", dict(button_diamond(), name="Button_diamond"))]
    for button in row:
        # The caption is the label the screen sets.
        for child in button["children"]:
            if child["name"] == "caption":
                child["name"] = "Text (1)"
        for component in button["components"]:
            for key, value in component.items():
                if isinstance(value, str) and value.endswith("caption"):
                    component[key] = value[:-len("caption")] + "Text (1)"
    return node(name, [rect((TOP_X, -148), (740, 90), anchor=(0, 0.5)),
                       {"type": "HorizontalLayoutGroup", "spacing": 14, "childAlignment": "MiddleCenter",
                        "childForceExpandWidth": False, "childForceExpandHeight": False}], row)


def page(name, icon_name, rows, buy, active):
    return node(name, [rect((110, -10), (560, 470), anchor=(0, 0.5), pivot=(0, 0.5))], [
        column("equip_before", BEFORE_X, icon_name, rows, "GearCard"),
        column("equip_after", AFTER_X, icon_name, rows, "GearCardNext"),
        buttons(buy, name),
    ], active=active)


def box_down():
    weapon_rows = [value_row("attack", -88, "attack", "#ffb27a")]
    equip_rows = [value_row("defense", -80, "defence", DIAMOND_TEXT), value_row("hp", -114, "hp", "#ff8a8a")]
    return node("box_down", [rect((220, -34), (780, 560)), image("GearPanel", raycast=False)], [
        tab("Button_cutpage_check", -130),
        tab("Button_cutpage2", 130),
        page("main_weapon", "weaponicon", weapon_rows, "buyweapon", True),
        page("main_equip", "equipicon", equip_rows, "buyequip", False),
    ])


def top_bar():
    return node("bar", [rect((0, 314), (1280, 70))], [
        under("bar/AdsDisplay/", node_at(ads_display(), (50, 0))),
        under("bar/CoinDisplay/", node_at(coin_display(), (285, 0))),
        under("bar/DiamondDisplay/", node_at(diamond_display(), (520, 0))),
    ])


def view():
    title = node("title", [rect((-330, 306), (400, 96)), image("Ribbon", raycast=False)], [
        text_node("Text", (0, 6), (340, 60), ui.TITLE_SIZE)])
    return node("PlayerInformationView", [stretch(), {
        "type": "PlayerInformationView", "useMask": False, "touchMaskToClose": False,
        "heroRemovals": HERO_REMOVALS, "heroPosition": HERO_AT}], [
        node("bg", [stretch(), image("Backdrop")]),
        picture("pedestal", "Pedestal", (HERO_AT[0], HERO_AT[1] - 12), (380, 110)),
        title, back_button(), top_bar(), information(), box_down(),
    ])


def gain_text():
    return node("PlayerInfoText", [rect((0, 0), (160, 40)),
                                   label(size=30, color=GAIN_TEXT, horizontalOverflow="Overflow")])


def outputs():
    return {
        RES / "Sprites" / "Hero.json": ui.render(atlas()),
        RES / "View" / "PlayerInformationView.json": ui.render(view()),
        RES / "View" / "HomeScene" / "PlayerInfoText.json": ui.render(gain_text()),
    }


def main():
    return generated.write_or_check(outputs(), ui.ROOT)


if __name__ == "__main__":
    sys.exit(main())
