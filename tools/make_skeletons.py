#!/usr/bin/env python3
"""Writes every character skeleton under assets/Resources/Skeleton/ from the part
descriptions in tools/skeletons/. Strike times come from the attack tables, so
rerun this after changing segment delays.

    python3 tools/make_skeletons.py           write the files
    python3 tools/make_skeletons.py --check   fail when a file is stale
"""

import json
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "skeletons"))

import army  # noqa: E402
import bases  # noqa: E402
import beasts  # noqa: E402
import hero  # noqa: E402
import machines  # noqa: E402
from style import OPPONENT, PLAYER, UNDEAD  # noqa: E402

ROOT = os.path.dirname(HERE)
OUT = os.path.join(ROOT, "assets", "Resources", "Skeleton")
TABLES = os.path.join(ROOT, "assets", "Resources", "Data", "StrategyGameData.json")

RAGDOLL, PURE, PARTICLE = 2, 1, 0
SPECIAL = {"108": machines.ballista, "109": machines.bat_swarm, "111": machines.rolling_log, "113": machines.cannon,
           "116": beasts.gryphon, "117": beasts.drake}
UNIT_SKINS = [(k, PLAYER[k]) for k in ("1", "2", "3", "4")] + [(k, OPPONENT[k]) for k in ("enemy1", "enemy2", "enemy3", "enemy4")]


def strike_times(tables, attack_id):
    """Times into the attack at which its segments leave, delays adding up."""
    attacks = {a["id"]: a for a in tables["attackDataConfig"]["attackDataList"]}
    boxes = {b["id"]: b for b in tables["attackDataConfig"]["damageBoxDataList"]}
    shots = {p["id"]: p for p in tables["attackDataConfig"]["projectileDataList"]}
    if attack_id not in attacks:
        return None
    a = attacks[attack_id]
    pool = shots if a["propType"] == 0 else boxes
    t, out = 0.0, []
    for seg in a["segments"].split("|"):
        t += max(0.0, pool[seg]["delayTime"])
        out.append(round(t, 4))
    return [x if x > 0 else 0.05 for x in out]


def build_all():
    tables = json.load(open(TABLES))
    units = {c["Id"]: c for c in tables["characterDataConfig"]["characterDataList"]}
    files = {}
    for uid, c in units.items():
        if uid == "998":
            continue
        strikes = [strike_times(tables, c["attackId_1"]), strike_times(tables, c["attackId_2"])]
        recycled = c["deathType"] in (RAGDOLL, PURE)
        if uid in SPECIAL:
            rig = SPECIAL[uid](strikes, recycled)
        else:
            rig = army.build_humanoid(uid, strikes, recycled)
        skins = [("default", UNDEAD)] if uid == "999" else UNIT_SKINS
        files["Unit/Unit%s" % uid] = rig.emit(skins)
    files["Base/Keep"] = bases.keep().emit([(k, PLAYER[k]) for k in ("1", "2", "3", "4")])
    files["Base/Statue"] = bases.statue().emit([("default", OPPONENT["enemy2"])])
    cloths = hero.cloth_palettes()
    files["Hero/Leg"] = hero.leg().emit(cloths)
    files["Hero/Body"] = hero.body().emit(cloths)
    files["Hero/Cloak"] = hero.cloak().emit(cloths)
    files["Hero/Bow"] = hero.bow().emit(hero.bow_palettes())
    return files


def main():
    check = "--check" in sys.argv
    stale = []
    for name, data in sorted(build_all().items()):
        path = os.path.join(OUT, name + ".json")
        text = json.dumps(data, separators=(",", ":"), sort_keys=False) + "\n"
        old = open(path).read() if os.path.exists(path) else None
        if old == text:
            continue
        if check:
            stale.append(path)
            continue
        os.makedirs(os.path.dirname(path), exist_ok=True)
        tmp = path + ".tmp"
        with open(tmp, "w") as f:
            f.write(text)
        os.replace(tmp, path)
        print("wrote", os.path.relpath(path, ROOT))
    if stale:
        print("stale:", *stale, sep="\n  ")
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
