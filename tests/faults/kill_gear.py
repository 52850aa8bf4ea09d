#!/usr/bin/env python3
"""Kills the game with SIGKILL at seeded random moments while it buys every bow and
every outfit level on the hero screen, one after the other, and checks after each
kill that the profile reads back whole and that the gold it lost is exactly the
price of the gear it holds: never gold taken without the bow or outfit, never a
bow or outfit without its gold.

usage: kill_gear.py BINARY [--kills N] [--seed N]"""

import json
import os
import random
import shutil
import sys
import tempfile

import savefolder as sf

GOLD = 200000
VIEW = "PlayerInformationView/box_down/"
WEAPON_BUY = VIEW + "main_weapon/buyweapon/Button_gold"
EQUIP_BUY = VIEW + "main_equip/buyequip/Button_gold"
WEAPON_TAB = VIEW + "Button_cutpage_check"
EQUIP_TAB = VIEW + "Button_cutpage2"


def chains():
    root = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "assets", "Resources", "Data")
    with open(os.path.join(root, "StrategyGameData.json"), encoding="utf-8") as f:
        data = json.load(f)
    bows = {r["id"]: r for r in data["weaponConfig"]["weaponDataList"]}
    outfits = {r["id"]: r for r in data["equipConfig"]["equipDataList"]}
    return bows, outfits


def spent_to_reach(table, first, target):
    """The gold the chain from `first` costs up to `target`, or None when `target` is not on it."""
    spent, at = 0, first
    while at != target:
        at = table[at]["nextLevelId"]
        if at == "-1":
            return None
        spent += table[at]["goldNeed"]
    return spent


def script(path, levels):
    steps, frame = [{"frame": 20, "click": "DialogShelf/shelf/Button_hero"}], 26
    for _ in range(levels):
        # A button pressed again within a double click's time pays nothing: 20 frames apart.
        steps += [{"frame": frame, "click": WEAPON_BUY}, {"frame": frame + 4, "click": EQUIP_TAB},
                  {"frame": frame + 8, "click": EQUIP_BUY}, {"frame": frame + 12, "click": WEAPON_TAB}]
        frame += 20
    with open(path, "w", encoding="utf-8") as f:
        json.dump(steps, f)
    return frame


def plant(folder, first_bow, first_outfit):
    profile = dict(sf.save_files(folder)[sf.PROFILE], gold=GOLD, weaponId=first_bow, equipId=first_outfit)
    sf.write_atomically(os.path.join(folder, sf.PROFILE), sf.encode(profile, sf.PROFILE_FIELDS))


def main():
    args = sf.kill_arguments()
    bows, outfits = chains()
    first_bow, first_outfit = "1100", "1300"
    rng = random.Random(args.seed)
    root = tempfile.mkdtemp(prefix="bowstand-kill-gear-")
    bought = 0
    try:
        folder = os.path.join(root, "data")
        boot = sf.first_launch(args.binary, folder)
        if boot is None:
            return 1
        levels = 9
        frames = script(os.path.join(root, "script.json"), levels)
        run = ["--scene", "DialogShelf", "--input", os.path.join(root, "script.json"), "--frames", str(frames + 5)]
        plant(folder, first_bow, first_outfit)
        code, stderr, window = sf.timed_run(args.binary, folder, *run)
        if code != 0:
            print("clean run failed (%d):\n%s" % (code, stderr[-2000:]))
            return 1
        clean = sf.save_files(folder)[sf.PROFILE]
        if (clean["weaponId"], clean["equipId"]) != ("1109", "1309"):
            print("the clean run reached bow %s and outfit %s" % (clean["weaponId"], clean["equipId"]))
            return 1

        def check(number, delay):
            nonlocal bought
            try:
                profile = sf.save_files(folder)[sf.PROFILE]
            except sf.Corrupt as e:
                return "round %d: torn profile after a kill at %.2f s: %s" % (number, delay, e)
            bow_cost = spent_to_reach(bows, first_bow, profile["weaponId"])
            outfit_cost = spent_to_reach(outfits, first_outfit, profile["equipId"])
            if bow_cost is None or outfit_cost is None:
                return ("round %d (kill at %.2f s): bow %s and outfit %s are off their chains"
                        % (number, delay, profile["weaponId"], profile["equipId"]))
            bought += (int(profile["weaponId"]) - int(first_bow)) + (int(profile["equipId"]) - int(first_outfit))
            if GOLD - profile["gold"] != bow_cost + outfit_cost:
                return ("round %d (kill at %.2f s): %d gold taken for bow %s and outfit %s, worth %d"
                        % (number, delay, GOLD - profile["gold"], profile["weaponId"], profile["equipId"],
                           bow_cost + outfit_cost))
            return None

        delivered, failures = sf.kill_chain(args.binary, folder, run, sf.KillClock(rng, boot, window), args.kills,
                                            lambda: plant(folder, first_bow, first_outfit), check)
    finally:
        shutil.rmtree(root, ignore_errors=True)
    summary = "%d kills delivered, %d gear levels found saved whole with their gold" % (delivered, bought)
    return sf.kill_verdict(summary, failures, delivered, args.kills)


if __name__ == "__main__":
    sys.exit(main())
