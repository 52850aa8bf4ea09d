#!/usr/bin/env python3
"""Writes the UI kit's content: its sprite atlas, the common dialog, the toast, the
floating text, the HUD text animations and the gallery scene that shows them all.

    python3 tools/make_ui_templates.py          # write
    python3 tools/make_ui_templates.py --check  # fail when the files are stale
"""
import json
import sys
from pathlib import Path

import battle_ui_templates
import generated

ROOT = Path(__file__).resolve().parent.parent
RES = ROOT / "assets" / "Resources"
SCENES = ROOT / "assets" / "Scenes"

# The palette: dark slate panels with gold trim, cream text, amber and steel buttons.
SLATE_TOP, SLATE_BOTTOM, SLATE_LINE = "#34425a", "#1f2839", "#0e131c"
GOLD, GOLD_DARK = "#e3b552", "#8a6420"
CREAM = "#f4ead2"
AMBER_TOP, AMBER_BOTTOM, AMBER_LINE = "#e59a2a", "#b0640f", "#4f2c05"
STEEL_TOP, STEEL_BOTTOM, STEEL_LINE = "#6584b0", "#3e5579", "#17233a"

BODY_SIZE = 28
TITLE_SIZE = 40

# Labels on buttons: the platform's fonts for the languages whose letters need them.
BUTTON_FONTS = [
    {"languageType": "CN", "fontType": "CHINESE", "useDefaultFontColor": True},
    {"languageType": "TA", "fontType": "ENGLISH6", "useDefaultFontColor": True},
]

SPRITE = "Sprites/UI/"


def gradient(top, bottom, height):
    return {"gradient": {"from": [0, height], "to": [0, 0], "stops": [[0, top], [1, bottom]]}}


def panel(name, w, h, radius, top, bottom, trim, trim_width, inner=None):
    shapes = [
        {"type": "roundedRect", "x": 3, "y": 1, "width": w - 6, "height": h - 6, "radius": radius,
         "fill": "#000000", "opacity": 0.35},
        {"type": "roundedRect", "x": 3, "y": 5, "width": w - 6, "height": h - 8, "radius": radius,
         "fill": gradient(top, bottom, h), "outline": trim, "outlineWidth": trim_width},
    ]
    if inner:
        shapes.append({"type": "roundedRect", "x": 12, "y": 14, "width": w - 24, "height": h - 26,
                       "radius": max(radius - 8, 2), "outline": inner, "outlineWidth": 2, "opacity": 0.8})
    return {"name": name, "size": [w, h], "shapes": shapes}


def button(name, w, h, top, bottom, line):
    return {"name": name, "size": [w, h], "shapes": [
        {"type": "roundedRect", "x": 2, "y": 0, "width": w - 4, "height": h - 4, "radius": 16, "fill": line},
        {"type": "roundedRect", "x": 2, "y": 4, "width": w - 4, "height": h - 6, "radius": 16,
         "fill": gradient(top, bottom, h), "outline": line, "outlineWidth": 2.5},
        {"type": "roundedRect", "x": 12, "y": h - 20, "width": w - 24, "height": 10, "radius": 5,
         "fill": "#ffffff", "opacity": 0.22}]}


def atlas():
    star = [[24, 46], [30, 31], [46, 31], [33, 21], [38, 5], [24, 15], [10, 5], [15, 21], [2, 31], [18, 31]]
    return {"pixelsPerUnit": 100, "padding": 2, "sprites": [
        panel("Panel", 720, 380, 26, SLATE_TOP, SLATE_BOTTOM, GOLD, 4, inner=GOLD_DARK),
        {"name": "Emblem", "size": [96, 96], "shapes": [
            {"type": "circle", "center": [48, 48], "radius": 44, "fill": gradient(SLATE_TOP, SLATE_LINE, 96),
             "outline": GOLD, "outlineWidth": 4},
            {"type": "polygon", "points": [[48, 80], [70, 70], [66, 36], [48, 18], [30, 36], [26, 70]],
             "fill": gradient("#f3d27c", "#b7862c", 96), "outline": GOLD_DARK, "outlineWidth": 2.5},
            {"type": "polygon", "points": [[48, 70], [58, 48], [48, 28], [38, 48]], "fill": SLATE_TOP}]},
        button("ButtonConfirm", 230, 76, AMBER_TOP, AMBER_BOTTOM, AMBER_LINE),
        button("ButtonCancel", 230, 76, STEEL_TOP, STEEL_BOTTOM, STEEL_LINE),
        panel("ToastBG", 600, 96, 30, "#2b3547", "#161c28", GOLD, 3),
        {"name": "Tip", "size": [48, 48], "shapes": [
            {"type": "polygon", "points": star, "fill": gradient("#fff1a8", "#f0a020", 48),
             "outline": "#6b3d05", "outlineWidth": 2.5}]},
        panel("Card", 480, 360, 20, "#2a3446", "#1b2230", GOLD_DARK, 2),
        panel("GoldPanel", 260, 64, 30, "#3a3020", "#231c10", GOLD, 3),
        {"name": "Coin", "size": [48, 48], "shapes": [
            {"type": "circle", "center": [24, 24], "radius": 21, "fill": gradient("#ffe27a", "#d49a1a", 48),
             "outline": "#7a5a00", "outlineWidth": 3},
            {"type": "circle", "center": [24, 24], "radius": 12, "outline": "#a87a10", "outlineWidth": 2.5}]},
        {"name": "Dummy", "size": [90, 140], "pivot": [0.5, 0], "shapes": [
            {"type": "rect", "x": 41, "y": 0, "width": 8, "height": 70, "fill": "#6b4a2b"},
            {"type": "roundedRect", "x": 15, "y": 40, "width": 60, "height": 70, "radius": 20,
             "fill": gradient("#d9b27a", "#a77d45", 110), "outline": "#4a2c12", "outlineWidth": 3},
            {"type": "circle", "center": [45, 118], "radius": 18, "fill": "#d9b27a", "outline": "#4a2c12",
             "outlineWidth": 3},
            {"type": "circle", "center": [45, 75], "radius": 14, "outline": "#b02a2a", "outlineWidth": 4},
            {"type": "circle", "center": [45, 75], "radius": 5, "fill": "#b02a2a"}]},
    ]}


def rect(position=(0, 0), size=(100, 100), anchor=(0.5, 0.5), anchor_max=None, pivot=(0.5, 0.5)):
    r = {"type": "RectTransform", "anchorMin": list(anchor), "anchorMax": list(anchor_max or anchor),
         "pivot": list(pivot), "anchoredPosition": list(position), "sizeDelta": list(size)}
    return r


def stretch():
    return {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "offsetMin": [0, 0], "offsetMax": [0, 0]}


def label(text="", size=BODY_SIZE, color=CREAM, align="MiddleCenter", **extra):
    t = {"type": "Text", "text": text, "fontSize": size, "color": color, "alignment": align, "raycastTarget": False}
    t.update(extra)
    return t


def image(sprite, raycast=True, color=None):
    i = {"type": "Image", "sprite": SPRITE + sprite, "raycastTarget": raycast}
    if color:
        i["color"] = color
    return i


def node(name, components, children=None, active=None, scale=None):
    n = {"name": name, "components": components}
    if active is not None:
        n["active"] = active
    if scale is not None:
        n["transform"] = {"scale": [scale, scale, 1]}
    if children:
        n["children"] = children
    return n


def dialog_button(name, sprite, x, key):
    return node(name, [rect((x, -120), (230, 76)), image(sprite),
                       {"type": "Button", "colors": {"highlightedColor": "#f2f2f2", "pressedColor": "#a8a8a8",
                                                     "fadeDuration": 0.05}},
                       {"type": "PressDip", "depth": 2}],
                [node("Text", [rect((0, 3), (210, 60)), label(size=BODY_SIZE),
                               {"type": "TarnText", "textKey": key, "languageToFontArray": BUTTON_FONTS}])],
                active=False)


def common_dialog():
    body = [
        node("emblem", [rect((0, 0), (96, 96), anchor=(0.5, 1)), image("Emblem", raycast=False)]),
        node("describe", [rect((0, 40), (620, 170)), label(size=BODY_SIZE + 2)]),
        node("describe1", [rect((0, 62), (620, 112)), label(size=BODY_SIZE + 2, color="#ffe7a3")], active=False),
        node("describe2", [rect((0, -18), (620, 56)), label(size=BODY_SIZE - 4, color="#c9d3e3")], active=False),
        dialog_button("confirm", "ButtonConfirm", -140, 1018),
        dialog_button("cancel", "ButtonCancel", 140, 1019),
        dialog_button("tconfirm", "ButtonConfirm", -140, 1018),
        dialog_button("tcancel", "ButtonCancel", 140, 1019),
        dialog_button("dcancel", "ButtonConfirm", 0, 1018),
    ]
    return node("UiCommonView", [stretch(), {"type": "UiCommonView", "useMask": True, "touchMaskToClose": False,
                                             "maskColor": [0.02, 0.03, 0.06, 0.62],
                                             "backButtons": ["background/cancel", "background/tcancel",
                                                             "background/dcancel"]}],
                [node("background", [rect((0, 10), (720, 380)), image("Panel")], body)])


def toast():
    bg = node("BG", [rect((0, 250), (600, 96)), image("ToastBG", raycast=False)], [
        node("content", [rect((0, 2), (520, 80)), label(size=BODY_SIZE)]),
        node("tip", [rect((-268, 0), (48, 48)), image("Tip", raycast=False)]),
    ])
    return node("Toast", [stretch(), {"type": "Toast", "content": "BG/content", "tip": "BG/tip"}], [bg])


def float_text():
    return {"name": "FloatText", "components": [
        rect((0, 0), (320, 60)),
        label(size=32, color="#808080", horizontalOverflow="Overflow", verticalOverflow="Overflow"),
        {"type": "FloatTextItem", "time": 1.6, "color": "#ff7a4d", "text": "."}]}


def hud_controller():
    return {"clips": [
        {"name": "rise", "length": 1.0, "curves": [
            {"path": "", "property": "localPosition.y", "keys": [[0, 0], [1, 56]]},
            {"path": "", "property": "localScale.x", "keys": [[0, 1.5], [0.15, 1], [1, 1]]},
            {"path": "", "property": "localScale.y", "keys": [[0, 1.5], [0.15, 1], [1, 1]]},
            {"path": "", "property": "color.a", "keys": [[0, 1], [0.6, 1], [1, 0]]}]}],
        "states": [{"name": "Rise", "clip": "rise"}]}


# --- The gallery: every piece of the kit at once, laid out on the 1280 x 720 screen.

def cell(name, x, y, w, h, children=None):
    return node(name, [rect((x, y), (w, h))], children)


def gallery():
    caption = lambda name, text, x, y, w=420, size=22: node(  # noqa: E731
        name, [rect((x, y), (w, 30)), label(text, size=size, color="#9fb2cc", align="MiddleLeft")])
    languages = [cell("Lang%d" % i, 0, 135 - 30 * i, 470, 30) for i in range(10)]
    ui = [
        node("Title", [rect((24, -14), (700, 50), anchor=(0, 1), pivot=(0, 1)),
                       label("Bowstand UI kit", size=TITLE_SIZE, color=GOLD, align="MiddleLeft")]),
        caption("DialogsCaption", "Dialog layouts", -520, 262, 220),
        cell("Dialogs", -280, 45, 700, 380, [
            cell("Dialog0", -170, 95, 324, 171), cell("Dialog1", 170, 95, 324, 171),
            cell("Dialog2", -170, -95, 324, 171), cell("Dialog3", 170, -95, 324, 171)]),
        caption("LanguagesCaption", "Languages", 520, 262, 220),
        node("Languages", [rect((400, 35), (480, 320)), image("Card", raycast=False)], languages),
        caption("ToastsCaption", "Toast entrances: none, jump, fade, digital, scroll", -330, -150, 600),
        cell("Toasts", 0, -190, 1240, 60, [node("Toast%d" % i, [rect((-500 + 250 * i, 0), (600, 96))], scale=0.4)
                                           for i in range(5)]),
        node("GoldPanel", [rect((420, -318), (260, 64)), image("GoldPanel", raycast=False)], [
            node("Coin", [rect((-98, 0), (48, 48)), image("Coin", raycast=False)]),
            node("Amount", [rect((20, 0), (170, 50)), label("0", size=30, color="#ffe27a", align="MiddleLeft")]),
            node("HUDPoint", [rect((40, 56), (180, 40))]),
        ]),
        caption("FloatCaption", "Floating texts over a world target, HUD texts over a panel", -40, -318, 640),
    ]
    return node("Gallery", [stretch()], ui)


def ui_root():
    """A scene's UI root, which the UI manager takes: every screen is laid under it."""
    return {"name": "Canvas", "tag": "UIRoot", "components": [
        {"type": "Canvas", "renderMode": "ScreenSpaceOverlay", "sortingOrder": 10},
        {"type": "CanvasScaler", "uiScaleMode": "ScaleWithScreenSize", "referenceResolution": [1280, 720],
         "matchWidthOrHeight": 0.5},
        {"type": "ScreenAdaptation"},
        {"type": "GraphicRaycaster"}]}


# The scene's UI root starts empty: the gallery is laid under it once the UI manager
# has taken the root, as every scene's first screen is.
def gallery_scene():
    canvas = ui_root()
    # The world target sits where the panel leaves room, at the bottom left.
    target = {"name": "Target", "transform": {"position": [-7.4, -4.75, 0]}, "components": [
        {"type": "SpriteRenderer", "sprite": SPRITE + "Dummy", "sortingOrder": 20},
        {"type": "BoxCollider2D", "size": [0.9, 1.4], "offset": [0, 0.7]}]}
    driver = {"name": "UiGallery", "components": [{"type": "UiGallery"}]}
    camera = {"name": "Main Camera", "tag": "MainCamera", "transform": {"position": [0, 0, -10]},
              "components": [{"type": "Camera", "orthographicSize": 5, "backgroundColor": "#141b27"}]}
    return {"roots": [camera, target, canvas, driver]}


def render(obj):
    return json.dumps(obj, indent=1, ensure_ascii=False) + "\n"


def outputs():
    return {
        RES / "Sprites" / "UI.json": render(atlas()),
        RES / "View" / "UiCommonView.json": render(common_dialog()),
        RES / "View" / "Toast.json": render(toast()),
        RES / "Prefab" / "FloatText" / "FloatText.json": render(float_text()),
        RES / "Anim" / "HUDText" / "Rise.json": render(hud_controller()),
        RES / "Prefab" / "UiGallery" / "Gallery.json": render(gallery()),
        SCENES / "UiGallery.json": render(gallery_scene()),
        **battle_ui_templates.outputs(RES, render),
    }


def main():
    return generated.write_or_check(outputs(), ROOT)


if __name__ == "__main__":
    sys.exit(main())
