"""A small skeleton builder: bones, slots, palette-driven parts and key-pose animations.

Parts are described once with palette keys for their colours; `emit` writes one
skin per palette, each listing only what differs from the default skin.
"""

import json
import math

from style import fill, r4

CURVES = {
    "ease": [0.42, 0.0, 0.58, 1.0],
    "out": [0.15, 0.75, 0.35, 1.0],   # fast start, soft landing: strikes
    "in": [0.55, 0.0, 0.85, 0.45],    # slow start: wind-ups
    "lin": "linear",
    "step": "stepped",
}


def rotate(x, y, degrees):
    a = math.radians(degrees)
    return x * math.cos(a) - y * math.sin(a), x * math.sin(a) + y * math.cos(a)


# ---- shapes: each returns (shape without colour, bounds in its own coordinates)

def ellipse(w, h, segments=24):
    return {"type": "ellipse", "width": r4(w), "height": r4(h), "segments": segments}, (-w / 2, -h / 2, w / 2, h / 2)


def poly(points):
    xs, ys = [p[0] for p in points], [p[1] for p in points]
    return {"points": [[r4(x), r4(y)] for x, y in points]}, (min(xs), min(ys), max(xs), max(ys))


def arc(cx, cy, rx, ry, a0, a1, steps):
    return [(cx + rx * math.cos(math.radians(a0 + (a1 - a0) * i / steps)),
             cy + ry * math.sin(math.radians(a0 + (a1 - a0) * i / steps))) for i in range(steps + 1)]


def rrect(w, h, r, top_w=None):
    """A rounded rectangle centred on 0, optionally narrower (or wider) at the top."""
    top_w = w if top_w is None else top_w
    r = min(r, w / 2 - 1e-3, top_w / 2 - 1e-3, h / 2 - 1e-3)
    hb, ht, hh = w / 2, top_w / 2, h / 2
    pts = []
    pts += arc(hb - r, -hh + r, r, r, -90, 0, 4)
    pts += arc(ht - r, hh - r, r, r, 0, 90, 4)
    pts += arc(-ht + r, hh - r, r, r, 90, 180, 4)
    pts += arc(-hb + r, -hh + r, r, r, 180, 270, 4)
    return poly(pts)


def limb(length, r0, r1):
    """A tapered capsule along +x from the bone's origin to `length`."""
    pts = arc(length, 0, r1, r1, -90, 90, 6) + arc(0, 0, r0, r0, 90, 270, 6)
    return poly(pts)


def blade(length, width, tip=0.25):
    """A blade along +x, its base at 0."""
    return poly([(0, -width / 2), (length * (1 - tip), -width / 2), (length, 0),
                 (length * (1 - tip), width / 2), (0, width / 2)])


class Part:
    def __init__(self, shape, colour, x=0.0, y=0.0, rot=0.0, upright=False, outline=True,
                 light=1.16, dark=0.80, sx=1.0, sy=1.0):
        self.shape, self.colour = shape, colour
        self.x, self.y, self.rot, self.upright = x, y, rot, upright
        self.outline, self.light, self.dark, self.sx, self.sy = outline, light, dark, sx, sy


class Rig:
    def __init__(self):
        self.bones = []
        self.world_rot = {}
        self.slots = []
        self.parts = {}  # slot -> {attachment name -> Part}
        self.events = {}
        self.anims = {}

    # ---- structure

    def bone(self, name, parent=None, x=0.0, y=0.0, rot=None, length=0.0, world=None, sx=1.0, sy=1.0):
        """`world` gives the setup direction in the skeleton's space instead of `rot`."""
        base = self.world_rot[parent] if parent else 0.0
        if world is not None:
            rot = world - base
        rot = rot or 0.0
        b = {"name": name}
        if parent:
            b["parent"] = parent
        for key, value, default in (("x", x, 0), ("y", y, 0), ("rotation", rot, 0), ("length", length, 0),
                                    ("scaleX", sx, 1), ("scaleY", sy, 1)):
            if abs(value - default) > 1e-6:
                b[key] = r4(value)
        self.bones.append(b)
        self.world_rot[name] = base + rot
        return name

    def at(self, parent, dx, dy):
        """Bone-local coordinates of an upright offset from `parent`'s origin."""
        return rotate(dx, dy, -self.world_rot[parent])

    def slot(self, name, bone, attachment=None, parts=None):
        s = {"name": name, "bone": bone}
        if attachment:
            s["attachment"] = attachment
        self.slots.append(s)
        self.parts[name] = {}
        if parts:
            for att, part in parts.items():
                self.parts[name][att] = part
        return name

    def add(self, slot, att, part):
        self.parts[slot][att] = part

    def event(self, name, **values):
        self.events[name] = values

    # ---- animations from key poses

    def anim(self, name, frames, duration=None, events=(), slots=None):
        """frames: [(time, {bone: angle | (angle, dx, dy) | dict(r, x, y, sx, sy)}, curve)].

        Every bone named in any frame is keyed in every frame (unnamed means the setup
        value there), so poses read as whole poses."""
        bones = {}
        names = []
        known = {b["name"] for b in self.bones}
        for frame in frames:
            for b in frame[1]:
                if b in known and b not in names:
                    names.append(b)
        for b in names:
            rot, tr, sc = [], [], []
            keyed_t = any(isinstance(f[1].get(b), (tuple, dict)) and self._tr(f[1].get(b)) != (0, 0) for f in frames)
            keyed_s = any(isinstance(f[1].get(b), dict) and ("sx" in f[1][b] or "sy" in f[1][b]) for f in frames)
            for frame in frames:
                t, pose = frame[0], frame[1]
                curve = CURVES[frame[2] if len(frame) > 2 else "ease"]
                v = pose.get(b, 0.0)
                a = v if isinstance(v, (int, float)) else (v[0] if isinstance(v, tuple) else v.get("r", 0.0))
                rot.append(self._key(t, curve, angle=r4(a)))
                if keyed_t:
                    dx, dy = self._tr(v)
                    tr.append(self._key(t, curve, x=r4(dx), y=r4(dy)))
                if keyed_s:
                    s = v if isinstance(v, dict) else {}
                    sc.append(self._key(t, curve, x=r4(s.get("sx", 1.0)), y=r4(s.get("sy", 1.0))))
            entry = {"rotate": rot}
            if tr:
                entry["translate"] = tr
            if sc:
                entry["scale"] = sc
            bones[b] = entry
        a = {"bones": bones}
        if duration is None and frames:
            duration = frames[-1][0]
        if duration is not None:
            a["duration"] = r4(duration)
        if events:
            a["events"] = [{"time": r4(t), "name": n} for t, n in sorted(events)]
            for _, n in events:
                self.events.setdefault(n, {})
        if slots:
            a["slots"] = slots
        self.anims[name] = a

    @staticmethod
    def _tr(v):
        if isinstance(v, tuple):
            return (v[1], v[2]) if len(v) > 2 else (0, 0)
        if isinstance(v, dict):
            return (v.get("x", 0.0), v.get("y", 0.0))
        return (0, 0)

    @staticmethod
    def _key(t, curve, **values):
        k = {"time": r4(t)}
        k.update(values)
        if curve != "linear":
            k["curve"] = curve
        return k

    def copy_anim(self, src, dst):
        self.anims[dst] = json.loads(json.dumps(self.anims[src]))

    # ---- output

    def _attachment(self, slot_bone, part, palette):
        shape, bounds = part.shape
        shape = dict(shape)
        colour = part.colour(palette) if callable(part.colour) else (palette.get(part.colour, part.colour))
        x, y, rot = part.x, part.y, part.rot
        if part.upright:
            rot = -self.world_rot[slot_bone] + part.rot
            x, y = rotate(part.x, part.y, -self.world_rot[slot_bone])
        light_angle = 90.0 - (self.world_rot[slot_bone] + rot)
        fill(shape, colour, bounds, part.outline, part.light, part.dark, light_angle)
        for key, value, default in (("x", x, 0), ("y", y, 0), ("rotation", rot, 0),
                                    ("scaleX", part.sx, 1), ("scaleY", part.sy, 1)):
            if abs(value - default) > 1e-6:
                shape[key] = r4(value)
        return shape

    def skin(self, palette):
        bone_of = {s["name"]: s["bone"] for s in self.slots}
        out = {}
        for slot, atts in self.parts.items():
            if atts:
                out[slot] = {n: self._attachment(bone_of[slot], p, palette) for n, p in atts.items()}
        return out

    def emit(self, skins):
        """skins: [(name, palette)], the first becoming "default" as well."""
        default = self.skin(skins[0][1])
        out_skins = {"default": default}
        for name, palette in skins:
            full = self.skin(palette)
            diff = {}
            for slot, atts in full.items():
                changed = {n: a for n, a in atts.items() if default.get(slot, {}).get(n) != a}
                if changed:
                    diff[slot] = changed
            if name != "default":
                out_skins[name] = diff
        return {"bones": self.bones, "slots": self.slots, "skins": out_skins,
                "events": self.events, "animations": self.anims}
