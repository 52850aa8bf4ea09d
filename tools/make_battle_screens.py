#!/usr/bin/env python3
"""Writes the battle's result and pause screens, their sprite atlas and the loot
pickups thrown in endless battles, in the UI kit's look.

    python3 tools/make_battle_screens.py          # write
    python3 tools/make_battle_screens.py --check  # fail when the files are stale
"""
import sys

import generated
import make_ui_templates as ui
from make_ui_templates import node, rect, stretch, label, gradient

RES = ui.RES
SPRITE = "Sprites/BattleScreens/"

GOLD_TEXT = "#ffd54a"
DIAMOND_TEXT = "#7fe3ff"
MUTED = "#c9d3e3"
GREEN_TOP, GREEN_BOTTOM, GREEN_LINE = "#5cc25a", "#2f8a34", "#123d14"
RED_TOP, RED_BOTTOM = "#c8453a", "#7e1f1a"
PURPLE_TOP, PURPLE_BOTTOM, PURPLE_LINE = "#9a6ad8", "#5e3b9a", "#27154a"


def star(cx, cy, outer, inner):
    import math
    points = []
    for i in range(10):
        r = outer if i % 2 == 0 else inner
        a = math.pi / 2 + i * math.pi / 5
        points.append([round(cx + r * math.cos(a), 2), round(cy + r * math.sin(a), 2)])
    return points


def ribbon(name, w, h, top, bottom):
    fold = 26
    return {"name": name, "size": [w, h], "shapes": [
        {"type": "polygon", "points": [[0, 10], [fold + 10, 10], [fold + 10, h - 18], [0, h - 18], [14, (h - 8) / 2]],
         "fill": bottom, "outline": ui.GOLD_DARK, "outlineWidth": 2},
        {"type": "polygon", "points": [[w, 10], [w - fold - 10, 10], [w - fold - 10, h - 18], [w, h - 18],
                                       [w - 14, (h - 8) / 2]],
         "fill": bottom, "outline": ui.GOLD_DARK, "outlineWidth": 2},
        {"type": "roundedRect", "x": fold, "y": 4, "width": w - 2 * fold, "height": h - 8, "radius": 14,
         "fill": gradient(top, bottom, h), "outline": ui.GOLD, "outlineWidth": 3.5},
        {"type": "roundedRect", "x": fold + 10, "y": h - 22, "width": w - 2 * fold - 20, "height": 8, "radius": 4,
         "fill": "#ffffff", "opacity": 0.2}]}


def coin(name, size):
    c = size / 2
    return {"name": name, "size": [size, size], "shapes": [
        {"type": "circle", "center": [c, c - 2], "radius": c - 3, "fill": "#7a5a00"},
        {"type": "circle", "center": [c, c], "radius": c - 4, "fill": gradient("#fff09a", "#d49a1a", size),
         "outline": "#7a5a00", "outlineWidth": 3},
        {"type": "circle", "center": [c, c], "radius": c * 0.55, "outline": "#a87a10", "outlineWidth": 3},
        {"type": "polygon", "points": star(c, c, c * 0.36, c * 0.16), "fill": "#c48a12"}]}


def diamond(name, size):
    s = size
    return {"name": name, "size": [s, s], "shapes": [
        {"type": "polygon", "points": [[s * 0.5, 3], [s - 4, s * 0.62], [s * 0.78, s - 6], [s * 0.22, s - 6],
                                       [4, s * 0.62]],
         "fill": gradient("#b8f4ff", "#1d8fc7", s), "outline": "#0b3d5c", "outlineWidth": 3},
        {"type": "polygon", "points": [[s * 0.5, 3], [s * 0.68, s * 0.62], [s * 0.32, s * 0.62]], "fill": "#e9fdff",
         "opacity": 0.7},
        {"type": "polygon", "points": [[4, s * 0.62], [s - 4, s * 0.62], [s * 0.78, s - 6], [s * 0.22, s - 6]],
         "fill": "#ffffff", "opacity": 0.25}]}


def note(name, on):
    shapes = [
        {"type": "circle", "center": [17, 16], "radius": 9, "fill": ui.CREAM},
        {"type": "circle", "center": [41, 22], "radius": 9, "fill": ui.CREAM},
        {"type": "rect", "x": 23, "y": 16, "width": 4, "height": 32, "fill": ui.CREAM},
        {"type": "rect", "x": 47, "y": 22, "width": 4, "height": 28, "fill": ui.CREAM},
        {"type": "polygon", "points": [[23, 48], [51, 54], [51, 46], [23, 40]], "fill": ui.CREAM}]
    return icon(name, shapes, on)


def speaker(name, on):
    shapes = [
        {"type": "rect", "x": 8, "y": 22, "width": 12, "height": 20, "fill": ui.CREAM},
        {"type": "polygon", "points": [[20, 22], [36, 8], [36, 56], [20, 42]], "fill": ui.CREAM}]
    if on:
        shapes += [{"type": "roundedRect", "x": 42, "y": 24, "width": 5, "height": 16, "radius": 2.5, "fill": ui.CREAM},
                   {"type": "roundedRect", "x": 51, "y": 18, "width": 5, "height": 28, "radius": 2.5, "fill": ui.CREAM}]
    return icon(name, shapes, on)


def icon(name, shapes, on):
    if not on:
        shapes = [dict(s, opacity=0.45) for s in shapes] + [
            {"type": "polygon", "points": [[6, 10], [12, 4], [58, 54], [52, 60]], "fill": "#e0483c",
             "outline": "#5a120c", "outlineWidth": 1.5}]
    return {"name": name, "size": [64, 64], "shapes": shapes}


def emblem(name, top, bottom, inner):
    return {"name": name, "size": [150, 150], "shapes": [
        {"type": "circle", "center": [75, 72], "radius": 70, "fill": "#000000", "opacity": 0.35},
        {"type": "circle", "center": [75, 76], "radius": 68, "fill": gradient(top, bottom, 150),
         "outline": ui.GOLD, "outlineWidth": 5},
        {"type": "circle", "center": [75, 76], "radius": 56, "outline": ui.GOLD_DARK, "outlineWidth": 2}] + inner}


def atlas():
    trophy = [{"type": "polygon", "points": star(75, 80, 46, 20), "fill": gradient("#fff1a8", "#f0a020", 150),
               "outline": "#6b3d05", "outlineWidth": 3}]
    broken = [
        {"type": "polygon", "points": [[75, 126], [112, 108], [106, 58], [75, 30], [44, 58], [38, 108]],
         "fill": gradient("#9aa6b8", "#4c5668", 150), "outline": "#1a1f29", "outlineWidth": 3},
        {"type": "polygon", "points": [[80, 128], [70, 96], [84, 76], [68, 52], [76, 28], [70, 28], [60, 52],
                                       [76, 76], [62, 96], [72, 128]], "fill": "#1a1f29"}]
    skull = [
        {"type": "circle", "center": [75, 88], "radius": 34, "fill": ui.CREAM, "outline": "#3a2c1a", "outlineWidth": 3},
        {"type": "roundedRect", "x": 55, "y": 40, "width": 40, "height": 30, "radius": 8, "fill": ui.CREAM,
         "outline": "#3a2c1a", "outlineWidth": 3},
        {"type": "circle", "center": [62, 88], "radius": 9, "fill": "#3a2c1a"},
        {"type": "circle", "center": [88, 88], "radius": 9, "fill": "#3a2c1a"},
        {"type": "polygon", "points": [[75, 76], [70, 66], [80, 66]], "fill": "#3a2c1a"}]
    return {"pixelsPerUnit": 100, "padding": 2, "sprites": [
        ui.panel("ResultPanel", 680, 470, 30, ui.SLATE_TOP, ui.SLATE_BOTTOM, ui.GOLD, 5, inner=ui.GOLD_DARK),
        ui.panel("PausePanel", 540, 470, 30, ui.SLATE_TOP, ui.SLATE_BOTTOM, ui.GOLD, 5, inner=ui.GOLD_DARK),
        ui.panel("RewardCard", 520, 150, 20, "#27303f", "#161c27", ui.GOLD_DARK, 2),
        ribbon("RibbonGold", 460, 96, "#e7b64c", "#9c6a16"),
        ribbon("RibbonRed", 460, 96, RED_TOP, RED_BOTTOM),
        ribbon("RibbonSteel", 460, 96, ui.STEEL_TOP, ui.STEEL_BOTTOM),
        emblem("EmblemVictory", "#3f5a8a", "#1c2a45", trophy),
        emblem("EmblemDefeat", "#5a3a3a", "#2a1818", broken),
        emblem("EmblemStats", "#3a3f5a", "#1a1d2c", skull),
        coin("Coin", 72),
        diamond("Diamond", 64),
        coin("CoinPickup", 40),
        diamond("DiamondPickup", 40),
        ui.button("ButtonGreen", 260, 84, GREEN_TOP, GREEN_BOTTOM, GREEN_LINE),
        ui.button("ButtonAmber", 260, 84, ui.AMBER_TOP, ui.AMBER_BOTTOM, ui.AMBER_LINE),
        ui.button("ButtonSteel", 260, 84, ui.STEEL_TOP, ui.STEEL_BOTTOM, ui.STEEL_LINE),
        ui.button("ButtonPurple", 260, 84, PURPLE_TOP, PURPLE_BOTTOM, PURPLE_LINE),
        {"name": "ButtonClose", "size": [64, 64], "shapes": [
            {"type": "circle", "center": [32, 30], "radius": 28, "fill": "#4a0f0a"},
            {"type": "circle", "center": [32, 33], "radius": 27, "fill": gradient(RED_TOP, RED_BOTTOM, 64),
             "outline": ui.GOLD, "outlineWidth": 3},
            {"type": "polygon", "points": [[20, 17], [32, 29], [44, 17], [48, 21], [36, 33], [48, 45], [44, 49],
                                           [32, 37], [20, 49], [16, 45], [28, 33], [16, 21]], "fill": ui.CREAM}]},
        {"name": "Film", "size": [56, 56], "shapes": [
            {"type": "roundedRect", "x": 4, "y": 10, "width": 48, "height": 36, "radius": 8, "fill": ui.CREAM},
            {"type": "polygon", "points": [[22, 18], [22, 38], [38, 28]], "fill": PURPLE_BOTTOM}]},
        {"name": "ArrowUp", "size": [56, 56], "shapes": [
            {"type": "polygon", "points": [[28, 50], [50, 26], [36, 26], [36, 6], [20, 6], [20, 26], [6, 26]],
             "fill": gradient("#b6ff9a", "#3fa23a", 56), "outline": GREEN_LINE, "outlineWidth": 2.5}]},
        {"name": "Swap", "size": [56, 56], "shapes": [
            {"type": "polygon", "points": [[6, 38], [20, 52], [20, 43], [46, 43], [46, 33], [20, 33], [20, 24]],
             "fill": ui.CREAM},
            {"type": "polygon", "points": [[50, 18], [36, 4], [36, 13], [10, 13], [10, 23], [36, 23], [36, 32]],
             "fill": ui.CREAM}]},
        note("musicOn", True), note("musicOff", False), speaker("soundOn", True), speaker("soundOff", False),
    ]}


BUTTON_COLORS = {"highlightedColor": "#f2f2f2", "pressedColor": "#a8a8a8", "disabledColor": "#7a7a7a",
                 "fadeDuration": 0.05}


def image(sprite, raycast=True, preserve=False):
    i = {"type": "Image", "sprite": SPRITE + sprite, "raycastTarget": raycast}
    if preserve:
        i["preserveAspect"] = True
    return i


def button(name, sprite, pos, size=(260, 84), text_size=ui.BODY_SIZE, icon=None, children=()):
    kids = []
    text_x, text_w = 0, size[0] - 24
    if icon:
        kids.append(node("icon", [rect((-size[0] / 2 + 40, 2), (48, 48)), image(icon, raycast=False)]))
        text_x, text_w = 24, size[0] - 76
    kids.append(node("Text", [rect((text_x, 3), (text_w, size[1] - 18)),
                              label(size=text_size)]))
    kids.extend(children)
    return node(name, [rect(pos, size), image(sprite),
                       {"type": "Button", "colors": BUTTON_COLORS},
                       {"type": "PressDip", "depth": 2}], kids)


def title(ribbon_name, key_text_path="title", pos=(0, 228)):
    return node("box_title", [rect(pos, (460, 96)), image(ribbon_name, raycast=False)], [
        node(key_text_path, [rect((0, 6), (380, 64)), label(size=ui.TITLE_SIZE, color=ui.CREAM)])])


def view_root(name, component, children):
    return node(name, [stretch(), dict({"type": component, "useMask": True, "touchMaskToClose": False,
                                        "maskColor": [0.02, 0.03, 0.06, 0.66]})], children)


def win_view():
    bg = node("WinViewBG", [rect((0, -10), (680, 470)), image("ResultPanel")], [
        node("emblem", [rect((0, 112), (130, 130)), image("EmblemVictory", raycast=False)]),
        title("RibbonGold"),
        node("bg", [rect((0, -34), (520, 150)), image("RewardCard", raycast=False)], [
            node("Description", [rect((0, 42), (480, 44)), label(size=ui.BODY_SIZE, color=MUTED)]),
            node("CoinIcon", [rect((-70, -22), (72, 72)), image("Coin", raycast=False)]),
            node("CoinNum", [rect((60, -22), (180, 64)),
                             label(size=48, color=GOLD_TEXT, align="MiddleLeft", horizontalOverflow="Overflow")]),
        ]),
        button("ButtonWatchADs", "ButtonPurple", (-150, -172), icon="Film"),
        button("ButtonQuit", "ButtonGreen", (150, -172)),
    ])
    return view_root("WinView", "WinView", [bg])


def fail_view():
    bg = node("FailViewBG", [rect((0, -10), (680, 470)), image("ResultPanel")], [
        node("emblem", [rect((0, 112), (130, 130)), image("EmblemDefeat", raycast=False)]),
        title("RibbonRed"),
        button("ButtonUpgrade", "ButtonAmber", (-150, -20), icon="ArrowUp"),
        button("ButtonSwitchPlayer", "ButtonSteel", (150, -20), icon="Swap"),
    ])
    return view_root("FailView", "FailView", [
        bg, button("ButtonRefight", "ButtonGreen", (-150, -170)), button("ButtonQuit", "ButtonSteel", (150, -170))])


def currency(name, sprite, x, color):
    return node(name, [rect((x, -18), (64, 64)), image(sprite, raycast=False)], [
        node("Text", [rect((88, 0), (120, 56)),
                      label(size=40, color=color, align="MiddleLeft", horizontalOverflow="Overflow")])])


def stats_view():
    bg = node("bg", [rect((0, -10), (680, 470)), image("ResultPanel")], [
        node("emblem", [rect((-190, 88), (120, 120)), image("EmblemStats", raycast=False)]),
        node("img_title", [rect((0, 228), (460, 96)), image("RibbonSteel", raycast=False)], [
            node("txt_title", [rect((0, 6), (380, 64)), label(size=ui.TITLE_SIZE, color=ui.CREAM)])]),
        node("txt_scoretitle", [rect((60, 140), (320, 40)), label(size=ui.BODY_SIZE + 2, color=MUTED)], [
            node("txt_score", [rect((0, -50), (320, 66)),
                               label(size=60, color=ui.GOLD, horizontalOverflow="Overflow", verticalOverflow="Overflow")]),
            node("txt_haha", [rect((0, -98), (320, 34)), label(size=ui.BODY_SIZE - 4, color="#8fe07a")]),
        ]),
        node("img_reward", [rect((0, -62), (520, 140)), image("RewardCard", raycast=False)], [
            node("txt_title", [rect((0, 46), (480, 40)), label(size=ui.BODY_SIZE - 2, color=MUTED)]),
            currency("img_diamond", "Diamond", -190, DIAMOND_TEXT),
            currency("img_coin", "Coin", 40, GOLD_TEXT),
        ]),
        button("btn_makesure", "ButtonGreen", (0, -190)),
    ])
    return view_root("StatsView", "StatsView", [bg])


def toggle(name, x, on, off):
    return button(name, "ButtonSteel", (x, -20), size=(220, 84), text_size=ui.BODY_SIZE - 4, children=[
        node(on, [rect((-72, 2), (52, 52)), image(on, raycast=False)]),
        node(off, [rect((-72, 2), (52, 52)), image(off, raycast=False)], active=False)])


def toggle_text_fix(button_node):
    # The toggles' labels sit right of their icons.
    for child in button_node["children"]:
        if child["name"] == "Text":
            child["components"][0] = rect((28, 3), (140, 66))
    return button_node


def pause_view():
    box = node("box_2", [rect((0, -10), (540, 470)), image("PausePanel")], [
        node("box_title", [rect((0, 228), (460, 96)), image("RibbonGold", raycast=False)]),
        node("title", [rect((0, 234), (380, 64)), label(size=ui.TITLE_SIZE, color=ui.CREAM)]),
        button("Button_continue", "ButtonGreen", (0, 100), size=(360, 96), text_size=ui.BODY_SIZE + 6),
        toggle_text_fix(toggle("Button_music", -118, "musicOn", "musicOff")),
        toggle_text_fix(toggle("Button_sound", 118, "soundOn", "soundOff")),
        button("Button_suggestion", "ButtonAmber", (0, -145), size=(360, 84)),
        node("Button_close", [rect((236, 200), (64, 64)), image("ButtonClose"), {"type": "Button", "colors": BUTTON_COLORS},
                              {"type": "PressDip", "depth": 2}]),
    ])
    return view_root("PauseView", "PauseView", [box])


def pickup(sprite):
    return {"name": sprite, "components": [
        {"type": "SpriteRenderer", "sprite": SPRITE + sprite, "sortingLayer": "Effect", "sortingOrder": 40},
        {"type": "GoldItem"}]}


def outputs():
    return {
        RES / "Sprites" / "BattleScreens.json": ui.render(atlas()),
        RES / "View" / "WinView.json": ui.render(win_view()),
        RES / "View" / "FailView.json": ui.render(fail_view()),
        RES / "View" / "StatsView.json": ui.render(stats_view()),
        RES / "View" / "PauseView.json": ui.render(pause_view()),
        RES / "Prefab" / "Particle" / "prefab" / "ui" / "Gold_rotation.json": ui.render(pickup("CoinPickup")),
        RES / "Prefab" / "Particle" / "prefab" / "ui" / "Diamond_rotation.json": ui.render(pickup("DiamondPickup")),
    }


def main():
    return generated.write_or_check(outputs(), ui.ROOT)


if __name__ == "__main__":
    sys.exit(main())
