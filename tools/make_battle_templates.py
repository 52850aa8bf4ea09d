#!/usr/bin/env python3
"""Writes the battle's templates, its sprite atlas and its two scenes.

Unit templates are laid out from each unit's skeleton (its bones give the figure's
size, so colliders, aim points and health bars fit the art); the tables say which
units there are, how they die and which attacks they carry. Run from anywhere:

    python3 tools/make_battle_templates.py          # write
    python3 tools/make_battle_templates.py --check  # fail when the files are stale
"""
import json
import math
import sys
from pathlib import Path

import generated
import make_ui_templates

ROOT = Path(__file__).resolve().parent.parent
RES = ROOT / "assets" / "Resources"
TABLES = json.loads((RES / "Data" / "StrategyGameData.json").read_text())

# Names of the nodes this script writes that the game looks up. The C++ reads them
# from NAMES_HEADER, which this script writes from the same table (and --check
# compares), so a rename here reaches both or fails the build, never a battle.
NAMES_HEADER = ROOT / "game" / "data" / "TemplateNames.h"
CANVAS, BLOOD_BACK, BLOOD_FILL = "Canvas", "blooddown", "bloodup"
GAUGE_BACK, GAUGE_FILL = "strenghdown", "strenghup"
MODEL, SKELETON, BASE_SPRITE = "Model", "Skeleton", "Sprite"
AIM_POINT, FRONT_POINT, BACK_POINT, SHADOW = "AimPoint", "FrontPoint", "BackPoint", "Shadow"
HERO_LEG, HERO_BODY, HERO_BOW, HERO_ARM_FRONT, HERO_ARM_BACK = "Leg", "Body", "Bow", "ArmFront", "ArmBack"
FIELDS, FAR_BACKGROUNDS = "BGRoot", "BGRoot1"
MAIN_FIELD, ENDLESS_FIELD = "BG1", "BG2"
FAR_NIGHT, FAR_MEADOW, FAR_FOREST = "BG0", "BG1", "BG2"
PLAYER_BASE, ENEMY_BASE = "PlayerBase", "EnemyBase"


def path(*parts):
    return "/".join(parts)


SHARED_NAMES = [
    ("kUnitCanvas", CANVAS, "a unit's or the hero's canvas: health bar and (the hero's) draw gauge"),
    ("kBaseCanvas", path(BASE_SPRITE, CANVAS), "a base's canvas, under its sprite"),
    ("kBaseSprite", BASE_SPRITE, "a base's sprite"),
    ("kBloodBar", path(CANVAS, BLOOD_BACK), "a unit's health bar, background and fill"),
    ("kBloodFill", path(CANVAS, BLOOD_BACK, BLOOD_FILL), "the fill image of a unit's health bar"),
    ("kPowerGauge", path(CANVAS, GAUGE_BACK), "the hero's draw gauge"),
    ("kPowerGaugeFill", path(CANVAS, GAUGE_BACK, GAUGE_FILL), "the fill image of the hero's draw gauge"),
    ("kSkeleton", SKELETON, "the node of a unit's skeleton, under its model"),
    ("kAimPoint", AIM_POINT, "where shots at a figure aim"),
    ("kFrontPoint", FRONT_POINT, "a figure's front edge"),
    ("kBackPoint", BACK_POINT, "a figure's back edge"),
    ("kShadow", SHADOW, "a figure's shadow"),
    ("kHeroBody", path(MODEL, HERO_LEG, HERO_BODY), "the hero's body skeleton, on his hip"),
    ("kHeroBow", path(MODEL, HERO_BOW), "the hero's bow skeleton"),
    ("kHeroArmFront", path(MODEL, HERO_ARM_FRONT), "the hero's bow arm"),
    ("kFieldsTag", FIELDS, "the tag (and name) of the scene node holding the two fields"),
    ("kFarBackgrounds", FAR_BACKGROUNDS, "the scene node holding the far backgrounds"),
    ("kMainField", MAIN_FIELD, "the main-mission field, child 0 of the fields"),
    ("kEndlessField", ENDLESS_FIELD, "the endless field, child 1 of the fields"),
    ("kFarNight", FAR_NIGHT, "endless mode's far background"),
    ("kFarMeadow", FAR_MEADOW, "one of the main missions' far backgrounds"),
    ("kFarForest", FAR_FOREST, "the other"),
    ("kPlayerBase", PLAYER_BASE, "the player's base in each field"),
    ("kEnemyBase", ENEMY_BASE, "the opponent's base in each field"),
]


def names_header():
    lines = ["#pragma once", "// Written by tools/make_battle_templates.py from its table of shared names; edit",
             "// them there. The nodes and paths of the generated templates and battle scene", "// that the game looks up.",
             "namespace TarnGame::TemplateNames {", ""]
    for name, value, meaning in SHARED_NAMES:
        lines += [f"// {meaning[0].upper() + meaning[1:]}.", f'inline constexpr const char* {name} = "{value}";']
    return "\n".join(lines + ["", "}  // namespace TarnGame::TemplateNames", ""])


# Units with special cases in the combat rules.
WITCHES = {"114"}
# A rolling log takes no blows at all, so nothing on the field could end it: it breaks
# by itself this many seconds after it is summoned. The knob sets what a log is worth:
# long enough to roll through a line and batter what stands behind it, short enough
# that an army which outlasts it (fliers it cannot touch, a wall of hit points) wins.
ROLLING_LOGS = {"111": 18}
DEATH_RAGDOLL = 2
# The bone each thrower's projectiles leave from (the hero's is "shou"); others
# shoot from their root.
LAUNCH_BONES = {"101": "wuqi", "104": "chazi", "106": "bone2", "107": "shou0", "112": "bone2",
                "113": "bone4", "116": "bone2"}
HERO_LAUNCH_BONE = "shou"
# Ragdoll units that collapse where they fall instead of flying off with the blow.
RAGDOLLS_WITHOUT_PUSH = {"115", "108", "113"}


def bone_names(path):
    return {bone["name"] for bone in json.loads((RES / (path + ".json")).read_text())["bones"]}


def attack_movement(skeleton_path, bone):
    """The attack movement, with the bone its projectiles leave from when there is one."""
    if not bone:
        return {"type": "AttackMovement"}
    if bone not in bone_names(skeleton_path):
        sys.exit(f"make_battle_templates: {skeleton_path} has no launch bone {bone!r}")
    return {"type": "AttackMovement", "launchBone": bone}


def bone_extent(path):
    """The box (min x, min y, max x, max y) of a skeleton's bones in the setup pose."""
    data = json.loads((RES / (path + ".json")).read_text())
    world = {}
    xs, ys = [0.0], [0.0]
    for bone in data["bones"]:
        parent = world.get(bone.get("parent"), (0.0, 0.0, 0.0))
        px, py, prot = parent
        r = math.radians(prot)
        x, y = bone.get("x", 0.0), bone.get("y", 0.0)
        wx = px + x * math.cos(r) - y * math.sin(r)
        wy = py + x * math.sin(r) + y * math.cos(r)
        rot = prot + bone.get("rotation", 0.0)
        world[bone["name"]] = (wx, wy, rot)
        length = bone.get("length", 0.0)
        tip = (wx + length * math.cos(math.radians(rot)), wy + length * math.sin(math.radians(rot)))
        xs += [wx, tip[0]]
        ys += [wy, tip[1]]
    return min(xs), min(ys), max(xs), max(ys)


def r3(v):
    return round(v, 3)


def node(name, components=None, children=None, position=None, tag=None, active=None):
    n = {"name": name}
    if tag:
        n["tag"] = tag
    if active is not None:
        n["active"] = active
    if position:
        n["transform"] = {"position": [r3(p) for p in position]}
    if components:
        n["components"] = components
    if children:
        n["children"] = children
    return n


def trigger_box(name, tag, centre, size):
    return node(name, [{"type": "BoxCollider2D", "size": [r3(size[0]), r3(size[1])], "isTrigger": True}],
                position=[centre[0], centre[1], 0], tag=tag)


def body_box(centre, size):
    """A figure's body trigger: hurt by shots and blows, and pushed back by the
    opposing bodies it touches. Trigger pairs need a body on one side, so it rides
    on a kinematic one."""
    box = trigger_box("BodyBox", "Body", centre, size)
    box["components"] += [{"type": "Rigidbody2D", "bodyType": "Kinematic", "gravityScale": 0},
                          {"type": "Collisioner"}]
    return box


def health_bar(height, width=0.9, shown=False, side="player"):
    """The bar over a figure: background and fill; the loader gives a unit's both
    their sprites, a base keeps its own side's."""
    rect = {"type": "RectTransform", "sizeDelta": [width, 0.12]}
    fill = node(BLOOD_FILL, [dict(rect), {"type": "Image", "sprite": "Sprites/Battle/hpbar_" + side + "_fill",
                                           "imageType": "Filled", "fillMethod": "Horizontal", "fillOrigin": 0,
                                           "fillAmount": 1}])
    down = node(BLOOD_BACK, [dict(rect), {"type": "Image", "sprite": "Sprites/Battle/hpbar_" + side + "_back"}],
                [fill], active=shown)
    # Damage numbers rise from just above the bar, drawn at a hundredth of a unit per
    # pixel of font so that the animation's offsets read as pixels.
    texts = {"name": "HUDText", "transform": {"position": [0, 0.2, 0], "scale": [0.02, 0.02, 1]},
             "components": [{"type": "RectTransform", "sizeDelta": [200, 40]},
                            {"type": "HUDText", "controllers": ["Anim/HUDText/Rise"], "fontSize": 30,
                             "color": "#ff5a48"}]}
    return node(CANVAS, [{"type": "Canvas", "renderMode": "WorldSpace", "sortingLayer": "UI"},
                           {"type": "RectTransform", "sizeDelta": [width, 0.12]}], [down, texts],
                position=[0, height + 0.25, 0])


def shadow(width):
    shade = node(SHADOW, [{"type": "SpriteRenderer", "sprite": "Sprites/Battle/shadow", "sortingLayer": "Default"}])
    shade["transform"] = {"position": [0, 0.02, 0], "scale": [r3(max(width, 0.5) / 0.8), 1, 1]}
    return shade


def movements(attack):
    return ([{"type": t} for t in ("IdleMovement", "GroundMovement")] + [attack] +
            [{"type": t} for t in ("DodgeMovement", "DamageMovement", "DeathMovement")])


def unit_template(unit):
    uid = unit["Id"]
    skeleton_path = "Skeleton/Unit/" + unit["resourceFileName"]
    x0, y0, x1, y1 = bone_extent(skeleton_path)
    sky = unit["selfType"] == 2
    height = max(y1 - min(y0, 0.0), 0.8)
    width = max(x1 - x0, 0.6)
    base_y = min(y0, 0.0)
    skin = "default" if uid == "999" else "1"
    skeleton_components = [
        {"type": "SkeletonAnimation", "skeletonData": skeleton_path, "initialSkinName": skin,
         "animationName": "IDLE0", "loop": True},
        {"type": "MeshRenderer", "sortingLayer": "Character"},
        {"type": "AnimationBridge"},
        {"type": "CharacterHurtBox"},
        {"type": "HurtFlashEffect"},
    ]
    if unit["deathType"] == DEATH_RAGDOLL:
        skeleton_components += [{"type": "SkeletonRagdoll2D", "rootBoneName": "bone", "thickness": 0.15,
                                 "colliderLayer": "Ragdoll"},
                                {"type": "DeathRagdoll2D"} | ({"pushesBone": False} if uid in RAGDOLLS_WITHOUT_PUSH
                                                               else {})]
    head_h = min(0.35, height * 0.3)
    model = node(MODEL, children=[
        node("Body"),
        node(SKELETON, skeleton_components),
        trigger_box("Head", "Head", (0, base_y + height - head_h / 2), (width * 0.6, head_h)),
        body_box((0, base_y + (height - head_h) / 2), (width * 0.8, height - head_h)),
        node(AIM_POINT, position=[0, base_y + height * 0.55, 0]),
        node(FRONT_POINT, position=[width * 0.45, 0, 0]),
        node(BACK_POINT, position=[-width * 0.45, 0, 0]),
    ])
    character = {"type": "Character", "Skeleton": path(MODEL, SKELETON), "sideWidth": r3(width * 0.5),
                 "sideHeight": r3(height * 0.5)}
    if uid in WITCHES:
        character["isWitch"] = True
    if uid in ROLLING_LOGS:
        character["isRollingLog"] = True
    attack = attack_movement(skeleton_path, LAUNCH_BONES.get(uid))
    components = [character] + movements(attack) + [{"type": "BloodPanel", "bloodBar": path(CANVAS, BLOOD_BACK, BLOOD_FILL), "hudText": path(CANVAS, "HUDText")}]
    if uid in ROLLING_LOGS:
        components.append({"type": "DestroySelf", "LifeCycle": ROLLING_LOGS[uid]})
    children = [model, shadow(width) if not sky else shadow(width * 0.6), health_bar(base_y + height)]
    return node(unit["resourceFileName"], components, children)


def base_template(name, skeleton_path, skin, side):
    """A base: the figure under Model, its bar under Sprite/Canvas."""
    x0, y0, x1, y1 = bone_extent(skeleton_path)
    height = max(y1 - min(y0, 0.0), 2.5)
    width = max(x1 - x0, 2.0)
    model = node(MODEL, children=[
        node("Body"),
        node(SKELETON, [
            {"type": "SkeletonAnimation", "skeletonData": skeleton_path, "initialSkinName": skin,
             "animationName": "IDLE0", "loop": True},
            {"type": "MeshRenderer", "sortingLayer": "Character", "sortingOrder": -100},
            {"type": "AnimationBridge"},
            {"type": "CharacterHurtBox"},
            {"type": "HurtFlashEffect"},
        ]),
        trigger_box("Head", "Head", (0, height * 0.85), (width * 0.5, height * 0.3)),
        trigger_box("BodyBox", "Body", (0, height * 0.4), (width * 0.8, height * 0.8)),
        node(AIM_POINT, position=[0, height * 0.5, 0]),
        node(FRONT_POINT, position=[width * 0.45, 0, 0]),
        node(BACK_POINT, position=[-width * 0.45, 0, 0]),
    ])
    canvas = health_bar(height + 0.1, 1.8, shown=True, side=side)
    sprite = node(BASE_SPRITE, [{"type": "SpriteRenderer", "sortingLayer": "Character", "sortingOrder": -101}],
                  [canvas])
    return node(name, [{"type": "Character", "Skeleton": path(MODEL, SKELETON), "isBase": True},
                       {"type": "IdleMovement"}, {"type": "DamageMovement"}, {"type": "DeathMovement"},
                       {"type": "BloodPanel", "bloodBar": path(BASE_SPRITE, CANVAS, BLOOD_BACK, BLOOD_FILL),
                        "hudText": path(BASE_SPRITE, CANVAS, "HUDText")}],
                [model, sprite, shadow(width)])


def hero_template():
    """The hero: leg skeleton at the root of the figure, body on its hip bone, bow in
    the hand, cloak on the back behind the body."""
    def part(name, order, extra=None, children=None, position=None):
        comps = [{"type": "SkeletonAnimation", "skeletonData": "Skeleton/Hero/" + name, "initialSkinName": "cloth00"
                  if name != HERO_BOW else "bow00", "animationName": "IDLE", "loop": True},
                 {"type": "MeshRenderer", "sortingLayer": "Character", "sortingOrder": order}]
        return node(name, comps + (extra or []), children, position=position)

    bow = part(HERO_BOW, 3, [{"type": "BoneFollower", "skeletonAnimation": path(MODEL, HERO_LEG, HERO_BODY), "boneName": "shou",
                           "mode": "follow", "followPosition": True, "followRotation": True}])
    cloak = part("Cloak", -1, [{"type": "BoneFollower", "skeletonAnimation": path(MODEL, HERO_LEG, HERO_BODY), "boneName": "shenti2",
                                "mode": "follow", "followPosition": True, "followRotation": False}])
    body = part(HERO_BODY, 1, [{"type": "BoneFollower", "skeletonAnimation": path(MODEL, HERO_LEG), "boneName": "bone",
                             "mode": "follow", "followPosition": True, "followRotation": False},
                            {"type": "AnimationBridge", "skeletonAnimation": path(MODEL, HERO_LEG, HERO_BODY)},
                            {"type": "CharacterHurtBox"}])
    leg = part(HERO_LEG, 0, [{"type": "SkeletonRagdoll2D", "rootBoneName": "bone", "thickness": 0.15,
                           "colliderLayer": "Ragdoll"}])
    def arm(name, bone):
        return node(name, [{"type": "BoneFollower", "skeletonAnimation": path(MODEL, HERO_LEG, HERO_BODY), "boneName": bone,
                            "mode": "follow", "followPosition": True, "followRotation": True}])

    model = node(MODEL, children=[
        leg | {"children": [body]},
        bow, cloak,
        trigger_box("Head", "Head", (0, 1.25), (0.35, 0.3)),
        body_box((0, 0.6), (0.5, 1.0)),
        # The bow arm and the drawing arm, which a tap turns toward where it aims.
        arm(HERO_ARM_FRONT, "gebo0_1"), arm(HERO_ARM_BACK, "gebo1_1"),
        node(AIM_POINT, position=[0, 0.75, 0]),
        node(FRONT_POINT, position=[0.3, 0, 0]),
        node(BACK_POINT, position=[-0.3, 0, 0]),
    ])
    # The bow and cloak follow bones of the body, which rides on the leg's hip.
    gauge_rect = {"type": "RectTransform", "sizeDelta": [0.9, 0.1]}
    gauge = node(GAUGE_BACK, [dict(gauge_rect), {"type": "Image", "sprite": "Sprites/Battle/gauge_back"}],
                 [node(GAUGE_FILL, [dict(gauge_rect), {"type": "Image", "sprite": "Sprites/Battle/gauge_fill",
                                                         "imageType": "Filled", "fillMethod": "Horizontal",
                                                         "fillAmount": 0}])], active=False,
                 position=[0, 0.18, 0])
    canvas = health_bar(1.45)
    canvas["children"].append(gauge)
    # The arms' rest angles in the world, with the body upright: the bow arm points
    # level and forward, the drawing arm 30 degrees below it.
    arms = [{"arm": path(MODEL, HERO_ARM_FRONT), "initRotation": 0}, {"arm": path(MODEL, HERO_ARM_BACK), "initRotation": -30}]
    return node("Player", [{"type": "Character", "Skeleton": path(MODEL, HERO_LEG, HERO_BODY), "isLeaderPlayer": True},
                           {"type": "IdleMovement"}, {"type": "PlayerMovement"},
                           attack_movement("Skeleton/Hero/Body", HERO_LAUNCH_BONE),
                           {"type": "DamageMovement"}, {"type": "DeathMovement"},
                           {"type": "BloodPanel", "bloodBar": path(CANVAS, BLOOD_BACK, BLOOD_FILL), "hudText": path(CANVAS, "HUDText")},
                           {"type": "PlayerController", "Leg": path(MODEL, HERO_LEG), "Body": path(MODEL, HERO_LEG, HERO_BODY),
                            "Bow": path(MODEL, HERO_BOW)},
                           {"type": "ArmController", "armUnitList": arms}],
                [model, shadow(0.7), canvas])


# Projectiles: their sprite and the look of their flight effects.
PROJECTILES = {
    "Arrow": ("arrow", "#f2e2b0"), "Javelin": ("javelin", "#e8d8a0"), "Fireball": ("fireball", "#ff9a3c"),
    "DarkBolt": ("darkbolt", "#b070ff"), "BallistaBolt": ("ballista_bolt", "#d8c890"),
    "CrossbowBolt": ("crossbow_bolt", "#e0d0a0"), "CannonBall": ("cannonball", "#707070"),
    "IceShard": ("iceshard", "#a8e8ff"), "Bomb": ("bomb", "#404040"),
}


def projectile_template(name, sprite):
    return node(name, [{"type": "Projectile"}], [
        node("Sprite", [{"type": "SpriteRenderer", "sprite": "Sprites/Battle/" + sprite, "sortingLayer": "Effect"}]),
        node("Trail", [{"type": "SpriteRenderer", "sprite": "Sprites/Battle/" + sprite + "_trail",
                        "sortingLayer": "Effect", "sortingOrder": -1}], position=[-0.25, 0, 0]),
    ])


def outlined(shape, outline, width):
    if width and not outline.endswith("00"):
        shape["outline"] = outline
        shape["outlineWidth"] = width
    return shape


def poly(points, fill, outline="#1b1b24", width=3):
    return outlined({"type": "polygon", "points": points, "fill": fill}, outline, width)


def rect(x, y, w, h, fill, outline="#1b1b24", width=2, radius=None):
    shape = {"type": "roundedRect" if radius else "rect", "x": x, "y": y, "width": w, "height": h, "fill": fill}
    if radius:
        shape["radius"] = radius
    return outlined(shape, outline, width)


def battle_atlas():
    sprites = [
        {"name": "hpbar_opponent_back", "size": [96, 14], "shapes": [rect(1, 1, 94, 12, "#2a1418", radius=5)]},
        {"name": "hpbar_opponent_fill", "size": [96, 14], "shapes": [rect(1, 1, 94, 12, "#e0403a", "#7a1a18",
                                                                        radius=5)]},
        {"name": "hpbar_player_back", "size": [96, 14], "shapes": [rect(1, 1, 94, 12, "#142030", radius=5)]},
        {"name": "hpbar_player_fill", "size": [96, 14], "shapes": [rect(1, 1, 94, 12, "#46c86a", "#1a5a30",
                                                                      radius=5)]},
        {"name": "gauge_back", "size": [96, 12], "shapes": [rect(1, 1, 94, 10, "#201a10", radius=4)]},
        {"name": "gauge_fill", "size": [96, 12], "shapes": [rect(1, 1, 94, 10, "#f4c842", "#806010", radius=4)]},
        {"name": "shadow", "size": [80, 20], "shapes": [{"type": "ellipse", "center": [40, 10], "radii": [38, 8],
                                                        "fill": "#000000", "opacity": 0.3}]},
    ]
    shapes = {
        "arrow": [rect(2, 5, 40, 3, "#8a5a2a", width=1), poly([[42, 1], [54, 6.5], [42, 12]], "#c8c8d0"),
                  poly([[0, 1], [10, 6.5], [0, 12]], "#f2f2f2", width=1)],
        "javelin": [rect(2, 5, 56, 3, "#7a4a20", width=1), poly([[58, 1], [72, 6.5], [58, 12]], "#d0d0d8")],
        "fireball": [{"type": "circle", "center": [18, 18], "radius": 15, "fill": "#ff7a1a", "outline": "#8a2a00",
                      "outlineWidth": 2}, {"type": "circle", "center": [21, 20], "radius": 8, "fill": "#ffe07a"}],
        "darkbolt": [{"type": "circle", "center": [16, 16], "radius": 13, "fill": "#6a2ac0", "outline": "#200840",
                      "outlineWidth": 2}, {"type": "circle", "center": [18, 17], "radius": 6, "fill": "#d8b0ff"}],
        "ballista_bolt": [rect(2, 6, 70, 5, "#6a4020", width=1), poly([[72, 1], [90, 8.5], [72, 16]], "#b8b8c0")],
        "crossbow_bolt": [rect(2, 5, 34, 3, "#6a4020", width=1), poly([[36, 1], [46, 6.5], [36, 12]], "#c0c0c8")],
        "cannonball": [{"type": "circle", "center": [14, 14], "radius": 12, "fill": "#3a3a40", "outline": "#101014",
                        "outlineWidth": 2}, {"type": "circle", "center": [10, 18], "radius": 4, "fill": "#8a8a90"}],
        "iceshard": [poly([[2, 8], [20, 1], [40, 8], [20, 15]], "#a8e8ff", "#2a6a8a")],
        "bomb": [{"type": "circle", "center": [16, 14], "radius": 12, "fill": "#2a2a30", "outline": "#0a0a0c",
                  "outlineWidth": 2}, rect(13, 24, 6, 6, "#8a6a3a", width=1)],
    }
    sizes = {"arrow": [56, 13], "javelin": [74, 13], "fireball": [36, 36], "darkbolt": [32, 32],
             "ballista_bolt": [92, 17], "crossbow_bolt": [48, 13], "cannonball": [28, 28], "iceshard": [42, 16],
             "bomb": [32, 32]}
    for _, (sprite, colour) in PROJECTILES.items():
        sprites.append({"name": sprite, "size": sizes[sprite], "shapes": shapes[sprite]})
        sprites.append({"name": sprite + "_trail", "size": [40, 10], "shapes": [
            {"type": "ellipse", "center": [20, 5], "radii": [19, 4], "fill": colour, "opacity": 0.45}]})
    # The half-weapon sprites the interface table names (landed and flying shots).
    sprites += [
        {"name": "arrow_landed", "size": [34, 13], "shapes": shapes["arrow"][:1] + [poly([[0, 1], [10, 6.5], [0, 12]],
                                                                                          "#f2f2f2", width=1)]},
        {"name": "fireball_spent", "size": [36, 36], "shapes": [{"type": "circle", "center": [18, 18], "radius": 10,
                                                                 "fill": "#5a3020", "opacity": 0.7}]},
        {"name": "arrow_flying", "size": [56, 13], "shapes": shapes["arrow"]},
        {"name": "fireball_flying", "size": [36, 36], "shapes": shapes["fireball"]},
    ]
    return {"pixelsPerUnit": 100, "padding": 2, "sprites": sprites}


def bases(keep_x, statue_x, y):
    return [
        {"template": "Prefab/Character/Unit998", "name": PLAYER_BASE, "transform": {"position": [keep_x, y, 0]}},
        {"template": "Prefab/Character/Statue", "name": ENEMY_BASE, "transform": {"position": [statue_x, y, 0]}},
    ]


def fight_scene():
    # The camera and the three background looks come from tools/make_backgrounds.py.
    camera = {"template": "Prefab/Camera/BattleCamera"}
    manager = {"name": "FightSceneManager", "components": [
        {"type": "CharacterLoader"}, {"type": "EnemyFactory"}, {"type": "FightSceneManager"}]}
    # Child 0 holds the main-mission field, child 1 the endless one; each has its bases.
    bg_root = {"name": FIELDS, "tag": FIELDS, "children": [
        {"name": MAIN_FIELD, "children": bases(-8.3, 29.5, -1.6)},
        {"name": ENDLESS_FIELD, "active": False, "children": bases(-8.3, 30.8, -1.6)},
    ]}
    bg_far = {"name": FAR_BACKGROUNDS, "children": [
        {"template": "Prefab/Background/" + name, "name": name, "active": False}
        for name in (FAR_NIGHT, FAR_MEADOW, FAR_FOREST)]}
    ground = {"name": "Ground", "layer": "Ground", "tag": "Ground", "transform": {"position": [11.5, -3.0, 0]},
              "components": [{"type": "BoxCollider2D", "size": [80, 1.0]}]}
    # The screens' root: the fight HUD and everything pushed over it.
    canvas = make_ui_templates.ui_root()
    return {"roots": [camera, manager, bg_root, bg_far, ground, canvas]}


def outputs():
    files = {}
    for unit in TABLES["characterDataConfig"]["characterDataList"]:
        if unit["selfType"] == 4:
            files[RES / "Prefab" / "Character" / (unit["resourceFileName"] + ".json")] = base_template(
                unit["resourceFileName"], "Skeleton/Base/Keep", "1", "player")
        else:
            files[RES / "Prefab" / "Character" / (unit["resourceFileName"] + ".json")] = unit_template(unit)
    files[RES / "Prefab" / "Character" / "Statue.json"] = base_template("Statue", "Skeleton/Base/Statue", "default", "opponent")
    files[RES / "Prefab" / "Character" / "Player.json"] = hero_template()
    for name, (sprite, _) in PROJECTILES.items():
        files[RES / "Prefab" / "Projectile" / (name + ".json")] = projectile_template(name, sprite)
    files[RES / "Sprites" / "Battle.json"] = battle_atlas()
    scene = fight_scene()
    files[ROOT / "assets" / "Scenes" / "FightScene.json"] = scene
    files[ROOT / "assets" / "Scenes" / "FightScene_Test.json"] = scene
    written = {file: json.dumps(content, indent=1) + "\n" for file, content in files.items()}
    written[NAMES_HEADER] = names_header()
    return written


def main():
    return generated.write_or_check(outputs(), ROOT)


if __name__ == "__main__":
    sys.exit(main())
