"""The two bases: the player's keep and the host's statue."""

from rig import Part, Rig, arc, ellipse, poly, rrect
from style import shade


def _base_anims(r, sway_bones, recycled=False):
    def sway(d, a):
        return [(0, {b: 0 for b in sway_bones}), (d / 2, {b: a * (1 + i * 0.5) for i, b in enumerate(sway_bones)}),
                (d, {b: 0 for b in sway_bones})]
    r.anim("IDLE0", sway(1.6, 8))
    r.anim("IDLE1", sway(2.4, 5))
    r.anim("IDLE2", sway(3.2, 3))
    r.anim("HIT", [(0, {"bone": (0, 0, 0)}, "out"), (0.04, {"bone": (-1.5, -0.04, 0)}), (0.1, {"bone": (1, 0.03, 0)}),
                   (0.25, {"bone": (0, 0, 0)})])
    r.anim("DIE", [(0, {"bone": (0, 0, 0)}, "in"), (0.2, {"bone": (-2, -0.05, 0)}), (0.6, {"bone": (-6, -0.1, -0.6)}, "in"),
                   (1.2, {"bone": (-8, -0.15, -1.4)})], events=[(1.15, "dead")] if recycled else ())


def keep():
    r = Rig()
    r.bone("root")
    r.bone("bone", "root")
    r.bone("flag", "bone", 0.0, 3.25, length=0.6)
    r.bone("flag2", "flag", 0.3, 0)
    stone = "stone"
    dark = lambda p: shade(p["stone"], 0.7)
    r.slot("tower_back", "bone", "tower", {"tower": Part(rrect(1.0, 2.2, 0.06), dark, x=-0.75, y=1.1)})
    r.slot("wall", "bone", "wall", {"wall": Part(rrect(2.4, 1.5, 0.08), stone, y=0.75)})
    merlons = []
    for i in range(6):
        merlons.append(Part(rrect(0.28, 0.3, 0.05), stone, x=-1.05 + i * 0.42, y=1.55))
    for i, p in enumerate(merlons):
        r.slot("merlon%d" % i, "bone", "merlon", {"merlon": p})
    r.slot("tower", "bone", "tower", {"tower": Part(rrect(1.2, 2.75, 0.08), stone, y=1.38)})
    for i in range(3):
        r.slot("tmerlon%d" % i, "bone", "merlon", {"merlon": Part(rrect(0.3, 0.3, 0.05), stone, x=-0.42 + i * 0.42, y=2.85)})
    r.slot("roof", "bone", "roof", {"roof": Part(poly([(-0.75, 2.95), (0.75, 2.95), (0, 3.75)]), "main")})
    r.slot("pole", "bone", "pole", {"pole": Part(rrect(0.05, 0.6, 0.02), "wood", y=3.95)})
    r.slot("flag", "flag", "flag", {"flag": Part(poly([(0.0, 0.55), (0.6, 0.45), (0.45, 0.32), (0.6, 0.2), (0.0, 0.15)]), "main2")})
    r.slot("gate", "bone", "gate", {"gate": Part(poly(arc(0, 0.55, 0.36, 0.35, 0, 180, 10) + [(-0.36, 0), (0.36, 0)]), "wood")})
    r.slot("gate_trim", "bone", "trim", {"trim": Part(rrect(0.08, 0.85, 0.03), "trim", y=0.45)})
    r.slot("window", "bone", "window", {"window": Part(rrect(0.2, 0.4, 0.1), "#1d1a2b", y=2.2)})
    r.slot("banner", "bone", "banner", {"banner": Part(poly([(-0.3, 2.0), (0.3, 2.0), (0.3, 1.1), (0, 1.25), (-0.3, 1.1)]), "main")})
    r.slot("emblem", "bone", "emblem", {"emblem": Part(ellipse(0.26, 0.26, 16), "trim", y=1.7)})
    _base_anims(r, ["flag", "flag2"])
    return r


def statue():
    r = Rig()
    r.bone("root")
    r.bone("bone", "root")
    r.bone("flame0", "bone", -0.95, 1.3)
    r.bone("flame1", "bone", 0.95, 1.3)
    r.bone("banner", "bone", 0.0, 2.2, world=-90)
    stone = "stone"
    r.slot("plinth", "bone", "plinth", {"plinth": Part(rrect(2.2, 0.6, 0.08, top_w=1.9), stone, y=0.3)})
    r.slot("plinth2", "bone", "plinth", {"plinth": Part(rrect(1.6, 0.4, 0.06), lambda p: shade(p["stone"], 0.85), y=0.75)})
    for i, x in enumerate((-0.95, 0.95)):
        r.slot("brazier%d" % i, "bone", "brazier", {"brazier": Part(poly([(x - 0.2, 1.2), (x + 0.2, 1.2), (x + 0.1, 0.9), (x - 0.1, 0.9)]),
                                                                  "metal")})
        r.slot("pillar%d" % i, "bone", "pillar", {"pillar": Part(rrect(0.12, 0.9, 0.03), "metal", x=x, y=0.45)})
        r.slot("flame%d" % i, "flame%d" % i, "flame", {"flame": Part(poly([(-0.15, 0), (0.15, 0), (0.08, 0.2), (0, 0.42), (-0.08, 0.2)]),
                                                                   "glow", outline=False, light=1.4, dark=0.9)})
    r.slot("body", "bone", "body", {"body": Part(poly([(-0.55, 0.95), (0.55, 0.95), (0.5, 2.1), (0.7, 2.35), (-0.7, 2.35), (-0.5, 2.1)]),
                                                 "trim")})
    r.slot("banner", "banner", "banner", {"banner": Part(poly([(0, -0.3), (0, 0.3), (0.95, 0.3), (1.15, 0), (0.95, -0.3)]), "main")})
    r.slot("head", "bone", "head", {"head": Part(rrect(0.7, 0.7, 0.2), stone, y=2.7)})
    r.slot("horns", "bone", "horns", {"horns": Part(poly([(-0.35, 2.85), (-0.8, 3.0), (-0.75, 3.5), (-0.55, 3.1), (0.55, 3.1), (0.75, 3.5),
                                                          (0.8, 3.0), (0.35, 2.85)]), "main2")})
    r.slot("eyes", "bone", "eyes", {"eyes": Part(poly([(-0.25, 2.75), (-0.05, 2.7), (-0.08, 2.78), (0.08, 2.78), (0.05, 2.7), (0.25, 2.75),
                                                       (0.2, 2.85), (-0.2, 2.85)]), "eye", outline=False, light=1.3, dark=1.0)})
    _base_anims(r, ["banner"])
    for name in ("IDLE0", "IDLE1", "IDLE2"):
        d = r.anims[name]["bones"]["banner"]["rotate"][-1]["time"]
        r.anims[name]["bones"]["flame0"] = {"scale": [{"time": 0, "x": 1, "y": 1}, {"time": d / 2, "x": 0.9, "y": 1.2},
                                                      {"time": d, "x": 1, "y": 1}]}
        r.anims[name]["bones"]["flame1"] = {"scale": [{"time": 0, "x": 1, "y": 1.15}, {"time": d / 2, "x": 1.05, "y": 0.9},
                                                      {"time": d, "x": 1, "y": 1.15}]}
    return r
