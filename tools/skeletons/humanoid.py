"""The two-legged rig most of the army shares, its body parts, gear and motions.

Bones (facing right, feet at y 0): root > bone (pelvis) > shenti > shenti2 (chest)
> tou (head); arms gebo0_1 > gebo0_2 > shou0 in front, gebo1_1 > gebo1_2 > shou1
behind; legs tui0_1 > tui0_2 > jiao0 and tui1_*. Weapons hang on bones below the
hands. Positive angles swing a hanging limb forward.
"""

from rig import Part, Rig, arc, blade, ellipse, limb, poly, rrect
from style import INVISIBLE, mix, shade


class Build:
    """Proportions; `k` scales the whole figure."""

    def __init__(self, k=1.0, girth=1.0, head=1.0, legs=1.0, arms=1.0):
        self.k, self.girth, self.head, self.legs, self.arms = k, girth, head, legs, arms


def skin_of(kind):
    if kind == "ogre":
        return lambda p: mix(p["skin"], "#86a655", 0.75)
    if kind == "bone":
        return "skin"
    return "skin"


def make_humanoid(b, look):
    """look: dict(helmet, body, skin, cape, beard, eyes). Returns the rig with the body built."""
    r = Rig()
    k = b.k
    thigh, shin = 0.27 * k * b.legs, 0.25 * k * b.legs
    hip_y = thigh + shin + 0.06 * k
    t1, t2 = 0.19 * k, 0.19 * k
    ua, fa = 0.17 * k * b.arms, 0.16 * k * b.arms
    w = 0.36 * k * b.girth
    hr = 0.235 * k * b.head
    skin = skin_of(look.get("skin"))

    r.bone("root")
    r.bone("bone", "root", 0, hip_y, length=0.0)
    r.bone("shenti", "bone", 0, 0, world=90, length=t1)
    r.bone("shenti2", "shenti", t1, 0, rot=0, length=t2)
    r.bone("tou", "shenti2", t2, 0, rot=0, length=hr * 2)
    sx, sy = r.at("shenti2", 0.0, t2 * 0.78)
    r.bone("gebo0_1", "shenti2", sx, sy - 0.0, world=-80, length=ua)
    r.bone("gebo0_2", "gebo0_1", ua, 0, rot=25, length=fa)
    r.bone("shou0", "gebo0_2", fa, 0, rot=0)
    bx, by = r.at("shenti2", -0.04 * k, t2 * 0.78)
    r.bone("gebo1_1", "shenti2", bx, by, world=-100, length=ua)
    r.bone("gebo1_2", "gebo1_1", ua, 0, rot=20, length=fa)
    r.bone("shou1", "gebo1_2", fa, 0, rot=0)
    r.bone("tui0_1", "bone", 0.05 * k, -0.02 * k, world=-90, length=thigh)
    r.bone("tui0_2", "tui0_1", thigh, 0, rot=0, length=shin)
    r.bone("jiao0", "tui0_2", shin, 0, world=0)
    r.bone("tui1_1", "bone", -0.05 * k, -0.02 * k, world=-90, length=thigh)
    r.bone("tui1_2", "tui1_1", thigh, 0, rot=0, length=shin)
    r.bone("jiao1", "tui1_2", shin, 0, world=0)

    lw = 0.072 * k * b.girth ** 0.5
    aw = 0.06 * k * b.girth ** 0.5
    sleeve = look.get("sleeve", "cloth")
    legc = look.get("legs", "leather")
    boot = look.get("boots", "leather")

    if look.get("cape"):
        r.slot("cape", "shenti2", "cape", {"cape": Part(poly([(-0.05 * k, t2 * 0.9), (0.05 * k, t2 * 0.9),
                                                              (-0.08 * k, -t1 - t2 * 0.9), (-0.30 * k, -t1 - t2 * 0.6)]),
                                                             look["cape"], upright=True)})
    # The limbs behind the body are drawn a shade darker, so the figure reads in depth.
    back = lambda key: (lambda p: shade(p.get(key, key) if isinstance(key, str) else key(p), 0.82))
    r.slot("arm1_1", "gebo1_1", "arm", {"arm": Part(limb(ua, aw, aw * 0.9), back(sleeve))})
    r.slot("arm1_2", "gebo1_2", "arm", {"arm": Part(limb(fa, aw * 0.9, aw * 0.8), back(skin) if look.get("barearms") else back(sleeve))})
    r.slot("hand1", "shou1", "hand", {"hand": Part(ellipse(0.12 * k, 0.12 * k, 16), back(skin))})
    r.slot("offhand", "shou1")
    r.slot("leg1_1", "tui1_1", "leg", {"leg": Part(limb(thigh, lw, lw * 0.85), back(legc))})
    r.slot("leg1_2", "tui1_2", "leg", {"leg": Part(limb(shin, lw * 0.85, lw * 0.75), back(legc))})
    r.slot("foot1", "jiao1", "foot", {"foot": Part(rrect(0.19 * k, 0.09 * k, 0.04 * k), back(boot), x=0.035 * k, y=-0.01 * k)})
    r.slot("leg0_1", "tui0_1", "leg", {"leg": Part(limb(thigh, lw, lw * 0.85), legc)})
    r.slot("leg0_2", "tui0_2", "leg", {"leg": Part(limb(shin, lw * 0.85, lw * 0.75), legc)})
    r.slot("foot0", "jiao0", "foot", {"foot": Part(rrect(0.19 * k, 0.09 * k, 0.04 * k), boot, x=0.035 * k, y=-0.01 * k)})

    body = look.get("body", "tunic")
    main = look.get("main", "main")
    if body == "robe":
        r.slot("skirt", "bone", "skirt", {"skirt": Part(poly([(-w * 0.42, 0.06 * k), (w * 0.42, 0.06 * k), (w * 0.62, -hip_y * 0.78),
                                                             (-w * 0.62, -hip_y * 0.78)]), main, upright=True)})
    else:
        r.slot("skirt", "bone", "skirt", {"skirt": Part(poly([(-w * 0.45, 0.05 * k), (w * 0.45, 0.05 * k), (w * 0.55, -0.17 * k),
                                                             (-w * 0.55, -0.17 * k)]), look.get("skirtc", "main2"), upright=True)})
    torso_h = (t1 + t2) * 1.02
    r.slot("torso", "shenti", "torso", {"torso": Part(rrect(w, torso_h, 0.11 * k, top_w=w * 1.08), main, upright=True,
                                                      y=torso_h * 0.5 - 0.03 * k)})
    r.slot("belt", "shenti", "belt", {"belt": Part(rrect(w * 1.04, 0.07 * k, 0.025 * k), look.get("beltc", "leather"),
                                                   upright=True, y=0.03 * k)})
    chest = look.get("chest")
    if chest:
        shape, colour, kw = chest(w, t2, k)
        r.slot("chest", "shenti2", "chest", {"chest": Part(shape, colour, **kw)})
    # Head: face, eye and gear, centred a little above the neck.
    hy = hr * 0.92
    r.slot("head", "tou", "head", {"head": Part(ellipse(hr * 2.0, hr * 1.95, 28), skin, upright=True, x=0.01 * k, y=hy)})
    eye = look.get("eyec", "eye")
    r.slot("eye", "tou", "eye", {"eye": Part(ellipse(0.058 * k * b.head, 0.088 * k * b.head, 12), eye, upright=True,
                                             x=hr * 0.48, y=hy + hr * 0.12, outline=False, light=1.25, dark=0.9),
                                 "eye_closed": Part(rrect(0.07 * k * b.head, 0.02 * k, 0.009 * k), eye, upright=True,
                                                    x=hr * 0.48, y=hy + hr * 0.08, outline=False)})
    face = look.get("face")
    helmet = look.get("helmet")
    if not look.get("face_over"):
        _face(r, face, hr, hy, k)
    r.slot("helmet", "tou", "helmet" if helmet else None)
    r.slot("plume", "tou", "plume" if helmet else None)
    if helmet:
        h, pl = HELMETS[helmet](hr, hy, k)
        r.add("helmet", "helmet", h)
        r.add("plume", "plume", pl)
    if look.get("face_over"):
        _face(r, face, hr, hy, k)
    r.slot("weapon_back", "shou0")
    r.slot("arm0_1", "gebo0_1", "arm", {"arm": Part(limb(ua, aw, aw * 0.9), sleeve)})
    r.slot("arm0_2", "gebo0_2", "arm", {"arm": Part(limb(fa, aw * 0.9, aw * 0.8), skin if look.get("barearms") else sleeve)})
    r.slot("hand0", "shou0", "hand", {"hand": Part(ellipse(0.12 * k, 0.12 * k, 16), skin)})
    r.slot("weapon", "shou0")
    r.slot("shield", "gebo0_2")
    r.hip_y, r.k, r.hr, r.w = hip_y, k, hr, w
    return r


def _face(r, face, hr, hy, k):
    r.slot("face", "tou", "face" if face else None)
    if face:
        for name, part in face(hr, hy, k).items():
            r.add("face", name, part)


# ---- helmets: (helmet part, plume part) in the head bone, upright

def _dome(hr, hy, k, extra=1.06, low=0.05):
    pts = arc(0, hy + low * hr, hr * extra, hr * 1.04, -8, 188, 16)
    return poly(pts)


def helm(hr, hy, k):
    pts = arc(0.0, hy + 0.1 * hr, hr * 1.1, hr * 1.08, 14, 192, 18)
    pts += [(-hr * 1.08, hy - 0.35 * hr), (-hr * 0.6, hy - 0.3 * hr), (-hr * 0.45, hy + 0.36 * hr)]
    h = Part(poly(pts), "metal", upright=True)
    pl = Part(poly([(-hr * 0.15, hy + hr * 1.05), (hr * 0.05, hy + hr * 1.5), (-hr * 0.7, hy + hr * 1.55),
                    (-hr * 1.1, hy + hr * 0.9), (-hr * 0.5, hy + hr * 1.0)]), "plume", upright=True)
    return h, pl


def horned(hr, hy, k):
    pts = arc(0.0, hy + 0.15 * hr, hr * 1.06, hr * 0.98, 14, 190, 16)
    h = Part(poly(pts), "metal", upright=True)
    horns = poly([(hr * 0.55, hy + hr * 0.75), (hr * 1.15, hy + hr * 1.0), (hr * 1.35, hy + hr * 1.55),
                  (hr * 0.95, hy + hr * 1.18), (hr * 0.3, hy + hr * 0.98)])
    return h, Part(horns, lambda p: p["cloth"] if p["plume"] == INVISIBLE else p["plume"], upright=True)


def hood(hr, hy, k):
    pts = arc(0.0, hy + 0.08 * hr, hr * 1.15, hr * 1.14, -30, 200, 18)
    pts += [(-hr * 1.2, hy - 0.9 * hr), (-hr * 0.45, hy - 0.7 * hr), (-hr * 0.2, hy - 0.1 * hr),
            (hr * 0.55, hy + 0.55 * hr), (hr * 0.95, hy - 0.5 * hr)]
    return (Part(poly(pts), "main2", upright=True),
            Part(poly([(-hr * 1.1, hy + hr * 0.2), (-hr * 1.7, hy - hr * 0.3), (-hr * 1.1, hy - hr * 0.5)]), "plume", upright=True))


def cap(hr, hy, k):
    pts = [(-hr * 1.15, hy + hr * 0.25), (hr * 1.25, hy + hr * 0.3), (hr * 0.7, hy + hr * 0.7)]
    pts += arc(0.0, hy + 0.3 * hr, hr * 1.0, hr * 0.9, 40, 180, 10)
    h = Part(poly(pts), "main2", upright=True)
    feather = poly([(-hr * 0.5, hy + hr * 0.9), (-hr * 1.6, hy + hr * 1.6), (-hr * 1.3, hy + hr * 1.25), (-hr * 0.6, hy + hr * 0.75)])
    return h, Part(feather, lambda p: p["trim"] if p["plume"] == INVISIBLE else p["plume"], upright=True)


def wizard(hr, hy, k):
    pts = [(-hr * 1.35, hy + hr * 0.25), (hr * 1.35, hy + hr * 0.3), (hr * 0.75, hy + hr * 0.55),
           (hr * 0.3, hy + hr * 1.6), (-hr * 0.6, hy + hr * 2.15), (-hr * 0.25, hy + hr * 1.5), (-hr * 0.75, hy + hr * 0.55)]
    h = Part(poly(pts), "main2", upright=True)
    band = rrect(hr * 1.5, hr * 0.22, hr * 0.08)
    return h, Part(band, lambda p: p["trim"] if p["plume"] == INVISIBLE else p["plume"], upright=True, y=hy + hr * 0.55)


def mitre(hr, hy, k):
    pts = [(-hr * 0.75, hy + hr * 0.5), (hr * 0.75, hy + hr * 0.5), (hr * 0.62, hy + hr * 1.4), (0, hy + hr * 1.95),
           (-hr * 0.62, hy + hr * 1.4)]
    h = Part(poly(pts), "cloth", upright=True)
    cross = poly([(-hr * 0.08, hy + hr * 0.7), (hr * 0.08, hy + hr * 0.7), (hr * 0.08, hy + hr * 1.05), (hr * 0.25, hy + hr * 1.05),
                  (hr * 0.25, hy + hr * 1.2), (hr * 0.08, hy + hr * 1.2), (hr * 0.08, hy + hr * 1.4), (-hr * 0.08, hy + hr * 1.4),
                  (-hr * 0.08, hy + hr * 1.2), (-hr * 0.25, hy + hr * 1.2), (-hr * 0.25, hy + hr * 1.05), (-hr * 0.08, hy + hr * 1.05)])
    return h, Part(cross, "trim", upright=True, outline=False)


def cowl(hr, hy, k):
    """A deep hood that leaves the face in shadow: the necromancer's."""
    pts = arc(0.0, hy + 0.05 * hr, hr * 1.18, hr * 1.2, 35, 215, 20)
    pts += [(-hr * 1.25, hy - 1.0 * hr), (-hr * 0.2, hy - 0.9 * hr), (hr * 0.1, hy - 0.2 * hr), (hr * 0.55, hy + 0.55 * hr)]
    return (Part(poly(pts), "main2", upright=True),
            Part(poly([(0.1 * hr, hy + hr * 1.2), (hr * 0.5, hy + hr * 1.75), (hr * 0.55, hy + hr * 1.1)]), "plume", upright=True))


def crown_helm(hr, hy, k):
    """A heavy bucket helm with a visor slit: the shieldbearer's."""
    h = Part(rrect(hr * 2.15, hr * 1.95, hr * 0.5), "metal", upright=True, y=hy + hr * 0.12)
    pl = Part(poly([(-hr * 0.2, hy + hr * 1.05), (hr * 0.2, hy + hr * 1.05), (hr * 0.05, hy + hr * 1.7), (-hr * 0.45, hy + hr * 1.65)]),
              "plume", upright=True)
    return h, pl


HELMETS = dict(helm=helm, horned=horned, hood=hood, cap=cap, wizard=wizard, mitre=mitre, cowl=cowl, bucket=crown_helm)


# ---- faces and chests

def beard(hr, hy, k):
    return {"face": Part(poly([(hr * 0.2, hy - hr * 0.1), (hr * 1.0, hy - hr * 0.25), (hr * 0.7, hy - hr * 1.05),
                               (hr * 0.1, hy - hr * 0.9), (-hr * 0.25, hy - hr * 0.35)]), "fur", upright=True)}


def tusks(hr, hy, k):
    return {"face": Part(poly([(hr * 0.55, hy - hr * 0.45), (hr * 0.72, hy - hr * 0.1), (hr * 0.8, hy - hr * 0.5),
                               (hr * 0.95, hy - hr * 0.1), (hr * 1.0, hy - hr * 0.6), (hr * 0.5, hy - hr * 0.7)]),
                          "#f4ecd6", upright=True)}


def visor(hr, hy, k):
    return {"face": Part(rrect(hr * 1.0, hr * 0.2, hr * 0.06), "#1d1a2b", upright=True, x=hr * 0.55, y=hy + hr * 0.15,
                         outline=False)}


def skull(hr, hy, k):
    return {"face": Part(poly([(hr * 0.25, hy - hr * 0.55), (hr * 0.9, hy - hr * 0.5), (hr * 0.85, hy - hr * 0.85),
                               (hr * 0.25, hy - hr * 0.85)]), "skin", upright=True)}


def shadow_face(hr, hy, k):
    return {"face": Part(ellipse(hr * 1.3, hr * 1.3, 20), "#1d1a2b", upright=True, x=hr * 0.3, y=hy - hr * 0.05, outline=False)}


def plate_chest(w, t2, k):
    return rrect(w * 0.86, t2 * 0.95, 0.06 * k, top_w=w * 0.96), "metal", dict(upright=True, y=t2 * 0.45)


def sash_chest(w, t2, k):
    return (poly([(-w * 0.45, t2 * 0.9), (-w * 0.2, t2 * 0.9), (w * 0.48, -t2 * 0.4), (w * 0.22, -t2 * 0.4)]), "trim",
            dict(upright=True))


def bare_chest(w, t2, k):
    return rrect(w * 0.7, t2 * 0.9, 0.05 * k), "skin", dict(upright=True, y=t2 * 0.4)


def ribs_chest(w, t2, k):
    pts = [(-w * 0.3, t2 * 0.8), (w * 0.3, t2 * 0.8), (w * 0.22, -t2 * 0.2), (-w * 0.22, -t2 * 0.2)]
    return poly(pts), "skin", dict(upright=True, y=t2 * 0.05)


def cross_chest(w, t2, k):
    a, b = 0.03 * k, 0.1 * k
    return (poly([(-a, t2 * 0.85), (a, t2 * 0.85), (a, t2 * 0.55), (b, t2 * 0.55), (b, t2 * 0.43), (a, t2 * 0.43), (a, -t2 * 0.1),
                  (-a, -t2 * 0.1), (-a, t2 * 0.43), (-b, t2 * 0.43), (-b, t2 * 0.55), (-a, t2 * 0.55)]), "trim",
            dict(upright=True))


def attach(r, after, bone, parts):
    """Adds one slot per (name, part) right after the slot `after`, all on `bone`."""
    base = [s["name"] for s in r.slots].index(after)
    for i, (name, part) in enumerate(parts):
        sname = "%s_%s" % (after, name)
        r.slots.insert(base + 1 + i, {"name": sname, "bone": bone, "attachment": name})
        r.parts[sname] = {name: part}
