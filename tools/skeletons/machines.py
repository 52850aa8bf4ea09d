"""The rigs that are not two-legged: engines of war, beasts and the log."""

import math

from rig import Part, Rig, arc, blade, ellipse, limb, poly, rrect
from style import shade


def _common(r, idle_bones, move, hit, die, strikes, attack, recycled, second=None, locked=None):
    """Fills the animation set from a few poses."""
    r.anim("IDLE0", idle_bones(1.0))
    r.anim("IDLE1", idle_bones(1.6))
    r.anim("IDLE2", locked or idle_bones(2.6))
    r.anim("MOBILE0", move(0.8))
    r.anim("MOBILE1", move(0.5))
    r.anim("BACK", move(0.9, back=True))
    r.anim("HIT", hit)
    r.anim("DIE", die, events=[(die[-1][0] - 0.05, "dead")] if recycled else ())
    r.anim("ATTACK0", attack(strikes[0]), events=[(t, "hit") for t in strikes[0]])
    if second:
        r.anim("ATTACK1", second(strikes[1]), events=[(t, "hit") for t in strikes[1]])


def _wheel(r, slot, bone, radius):
    spokes = []
    for i in range(3):
        a = i * 60
        spokes.append((str(i), Part(rrect(radius * 1.7, radius * 0.16, radius * 0.05), "leather", rot=a, outline=False)))
    r.slot(slot, bone, "wheel", {"wheel": Part(ellipse(radius * 2, radius * 2, 20), "wood")})
    for name, p in spokes:
        r.slot(slot + "_spoke" + name, bone, "spoke", {"spoke": p})
    r.slot(slot + "_hub", bone, "hub", {"hub": Part(ellipse(radius * 0.5, radius * 0.5, 12), "metal")})


def _roll(bones, d, back=False):
    s = 1 if back else -1
    return [(d * i / 3, {b: s * 120 * i for b in bones}, "lin") for i in range(4)]


def ballista(strikes, recycled):
    r = Rig()
    r.bone("root")
    r.bone("bone", "root", 0, 0.42)
    r.bone("lun0", "bone", 0.3, -0.2)
    r.bone("lun1", "bone", -0.35, -0.2)
    r.bone("jia", "bone", 0.0, 0.18, rot=8)
    r.bone("gong", "jia", 0.3, 0.1)
    r.bone("xian", "jia", -0.1, 0.1)
    r.slot("frame", "bone", "frame", {"frame": Part(poly([(-0.6, -0.12), (0.55, -0.12), (0.45, 0.1), (-0.5, 0.1)]), "wood")})
    r.slot("banner", "bone", "banner", {"banner": Part(poly([(-0.55, 0.05), (-0.55, 0.6), (-0.25, 0.52), (-0.35, 0.4),
                                                            (-0.25, 0.28), (-0.5, 0.2)]), "main")})
    _wheel(r, "wheel1", "lun1", 0.2)
    r.slot("rail", "jia", "rail", {"rail": Part(rrect(0.95, 0.09, 0.03), "wood")})
    r.slot("bolt", "jia", "bolt", {"bolt": Part(blade(0.75, 0.05, 0.12), "metal", x=-0.15, y=0.09)})
    r.slot("prod", "gong", "prod", {"prod": Part(poly(arc(0, 0, 0.12, 0.42, -90, 90, 12) + arc(0, 0, 0.06, 0.36, 90, -90, 12)),
                                                 "main2")})
    r.slot("trim", "jia", "trim", {"trim": Part(rrect(0.22, 0.12, 0.04), "trim", x=-0.28)})
    _wheel(r, "wheel0", "lun0", 0.22)

    idle = lambda d: [(0, {"jia": 0}), (d / 2, {"jia": 1.5, "bone": (0, 0, -0.01)}), (d, {"jia": 0})]

    def move(d, back=False):
        f = _roll(["lun0", "lun1"], d, back)
        for i, fr in enumerate(f):
            fr[1]["bone"] = (0, 0, 0.015 if i % 2 else 0)
        return f

    hit = [(0, {}, "out"), (0.06, {"bone": (-4, -0.05, 0), "jia": 4}), (0.3, {})]
    die = [(0, {}, "in"), (0.3, {"bone": (-12, -0.05, -0.1), "jia": -20, "lun0": -30}),
           (0.7, {"bone": (-18, -0.1, -0.22), "jia": -35, "lun0": -40, "lun1": 10}), (1.2, {"bone": (-18, -0.1, -0.22), "jia": -35})]

    def attack(ts):
        t = ts[0]
        return [(0, {}, "in"), (t * 0.9, {"bone": (0, 0.02, 0), "jia": 3}), (t, {"bone": (0, -0.12, 0), "jia": -4}, "out"),
                (t + 0.2, {"bone": (0, -0.06, 0)}), (t + 0.55, {})]

    _common(r, idle, move, hit, die, strikes, attack, recycled)
    r.anims["ATTACK0"]["slots"] = {"bolt": {"attachment": [{"time": 0, "name": "bolt"}, {"time": strikes[0][0], "name": None},
                                                           {"time": strikes[0][0] + 0.4, "name": "bolt"}]}}
    return r


def cannon(strikes, recycled):
    r = Rig()
    r.bone("root")
    r.bone("bone", "root", 0, 0.34)
    r.bone("lun0", "bone", 0.05, -0.08)
    r.bone("paoguan", "bone", 0.0, 0.12, rot=18, length=0.7)
    r.bone("bone4", "paoguan", 0.72, 0)
    r.slot("trail", "bone", "trail", {"trail": Part(poly([(-0.7, -0.28), (-0.55, -0.32), (0.2, 0.02), (0.05, 0.12)]), "wood")})
    barrel = poly([(-0.28, -0.17), (0.62, -0.12), (0.62, -0.15), (0.74, -0.15), (0.74, 0.15), (0.62, 0.15), (0.62, 0.12),
                   (-0.28, 0.17)] + arc(-0.28, 0, 0.17, 0.17, 90, 270, 8)[1:-1])
    r.slot("barrel", "paoguan", "barrel", {"barrel": Part(barrel, "metal")})
    r.slot("band", "paoguan", "band", {"band": Part(rrect(0.08, 0.36, 0.02), "trim", x=0.2)})
    r.slot("stripe", "paoguan", "stripe", {"stripe": Part(rrect(0.34, 0.09, 0.03), "main", x=-0.05)})
    _wheel(r, "wheel", "lun0", 0.3)
    r.slot("flash", "bone4", None, {"flash": Part(poly([(0, -0.1), (0.2, -0.18), (0.15, -0.05), (0.35, 0), (0.15, 0.05),
                                                        (0.2, 0.18), (0, 0.1)]), "glow", outline=False, light=1.4, dark=1.0)})
    idle = lambda d: [(0, {"paoguan": 0}), (d / 2, {"paoguan": 2}), (d, {"paoguan": 0})]

    def move(d, back=False):
        f = _roll(["lun0"], d, back)
        for i, fr in enumerate(f):
            fr[1]["bone"] = (0, 0, 0.012 if i % 2 else 0)
            fr[1]["paoguan"] = -2 if i % 2 else 0
        return f

    hit = [(0, {}, "out"), (0.06, {"bone": (-5, -0.04, 0), "paoguan": 6}), (0.3, {})]
    die = [(0, {}, "in"), (0.3, {"bone": (-10, -0.05, -0.08), "paoguan": -25}), (0.6, {"bone": (-20, -0.1, -0.2), "paoguan": -30}),
           (1.2, {"bone": (-20, -0.1, -0.2), "paoguan": -30})]

    def attack(ts):
        t = ts[0]
        return [(0, {}, "in"), (t * 0.8, {"paoguan": 4, "bone": (0, 0.02, 0)}), (t, {"paoguan": 12, "bone": (3, -0.16, 0)}, "out"),
                (t + 0.25, {"paoguan": 6, "bone": (0, -0.08, 0)}), (t + 0.6, {})]

    _common(r, idle, move, hit, die, strikes, attack, recycled)
    t = strikes[0][0]
    r.anims["ATTACK0"]["slots"] = {"flash": {"attachment": [{"time": 0, "name": None}, {"time": t, "name": "flash"},
                                                            {"time": t + 0.12, "name": None}]}}
    return r


def rolling_log(strikes, recycled):
    r = Rig()
    r.bone("root")
    r.bone("bone", "root", 0, 0.45)
    r.bone("gun", "bone")
    r.slot("log", "gun", "log", {"log": Part(ellipse(0.9, 0.9, 28), "wood")})
    r.slot("ring", "gun", "ring", {"ring": Part(ellipse(0.58, 0.58, 24), lambda p: shade(p["wood"], 1.25), outline=False)})
    r.slot("core", "gun", "core", {"core": Part(ellipse(0.25, 0.25, 16), lambda p: shade(p["wood"], 0.8), outline=False)})
    for i in range(8):
        a = i * 45
        x, y = 0.45 * math.cos(math.radians(a)), 0.45 * math.sin(math.radians(a))
        r.slot("spike%d" % i, "gun", "spike", {"spike": Part(poly([(0, -0.07), (0.2, 0), (0, 0.07)]), "metal",
                                                             x=x * 0.92, y=y * 0.92, rot=a)})
    r.slot("band0", "gun", "band", {"band": Part(rrect(0.12, 0.92, 0.04), "main", x=-0.2, outline=True)})
    r.slot("band1", "gun", "band", {"band": Part(rrect(0.12, 0.92, 0.04), "main2", x=0.2, outline=True)})
    idle = lambda d: [(0, {"gun": 0, "bone": (0, 0, 0)}), (d / 2, {"gun": -4, "bone": (0, 0, 0.01)}), (d, {"gun": 0})]

    def move(d, back=False):
        f = _roll(["gun"], d * 0.9, back)
        for i, fr in enumerate(f):
            fr[1]["bone"] = (0, 0, 0.03 if i % 2 else 0)
        return f

    hit = [(0, {}, "out"), (0.06, {"bone": (0, -0.08, 0.04), "gun": 10}), (0.3, {})]
    die = [(0, {}, "in"), (0.25, {"bone": (0, 0.2, 0.2), "gun": -120}, "in"), (0.6, {"bone": (0, 0.35, 0), "gun": -200}),
           (1.0, {"bone": (0, 0.4, -0.05), "gun": -200})]

    def attack(ts):
        t = ts[0] if ts[0] > 0 else 0.2
        return [(0, {}, "in"), (t, {"gun": -100, "bone": (0, 0.1, 0.1)}, "out"), (t + 0.25, {"gun": -200, "bone": (0, 0.15, 0)}),
                (t + 0.5, {"gun": -300})]

    _common(r, idle, move, hit, die, strikes, attack, recycled)
    return r


def bat_swarm(strikes, recycled):
    r = Rig()
    r.bone("root")
    r.bone("bone", "root", 0, 0.5)
    spots = [(-0.35, 0.15, 0.9), (0.2, 0.35, 1.0), (0.05, -0.2, 1.1)]
    for i, (x, y, s) in enumerate(spots):
        b = r.bone("bat%d" % i, "bone", x, y)
        r.bone("bat%d_w0" % i, b, 0.02 * s, 0.04 * s, world=160)
        r.bone("bat%d_w1" % i, b, -0.02 * s, 0.04 * s, world=20)
        wing = poly([(0, 0), (0.1 * s, 0.12 * s), (0.32 * s, 0.08 * s), (0.42 * s, -0.02 * s), (0.3 * s, -0.02 * s),
                     (0.22 * s, -0.1 * s), (0.1 * s, -0.06 * s)])
        r.slot("bat%d_wb" % i, "bat%d_w0" % i, "wing", {"wing": Part(wing, lambda p: shade(p["main2"], 0.8), sy=-1)})
        r.slot("bat%d_body" % i, b, "body", {"body": Part(ellipse(0.2 * s, 0.24 * s, 16), "fur")})
        r.slot("bat%d_ears" % i, b, "ears", {"ears": Part(poly([(-0.07 * s, 0.08 * s), (-0.05 * s, 0.2 * s), (0, 0.1 * s),
                                                                (0.05 * s, 0.2 * s), (0.07 * s, 0.08 * s)]), "fur")})
        r.slot("bat%d_eye" % i, b, "eye", {"eye": Part(ellipse(0.05 * s, 0.04 * s, 8), "eye", x=0.05 * s, y=0.03 * s,
                                                       outline=False, light=1.3, dark=1.0)})
        r.slot("bat%d_band" % i, b, "band", {"band": Part(rrect(0.16 * s, 0.04 * s, 0.015 * s), "main", y=-0.04 * s)})
        r.slot("bat%d_wf" % i, "bat%d_w1" % i, "wing", {"wing": Part(wing, "main2")})

    def flap(d, amp=40, extra=None):
        frames = []
        for j in range(5):
            up = j % 2 == 0
            pose = {}
            for i in range(3):
                ph = up if i != 1 else not up
                pose["bat%d_w0" % i] = -amp if ph else amp * 0.6
                pose["bat%d_w1" % i] = amp if ph else -amp * 0.6
                pose["bat%d" % i] = (0, 0, 0.03 if ph else -0.02)
            for key, v in (extra or {}).items():
                pose[key] = v
            frames.append((d * j / 4, pose, "ease"))
        return frames

    idle = lambda d: flap(d * 0.4)

    def move(d, back=False):
        return flap(d * 0.5, 50, {"bone": (8 if back else -10, 0, 0)})

    hit = [(0, {}, "out"), (0.06, {"bone": (15, -0.1, 0.05)}), (0.3, {})]
    die = [(0, {}, "in"), (0.3, {"bone": (40, 0, -0.2), "bat0_w0": 60, "bat1_w1": -60}, "in"),
           (0.8, {"bone": (100, 0, -0.5), "bat0_w0": 70, "bat1_w1": -70, "bat2_w0": 60}), (1.1, {"bone": (100, 0, -0.5)})]

    def attack(ts):
        t = ts[0]
        f = flap(t + 0.4, 55)
        f[1][1]["bone"] = (10, -0.1, 0.1)
        f[2][1]["bone"] = (-25, 0.35, -0.15)
        f = [(0, f[0][1]), (t * 0.7, f[1][1], "in"), (t, f[2][1], "out"), (t + 0.2, f[3][1]), (t + 0.4, f[0][1])]
        return f

    _common(r, idle, move, hit, die, strikes, attack, recycled)
    return r
