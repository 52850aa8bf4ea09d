"""Weapons and shields: each adds its bones under a hand and its slots to the rig."""

from humanoid import attach
from rig import Part, arc, blade, ellipse, limb, poly, rrect
from style import INVISIBLE


def sword(r, length=0.5, world=70, metal="metal"):
    k = r.k
    r.bone("wuqi", "shou0", 0, 0, world=world, length=length * k)
    attach(r, "weapon", "wuqi", [
        ("blade", Part(blade(length * k, 0.09 * k, 0.2), metal, x=0.05 * k)),
        ("guard", Part(rrect(0.055 * k, 0.22 * k, 0.022 * k), "trim", x=0.05 * k)),
        ("hilt", Part(limb(0.08 * k, 0.032 * k, 0.03 * k), "leather", x=-0.05 * k)),
    ])
    return {"gebo0_1": 30, "gebo0_2": 45}


def axe(r):
    k = r.k
    r.bone("wuqi", "shou0", 0, 0, world=80, length=0.55 * k)
    attach(r, "weapon", "wuqi", [
        ("haft", Part(limb(0.6 * k, 0.035 * k, 0.03 * k), "wood", x=-0.1 * k)),
        ("head", Part(poly([(0.32 * k, 0.02 * k), (0.42 * k, 0.2 * k), (0.55 * k, 0.22 * k), (0.56 * k, -0.2 * k),
                            (0.44 * k, -0.18 * k), (0.34 * k, -0.04 * k)]), "metal")),
    ])
    return {"gebo0_1": 25, "gebo0_2": 50}


def club(r):
    k = r.k
    r.bone("wuqi", "shou0", 0, 0, world=75, length=0.7 * k)
    pts = arc(0.62 * k, 0, 0.14 * k, 0.14 * k, -90, 90, 8) + [(0.05 * k, 0.05 * k), (-0.08 * k, 0.04 * k),
                                                              (-0.08 * k, -0.04 * k), (0.05 * k, -0.05 * k)]
    attach(r, "weapon", "wuqi", [
        ("club", Part(poly(pts), "wood")),
        ("band", Part(rrect(0.06 * k, 0.22 * k, 0.02 * k), "metal", x=0.5 * k)),
    ])
    return {"gebo0_1": 20, "gebo0_2": 40}


def javelin(r, ts):
    k = r.k
    r.bone("wuqi", "shou0", 0, 0, world=10, length=0.4 * k)
    attach(r, "weapon", "wuqi", [
        ("javelin", Part(poly([(-0.42 * k, -0.018 * k), (0.36 * k, -0.018 * k), (0.36 * k, -0.045 * k), (0.52 * k, 0),
                               (0.36 * k, 0.045 * k), (0.36 * k, 0.018 * k), (-0.42 * k, 0.018 * k)]), "wood")),
    ])
    # The javelin leaves the hand when it is thrown and a new one is drawn.
    r.javelin_slot = {"weapon_javelin": {"attachment": [{"time": 0, "name": "javelin"}, {"time": ts, "name": None},
                                                        {"time": ts + 0.3, "name": "javelin"}]}}
    return {"gebo0_1": -100, "gebo0_2": 70}


def fork(r):
    k = r.k
    r.bone("wuqi", "shou0", 0, 0, world=75, length=0.75 * k)
    r.bone("chazi", "wuqi", 0.75 * k, 0)
    prong = [(0.55 * k, -0.12 * k), (0.8 * k, -0.12 * k), (0.66 * k, -0.08 * k), (0.66 * k, -0.02 * k), (0.85 * k, 0),
             (0.66 * k, 0.02 * k), (0.66 * k, 0.08 * k), (0.8 * k, 0.12 * k), (0.55 * k, 0.12 * k), (0.6 * k, 0.03 * k),
             (0.6 * k, -0.03 * k)]
    attach(r, "weapon", "wuqi", [
        ("shaft", Part(limb(0.65 * k, 0.028 * k, 0.028 * k), "wood", x=-0.3 * k)),
        ("prongs", Part(poly(prong), "metal")),
        ("flame", Part(ellipse(0.16 * k, 0.13 * k, 14), "glow", x=0.82 * k, outline=False, light=1.5, dark=1.0)),
    ])
    return {"gebo0_1": 35, "gebo0_2": 50}


def staff(r, top):
    """A staff with a head: "skull", "sun" or "crystal"."""
    k = r.k
    r.bone("wuqi", "shou0", 0, 0, world=85, length=0.6 * k)
    parts = [("shaft", Part(limb(0.85 * k, 0.03 * k, 0.028 * k), "wood", x=-0.35 * k))]
    if top == "skull":
        parts += [("orb", Part(ellipse(0.2 * k, 0.2 * k, 16), "glow", x=0.6 * k, outline=False, light=1.5, dark=1.0)),
                  ("head", Part(ellipse(0.16 * k, 0.15 * k, 14), "#e9e4d2", x=0.58 * k))]
    elif top == "sun":
        pts = []
        for i in range(16):
            rad = 0.16 * k if i % 2 == 0 else 0.1 * k
            import math
            a = math.radians(i * 22.5)
            pts.append((0.6 * k + rad * math.cos(a), rad * math.sin(a)))
        parts += [("sun", Part(poly(pts), "trim"))]
    else:
        parts += [("crystal", Part(poly([(0.45 * k, 0), (0.6 * k, 0.08 * k), (0.8 * k, 0), (0.6 * k, -0.08 * k)]), "glow",
                                   light=1.5, dark=0.9))]
    attach(r, "weapon", "wuqi", parts)
    return {"gebo0_1": 45, "gebo0_2": 55}


def bow(r):
    k = r.k
    r.bone("wuqi", "shou0", 0, 0, world=0, length=0.1 * k)
    r.bone("bone2", "wuqi", 0.06 * k, 0)
    limb_pts = arc(-0.12 * k, 0, 0.2 * k, 0.42 * k, -80, 80, 12)
    inner = arc(-0.12 * k, 0, 0.15 * k, 0.38 * k, 80, -80, 12)
    attach(r, "weapon", "wuqi", [
        ("string", Part(rrect(0.012 * k, 0.8 * k, 0.005 * k), "cloth", x=-0.11 * k, outline=False)),
        ("bow", Part(poly(limb_pts + inner), "wood")),
        ("arrow", Part(poly([(-0.35 * k, -0.012 * k), (0.05 * k, -0.012 * k), (0.05 * k, -0.035 * k), (0.13 * k, 0),
                             (0.05 * k, 0.035 * k), (0.05 * k, 0.012 * k), (-0.35 * k, 0.012 * k)]), "trim")),
    ])
    return {"gebo0_1": 78, "gebo0_2": -20, "gebo1_1": 60, "gebo1_2": 80}


def crossbow(r):
    k = r.k
    r.bone("wuqi", "shou0", 0, 0, world=0, length=0.3 * k)
    r.bone("bone2", "wuqi", 0.36 * k, 0)
    attach(r, "weapon", "wuqi", [
        ("stock", Part(rrect(0.55 * k, 0.08 * k, 0.03 * k), "wood", x=0.05 * k)),
        ("prod", Part(poly(arc(0.28 * k, 0, 0.08 * k, 0.26 * k, -90, 90, 10) + arc(0.28 * k, 0, 0.04 * k, 0.22 * k, 90, -90, 10)),
                      "metal")),
        ("bolt", Part(rrect(0.36 * k, 0.025 * k, 0.01 * k), "trim", x=0.16 * k, y=0.045 * k)),
    ])
    return {"gebo0_1": 70, "gebo0_2": 10, "gebo1_1": 75, "gebo1_2": 40}


def tower_shield(r):
    k = r.k
    pts = [(-0.2 * k, 0.3 * k), (0.2 * k, 0.3 * k), (0.22 * k, -0.15 * k), (0, -0.38 * k), (-0.22 * k, -0.15 * k)]
    attach(r, "shield", "gebo0_2", [
        ("shield", Part(poly(pts), "main", upright=True, x=0.12 * k, y=0.0)),
        ("boss", Part(ellipse(0.16 * k, 0.16 * k, 16), "trim", upright=True, x=0.12 * k, y=0.0)),
        ("rim", Part(rrect(0.36 * k, 0.05 * k, 0.02 * k), "metal", upright=True, x=0.12 * k, y=0.24 * k)),
    ])
    r.bone("wuqi", "shou1", 0, 0, world=70, length=0.35 * k)
    attach(r, "offhand", "wuqi", [("haft", Part(limb(0.32 * k, 0.025 * k, 0.025 * k), "wood", x=-0.04 * k)),
                                  ("mace", Part(ellipse(0.17 * k, 0.17 * k, 14), "metal", x=0.36 * k))])
    return {"gebo0_1": 40, "gebo0_2": 60, "gebo1_1": 30, "gebo1_2": 40}
