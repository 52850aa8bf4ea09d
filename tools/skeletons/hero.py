"""The hero archer, as four skeletons the game stacks: Leg, Body on Leg's "bone",
Bow on Body's "shou", Cloak on Body's "shenti2"."""

import humanoid as h
from rig import Part, Rig, arc, ellipse, limb, poly, rrect
from style import BOW_TRIM, BOW_WOOD, CLOTH_MAIN, CLOTH_TRIM, PLAYER

HERO_ANIMS = ("IDLE", "IDLE1", "MOBILE", "MOBILE1", "BACK", "HIT", "DIE", "attack_prepare_bow", "attack_bow")
DRAW, XING, XINGLE = 1.5, 0.5, 1.45


def cloth_palettes():
    out = []
    for i in range(10):
        p = dict(PLAYER["2"])
        p["main"], p["trim"] = CLOTH_MAIN[i], CLOTH_TRIM[i]
        out.append(("cloth%02d" % i, p))
    return out


def bow_palettes():
    out = []
    for i in range(10):
        p = dict(PLAYER["2"])
        p["wood"], p["trim"] = BOW_WOOD[i], BOW_TRIM[i]
        out.append(("bow%02d" % i, p))
    return out


def _hold(r, pose, names):
    """Every hero animation on a skeleton that only holds or sways."""
    for n in names:
        if n not in r.anims:
            r.anim(n, pose(n))


def leg():
    r = Rig()
    k = 1.0
    thigh, shin = 0.27, 0.25
    hip = thigh + shin + 0.06
    r.bone("root")
    r.bone("bone", "root", 0, hip)
    for i, dx in ((1, -0.05), (0, 0.05)):
        r.bone("tui%d_1" % i, "bone", dx, -0.02, world=-90, length=thigh)
        r.bone("tui%d_2" % i, "tui%d_1" % i, thigh, 0, length=shin)
        r.bone("jiao%d" % i, "tui%d_2" % i, shin, 0, world=0)
    for i in (1, 0):
        dim = (lambda key: (lambda p: h.shade(p[key], 0.82))) if i == 1 else (lambda key: key)
        r.slot("leg%d_1" % i, "tui%d_1" % i, "leg", {"leg": Part(limb(thigh, 0.075, 0.064), dim("leather"))})
        r.slot("leg%d_2" % i, "tui%d_2" % i, "leg", {"leg": Part(limb(shin, 0.064, 0.056), dim("leather"))})
        r.slot("foot%d" % i, "jiao%d" % i, "foot", {"foot": Part(rrect(0.2, 0.09, 0.04), dim("wood"), x=0.035, y=-0.01)})
    r.slot("skirt", "bone", "skirt", {"skirt": Part(poly([(-0.17, 0.06), (0.17, 0.06), (0.21, -0.18), (-0.21, -0.18)]),
                                                    "main", upright=True)})
    r.slot("belt", "bone", "belt", {"belt": Part(rrect(0.38, 0.07, 0.025), "trim", upright=True, y=0.05)})
    r.hip_y, r.k = hip, k
    import motions as m
    m.base_motions(r)
    for src, dst in (("IDLE0", "IDLE"), ("MOBILE0", "MOBILE")):
        r.anims[dst] = r.anims.pop(src)
    r.anims.pop("IDLE2")
    r.anim("DIE", r.death_frames, events=[(1.05, "dead")])
    stance = {"tui0_1": 10, "tui0_2": -10, "tui1_1": -10, "tui1_2": -6, "jiao0": 0, "jiao1": 10}
    r.anim("attack_prepare_bow", [(0, stance), (DRAW, stance)])
    r.anim("attack_bow", [(0, stance, "out"), (0.12, dict(stance, bone=(0, -0.03, 0))), (0.45, stance)])
    r.anims["HIT"].pop("slots", None)
    r.anims["DIE"].pop("slots", None)
    r.anims["IDLE"]
    return r


def body():
    r = Rig()
    t1, t2, hr = 0.19, 0.19, 0.24
    r.k, r.hip_y = 1.0, 0.0
    r.bone("root")
    r.bone("bone", "root")
    r.bone("shenti", "bone", 0, 0, world=90, length=t1)
    r.bone("shenti2", "shenti", t1, 0, length=t2)
    r.bone("tou", "shenti2", t2, 0, length=0.45)
    x, y = r.at("shenti2", 0.02, t2 * 0.8)
    r.bone("gebo0_1", "shenti2", x, y, world=0, length=0.17)
    r.bone("gebo0_2", "gebo0_1", 0.17, 0, length=0.16)
    r.bone("shou", "gebo0_2", 0.16, 0)
    x, y = r.at("shenti2", -0.03, t2 * 0.8)
    r.bone("gebo1_1", "shenti2", x, y, world=-30, length=0.17)
    r.bone("gebo1_2", "gebo1_1", 0.17, 0, rot=120, length=0.16)
    r.bone("shou1", "gebo1_2", 0.16, 0)
    dim = lambda key: (lambda p: h.shade(p[key], 0.82))
    r.slot("arm1_1", "gebo1_1", "arm", {"arm": Part(limb(0.17, 0.062, 0.056), dim("main"))})
    r.slot("arm1_2", "gebo1_2", "arm", {"arm": Part(limb(0.16, 0.056, 0.05), dim("cloth"))})
    r.slot("hand1", "shou1", "hand", {"hand": Part(ellipse(0.12, 0.12, 16), dim("skin"))})
    r.slot("quiver", "shenti2", "quiver", {"quiver": Part(rrect(0.12, 0.42, 0.05), "leather", upright=True, x=-0.17, y=0.12,
                                                          rot=-20)})
    r.slot("torso", "shenti", "torso", {"torso": Part(rrect(0.36, 0.4, 0.11, top_w=0.39), "main", upright=True, y=0.17)})
    r.slot("sash", "shenti2", "sash", {"sash": Part(poly([(-0.16, 0.17), (-0.06, 0.17), (0.18, -0.12), (0.08, -0.14)]),
                                                    "trim", upright=True)})
    r.slot("head", "tou", "head", {"head": Part(ellipse(hr * 2, hr * 1.95, 28), "skin", upright=True, y=hr * 0.92)})
    r.slot("eye", "tou", "eye", {"eye": Part(ellipse(0.058, 0.088, 12), "eye", upright=True, x=hr * 0.48, y=hr * 1.05,
                                             outline=False),
                                 "eye_closed": Part(rrect(0.07, 0.02, 0.009), "eye", upright=True, x=hr * 0.48, y=hr,
                                                    outline=False)})
    hood, plume = h.hood(hr, hr * 0.92, 1.0)
    hood.colour = "main"
    r.slot("hood", "tou", "hood", {"hood": hood})
    r.slot("arm0_1", "gebo0_1", "arm", {"arm": Part(limb(0.17, 0.062, 0.056), "main")})
    r.slot("arm0_2", "gebo0_2", "arm", {"arm": Part(limb(0.16, 0.056, 0.05), "cloth")})
    r.slot("hand0", "shou", "hand", {"hand": Part(ellipse(0.12, 0.12, 16), "skin")})
    breathe = {"shenti": -2, "tou": 3, "bone": (0, 0, -0.01)}
    r.anim("IDLE", [(0, {}), (0.5, breathe), (1.0, {})])
    r.anim("IDLE1", [(0, {}), (0.8, {"tou": 8, "shenti": 2}), (1.6, {"tou": -3}), (2.4, {})])
    walk = lambda d, lean: [(0, {"shenti": lean}), (d / 2, {"shenti": lean - 2, "tou": 2}), (d, {"shenti": lean})]
    r.anim("MOBILE", walk(0.8, -3))
    r.anim("MOBILE1", walk(0.52, -10))
    r.anim("BACK", walk(0.9, 4))
    r.anim("HIT", [(0, {}, "out"), (0.07, {"shenti": 16, "tou": 18, "gebo0_1": 20, "gebo1_1": 25}), (0.35, {})])
    r.anim("DIE", [(0, {}, "out"), (0.1, {"shenti": 16, "tou": 18}), (0.5, {"shenti": 30, "tou": 20, "gebo0_1": 60, "gebo1_1": 50}),
                   (1.1, {"shenti": 10, "tou": -10, "gebo0_1": 90, "gebo1_1": 70})], events=[(1.05, "dead")])
    # The draw: the string hand comes to the bow, then pulls back to the cheek.
    reach = {"gebo1_1": 35, "gebo1_2": -70}
    full = {"gebo1_1": 10, "gebo1_2": -15, "shenti": 3, "tou": 2}
    r.anim("attack_prepare_bow", [(0, {}, "in"), (0.25, reach, "ease"), (XING, {"gebo1_1": 25, "gebo1_2": -45}, "ease"),
                                  (XINGLE, full), (DRAW, full)])
    r.anim("attack_bow", [(0, full, "out"), (0.08, {"gebo1_1": -15, "gebo1_2": 10, "shenti": 6, "tou": 5}), (0.45, {})])
    return r


def bow():
    r = Rig()
    r.k = 1.0
    r.bone("root")
    r.bone("bone", "root")
    r.bone("gong0", "bone", -0.04, 0.03, world=80, length=0.4)
    r.bone("gong1", "bone", -0.04, -0.03, world=-80, length=0.4)
    r.bone("xian", "bone", -0.14, 0)
    r.bone("shou", "bone", 0.0, 0.0)
    r.slot("string0", "gong0", "string", {"string": Part(rrect(0.42, 0.014, 0.006), "cloth", x=0.2, y=0.0, outline=False)})
    r.slot("arrow", "xian", "arrow", {"arrow": Part(poly([(0, -0.014), (0.58, -0.014), (0.58, -0.04), (0.68, 0), (0.58, 0.04),
                                                          (0.58, 0.014), (0, 0.014), (-0.06, 0.05), (-0.02, 0), (-0.06, -0.05)]),
                                                    "trim")})
    limb_shape = poly(arc(0, 0, 0.42, 0.1, 0, 180, 1) and [(0, -0.03), (0.25, -0.01), (0.42, -0.05), (0.44, -0.01), (0.26, 0.04),
                                                           (0, 0.04)])
    r.slot("limb0", "gong0", "limb", {"limb": Part(limb_shape, "wood")})
    r.slot("limb1", "gong1", "limb", {"limb": Part(limb_shape, "wood", sy=-1)})
    r.slot("grip", "bone", "grip", {"grip": Part(rrect(0.09, 0.14, 0.03), "trim")})
    rest = {}
    r.anim("IDLE", [(0, rest), (1.0, rest)])
    full = {"xian": (0, -0.32, 0), "gong0": 18, "gong1": -18}
    r.anim("attack_prepare_bow", [(0, rest, "in"), (0.25, rest), (XING, {"xian": (0, -0.15, 0), "gong0": 7, "gong1": -7}),
                                  (XINGLE, full), (DRAW, full)],
           events=[(XING, "xing"), (XINGLE, "xingle")])
    r.anim("attack_bow", [(0, full, "out"), (0.06, {"xian": (0, 0.05, 0), "gong0": -5, "gong1": 5}), (0.3, rest)],
           slots={"arrow": {"attachment": [{"time": 0, "name": None}, {"time": 0.3, "name": "arrow"}]}})
    _hold(r, lambda n: [(0, rest), (0.5, rest)], HERO_ANIMS)
    return r


def cloak():
    r = Rig()
    r.k = 1.0
    r.bone("root")
    r.bone("bone", "root")
    r.bone("pifeng1", "bone", -0.04, 0.0, world=-100, length=0.3)
    r.bone("pifeng2", "pifeng1", 0.3, 0, length=0.3)
    r.slot("cape1", "pifeng1", "cape", {"cape": Part(poly([(0, -0.1), (0.32, -0.14), (0.32, 0.16), (0, 0.12)]), "main")})
    r.slot("cape2", "pifeng2", "cape", {"cape": Part(poly([(0, -0.14), (0.34, -0.2), (0.4, 0.0), (0.34, 0.22), (0, 0.16)]), "main")})
    r.slot("clasp", "bone", "clasp", {"clasp": Part(ellipse(0.09, 0.09, 12), "trim")})
    sway = lambda d, a: [(0, {"pifeng1": 0, "pifeng2": 0}), (d / 2, {"pifeng1": -a, "pifeng2": -a * 1.5}), (d, {})]
    r.anim("IDLE", sway(1.2, 4))
    r.anim("IDLE1", sway(2.4, 6))
    r.anim("MOBILE", sway(0.8, 12))
    r.anim("MOBILE1", [(0, {"pifeng1": -25, "pifeng2": -30}), (0.26, {"pifeng1": -32, "pifeng2": -40}), (0.52, {"pifeng1": -25, "pifeng2": -30})])
    r.anim("BACK", [(0, {"pifeng1": 10, "pifeng2": 14}), (0.45, {"pifeng1": 14, "pifeng2": 20}), (0.9, {"pifeng1": 10, "pifeng2": 14})])
    r.anim("HIT", [(0, {}, "out"), (0.07, {"pifeng1": -20, "pifeng2": -25}), (0.35, {})])
    r.anim("DIE", [(0, {}), (0.5, {"pifeng1": -40, "pifeng2": -20}), (1.1, {"pifeng1": -60, "pifeng2": -10})], events=[(1.05, "dead")])
    _hold(r, lambda n: sway(DRAW if n == "attack_prepare_bow" else 0.45, 3), HERO_ANIMS)
    return r
