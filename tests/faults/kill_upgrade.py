#!/usr/bin/env python3
"""Kills the game with SIGKILL at seeded random moments while it buys levels of unit
"100" with gold in its upgrade dialog, one after another, and checks after each kill
(and the start that follows it) that the unit's level and the profile's gold moved
together: every level found saved was paid for, and no gold went without its level.

usage: kill_upgrade.py BINARY [--kills N] [--seed N]"""

import json
import os
import random
import shutil
import subprocess
import sys
import tempfile
import time

import savefolder as sf

GOLD = 100000
UNIT = "100"
UNIT_FILE = sf.UNIT_PREFIX + UNIT
PERIOD = 20  # frames between presses: longer than a double click's guard


def prices():
    """The gold of reaching each level number, by level number."""
    root = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "assets", "Resources", "Data")
    with open(os.path.join(root, "StrategyGameData.json"), encoding="utf-8") as f:
        data = json.load(f)
    rows = data["characterGrowDataConfig"]["characterGrowDataList"]
    return {int(r["level"]): r["goldNeed"] for r in rows if r["characterId"] == UNIT}


def script(path, presses):
    steps, frame = [{"frame": 10, "click": "PlayerScroll/Unit" + UNIT}], 16
    for _ in range(presses):
        steps.append({"frame": frame, "click": "UpgradePlayerView/bg/ButtonList/ButtonUP_Unlock"})
        frame += PERIOD
    with open(path, "w", encoding="utf-8") as f:
        json.dump(steps, f)
    return frame


def plant(folder):
    profile = dict(sf.save_files(folder)[sf.PROFILE], gold=GOLD)
    sf.write_atomically(os.path.join(folder, sf.PROFILE), sf.encode(profile, sf.PROFILE_FIELDS))
    unit = {"id": UNIT, "level": 0, "unlock": True}
    sf.write_atomically(os.path.join(folder, UNIT_FILE), sf.encode(unit, sf.UNIT_FIELDS))


def clean_run(binary, folder, run):
    """Runs the purchases to their end, watching the unit's file: the exit code, the
    errors, and the seconds from the start to the first and to the last level bought
    (the kills land among the purchases, not in the start-up before them)."""
    process = subprocess.Popen(sf.game_command(binary, folder, *run), stdout=subprocess.DEVNULL,
                               stderr=subprocess.PIPE)
    start, buys = time.monotonic(), []
    path = os.path.join(folder, UNIT_FILE)
    seen = os.stat(path).st_mtime_ns
    while process.poll() is None:
        if os.stat(path).st_mtime_ns != seen:
            seen = os.stat(path).st_mtime_ns
            buys.append(time.monotonic() - start)
        time.sleep(0.002)
    stderr = process.stderr.read().decode("utf-8", "replace")
    return process.returncode, stderr, (buys[0], buys[-1]) if buys else (0.2, time.monotonic() - start)


def paid(price, level):
    return sum(price[n] for n in range(2, level + 2))


def main():
    args = sf.kill_arguments()
    price = prices()
    rng = random.Random(args.seed)
    root = tempfile.mkdtemp(prefix="bowstand-kill-upgrade-")
    levels = 0
    try:
        folder = os.path.join(root, "data")
        boot = sf.first_launch(args.binary, folder)
        if boot is None:
            return 1
        presses = len(price)
        frames = script(os.path.join(root, "script.json"), presses)
        run = ["--scene", "HomeScene", "--input", os.path.join(root, "script.json"), "--frames", str(frames + 5)]
        plant(folder)
        code, stderr, (first_buy, last_buy) = clean_run(args.binary, folder, run)
        if code != 0:
            print("clean run failed (%d):\n%s" % (code, stderr[-2000:]))
            return 1
        saves = sf.save_files(folder)
        top = saves[UNIT_FILE].get("level", 0)
        if top != presses or saves[sf.PROFILE]["gold"] != GOLD - paid(price, top):
            print("the clean run reached level %d of %d with %d gold" % (top, presses, saves[sf.PROFILE]["gold"]))
            return 1

        def check(number, delay):
            nonlocal levels
            # The next start finishes whatever change the kill cut short.
            code, stderr, _ = sf.run_game(args.binary, folder, *sf.START)
            if code != 0:
                return "round %d: the start after a kill at %.2f s failed (%d): %s" % (number, delay, code, stderr[-500:])
            try:
                saves = sf.save_files(folder)
            except sf.Corrupt as e:
                return "round %d: torn save after a kill at %.2f s: %s" % (number, delay, e)
            level, gold = saves[UNIT_FILE].get("level", 0), saves[sf.PROFILE]["gold"]
            levels += level
            if gold != GOLD - paid(price, level):
                return "round %d (kill at %.2f s): level %d with %d gold spent" % (number, delay, level, GOLD - gold)
            return None

        delivered, failures = sf.kill_chain(args.binary, folder, run, sf.KillClock(rng, first_buy, last_buy),
                                            args.kills, lambda: plant(folder), check)
    finally:
        shutil.rmtree(root, ignore_errors=True)
    summary = "%d kills delivered, %d levels found saved with their price" % (delivered, levels)
    return sf.kill_verdict(summary, failures, delivered, args.kills)


if __name__ == "__main__":
    sys.exit(main())
