"""The army's two-legged archetypes, described compactly: build, look, weapon, attacks."""

import gear
import humanoid as h
import motions as m
from style import mix


def _chest(name):
    return dict(plate=h.plate_chest, sash=h.sash_chest, bare=h.bare_chest, ribs=h.ribs_chest, cross=h.cross_chest)[name]


# id: (build, look, weapon, first attack style, second attack style)
ARCHETYPES = {
    "100": (h.Build(), dict(helmet="helm", chest="plate"), "sword", "slash", None),
    "101": (h.Build(girth=0.9), dict(helmet="cap", chest="sash", barearms=True), "javelin", "thrust", None),
    "102": (h.Build(girth=1.2, k=1.05), dict(helmet="bucket", chest="plate", face=h.visor, face_over=True), "shield", "bash", None),
    "103": (h.Build(girth=1.1, arms=1.1), dict(helmet="horned", chest="bare", barearms=True, face=h.beard, sleeve="skin"),
            "axe", "slash", "roar"),
    "104": (h.Build(girth=0.95), dict(helmet="wizard", body="robe", chest="sash", sleeve="main"), "fork", "thrust", None),
    "105": (h.Build(k=1.45, girth=1.4, head=0.85, legs=0.85, arms=1.2),
            dict(skin="ogre", face=h.tusks, chest="bare", barearms=True, sleeve=lambda p: mix(p["skin"], "#86a655", 0.75),
                 helmet="horned"), "club", "smash", None),
    "106": (h.Build(girth=0.9), dict(helmet="hood", chest="sash", cape="main2"), "bow", "bow", None),
    "107": (h.Build(girth=0.95), dict(helmet="cowl", body="robe", face=h.shadow_face, eyec="glow", chest="cross",
                                      sleeve="main2"), "skull", "cast", "summon"),
    "110": (h.Build(girth=1.0), dict(helmet="mitre", body="robe", chest="cross", main="cloth", sleeve="cloth",
                                     skirtc="main"), "sun", "cast", None),
    "112": (h.Build(girth=1.05), dict(helmet="helm", chest="plate", face=h.beard), "crossbow", "recoil", None),
    "114": (h.Build(girth=0.9), dict(helmet="wizard", body="robe", chest="sash", sleeve="main2", main="main2",
                                     skirtc="main"), "crystal", "cast", "curse"),
    "115": (h.Build(k=1.5, girth=1.6, head=0.8, legs=0.8, arms=1.3),
            dict(skin=None, face=None, chest="plate", barearms=True, sleeve="stone", legs="stone", boots="stone",
                 main="stone", skirtc="stone", beltc="main", eyec="glow"), None, "smash", "harden"),
    "999": (h.Build(girth=0.8), dict(helmet="helm", chest="ribs", face=h.skull, barearms=True, sleeve="skin", legs="skin",
                                     eyec="glow", main="main", skirtc="main2"), "sword", "slash", None),
}


def _weapon(r, name, ts):
    if name == "sword":
        return gear.sword(r)
    if name == "javelin":
        return gear.javelin(r, ts[0])
    if name == "shield":
        return gear.tower_shield(r)
    if name == "axe":
        return gear.axe(r)
    if name == "fork":
        return gear.fork(r)
    if name == "club":
        return gear.club(r)
    if name == "bow":
        return gear.bow(r)
    if name in ("skull", "sun", "crystal"):
        return gear.staff(r, name)
    if name == "crossbow":
        return gear.crossbow(r)
    return {"gebo0_1": 15, "gebo0_2": 30}


def _attack(r, style, ts, guard):
    if style == "slash":
        return m.slash(r, ts, guard)
    if style == "smash":
        return m.slash(r, ts, guard, big=1.6)
    if style == "thrust":
        return m.thrust(r, ts, guard)
    if style == "bash":
        return m.bash(r, ts, guard)
    if style == "bow":
        return m.draw_bow(r, ts, guard)
    if style == "recoil":
        return m.recoil(r, ts, guard)
    if style == "cast":
        return m.cast(r, ts, guard)
    if style in ("summon", "roar", "harden", "curse"):
        return m.raise_both(r, ts, guard, dur=1.0 if style != "roar" else 0.8)
    raise ValueError(style)


def build_humanoid(uid, strikes, recycled):
    build, look, weapon, first, second = ARCHETYPES[uid]
    look = dict(look)
    if look.get("chest"):
        look["chest"] = _chest(look["chest"])
    if uid == "115":
        look["skin"] = None
    r = h.make_humanoid(build, look)
    if uid == "115":
        # A golem is all stone: its head and hands too.
        for slot in ("head", "hand0", "hand1"):
            for part in r.parts[slot].values():
                part.colour = "stone"
    ts1 = strikes[0]
    guard = _weapon(r, weapon, ts1)
    m.base_motions(r, guard)
    m.add_death(r, recycled)
    frames = _attack(r, first, ts1, guard)
    slots = getattr(r, "javelin_slot", None)
    r.anim("ATTACK0", frames, events=[(t, "hit") for t in ts1], slots=slots)
    if second:
        ts2 = strikes[1] or [0.35]
        r.anim("ATTACK1", _attack(r, second, ts2, guard), events=[(t, "hit") for t in ts2])
    return r
