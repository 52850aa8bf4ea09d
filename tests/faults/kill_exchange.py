#!/usr/bin/env python3
"""Kills the game with SIGKILL at seeded random moments while it trades diamonds for
gold again and again on the purse shelf, and checks after each kill that the profile
reads back whole and that its diamonds and gold moved together: every price of
diamonds taken came with one draw of gold, never the one without the other.

usage: kill_exchange.py BINARY [--kills N] [--seed N]"""

import json
import os
import random
import shutil
import sys
import tempfile

import savefolder as sf

DIAMONDS, GOLD = 5000, 1000


def tables():
    root = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "assets", "Resources", "Data")
    with open(os.path.join(root, "StrategyGameData.json"), encoding="utf-8") as f:
        data = json.load(f)
    price = int(next(g["value"] for g in data["globalDataConfig"]["globalDataList"] if g["id"] == "110"))
    rows = data["diamond2GoldDataConfig"]["diamond2GoldDataList"]
    return price, min(r["goldRandomMin"] for r in rows), max(r["goldRandomMax"] - 1 for r in rows)


def script(path, exchanges):
    steps, frame = [{"frame": 20, "click": "DialogShelf/shelf/Button_exchange"}], 26
    for _ in range(exchanges):
        for click in ("AcitivityView/bg/Button_exchange", "AcitivityConfirmView/bg/Button_right",
                      "CongratulationView/bg/Button"):
            steps.append({"frame": frame, "click": click})
            frame += 3
    with open(path, "w", encoding="utf-8") as f:
        json.dump(steps, f)
    return frame


def plant(folder):
    profile = dict(sf.save_files(folder)[sf.PROFILE], gold=GOLD, diamond=DIAMONDS)
    sf.write_atomically(os.path.join(folder, sf.PROFILE), sf.encode(profile, sf.PROFILE_FIELDS))


def main():
    args = sf.kill_arguments()
    price, least, most = tables()
    rng = random.Random(args.seed)
    root = tempfile.mkdtemp(prefix="bowstand-kill-exchange-")
    traded = 0
    try:
        folder = os.path.join(root, "data")
        boot = sf.first_launch(args.binary, folder)
        if boot is None:
            return 1
        exchanges = 60
        frames = script(os.path.join(root, "script.json"), exchanges)
        run = ["--scene", "DialogShelf", "--input", os.path.join(root, "script.json"), "--frames", str(frames + 5)]
        plant(folder)
        code, stderr, window = sf.timed_run(args.binary, folder, *run)
        if code != 0:
            print("clean run failed (%d):\n%s" % (code, stderr[-2000:]))
            return 1
        clean = sf.save_files(folder)[sf.PROFILE]
        if clean["diamond"] != DIAMONDS - exchanges * price:
            print("the clean run made %d exchanges of %d" % ((DIAMONDS - clean["diamond"]) // price, exchanges))
            return 1

        def check(number, delay):
            nonlocal traded
            try:
                profile = sf.save_files(folder)[sf.PROFILE]
            except sf.Corrupt as e:
                return "round %d: torn profile after a kill at %.2f s: %s" % (number, delay, e)
            spent, gained = DIAMONDS - profile["diamond"], profile["gold"] - GOLD
            count = spent // price
            traded += count
            if spent % price or not count * least <= gained <= count * most:
                return "round %d (kill at %.2f s): %d diamonds taken for %d gold" % (number, delay, spent, gained)
            return None

        delivered, failures = sf.kill_chain(args.binary, folder, run, sf.KillClock(rng, boot, window), args.kills,
                                            lambda: plant(folder), check)
    finally:
        shutil.rmtree(root, ignore_errors=True)
    summary = "%d kills delivered, %d exchanges found saved whole" % (delivered, traded)
    return sf.kill_verdict(summary, failures, delivered, args.kills)


if __name__ == "__main__":
    sys.exit(main())
