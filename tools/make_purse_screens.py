#!/usr/bin/env python3
"""Writes the home scene's purse and settings screens: the currency counters and the
price buttons (as templates other screens copy), the tips raised when something
can't be paid, the settings dialog, the seven-day sign-in calendar, the gold
exchange with its confirmation and its sack of gold, their sprite atlas, and the
scene that lays them out on a shelf for a look at each.

    python3 tools/make_purse_screens.py          # write
    python3 tools/make_purse_screens.py --check  # fail when the files are stale
"""
import copy
import sys

import generated
import make_ui_templates as ui
from make_battle_screens import (BUTTON_COLORS, DIAMOND_TEXT, GOLD_TEXT, GREEN_BOTTOM, GREEN_LINE, GREEN_TOP, MUTED,
                                 PURPLE_BOTTOM, PURPLE_LINE, PURPLE_TOP, RED_BOTTOM, RED_TOP, coin, diamond, note,
                                 ribbon, speaker, icon, star)
from make_ui_templates import gradient, label, node, rect, stretch

RES = ui.RES
SPRITE = "Sprites/Purse/"
TICKET_TEXT = "#8cf08a"
MASK = [0.02, 0.03, 0.06, 0.66]
# The windowed sizes the settings offer, smallest first.
WINDOW_SIZES = [[1280, 720], [1600, 900], [1920, 1080], [2560, 1440]]
# The exchange's draw: number intervals of 1 to 9999, one per row of the exchange
# table (chances 0.6, 0.3 and 0.1).
RANDOM_RANGE = [[1, 6000], [6001, 9000], [9001, 9999]]


# --- Sprites

def ticket(name, size):
    w, h = size, size * 0.7
    y0 = (size - h) / 2
    return {"name": name, "size": [size, size], "shapes": [
        {"type": "roundedRect", "x": 3, "y": y0 - 2, "width": w - 6, "height": h, "radius": 7, "fill": "#0f3a12"},
        {"type": "roundedRect", "x": 3, "y": y0 + 1, "width": w - 6, "height": h, "radius": 7,
         "fill": gradient("#b6ff9a", "#3fa23a", size), "outline": GREEN_LINE, "outlineWidth": 2.5},
        {"type": "circle", "center": [3, y0 + h / 2 + 1], "radius": h * 0.16, "fill": "#0f3a12"},
        {"type": "circle", "center": [w - 3, y0 + h / 2 + 1], "radius": h * 0.16, "fill": "#0f3a12"},
        {"type": "polygon", "points": [[w * 0.4, y0 + h * 0.28], [w * 0.4, y0 + h * 0.78], [w * 0.68, y0 + h * 0.53]],
         "fill": "#ffffff", "opacity": 0.9}]}


def sack(name, size, coins, tint):
    s = size
    shapes = [
        {"type": "ellipse", "center": [s * 0.5, s * 0.1], "radii": [s * 0.38, s * 0.07], "fill": "#000000", "opacity": 0.35},
        {"type": "path", "start": [s * 0.18, s * 0.14], "segments": [
            {"cubic": [s * 0.02, s * 0.4, s * 0.2, s * 0.66, s * 0.38, s * 0.7]},
            {"line": [s * 0.62, s * 0.7]},
            {"cubic": [s * 0.8, s * 0.66, s * 0.98, s * 0.4, s * 0.82, s * 0.14]},
            {"line": [s * 0.18, s * 0.14]}],
         "fill": gradient(tint[0], tint[1], s), "outline": "#3a2308", "outlineWidth": 3},
        {"type": "polygon", "points": [[s * 0.38, s * 0.7], [s * 0.3, s * 0.84], [s * 0.5, s * 0.78], [s * 0.7, s * 0.84],
                                       [s * 0.62, s * 0.7]], "fill": tint[0], "outline": "#3a2308", "outlineWidth": 3},
        {"type": "roundedRect", "x": s * 0.34, "y": s * 0.66, "width": s * 0.32, "height": s * 0.07, "radius": 4,
         "fill": "#c0392b", "outline": "#4a0f0a", "outlineWidth": 2},
        {"type": "circle", "center": [s * 0.5, s * 0.38], "radius": s * 0.13, "fill": gradient("#fff09a", "#d49a1a", s),
         "outline": "#7a5a00", "outlineWidth": 2.5},
        {"type": "polygon", "points": star(s * 0.5, s * 0.38, s * 0.07, s * 0.03), "fill": "#c48a12"}]
    for i, (x, y) in enumerate(coins):
        shapes += [{"type": "circle", "center": [s * x, s * y], "radius": s * 0.075, "fill": "#7a5a00"},
                   {"type": "circle", "center": [s * x, s * y + 2], "radius": s * 0.07,
                    "fill": gradient("#fff09a", "#d49a1a", s), "outline": "#7a5a00", "outlineWidth": 2}]
    return {"name": name, "size": [s, s], "shapes": shapes}


def rays(name, size):
    import math
    c = size / 2
    shapes = [{"type": "circle", "center": [c, c], "radius": c * 0.8, "fill": "#ffe27a", "opacity": 0.18}]
    for i in range(12):
        a0 = i * math.pi / 6
        a1 = a0 + math.pi / 14
        shapes.append({"type": "polygon", "points": [[c, c], [c + c * math.cos(a0), c + c * math.sin(a0)],
                                                     [c + c * math.cos(a1), c + c * math.sin(a1)]],
                       "fill": "#ffe9a0", "opacity": 0.28})
    return {"name": name, "size": [size, size], "shapes": shapes}


def tick(name, size):
    s = size
    return {"name": name, "size": [s, s], "shapes": [
        {"type": "circle", "center": [s / 2, s / 2 - 2], "radius": s / 2 - 3, "fill": "#0f3a12"},
        {"type": "circle", "center": [s / 2, s / 2], "radius": s / 2 - 4, "fill": gradient(GREEN_TOP, GREEN_BOTTOM, s),
         "outline": "#e9f7d8", "outlineWidth": 3},
        {"type": "polygon", "points": [[s * 0.24, s * 0.5], [s * 0.34, s * 0.6], [s * 0.44, s * 0.48], [s * 0.72, s * 0.76],
                                       [s * 0.8, s * 0.66], [s * 0.44, s * 0.3]], "fill": "#ffffff"}]}


def glow(name, w, h):
    return {"name": name, "size": [w, h], "shapes": [
        {"type": "roundedRect", "x": 2, "y": 2, "width": w - 4, "height": h - 4, "radius": 26, "outline": "#ffe27a",
         "outlineWidth": 7, "opacity": 0.95},
        {"type": "roundedRect", "x": 9, "y": 9, "width": w - 18, "height": h - 18, "radius": 20, "outline": "#fff4c0",
         "outlineWidth": 2, "opacity": 0.7}]}


def screen_icon(name, on):
    shapes = [
        {"type": "roundedRect", "x": 6, "y": 16, "width": 52, "height": 36, "radius": 5, "outline": ui.CREAM,
         "outlineWidth": 4},
        {"type": "rect", "x": 26, "y": 6, "width": 12, "height": 10, "fill": ui.CREAM},
        {"type": "rect", "x": 18, "y": 4, "width": 28, "height": 4, "fill": ui.CREAM}]
    if on:
        shapes += [{"type": "polygon", "points": [[14, 22], [26, 22], [14, 34]], "fill": ui.CREAM},
                   {"type": "polygon", "points": [[50, 46], [38, 46], [50, 34]], "fill": ui.CREAM}]
    return icon(name, shapes, on)


def resize_icon(name):
    return {"name": name, "size": [64, 64], "shapes": [
        {"type": "roundedRect", "x": 6, "y": 8, "width": 40, "height": 30, "radius": 4, "outline": ui.CREAM,
         "outlineWidth": 3.5, "opacity": 0.6},
        {"type": "roundedRect", "x": 14, "y": 16, "width": 44, "height": 40, "radius": 5, "outline": ui.CREAM,
         "outlineWidth": 4},
        {"type": "polygon", "points": [[30, 30], [46, 46], [46, 36], [50, 36], [50, 50], [36, 50], [36, 46], [46, 46]],
         "fill": ui.CREAM}]}


def star_icon(name):
    return {"name": name, "size": [64, 64], "shapes": [
        {"type": "polygon", "points": star(32, 30, 27, 12), "fill": gradient("#fff1a8", "#f0a020", 64),
         "outline": "#6b3d05", "outlineWidth": 2.5}]}


def mail_icon(name):
    return {"name": name, "size": [64, 64], "shapes": [
        {"type": "roundedRect", "x": 6, "y": 14, "width": 52, "height": 38, "radius": 5, "fill": ui.CREAM,
         "outline": "#3a2c1a", "outlineWidth": 2},
        {"type": "polygon", "points": [[8, 50], [32, 30], [56, 50]], "fill": "#d8ccb0", "outline": "#3a2c1a",
         "outlineWidth": 2}]}


def film(name):
    return {"name": name, "size": [56, 56], "shapes": [
        {"type": "roundedRect", "x": 4, "y": 10, "width": 48, "height": 36, "radius": 8, "fill": ui.CREAM},
        {"type": "polygon", "points": [[22, 18], [22, 38], [38, 28]], "fill": PURPLE_BOTTOM}]}


def plus(name):
    return {"name": name, "size": [44, 44], "shapes": [
        {"type": "circle", "center": [22, 20], "radius": 19, "fill": GREEN_LINE},
        {"type": "circle", "center": [22, 22], "radius": 18, "fill": gradient(GREEN_TOP, GREEN_BOTTOM, 44),
         "outline": "#e9f7d8", "outlineWidth": 2},
        {"type": "rect", "x": 19, "y": 11, "width": 6, "height": 22, "fill": "#ffffff"},
        {"type": "rect", "x": 11, "y": 19, "width": 22, "height": 6, "fill": "#ffffff"}]}


def close_button(name):
    return {"name": name, "size": [64, 64], "shapes": [
        {"type": "circle", "center": [32, 30], "radius": 28, "fill": "#4a0f0a"},
        {"type": "circle", "center": [32, 33], "radius": 27, "fill": gradient(RED_TOP, RED_BOTTOM, 64),
         "outline": ui.GOLD, "outlineWidth": 3},
        {"type": "polygon", "points": [[20, 17], [32, 29], [44, 17], [48, 21], [36, 33], [48, 45], [44, 49],
                                       [32, 37], [20, 49], [16, 45], [28, 33], [16, 21]], "fill": ui.CREAM}]}


def pill(name, w, h):
    return {"name": name, "size": [w, h], "shapes": [
        {"type": "roundedRect", "x": 2, "y": 0, "width": w - 4, "height": h - 3, "radius": (h - 3) / 2,
         "fill": "#000000", "opacity": 0.4},
        {"type": "roundedRect", "x": 2, "y": 3, "width": w - 4, "height": h - 4, "radius": (h - 4) / 2,
         "fill": gradient("#2b3547", "#121824", h), "outline": ui.GOLD_DARK, "outlineWidth": 2.5}]}


def bar(name, w, h, top, bottom):
    return {"name": name, "size": [w, h], "shapes": [
        {"type": "roundedRect", "x": 0, "y": 0, "width": w, "height": h, "radius": h / 2, "fill": gradient(top, bottom, h)}]}


def atlas():
    return {"pixelsPerUnit": 100, "padding": 2, "sprites": [
        ui.panel("DialogPanel", 640, 400, 28, ui.SLATE_TOP, ui.SLATE_BOTTOM, ui.GOLD, 5, inner=ui.GOLD_DARK),
        ui.panel("SettingsPanel", 680, 560, 30, ui.SLATE_TOP, ui.SLATE_BOTTOM, ui.GOLD, 5, inner=ui.GOLD_DARK),
        ui.panel("SignPanel", 1060, 580, 30, ui.SLATE_TOP, ui.SLATE_BOTTOM, ui.GOLD, 5, inner=ui.GOLD_DARK),
        ui.panel("ExchangePanel", 720, 520, 30, "#3a3246", "#1d1826", ui.GOLD, 5, inner=ui.GOLD_DARK),
        ui.panel("TextCard", 560, 170, 18, "#27303f", "#161c27", ui.GOLD_DARK, 2),
        ui.panel("DayCard", 210, 190, 22, "#3e5579", "#23324c", "#9ab4d8", 3),
        ui.panel("DayCardBig", 450, 190, 22, "#8a6420", "#4f3608", ui.GOLD, 4),
        ui.panel("ShelfPanel", 1180, 470, 26, "#2b3547", "#161c28", ui.GOLD_DARK, 3),
        ribbon("RibbonGold", 460, 96, "#e7b64c", "#9c6a16"),
        ribbon("RibbonSteel", 460, 96, ui.STEEL_TOP, ui.STEEL_BOTTOM),
        ui.button("ButtonGreen", 260, 84, GREEN_TOP, GREEN_BOTTOM, GREEN_LINE),
        ui.button("ButtonAmber", 260, 84, ui.AMBER_TOP, ui.AMBER_BOTTOM, ui.AMBER_LINE),
        ui.button("ButtonSteel", 260, 84, ui.STEEL_TOP, ui.STEEL_BOTTOM, ui.STEEL_LINE),
        ui.button("ButtonPurple", 260, 84, PURPLE_TOP, PURPLE_BOTTOM, PURPLE_LINE),
        ui.button("ButtonDiamond", 260, 84, "#3fb6d8", "#1d6f96", "#0b3d5c"),
        close_button("ButtonClose"),
        pill("Counter", 230, 56), pill("PricePill", 200, 60),
        bar("BarBack", 200, 18, "#10151f", "#1c2433"), bar("BarFill", 200, 18, "#b6ff9a", "#3fa23a"),
        coin("Coin", 56), diamond("Diamond", 56), ticket("Ticket", 56), plus("Plus"), film("Film"),
        diamond("DiamondBig", 96),
        tick("Claimed", 72), glow("Glow", 226, 206), glow("GlowBig", 466, 206),
        note("musicOn", True), note("musicOff", False), speaker("soundOn", True), speaker("soundOff", False),
        screen_icon("fullOn", True), screen_icon("fullOff", False), resize_icon("Resize"), star_icon("Star"),
        mail_icon("Mail"),
        rays("Rays", 300),
        sack("gold1", 200, [(0.2, 0.12), (0.8, 0.1)], ("#c89a5a", "#8a5a2a")),
        sack("gold2", 200, [(0.14, 0.12), (0.28, 0.08), (0.74, 0.1), (0.86, 0.16), (0.5, 0.06)], ("#d8aa5a", "#9a6a2a")),
        sack("gold3", 200, [(0.1, 0.1), (0.22, 0.18), (0.3, 0.06), (0.7, 0.06), (0.8, 0.16), (0.9, 0.08), (0.5, 0.04),
                            (0.14, 0.3), (0.86, 0.3)], ("#e8c060", "#a87a20")),
    ]}


# --- Pieces

def image(sprite, raycast=True, preserve=False):
    i = {"type": "Image", "sprite": SPRITE + sprite, "raycastTarget": raycast}
    if preserve:
        i["preserveAspect"] = True
    return i


def pressable(name, sprite, pos, size, children, extra=(), active=None):
    return node(name, [rect(pos, size), image(sprite), {"type": "Button", "colors": BUTTON_COLORS},
                       {"type": "PressDip", "depth": 2}] + list(extra), children, active=active)


def text_node(name, pos, size, text_size=ui.BODY_SIZE, color=ui.CREAM, align="MiddleCenter", **extra):
    return node(name, [rect(pos, size), label(size=text_size, color=color, align=align, **extra)])


def picture(name, sprite, pos, size, active=None):
    return node(name, [rect(pos, size), image(sprite, raycast=False, preserve=True)], active=active)


def labelled(name, sprite, pos, size=(240, 76), text="Text (1)", text_size=ui.BODY_SIZE, icon_sprite=None, extra=()):
    kids = []
    text_x, text_w = 0, size[0] - 24
    if icon_sprite:
        kids.append(picture("icon", icon_sprite, (-size[0] / 2 + 38, 2), (46, 46)))
        text_x, text_w = 22, size[0] - 80
    kids.append(text_node(text, (text_x, 3), (text_w, size[1] - 16), text_size))
    return pressable(name, sprite, pos, size, kids, extra)


def close(pos):
    return pressable("Button_close", "ButtonClose", pos, (64, 64), [])


def view_root(name, component, children, **fields):
    c = {"type": component, "useMask": True, "touchMaskToClose": False, "maskColor": MASK}
    c.update(fields)
    return node(name, [stretch(), c], children)


def under(prefix, n):
    """A piece's references are paths from its template's root: a piece laid under
    another root has its paths prefixed with where it lies."""
    n = copy.deepcopy(n)
    for component in n["components"]:
        for key, value in component.items():
            if key in REF_FIELDS and isinstance(value, str):
                component[key] = prefix + value
    return n


REF_FIELDS = {"coinText", "coinBtn", "diamondText", "coinDescribeText", "coinImg", "adsCoinText", "adsText",
              "watchAdsBtn", "progressBar", "progressText", "buttonText", "goldText", "tip", "goldAnimator"}


# --- Counters

def counter(name, component, sprite, color, fields, extra=()):
    kids = [picture("icon", sprite, (-90, 2), (52, 52)),
            text_node("Text", (12, 2), (140, 44), 28, color, "MiddleLeft", horizontalOverflow="Overflow")] + list(extra)
    return node(name, [rect((0, 0), (230, 56)), image("Counter", raycast=False), dict({"type": component}, **fields)],
                kids)


def coin_display(name="CoinDisplay"):
    return counter(name, "CoinDisplay", "Coin", GOLD_TEXT, {"coinText": "Text", "coinBtn": "plus"},
                   [pressable("plus", "Plus", (96, 2), (44, 44), [])])


def diamond_display(name="DiamondDisplay"):
    return counter(name, "DiamondDisplay", "Diamond", DIAMOND_TEXT, {"diamondText": "Text"})


def ads_display(name="AdsDisplay"):
    watch = pressable("watch", "Plus", (96, 2), (44, 44), [
        text_node("notice", (0, -42), (220, 30), 20, TICKET_TEXT, horizontalOverflow="Overflow")],
        extra=[{"type": "AdsButton"}])
    return counter(name, "AdsDisplay", "Ticket", TICKET_TEXT, {"coinText": "Text", "watchAdsBtn": "watch"}, [watch])


def gold_panel():
    tip = node("tip", [rect((40, 44), (180, 40)),
                       {"type": "HUDText", "controllers": ["Anim/HUDText/Rise", "Anim/HUDText/Rise"], "fontSize": 30,
                        "color": GOLD_TEXT}])
    return counter("GoldPanel", "GoldPanel", "Coin", GOLD_TEXT, {"goldText": "Text", "tip": "tip"}, [tip])


# --- Price buttons: the caption over the price, the currency's icon beside it.

def price_button(name, component, sprite, icon_sprite, pos=(0, 0), ads=False):
    price_key, caption_key = ("adsCoinText", "adsText") if ads else ("coinText", "coinDescribeText")
    return pressable(name, sprite, pos, (230, 84), [
        text_node("caption", (0, 20), (206, 30), 22),
        node("row", [rect((0, -13), (170, 42)), image("PricePill", raycast=False)], [
            picture("icon", icon_sprite, (-52, 1), (38, 38)),
            text_node("price", (24, 1), (110, 36), 28, align="MiddleLeft", horizontalOverflow="Overflow")]),
    ], extra=[{"type": component, price_key: "row/price", caption_key: "caption", "coinImg": "row/icon"}])


def button_coin(pos=(0, 0)):
    return price_button("ButtonCoin", "ButtonCoin", "ButtonGreen", "Coin", pos)


def button_diamond(pos=(0, 0)):
    return price_button("ButtonDiamond", "ButtonDiamond", "ButtonDiamond", "Diamond", pos)


def button_ads(pos=(0, 0)):
    return price_button("ButtonAds", "ButtonAds", "ButtonPurple", "Ticket", pos, ads=True)


def button_ads_progress(pos=(0, 0)):
    return pressable("ButtonAdsProgress", "ButtonPurple", pos, (230, 84), [
        picture("icon", "Film", (-80, 8), (44, 44)),
        node("bar", [rect((14, 16), (150, 16)), image("BarBack", raycast=False)], [
            node("fill", [stretch(), {"type": "Image", "sprite": SPRITE + "BarFill", "raycastTarget": False,
                                      "imageType": "Filled", "fillMethod": "Horizontal"}])]),
        text_node("progress", (14, -16), (150, 32), 24, TICKET_TEXT),
    ], extra=[{"type": "ButtonAdsProgress", "progressBar": "bar/fill", "progressText": "progress"}])


def button_watch_ads(pos=(0, 0), name="ButtonWatchAds"):
    return labelled(name, "ButtonPurple", pos, icon_sprite="Film",
                    extra=[{"type": "ButtonWatchAds", "buttonText": "Text (1)"}])


# --- Tips

def common_tip():
    bg = node("bg", [rect((0, 0), (640, 400)), image("DialogPanel")], [
        picture("emblem_gold", "Coin", (0, 200), (96, 96)),
        picture("emblem_diamond", "DiamondBig", (0, 200), (96, 96), active=False),
        picture("emblem_ads", "Ticket", (0, 200), (96, 96), active=False),
        node("bg", [rect((0, 50), (560, 170)), image("TextCard", raycast=False)], [
            text_node("decribe", (0, 0), (520, 150), ui.BODY_SIZE + 2)]),
        labelled("Button_cancel", "ButtonSteel", (-140, -120)),
        labelled("Button_confirm", "ButtonAmber", (140, -120)),
        under("bg/Button_ads/", button_watch_ads((140, -120), "Button_ads")),
    ])
    return view_root("CommonTipView", "CommonTipView", [bg], backButtons=["bg/Button_cancel"])


def no_diamond_tip():
    bg = node("bg", [rect((0, 0), (640, 360)), image("DialogPanel")], [
        picture("emblem", "DiamondBig", (0, 178), (96, 96)),
        node("bg", [rect((0, 40), (560, 150)), image("TextCard", raycast=False)], [
            text_node("decribe", (0, 0), (520, 130), ui.BODY_SIZE + 2)]),
        labelled("Button_left", "ButtonSteel", (0, -110)),
    ])
    return view_root("NoDiamondTipView", "NoDiamondTipView", [bg])


# --- Settings

def setting_button(name, sprite, pos, icons):
    kids = []
    for i, (icon_name, shown) in enumerate(icons):
        kids.append(picture(icon_name, icon_name, (-110, 2), (50, 50), active=None if shown else False))
    kids.append(text_node("Text", (26, 3), (210, 66), ui.BODY_SIZE - 4))
    return pressable(name, sprite, pos, (290, 84), kids)


def setting():
    box = node("box_2", [rect((0, -10), (680, 470)), image("SettingsPanel")], [
        node("box_title", [rect((0, 232), (460, 96)), image("RibbonGold", raycast=False)]),
        text_node("title", (0, 238), (380, 64), ui.TITLE_SIZE),
        setting_button("Button_music", "ButtonSteel", (-152, 100), [("musicOn", True), ("musicOff", False)]),
        setting_button("Button_sound", "ButtonSteel", (152, 100), [("soundOn", True), ("soundOff", False)]),
        setting_button("Button_fullscreen", "ButtonSteel", (-152, -6), [("fullOn", False), ("fullOff", True)]),
        setting_button("Button_size", "ButtonSteel", (152, -6), [("Resize", True)]),
        setting_button("Button_rate", "ButtonAmber", (-152, -128), [("Star", True)]),
        setting_button("Button_suggestion", "ButtonGreen", (152, -128), [("Mail", True)]),
    ])
    return view_root("Setting", "SettingView", [box, close((318, 204))], windowSizes=WINDOW_SIZES,
                     backButtons=["Button_close"])


# --- Sign-in

DAY_SLOTS = [(-390, 90), (-130, 90), (130, 90), (390, 90), (-390, -125), (-130, -125), (255, -125)]


def day(index):
    big = index == 6
    w = 450 if big else 210
    x, y = DAY_SLOTS[index]
    gem = [picture("icon", "DiamondBig", (0, 0), (84, 84))]
    if big:
        gem = [picture("icon", "DiamondBig", (-70, -6), (76, 76)), picture("icon2", "DiamondBig", (0, 6), (92, 92)),
               picture("icon3", "DiamondBig", (70, -6), (76, 76))]
    return pressable("day%d" % (index + 1), "DayCardBig" if big else "DayCard", (x, y), (w, 190), [
        node("yellow", [rect((0, 0), (w + 16, 206)), image("GlowBig" if big else "Glow", raycast=False)]),
        text_node("Text_day", (0, 66), (w - 30, 40), 26, ui.CREAM),
    ] + gem + [
        text_node("Text_coin", (0, -62), (w - 30, 40), 30, DIAMOND_TEXT),
        node("tra", [rect((0, 0), (w - 8, 182))], [
            node("shade", [stretch(), {"type": "Image", "sprite": SPRITE + "DayCard", "color": "#0a0e16aa",
                                       "raycastTarget": False}]),
            picture("tick", "Claimed", (0, 0), (84, 84))]),
    ])


def sign_view():
    days = [day(i) for i in range(7)]
    box = node("box", [rect((0, -10), (1060, 580)), image("SignPanel")], [
        node("box_title", [rect((0, 286), (460, 96)), image("RibbonGold", raycast=False)], [
            text_node("Text", (0, 6), (380, 64), ui.TITLE_SIZE)]),
    ] + days)
    paths = ["box/day%d" % (i + 1) for i in range(7)]
    return view_root("SignView", "SignView", [box, close((506, 254))], backButtons=["Button_close"], btns_daies=paths,
                     tras=[p + "/tra" for p in paths], yellows=[p + "/yellow" for p in paths])


# --- Exchange

def acitivity_view():
    bg = node("bg", [rect((0, -10), (720, 520)), image("ExchangePanel")], [
        node("banner", [rect((0, 256), (520, 96)), image("RibbonGold", raycast=False)], [
            text_node("Text", (0, 6), (440, 64), ui.TITLE_SIZE),
            text_node("Text (1)", (0, -96), (640, 40), ui.BODY_SIZE, GOLD_TEXT),
            text_node("Text (2)", (0, -136), (640, 36), ui.BODY_SIZE - 4, MUTED)]),
        picture("rays", "Rays", (0, -20), (300, 300)),
        picture("sack", "gold3", (0, -20), (200, 200)),
        pressable("Button_exchange", "ButtonGreen", (0, -190), (320, 92), [
            text_node("Text (1)", (-50, 3), (170, 60), ui.BODY_SIZE + 2),
            picture("icon", "Diamond", (70, 2), (44, 44)),
            text_node("Text", (118, 3), (60, 50), 30, ui.CREAM, "MiddleLeft", horizontalOverflow="Overflow")]),
        close((338, 236)),
    ])
    return view_root("AcitivityView", "AcitivityView", [bg], backButtons=["bg/Button_close"])


def acitivity_confirm_view():
    bg = node("bg", [rect((0, 0), (640, 400)), image("DialogPanel")], [
        picture("emblem", "DiamondBig", (0, 200), (96, 96)),
        text_node("Text", (0, 96), (560, 70), ui.BODY_SIZE + 4),
        text_node("Text (1)", (-110, 10), (200, 50), ui.BODY_SIZE, MUTED, "MiddleRight"),
        node("Image", [rect((100, 10), (180, 60)), image("PricePill", raycast=False)], [
            picture("icon", "Diamond", (-60, 2), (44, 44)),
            text_node("Text (1)", (20, 2), (110, 44), 32, DIAMOND_TEXT, "MiddleLeft")]),
        labelled("Button_left", "ButtonSteel", (-140, -120)),
        labelled("Button_right", "ButtonGreen", (140, -120)),
    ])
    return view_root("AcitivityConfirmView", "AcitivityConfirmView", [bg], randomRange=RANDOM_RANGE)


def congratulation_view():
    bg = node("bg", [rect((0, -10), (640, 480)), image("ExchangePanel")], [
        node("ribbon", [rect((0, 236), (460, 96)), image("RibbonGold", raycast=False)]),
        text_node("title", (0, 242), (380, 64), ui.TITLE_SIZE),
        node("gold", [rect((0, 40), (300, 300))], [
            picture("rays", "Rays", (0, 0), (300, 300)),
            picture("gold1", "gold1", (0, 10), (210, 210)),
            node("Image", [rect((0, -140), (220, 60)), image("PricePill", raycast=False)], [
                picture("icon", "Coin", (-70, 2), (46, 46)),
                text_node("Text", (20, 2), (130, 46), 34, GOLD_TEXT, "MiddleLeft", horizontalOverflow="Overflow")])]),
        labelled("Button", "ButtonGreen", (0, -180)),
        close((290, 206)),
    ])
    return view_root("CongratulationView", "CongratulationView", [bg], backButtons=["bg/Button_close"])


# --- The shelf: every piece on one screen, and a way into each dialog.

def shelf():
    top = node("bar", [rect((0, -44), (1280, 70), anchor=(0.5, 1))], [
        under("bar/CoinDisplay/", node_at(coin_display(), (-380, 0))),
        under("bar/DiamondDisplay/", node_at(diamond_display(), (-120, 0))),
        under("bar/AdsDisplay/", node_at(ads_display(), (140, 0))),
    ])
    caption = lambda name, pos, w=500: text_node(name, pos, (w, 40), 24, MUTED, "MiddleLeft")  # noqa: E731
    panel = node("shelf", [rect((0, -40), (1180, 470)), image("ShelfPanel", raycast=False)], [
        caption("unitCaption", (-300, 190)),
        under("shelf/ButtonCoin/", node_at(button_coin(), (-420, 120))),
        under("shelf/ButtonDiamond/", node_at(button_diamond(), (-170, 120))),
        under("shelf/ButtonAds/", node_at(button_ads(), (80, 120))),
        under("shelf/ButtonTop/", dict(node_at(button_coin(), (330, 120)), name="ButtonTop")),
        caption("ticketCaption", (-300, 40)),
        under("shelf/ButtonTickets/", dict(node_at(button_ads(), (-420, -30)), name="ButtonTickets")),
        under("shelf/ButtonAdsProgress/", node_at(button_ads_progress(), (-170, -30))),
        under("shelf/GoldPanel/", node_at(gold_panel(), (100, -30))),
        labelled("Button_sign", "ButtonAmber", (-420, -160), (260, 84)),
        labelled("Button_exchange", "ButtonGreen", (-140, -160), (260, 84)),
        labelled("Button_settings", "ButtonSteel", (140, -160), (260, 84)),
        labelled("Button_hero", "ButtonPurple", (420, -160), (260, 84)),
    ])
    return node("DialogShelf", [stretch()], [
        node("bg", [stretch(), {"type": "Image", "color": "#141b27", "raycastTarget": False}]),
        top, panel])


def node_at(n, pos):
    n = copy.deepcopy(n)
    n["components"][0] = dict(n["components"][0], anchoredPosition=list(pos))
    return n


def shelf_scene():
    camera = {"name": "Main Camera", "tag": "MainCamera", "transform": {"position": [0, 0, -10]},
              "components": [{"type": "Camera", "orthographicSize": 5, "backgroundColor": "#141b27"}]}
    driver = {"name": "DialogShelf", "components": [{"type": "DialogShelfScene"}]}
    return {"roots": [camera, ui.ui_root(), driver]}


def outputs():
    prefab = RES / "Prefab" / "Purse"
    return {
        RES / "Sprites" / "Purse.json": ui.render(atlas()),
        prefab / "CoinDisplay.json": ui.render(coin_display()),
        prefab / "DiamondDisplay.json": ui.render(diamond_display()),
        prefab / "AdsDisplay.json": ui.render(ads_display()),
        prefab / "GoldPanel.json": ui.render(gold_panel()),
        prefab / "ButtonCoin.json": ui.render(button_coin()),
        prefab / "ButtonDiamond.json": ui.render(button_diamond()),
        prefab / "ButtonAds.json": ui.render(button_ads()),
        prefab / "ButtonAdsProgress.json": ui.render(button_ads_progress()),
        prefab / "ButtonWatchAds.json": ui.render(button_watch_ads()),
        prefab / "Shelf.json": ui.render(shelf()),
        RES / "View" / "CommonTipView.json": ui.render(common_tip()),
        RES / "View" / "NoDiamondTipView.json": ui.render(no_diamond_tip()),
        RES / "View" / "Setting.json": ui.render(setting()),
        RES / "View" / "SignView.json": ui.render(sign_view()),
        RES / "View" / "AcitivityView.json": ui.render(acitivity_view()),
        RES / "View" / "AcitivityConfirmView.json": ui.render(acitivity_confirm_view()),
        RES / "View" / "CongratulationView.json": ui.render(congratulation_view()),
        ui.SCENES / "DialogShelf.json": ui.render(shelf_scene()),
    }


def main():
    return generated.write_or_check(outputs(), ui.ROOT)


if __name__ == "__main__":
    sys.exit(main())
