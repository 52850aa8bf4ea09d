"""Portraits of the characters, flattened from their skeletons' setup pose into
vector shapes: the same outlines and shading the battle draws, as one sprite."""

import json
import math
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent
RES = ROOT / "assets" / "Resources"


def _affine(x, y, rotation, sx, sy):
    r = math.radians(rotation)
    c, s = math.cos(r), math.sin(r)
    return (c * sx, -s * sy, s * sx, c * sy, x, y)


def _mul(p, c):
    a, b, cc, d, x, y = p
    a2, b2, c2, d2, x2, y2 = c
    return (a * a2 + b * c2, a * b2 + b * d2, cc * a2 + d * c2, cc * b2 + d * d2, a * x2 + b * y2 + x, cc * x2 + d * y2 + y)


def _apply(m, point):
    a, b, c, d, x, y = m
    return (a * point[0] + b * point[1] + x, c * point[0] + d * point[1] + y)


def _outline_points(att):
    kind = att.get("type", "polygon")
    if kind == "polygon":
        return [tuple(p) for p in att["points"]]
    w, h = att["width"] / 2, att["height"] / 2
    if kind == "rect":
        return [(-w, -h), (w, -h), (w, h), (-w, h)]
    n = att.get("segments", 20)
    return [(w * math.cos(2 * math.pi * i / n), h * math.sin(2 * math.pi * i / n)) for i in range(n)]


def _world_bones(skeleton):
    world = {}
    for bone in skeleton["bones"]:
        local = _affine(bone.get("x", 0), bone.get("y", 0), bone.get("rotation", 0), bone.get("scaleX", 1),
                        bone.get("scaleY", 1))
        parent = bone.get("parent")
        world[bone["name"]] = _mul(world[parent], local) if parent else local
    return world


def _placed_shapes(skeleton, skin):
    """Each visible slot's outline in skeleton space, with its fill and outline."""
    bones = _world_bones(skeleton)
    skins = skeleton["skins"]
    out = []
    for slot in skeleton["slots"]:
        name = slot.get("attachment")
        if not name:
            continue
        att = skins.get(skin, {}).get(slot["name"], {}).get(name) or skins.get("default", {}).get(slot["name"], {}).get(name)
        if not att or att.get("type") == "region":
            continue
        place = _mul(bones[slot["bone"]], _affine(att.get("x", 0), att.get("y", 0), att.get("rotation", 0),
                                                  att.get("scaleX", 1), att.get("scaleY", 1)))
        points = [_apply(place, p) for p in _outline_points(att)]
        grad = att.get("gradient")
        fill = att.get("color", "#ffffff")
        if grad:
            fill = {"from": _apply(place, grad["from"]), "to": _apply(place, grad["to"]), "colors": grad["colors"]}
        out.append((points, fill, att.get("outline")))
    return out


def portrait(name, skeleton_path, skin, size, backdrop):
    """A round portrait of `size` pixels; `backdrop` is (top, bottom, trim) colours."""
    skeleton = json.loads((RES / (skeleton_path + ".json")).read_text())
    shapes = _placed_shapes(skeleton, skin)
    xs = [p[0] for s in shapes for p in s[0]]
    ys = [p[1] for s in shapes for p in s[0]]
    span = max(max(xs) - min(xs), max(ys) - min(ys), 1e-3)
    scale = size * 0.74 / span
    cx, cy = (max(xs) + min(xs)) / 2, (max(ys) + min(ys)) / 2

    def to_px(p):
        return [round(size / 2 + (p[0] - cx) * scale, 2), round(size / 2 - 2 + (p[1] - cy) * scale, 2)]

    top, bottom, trim = backdrop
    c = size / 2
    drawn = [
        {"type": "circle", "center": [c, c - 2], "radius": c - 2, "fill": "#000000", "opacity": 0.35},
        {"type": "circle", "center": [c, c], "radius": c - 3,
         "fill": {"gradient": {"from": [0, size], "to": [0, 0], "stops": [[0, top], [1, bottom]]}}},
    ]
    for points, fill, outline in shapes:
        shape = {"type": "polygon", "points": [to_px(p) for p in points]}
        if isinstance(fill, dict):
            shape["fill"] = {"gradient": {"from": to_px(fill["from"]), "to": to_px(fill["to"]),
                                          "stops": [[0, fill["colors"][0]], [1, fill["colors"][-1]]]}}
        else:
            shape["fill"] = fill
        if outline and outline.get("width", 0) > 0:
            shape["outline"] = outline.get("color", "#000000")
            shape["outlineWidth"] = round(max(1.0, outline["width"] * scale), 2)
        drawn.append(shape)
    drawn.append({"type": "circle", "center": [c, c], "radius": c - 3, "outline": trim, "outlineWidth": 3.5})
    return {"name": name, "size": [size, size], "shapes": drawn}
