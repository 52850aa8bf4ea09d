#!/usr/bin/env python3
"""Kills the game with SIGKILL at seeded random moments while it saves, and checks
after each kill that every save file and the preference store read back whole,
that each holds its old or its new state, and that the next start succeeds.

Each run starts from a data folder whose profile names a bow the tables lack and
whose first unit stands above its top level: start-up puts both right and saves
them, and bumps the launch counter in the preference store; the run then plays a
battle to its end. Several chains of kills run at once, each on its own folder.

usage: kill_saves.py BINARY [--kills N] [--chains N] [--seed N]  (kills in total, split over the chains)"""

import argparse
import concurrent.futures
import os
import random
import shutil
import signal
import subprocess
import sys
import tempfile
import time

import savefolder as sf

# The first stage, won by the autopilot at about 73 s of game time. The clean run
# measures how long that takes; a run to be killed lasts a little longer and is
# killed a little sooner, so that it is still running when the machine is less busy.
BATTLE = ["--scene", "FightScene", "--stage", "1001", "--autoplay", "--seconds", "75"]
KILLED_BATTLE = BATTLE[:-1] + ["90"]
BATTLE_SHARE = 0.9
# The framework has loaded the tables and written the save files by frame 5.
START = ["--frames", "8"]
# Most kills land in start-up, where the saves are written; the rest anywhere up to the victory.
START_SHARE = 0.75
DAMAGE_MARKS = ("cannot be read", "kept aside", "corrupt", "unreadable")


def plant_old_state(folder, round_number):
    """Damages nothing: writes a whole profile and unit record that start-up will change."""
    records = sf.save_files(folder)
    profile = dict(records[sf.PROFILE], weaponId="9999", gold=1000 + round_number)
    sf.write_atomically(os.path.join(folder, sf.PROFILE), sf.encode(profile, sf.PROFILE_FIELDS))
    unit_name = sf.UNIT_PREFIX + "100"
    unit = dict(records[unit_name], level=999)
    sf.write_atomically(os.path.join(folder, unit_name), sf.encode(unit, sf.UNIT_FIELDS))
    return sf.save_files(folder)


def counter(folder):
    return sf.preferences(folder).get(sf.LAUNCH_COUNTER)


class Chain:
    def __init__(self, binary, root, index, kills, seed):
        self.binary = binary
        self.folder = os.path.join(root, "data-%d" % index)
        self.work = os.path.join(root, "work-%d" % index)
        os.makedirs(self.work)
        self.kills = kills
        self.rng = random.Random(seed * 1000 + index)
        self.delivered = 0
        self.changed = 0
        self.temp_files = set()
        self.failures = []

    def fail(self, round_number, what):
        self.failures.append("%s round %d: %s" % (os.path.basename(self.folder), round_number, what))

    def clean_run(self, *args):
        code, stderr, report = sf.run_game(self.binary, self.folder, *args,
                                           report=os.path.join(self.work, "report.json"))
        return code, stderr, report

    def prepare(self):
        """A first launch writes every file; a clean run from the planted state shows the new one."""
        start = time.monotonic()
        code, stderr, _ = self.clean_run(*START)
        self.start_window = time.monotonic() - start
        if code != 0:
            raise RuntimeError("first launch failed (%d):\n%s" % (code, stderr[-2000:]))
        self.planted_gold = plant_old_state(self.folder, -1)[sf.PROFILE]["gold"]
        start = time.monotonic()
        code, stderr, _ = self.clean_run(*BATTLE)
        self.battle_window = time.monotonic() - start
        if code != 0:
            raise RuntimeError("battle run failed (%d):\n%s" % (code, stderr[-2000:]))
        self.new_state = sf.save_files(self.folder)

    def expected_new(self, old):
        """The states a run may leave: started up, and (killed after it) the victory paid."""
        started = {name: dict(record) for name, record in self.new_state.items()}
        started[sf.PROFILE]["gold"] = old[sf.PROFILE]["gold"]
        paid = {name: dict(record) for name, record in self.new_state.items()}
        paid[sf.PROFILE]["gold"] = old[sf.PROFILE]["gold"] + self.new_state[sf.PROFILE]["gold"] - self.planted_gold
        return started, paid

    def round(self, number):
        old = plant_old_state(self.folder, number)
        started, paid = self.expected_new(old)
        old_counter = counter(self.folder)
        window = self.start_window if self.rng.random() < START_SHARE else BATTLE_SHARE * self.battle_window
        delay = self.rng.uniform(0.0, window)
        process = subprocess.Popen(sf.game_command(self.binary, self.folder, *KILLED_BATTLE),
                                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        try:
            process.wait(timeout=delay)
        except subprocess.TimeoutExpired:
            process.send_signal(signal.SIGKILL)
            self.delivered += 1
        process.wait()

        self.temp_files |= {name for name in os.listdir(self.folder) if name.startswith(".")}
        try:
            records = sf.save_files(self.folder)
            now_counter = counter(self.folder)
        except sf.Corrupt as e:
            self.fail(number, "torn file after a kill at %.3f s: %s" % (delay, e))
            return
        for name, record in records.items():
            if record not in (old.get(name), started.get(name), paid.get(name)):
                self.fail(number, "%s is neither its old nor its new state: %r" % (name, record))
        if set(records) != set(old):
            self.fail(number, "save files changed: %s -> %s" % (sorted(old), sorted(records)))
        if now_counter not in (old_counter, old_counter + 1):
            self.fail(number, "launch counter went from %r to %r" % (old_counter, now_counter))
        if records != old:
            self.changed += 1

        code, stderr, report = self.clean_run(*START)
        if code != 0 or report is None:
            self.fail(number, "the next start failed (%d): %s" % (code, stderr[-1000:]))
            return
        damage = [line for line in sf.error_lines(report) if any(mark in line for mark in DAMAGE_MARKS)]
        if damage:
            self.fail(number, "the next start found damage: %s" % damage)
        if counter(self.folder) != now_counter + 1:
            self.fail(number, "the next start did not count itself")
        left = os.listdir(self.folder)
        if any(".corrupt-" in name for name in left):
            self.fail(number, "a save file was kept aside as corrupt")
        stale = [name for name in left if name.startswith(".") and ".tmp-" in name]
        if stale:
            self.fail(number, "the next start left the killed run's temporary files: %s" % stale)

    def run(self):
        """Rounds until this chain's share of kills is delivered (a run that ended before
        its kill still counts as a run checked, not as a kill), within twice as many rounds."""
        self.prepare()
        self.rounds = 0
        while self.delivered < self.kills and self.rounds < 2 * self.kills:
            self.round(self.rounds)
            self.rounds += 1
        return self


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("binary")
    parser.add_argument("--kills", type=int, default=104)
    parser.add_argument("--chains", type=int, default=4)
    parser.add_argument("--seed", type=int, default=16)
    args = parser.parse_args()

    root = tempfile.mkdtemp(prefix="bowstand-kills-")
    per_chain = -(-args.kills // args.chains)
    workers = max(1, min(args.chains, os.cpu_count() or 1))
    try:
        with concurrent.futures.ThreadPoolExecutor(workers) as pool:
            chains = list(pool.map(lambda i: Chain(args.binary, root, i, per_chain, args.seed).run(),
                                   range(args.chains)))
    finally:
        shutil.rmtree(root, ignore_errors=True)

    delivered = sum(c.delivered for c in chains)
    failures = [f for c in chains for f in c.failures]
    print("kill_saves: %d runs, %d SIGKILLs delivered, %d left a new state, %d corrupt or mixed states, "
          "%d temporary files left by interrupted writes and swept by the next start (seed %d)"
          % (sum(c.rounds for c in chains), delivered, sum(c.changed for c in chains), len(failures),
             sum(len(c.temp_files) for c in chains), args.seed))
    for failure in failures:
        print("FAIL " + failure)
    if delivered < args.kills:
        print("FAIL only %d of %d kills found the game still running" % (delivered, args.kills))
        return 1
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
