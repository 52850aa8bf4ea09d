"""The battle's screens: the fight HUD, the summon button, the line-up editor and its
items, the tutorial's tip and pointer, and their atlas (Sprites/BattleUI). Written by
make_ui_templates.py with the rest of the UI kit's content."""

SPRITE = "Sprites/BattleUI/"
UI_SPRITE = "Sprites/UI/"

SLATE_TOP, SLATE_BOTTOM, SLATE_LINE = "#34425a", "#1f2839", "#0e131c"
GOLD, GOLD_DARK = "#e3b552", "#8a6420"
CREAM = "#f4ead2"
TEAL = "#35c4c9"
ENERGY_TEXT = "#8ff3ff"
GOLD_TEXT = "#ffe27a"
DIAMOND_TEXT = "#7fe8ff"

# Where the HUD's button strip ends and the pause corner begins, as the hero's bow
# leaves them to the HUD (taps there never shoot).
STRIP_TOP = 200
CORNER_RIGHT = 170

# The summon bar: eight buttons in a row at the bottom, right of the movement zones.
BUTTON_W, BUTTON_H, BUTTON_GAP = 108, 132, 8
PORTRAIT = 88

# The line-up editor's grid and row.
GRID_COLUMNS, CELL_W, CELL_H = 9, 116, 140
ROW_SLOTS = 8


def gradient(top, bottom, height):
    return {"gradient": {"from": [0, height], "to": [0, 0], "stops": [[0, top], [1, bottom]]}}


def round_button(name, size, top, bottom, line, glyph):
    r = size / 2
    return {"name": name, "size": [size, size], "shapes": [
        {"type": "circle", "center": [r, r - 2], "radius": r - 3, "fill": "#000000", "opacity": 0.35},
        {"type": "circle", "center": [r, r + 1], "radius": r - 4, "fill": gradient(top, bottom, size),
         "outline": line, "outlineWidth": 2.5},
        {"type": "ellipse", "center": [r, size * 0.72], "radii": [r * 0.55, r * 0.16], "fill": "#ffffff",
         "opacity": 0.2}] + glyph}


def pill(name, w, h, top, bottom, trim):
    return {"name": name, "size": [w, h], "shapes": [
        {"type": "roundedRect", "x": 2, "y": 0, "width": w - 4, "height": h - 3, "radius": h / 2 - 2,
         "fill": "#000000", "opacity": 0.35},
        {"type": "roundedRect", "x": 2, "y": 3, "width": w - 4, "height": h - 5, "radius": h / 2 - 3,
         "fill": gradient(top, bottom, h), "outline": trim, "outlineWidth": 2.5}]}


def frame(name, w, h, top, bottom, trim, radius=16, opacity=1.0):
    return {"name": name, "size": [w, h], "shapes": [
        {"type": "roundedRect", "x": 2, "y": 0, "width": w - 4, "height": h - 3, "radius": radius,
         "fill": "#000000", "opacity": 0.4 * opacity},
        {"type": "roundedRect", "x": 2, "y": 3, "width": w - 4, "height": h - 5, "radius": radius,
         "fill": gradient(top, bottom, h), "outline": trim, "outlineWidth": 2.5, "opacity": opacity}]}


def bolt(cx, cy, s, fill="#8ff3ff", line="#0f4a57"):
    pts = [[0.1, 1], [-0.45, -0.1], [-0.05, -0.1], [-0.2, -1], [0.45, 0.2], [0.05, 0.2], [0.3, 1]]
    return {"type": "polygon", "points": [[cx + x * s, cy + y * s] for x, y in pts],
            "fill": gradient("#e8ffff", fill, cy + s), "outline": line, "outlineWidth": 2}


def arrow(size, left):
    c = size / 2
    pts = [[-0.42, 0], [0.05, 0.4], [0.05, 0.16], [0.4, 0.16], [0.4, -0.16], [0.05, -0.16], [0.05, -0.4]]
    if not left:
        pts = [[-x, y] for x, y in pts]
    return [{"type": "polygon", "points": [[c + x * size * 0.8, c + y * size * 0.8] for x, y in pts],
             "fill": gradient("#fff6da", "#e3c37a", size), "outline": "#4a3410", "outlineWidth": 2.5}]


def atlas():
    pause_glyph = [
        {"type": "roundedRect", "x": 29, "y": 26, "width": 11, "height": 36, "radius": 3, "fill": CREAM,
         "outline": SLATE_LINE, "outlineWidth": 1.5},
        {"type": "roundedRect", "x": 48, "y": 26, "width": 11, "height": 36, "radius": 3, "fill": CREAM,
         "outline": SLATE_LINE, "outlineWidth": 1.5}]
    diamond = [[24, 44], [42, 28], [24, 4], [6, 28]]
    skull_swords = [
        {"type": "path", "start": [8, 8], "segments": [{"line": [40, 40]}], "closed": False, "outline": "#d9dde6", "outlineWidth": 5},
        {"type": "path", "start": [40, 8], "segments": [{"line": [8, 40]}], "closed": False, "outline": "#d9dde6", "outlineWidth": 5},
        {"type": "circle", "center": [24, 26], "radius": 13, "fill": gradient("#fff8ea", "#cfc3a8", 40),
         "outline": "#3a2a1a", "outlineWidth": 2.5},
        {"type": "circle", "center": [19, 27], "radius": 3.5, "fill": "#3a2a1a"},
        {"type": "circle", "center": [29, 27], "radius": 3.5, "fill": "#3a2a1a"}]
    finger = [[30, 4], [52, 4], [60, 30], [60, 52], [54, 56], [48, 50], [48, 58], [42, 62], [36, 56], [36, 62],
              [30, 66], [24, 60], [24, 92], [18, 98], [12, 92], [12, 46], [6, 52], [2, 46], [8, 28]]
    tick = [[6, 26], [16, 16], [22, 22], [42, 42], [36, 48], [22, 34], [16, 28]]
    return {"pixelsPerUnit": 100, "padding": 2, "sprites": [
        round_button("Pause", 88, "#4d6388", SLATE_BOTTOM, GOLD, pause_glyph),
        round_button("Speed", 72, "#e59a2a", "#b0640f", "#4f2c05", []),
        {"name": "Zone", "size": [140, 140], "shapes": [
            {"type": "circle", "center": [70, 70], "radius": 66, "fill": "#0b1220", "opacity": 0.45,
             "outline": "#f4ead2", "outlineWidth": 3}]},
        {"name": "ArrowLeft", "size": [80, 80], "shapes": arrow(80, True)},
        {"name": "ArrowRight", "size": [80, 80], "shapes": arrow(80, False)},
        pill("CounterBox", 220, 60, "#2b3547", "#161c28", GOLD),
        {"name": "Energy", "size": [48, 48], "shapes": [bolt(24, 24, 21)]},
        {"name": "Diamond", "size": [48, 48], "shapes": [
            {"type": "polygon", "points": diamond, "fill": gradient("#e5ffff", "#27b8d8", 44),
             "outline": "#0c4660", "outlineWidth": 2.5},
            {"type": "polygon", "points": [[24, 44], [30, 28], [24, 4], [18, 28]], "fill": "#ffffff",
             "opacity": 0.35}]},
        {"name": "Kills", "size": [48, 48], "shapes": skull_swords},
        frame("SlotFrame", BUTTON_W, BUTTON_H, "#3c4d6a", "#1c2537", GOLD),
        frame("SlotEmpty", BUTTON_W, BUTTON_H, "#26303f", "#171d27", GOLD_DARK, opacity=0.8),
        {"name": "SlotAdd", "size": [BUTTON_W, BUTTON_H], "shapes": frame("", BUTTON_W, BUTTON_H, "#3c4d6a", "#1c2537",
                                                                         GOLD)["shapes"] + [
            {"type": "circle", "center": [BUTTON_W / 2, BUTTON_H / 2], "radius": 30, "fill": gradient(
                "#6ee08a", "#25934a", BUTTON_H), "outline": "#0d3d1c", "outlineWidth": 2.5},
            {"type": "rect", "x": BUTTON_W / 2 - 5, "y": BUTTON_H / 2 - 18, "width": 10, "height": 36, "fill": "#ffffff"},
            {"type": "rect", "x": BUTTON_W / 2 - 18, "y": BUTTON_H / 2 - 5, "width": 36, "height": 10,
             "fill": "#ffffff"}]},
        {"name": "CostBadge", "size": [76, 32], "shapes": [
            {"type": "roundedRect", "x": 1, "y": 1, "width": 74, "height": 30, "radius": 15,
             "fill": gradient("#17313b", "#0b1a22", 32), "outline": TEAL, "outlineWidth": 2}]},
        {"name": "Ring", "size": [PORTRAIT + 8, PORTRAIT + 8], "shapes": [
            {"type": "circle", "center": [(PORTRAIT + 8) / 2] * 2, "radius": PORTRAIT / 2 + 1, "outline": GOLD,
             "outlineWidth": 3.5}]},
        {"name": "Dim", "size": [100, 130], "shapes": [
            {"type": "roundedRect", "x": 0, "y": 0, "width": 100, "height": 130, "radius": 14, "fill": "#05070c",
             "opacity": 0.62}]},
        {"name": "Lock", "size": [48, 56], "shapes": [
            {"type": "roundedRect", "x": 11, "y": 22, "width": 26, "height": 30, "radius": 12,
             "outline": "#d9dde6", "outlineWidth": 5},
            {"type": "roundedRect", "x": 4, "y": 2, "width": 40, "height": 32, "radius": 6,
             "fill": gradient("#ffd66a", "#b98516", 34), "outline": "#4a3410", "outlineWidth": 2.5},
            {"type": "circle", "center": [24, 18], "radius": 4.5, "fill": "#4a3410"}]},
        {"name": "Tick", "size": [48, 48], "shapes": [
            {"type": "circle", "center": [24, 24], "radius": 22, "fill": gradient("#6ee08a", "#25934a", 48),
             "outline": "#0d3d1c", "outlineWidth": 2.5},
            {"type": "polygon", "points": [[x, 48 - y] for x, y in tick], "fill": "#ffffff"}]},
        {"name": "Close", "size": [64, 64], "shapes": [
            {"type": "circle", "center": [32, 31], "radius": 28, "fill": gradient("#d8544a", "#8e2019", 64),
             "outline": "#3d0b07", "outlineWidth": 2.5},
            {"type": "path", "start": [21, 20], "segments": [{"line": [43, 42]}], "closed": False, "outline": "#ffffff", "outlineWidth": 6},
            {"type": "path", "start": [43, 20], "segments": [{"line": [21, 42]}], "closed": False, "outline": "#ffffff", "outlineWidth": 6}]},
        frame("EditorPanel", 1140, 660, SLATE_TOP, SLATE_BOTTOM, GOLD, radius=26),
        frame("RowPanel", 1040, 190, "#263246", "#18202d", GOLD_DARK, radius=18),
        {"name": "Finger", "size": [64, 100], "pivot": [0.45, 1], "shapes": [
            {"type": "polygon", "points": [[x, 100 - y] for x, y in finger],
             "fill": gradient("#fff3e2", "#e9c7a0", 100), "outline": "#3a2414", "outlineWidth": 3}]},
        frame("TipBubble", 360, 84, "#fff4d6", "#ead8a8", "#6b4a16", radius=20),
        # The portrait badge: the player's colours behind a unit's head and shoulders.
        {"name": "BadgePlayer", "size": [128, 128], "shapes": [
            {"type": "circle", "center": [64, 64], "radius": 64, "fill": gradient("#4aa8d8", "#16507c", 128)},
            {"type": "circle", "center": [64, 84], "radius": 40, "fill": "#bff0ff", "opacity": 0.18}]},
    ]}


# --- Template helpers (the kit's own, repeated here so that this file stands alone).

def rect(position=(0, 0), size=(100, 100), anchor=(0.5, 0.5), pivot=(0.5, 0.5)):
    return {"type": "RectTransform", "anchorMin": list(anchor), "anchorMax": list(anchor), "pivot": list(pivot),
            "anchoredPosition": list(position), "sizeDelta": list(size)}


def stretch():
    return {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "offsetMin": [0, 0],
            "offsetMax": [0, 0]}


def label(text="", size=24, color=CREAM, align="MiddleCenter", **extra):
    t = {"type": "Text", "text": text, "fontSize": size, "color": color, "alignment": align, "raycastTarget": False}
    t.update(extra)
    return t


def image(sprite, raycast=False, color=None):
    i = {"type": "Image", "sprite": sprite, "raycastTarget": raycast}
    if color:
        i["color"] = color
    return i


def node(name, components, children=None, active=None):
    n = {"name": name, "components": components}
    if active is not None:
        n["active"] = active
    if children:
        n["children"] = children
    return n


def button_parts(dip=2):
    return [{"type": "Button", "colors": {"highlightedColor": "#f2f2f2", "pressedColor": "#a8a8a8",
                                          "disabledColor": "#7a7a7a", "fadeDuration": 0.05}},
            {"type": "PressDip", "depth": dip}]


def counter(name, icon, color, x, y=-44):
    return node(name, [rect((x, y), (220, 60), anchor=(0.5, 1)), image(SPRITE + "CounterBox")], [
        node("Icon", [rect((-82, 1), (48, 48)), image(icon)]),
        node("Text", [rect((18, 2), (160, 50)), label("0", size=34, color=color)]),
    ])


# Layers that stay put frame after frame are drawn as one flattened picture (the
# walking zones are not: their arrow lies over a translucent disc, which cannot be
# blended in advance).
DRAW_CACHE = {"type": "DrawCache"}


def zone(name, x, arrow_sprite):
    return node(name, [rect((x, 96), (140, 140), anchor=(0, 0)), image(SPRITE + "Zone", raycast=True)], [
        node("Collider", [rect((0, 0), (140, 140))]),
        node("Arrow", [rect((0, 0), (80, 80)), image(SPRITE + arrow_sprite)]),
    ])


def guide_mask():
    # Four dark panes around the highlighted control; the guide places them.
    panes = [node(name, [rect((0, 0), (10, 10), anchor=(0, 0), pivot=(0, 0)),
                         image(SPRITE + "Dim", raycast=True, color=[1, 1, 1, 1])])
             for name in ("Top", "Bottom", "Left", "Right")]
    return node("GuideMask", [stretch()], [
        node("Panes", [stretch()], panes),
        node("Tip", [rect((0, 0), (360, 84), anchor=(0, 0)), image(SPRITE + "TipBubble")], [
            node("Text", [rect((0, 2), (330, 70)), label(size=24, color="#3a2414")])]),
        node("Finger", [rect((0, 0), (64, 100), anchor=(0, 0), pivot=(0.45, 1)), image(SPRITE + "Finger")]),
    ], active=False)


def fight_view():
    bar_width = 8 * BUTTON_W + 7 * BUTTON_GAP
    normal = node("normal", [stretch()], [counter("box_energy", SPRITE + "Energy", ENERGY_TEXT, 0)])
    endless = node("endless", [stretch()], [
        counter("box_energy", SPRITE + "Energy", ENERGY_TEXT, -240),
        counter("box_gold", UI_SPRITE + "Coin", GOLD_TEXT, 0),
        counter("box_diamond", SPRITE + "Diamond", DIAMOND_TEXT, 240),
        node("killEnemyCount", [rect((-30, -44), (300, 56), anchor=(1, 1), pivot=(1, 0.5)),
                                label("", size=30, color=CREAM, align="MiddleRight")]),
        node("killIcon", [rect((-338, -44), (48, 48), anchor=(1, 1)), image(SPRITE + "Kills")]),
    ], active=False)
    return node("FightView", [stretch(), {"type": "FightView"}], [
        node("Button_stop", [rect((58, -56), (88, 88), anchor=(0, 1)), image(SPRITE + "Pause", raycast=True)]
             + button_parts()),
        node("Button_speed", [rect((136, -46), (64, 64), anchor=(0, 1)), image(SPRITE + "Speed", raycast=True)]
             + button_parts(), [node("Text", [rect((0, 2), (64, 50)), label("x1", size=26)])]),
        zone("left_move", 86, "ArrowLeft"),
        zone("right_move", 238, "ArrowRight"),
        normal,
        endless,
        node("box_combat", [rect((-14, 12), (bar_width, BUTTON_H), anchor=(1, 0), pivot=(1, 0)),
                            {"type": "HorizontalLayoutGroup", "spacing": BUTTON_GAP, "childAlignment": "MiddleRight",
                             "childForceExpandWidth": False, "childForceExpandHeight": False}]),
        # With an empty line-up the bar offers the line-up editor instead.
        node("Button_lineup", [rect((-14 - BUTTON_W / 2, 12 + BUTTON_H / 2), (BUTTON_W, BUTTON_H), anchor=(1, 0)),
                               image(SPRITE + "SlotAdd", raycast=True)] + button_parts(), active=False),
        guide_mask(),
    ])


def cost_badge(y):
    return node("Image", [rect((0, y), (76, 32)), image(SPRITE + "CostBadge")], [
        node("Image", [rect((-22, 0), (26, 26)), image(SPRITE + "Energy")], [
            node("Text", [rect((40, 0), (50, 30)), label("0", size=22, color=ENERGY_TEXT)])])])


def portrait(name):
    return node(name, [rect((0, 12), (PORTRAIT, PORTRAIT)), image("", color=[1, 1, 1, 1])],
                [node("Ring", [rect((0, 0), (PORTRAIT + 8, PORTRAIT + 8)), image(SPRITE + "Ring")])])


def combat_player():
    return node("combat_player", [rect((0, 0), (BUTTON_W, BUTTON_H)), {"type": "CombatPlayerItem"}, DRAW_CACHE], [
        node("button_player", [rect((0, 0), (BUTTON_W, BUTTON_H)), image(SPRITE + "SlotFrame", raycast=True)]
             + button_parts()),
        portrait("icon"),
        cost_badge(-46),
        node("Key", [rect((-40, 52), (24, 24)), label("", size=18, color="#c9d3e3")]),
    ])


def fight_candidate_item():
    def mark(name, sprite, size, position=(0, 0), raycast=False):
        return node(name, [rect(position, size), image(SPRITE + sprite, raycast=raycast)])
    return node("fight_candidate_item", [rect((0, 0), (BUTTON_W, BUTTON_H)), {"type": "FightCharacterSelectItem"}], [
        node("button_player", [rect((0, 0), (BUTTON_W, BUTTON_H)), image(SPRITE + "SlotFrame", raycast=True)]
             + button_parts(), [
            portrait("icon"),
            mark("mask", "Dim", (BUTTON_W - 8, BUTTON_H - 8)),
            mark("check", "Tick", (40, 40), (30, 42)),
            mark("lock", "Lock", (40, 46), (0, 12)),
        ]),
        cost_badge(-46),
    ])


def fight_character_select_view():
    slot_x = [(i - (ROW_SLOTS - 1) / 2) * (BUTTON_W + 14) for i in range(ROW_SLOTS)]
    slots = [node("slot%d" % i, [rect((x, -14), (BUTTON_W, BUTTON_H)), image(SPRITE + "SlotEmpty")])
             for i, x in enumerate(slot_x)]
    grid_w = GRID_COLUMNS * CELL_W
    return node("FightCharacterSelectView", [
        stretch(),
        {"type": "FightCharacterSelectView", "useMask": True, "maskColor": [0.02, 0.03, 0.06, 0.66],
         "itemSlotList": ["bg/Image/slot%d" % i for i in range(ROW_SLOTS)], "gridColumns": GRID_COLUMNS,
         "gridCell": [CELL_W, CELL_H], "backButtons": ["bg/btn_close"]}], [
        node("bg", [rect((0, -4), (1140, 660)), image(SPRITE + "EditorPanel", raycast=True)], [
            node("Text (1)", [rect((0, -40), (700, 56), anchor=(0.5, 1)), label(size=40, color=GOLD)]),
            node("UnlockArmy", [rect((0, 110), (grid_w, 2 * CELL_H))]),
            node("Image", [rect((0, -160), (1040, 190)), image(SPRITE + "RowPanel")], slots + [
                node("Text", [rect((-500, 84), (300, 36), pivot=(0, 0.5)),
                              label(size=26, color="#ffe7a3", align="MiddleLeft")]),
                node("CombatlineUp", [stretch()]),
            ]),
            node("Button", [rect((0, -290), (230, 76)), image(UI_SPRITE + "ButtonConfirm", raycast=True)]
                 + button_parts(), [node("Text", [rect((0, 3), (210, 60)), label(size=30)])]),
            node("btn_close", [rect((-14, -14), (64, 64), anchor=(1, 1), pivot=(0.5, 0.5)),
                               image(SPRITE + "Close", raycast=True)] + button_parts()),
        ]),
    ])


def guide_tip():
    return node("GuideTip", [rect((0, 0), (360, 84)), image(SPRITE + "TipBubble")], [
        node("Text", [rect((0, 2), (330, 70)), label(size=24, color="#3a2414")])])


def finger():
    # Drawn in the world, over the opponent it points at: three times its pixel size.
    return {"name": "Finger", "transform": {"scale": [3, 3, 1]}, "components": [
        {"type": "SpriteRenderer", "sprite": SPRITE + "Finger", "sortingLayer": "UI", "sortingOrder": 200}]}


def outputs(res, render):
    return {
        res / "Sprites" / "BattleUI.json": render(atlas()),
        res / "View" / "FightView.json": render(fight_view()),
        res / "View" / "Common" / "combat_player.json": render(combat_player()),
        res / "View" / "Common" / "fight_candidate_item.json": render(fight_candidate_item()),
        res / "View" / "Common" / "GuideTip.json": render(guide_tip()),
        res / "View" / "FightCharacterSelectView.json": render(fight_character_select_view()),
        res / "Prefab" / "Gizmo" / "Finger.json": render(finger()),
    }
