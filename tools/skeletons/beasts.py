"""Winged beasts: the gryphon bomber and the drake."""

from machines import _common
from rig import Part, Rig, arc, ellipse, limb, poly, rrect
from style import shade


def _wing(r, slot, bone, span, colour):
    pts = [(0, -0.05), (span * 0.3, 0.12 * span), (span * 0.75, 0.2 * span), (span, 0.08 * span), (span * 0.8, -0.02 * span),
           (span * 0.62, -0.16 * span), (span * 0.45, -0.06 * span), (span * 0.3, -0.2 * span), (span * 0.15, -0.08 * span)]
    r.slot(slot, bone, "wing", {"wing": Part(poly(pts), colour)})


def _flight(r, d, wings, body="bone", amp=35, lean=0.0, extra=None):
    frames = []
    for j in range(5):
        up = j % 2 == 0
        pose = {w: (amp if up else -amp * 0.7) * (1 if i == 0 else 1.1) for i, w in enumerate(wings)}
        pose[body] = (lean, 0, 0.05 if not up else -0.02)
        for key, v in (extra or {}).items():
            pose[key] = v
        frames.append((d * j / 4, pose))
    return frames


def gryphon(strikes, recycled):
    r = Rig()
    r.bone("root")
    r.bone("bone", "root", 0, 0.4)
    r.bone("tou", "bone", 0.42, 0.18, rot=10)
    r.bone("wing1", "bone", -0.05, 0.18, world=150)
    r.bone("wing0", "bone", 0.05, 0.2, world=130)
    r.bone("tail", "bone", -0.45, 0.0, world=190, length=0.4)
    r.bone("leg0", "bone", 0.25, -0.15, world=-80, length=0.25)
    r.bone("leg1", "bone", -0.25, -0.12, world=-100, length=0.25)
    r.bone("bone2", "bone", 0.1, -0.4)
    _wing(r, "wing_back", "wing1", 0.85, lambda p: shade(p["main2"], 0.8))
    r.slot("tail", "tail", "tail", {"tail": Part(limb(0.4, 0.07, 0.04), "fur")})
    r.slot("tuft", "tail", "tuft", {"tuft": Part(ellipse(0.16, 0.12, 12), "fur", x=0.42)})
    r.slot("leg1", "leg1", "leg", {"leg": Part(limb(0.25, 0.06, 0.05), lambda p: shade(p["fur"], 0.8))})
    r.slot("body", "bone", "body", {"body": Part(ellipse(0.95, 0.5, 28), "fur")})
    r.slot("chest", "bone", "chest", {"chest": Part(ellipse(0.42, 0.42, 20), "cloth", x=0.28, y=0.06)})
    r.slot("saddle", "bone", "saddle", {"saddle": Part(rrect(0.36, 0.14, 0.05), "main", y=0.22, x=-0.05)})
    r.slot("saddle_trim", "bone", "trim", {"trim": Part(rrect(0.4, 0.05, 0.02), "trim", y=0.16, x=-0.05)})
    r.slot("bomb", "bone2", "bomb", {"bomb": Part(ellipse(0.22, 0.22, 16), "#3a3644", y=0.08)})
    r.slot("fuse", "bone2", "fuse", {"fuse": Part(ellipse(0.07, 0.07, 8), "glow", y=0.2, outline=False, light=1.4)})
    r.slot("leg0", "leg0", "leg", {"leg": Part(limb(0.25, 0.06, 0.05), "fur")})
    r.slot("head", "tou", "head", {"head": Part(ellipse(0.36, 0.32, 20), "cloth", x=0.04, y=0.04)})
    r.slot("beak", "tou", "beak", {"beak": Part(poly([(0.14, 0.06), (0.34, 0.0), (0.28, -0.08), (0.14, -0.06)]), "trim")})
    r.slot("crest", "tou", "crest", {"crest": Part(poly([(-0.14, 0.1), (-0.34, 0.22), (-0.2, 0.02)]), "main2")})
    r.slot("eye", "tou", "eye", {"eye": Part(ellipse(0.06, 0.07, 10), "eye", x=0.1, y=0.08, outline=False, light=1.3)})
    _wing(r, "wing_front", "wing0", 0.95, "main2")
    wings = ["wing0", "wing1"]
    idle = lambda d: _flight(r, d * 0.6, wings, extra={"tail": 5, "tou": 3})
    move = lambda d, back=False: _flight(r, d * 0.6, wings, amp=42, lean=6 if back else -6)
    hit = [(0, {}, "out"), (0.06, {"bone": (14, -0.08, 0.05), "tou": 20}), (0.3, {})]
    die = [(0, {}, "in"), (0.3, {"bone": (30, 0, -0.1), "wing0": 40, "wing1": 30, "tou": 30}, "in"),
           (0.8, {"bone": (80, -0.1, -0.6), "wing0": 60, "wing1": 50, "tou": 40}), (1.1, {"bone": (80, -0.1, -0.6)})]

    def attack(ts):
        t = ts[0]
        f = _flight(r, t + 0.45, wings, amp=40)
        f[1][1]["bone"] = (-8, 0, 0.08)
        f[2][1]["bone"] = (6, 0, 0.0)
        f[2][1]["leg0"] = 30
        return [(0, f[0][1]), (t * 0.7, f[1][1], "in"), (t, f[2][1], "out"), (t + 0.2, f[3][1]), (t + 0.45, f[0][1])]

    _common(r, idle, move, hit, die, strikes, attack, recycled)
    t = strikes[0][0]
    r.anims["ATTACK0"]["slots"] = {"bomb": {"attachment": [{"time": 0, "name": "bomb"}, {"time": t, "name": None},
                                                           {"time": t + 0.4, "name": "bomb"}]}}
    return r


def drake(strikes, recycled):
    r = Rig()
    r.bone("root")
    r.bone("bone", "root", 0, 0.6)
    r.bone("neck0", "bone", 0.45, 0.15, world=45, length=0.3)
    r.bone("neck1", "neck0", 0.3, 0, world=20, length=0.28)
    r.bone("tou", "neck1", 0.28, 0, world=-10, length=0.3)
    r.bone("jaw", "tou", 0.05, -0.06, rot=0)
    r.bone("wing1", "bone", -0.05, 0.25, world=140)
    r.bone("wing0", "bone", 0.1, 0.3, world=120)
    r.bone("tail0", "bone", -0.55, 0, world=195, length=0.45)
    r.bone("tail1", "tail0", 0.45, 0, rot=-15, length=0.4)
    r.bone("leg0", "bone", 0.3, -0.2, world=-75, length=0.3)
    r.bone("leg1", "bone", -0.3, -0.2, world=-105, length=0.3)
    r.bone("kou", "tou", 0.38, -0.04)
    _wing(r, "wing_back", "wing1", 1.25, lambda p: shade(p["main2"], 0.75))
    r.slot("tail1", "tail1", "tail", {"tail": Part(poly([(0, -0.09), (0.4, -0.02), (0.55, 0.0), (0.4, 0.02), (0, 0.09)]), "main")})
    r.slot("tail0", "tail0", "tail", {"tail": Part(limb(0.47, 0.15, 0.09), "main")})
    r.slot("leg1", "leg1", "leg", {"leg": Part(limb(0.3, 0.1, 0.07), lambda p: shade(p["main"], 0.8))})
    r.slot("body", "bone", "body", {"body": Part(ellipse(1.25, 0.62, 30), "main")})
    r.slot("belly", "bone", "belly", {"belly": Part(ellipse(0.9, 0.3, 24), "trim", y=-0.14, x=0.05)})
    r.slot("neck0", "neck0", "neck", {"neck": Part(limb(0.32, 0.15, 0.12), "main")})
    r.slot("neck1", "neck1", "neck", {"neck": Part(limb(0.3, 0.12, 0.11), "main")})
    r.slot("jaw", "jaw", "jaw", {"jaw": Part(poly([(0, -0.02), (0.34, -0.04), (0.3, -0.1), (0.02, -0.1)]), lambda p: shade(p["main"], 0.85))})
    r.slot("fire", "kou", None, {"fire": Part(poly([(0, -0.04), (0.5, -0.18), (0.95, -0.1), (1.05, 0), (0.95, 0.12), (0.5, 0.16), (0, 0.04)]),
                                             "glow", outline=False, light=1.5, dark=0.95)})
    r.slot("head", "tou", "head", {"head": Part(poly([(-0.06, -0.08), (0.05, 0.14), (0.22, 0.12), (0.42, 0.02), (0.4, -0.05),
                                                      (0.05, -0.06)]), "main")})
    r.slot("horn", "tou", "horn", {"horn": Part(poly([(0.0, 0.1), (-0.25, 0.26), (0.08, 0.14)]), "cloth")})
    r.slot("eye", "tou", "eye", {"eye": Part(ellipse(0.06, 0.05, 10), "eye", x=0.16, y=0.06, outline=False, light=1.3)})
    r.slot("leg0", "leg0", "leg", {"leg": Part(limb(0.3, 0.1, 0.07), "main")})
    _wing(r, "wing_front", "wing0", 1.35, "main2")
    wings = ["wing0", "wing1"]
    idle = lambda d: _flight(r, d * 0.8, wings, amp=25, extra={"neck0": 4, "tou": -4, "tail0": 6})
    move = lambda d, back=False: _flight(r, d * 0.8, wings, amp=35, lean=5 if back else -5, extra={"tail1": 10})
    hit = [(0, {}, "out"), (0.06, {"bone": (10, -0.08, 0.05), "neck0": 20, "tou": 15}), (0.35, {})]
    die = [(0, {}, "in"), (0.35, {"bone": (25, 0, -0.15), "neck0": 30, "wing0": 40, "wing1": 30}, "in"),
           (0.9, {"bone": (60, -0.1, -0.6), "neck0": 60, "tou": 30, "wing0": 70}), (1.3, {"bone": (60, -0.1, -0.6), "neck0": 60})]

    def attack(ts):
        t, end = ts[0], ts[-1]
        rear = {"bone": (8, -0.05, 0.05), "neck0": 30, "neck1": 20, "tou": 10, "wing0": 30, "wing1": 30}
        breath = {"bone": (-6, 0.05, 0), "neck0": -25, "neck1": -15, "tou": -10, "jaw": -25, "wing0": -20, "wing1": -20}
        return [(0, {}, "in"), (t * 0.85, rear, "in"), (t, breath, "out"), (end + 0.1, dict(breath, neck0=-30)),
                (end + 0.5, {})]

    _common(r, idle, move, hit, die, strikes, attack, recycled)
    t, end = strikes[0][0], strikes[0][-1]
    r.anims["ATTACK0"]["slots"] = {"fire": {"attachment": [{"time": 0, "name": None}, {"time": t, "name": "fire"},
                                                           {"time": end + 0.15, "name": None}]}}
    return r
