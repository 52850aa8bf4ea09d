#!/usr/bin/env python3
"""Plays tests/scripts/buy-level-and-bow.json, clicks and taps only, from the start
screen on a save with 1000 gold, unit "100" at its first level and the authored bow
"1100": the run must buy one level of unit "100" and then bow "1101" with gold and
nothing else, the gold spent must be their prices in the shipped tables, and a
restart must still hold all three.

usage: buy_level_and_bow.py BINARY"""

import json
import os
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "faults"))
import savefolder as sf  # noqa: E402

HERE = os.path.dirname(os.path.abspath(__file__))
SCRIPT = os.path.join(HERE, "buy-level-and-bow.json")
TABLES = os.path.join(HERE, "..", "..", "assets", "Resources", "Data", "StrategyGameData.json")
GOLD = 1000


def prices():
    with open(TABLES, encoding="utf-8") as f:
        data = json.load(f)
    level = next(r for r in data["characterGrowDataConfig"]["characterGrowDataList"]
                 if r["characterId"] == "100" and r["level"] == "002")
    bow = next(r for r in data["weaponConfig"]["weaponDataList"] if r["id"] == "1101")
    return level["goldNeed"], bow["goldNeed"]


def held(folder):
    records = sf.save_files(folder)
    profile, unit = records[sf.PROFILE], records[sf.UNIT_PREFIX + "100"]
    return profile.get("gold", 0), unit.get("level", 0), profile.get("weaponId"), profile.get("equipId")


def main():
    binary = sys.argv[1]
    level_price, bow_price = prices()
    failures = []
    with tempfile.TemporaryDirectory(prefix="bowstand-buy-") as root:
        data = os.path.join(root, "data")
        code, err, _ = sf.run_game(binary, data, "--frames", "8")
        if code != 0:
            sys.exit("the first start failed: " + err[-500:])
        profile = sf.save_files(data)[sf.PROFILE]
        if profile.get("weaponId") != "1100" or sf.save_files(data)[sf.UNIT_PREFIX + "100"].get("level", 0) != 0:
            sys.exit("a new save does not hold bow 1100 and unit 100 at its first level: %s" % profile)
        outfit = profile.get("equipId")
        sf.write_atomically(os.path.join(data, sf.PROFILE), sf.encode(dict(profile, gold=GOLD), sf.PROFILE_FIELDS))

        report = os.path.join(root, "played.json")
        code, err, played = sf.run_game(binary, data, "--input", SCRIPT, "--seconds", "11", report=report)
        if code != 0 or played is None:
            sys.exit("the scripted run failed: " + err[-500:])
        failures += ["the run logged an error: " + line for line in sf.error_lines(played)]
        expected = (GOLD - level_price - bow_price, 1, "1101", outfit)
        if held(data) != expected:
            failures.append("saved (gold, level, bow, outfit) %s, expected %s" % (held(data), expected))
        shown = played["state"]["profile"]
        if (shown["Gold"], shown["WeaponId"]) != (expected[0], "1101"):
            failures.append("the game ended with %s" % shown)

        code, err, again = sf.run_game(binary, data, "--frames", "8", report=os.path.join(root, "again.json"))
        if code != 0 or again is None:
            failures.append("the restart failed: " + err[-500:])
        elif held(data) != expected or again["state"]["profile"]["Gold"] != expected[0]:
            failures.append("after a restart the save holds %s" % (held(data),))
    for failure in failures:
        print("FAIL: " + failure)
    if not failures:
        print("bought level 2 of unit 100 (%d gold) and bow 1101 (%d gold); %d gold left, kept over a restart"
              % (level_price, bow_price, expected[0]))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
