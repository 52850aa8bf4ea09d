#!/usr/bin/env python3
"""Damages one shipped content file in seeded ways (a key dropped, a type changed,
extreme numbers, odd strings, empty lists) and starts a battle on each damaged
copy. Every run must end by itself, without a signal or a sanitizer report; when
the damage is noticed, an error names the file and the place in it, and a run
that cannot go on exits non-zero.

usage: mutate_content.py BINARY ASSETS RESOURCE_FILE [--run battle|texts] [--mutations N] [--seed N] [--jobs N]"""

import argparse
import concurrent.futures
import json
import os
import random
import re
import shutil
import subprocess
import sys
import tempfile

import savefolder as sf

# A battle reads the tables, templates and skeletons; texts are read when a screen
# shows one, and the battle shows none, so a text table is tried on the UI gallery.
RUNS = {"battle": ["--scene", "FightScene", "--stage", "1001", "--autoplay", "--frames", "90"],
        "texts": ["--scene", "UiGallery", "--frames", "60"]}
SANITIZER_MARKS = ("ERROR: AddressSanitizer", "ERROR: LeakSanitizer", "runtime error:", "UndefinedBehaviorSanitizer")
EXTREME_NUMBERS = [1.7e308, -1.7e308, 2147483648, -2147483649, 9223372036854775807, -1, 0, 1e-300]
ODD_STRINGS = ["", " ", "../../../etc/passwd", "a\u0000b", "\u00e9\u6f22\U0001f4a5", "%s%n%x", "x" * 5000,
               "Prefab/NoSuchThing", "-1", "1e309"]


def places(value, path=()):
    """Every place in the document: (path, value), the root excluded."""
    if isinstance(value, dict):
        for key, child in value.items():
            yield path + (key,), child
            yield from places(child, path + (key,))
    elif isinstance(value, list):
        for index, child in enumerate(value):
            yield path + (index,), child
            yield from places(child, path + (index,))


def changed_type(value, rng):
    if isinstance(value, bool):
        return "true"
    if isinstance(value, (int, float)):
        return rng.choice([str(value), [value], {"value": value}, None, True])
    if isinstance(value, str):
        return rng.choice([12345, [value], {}, False])
    if isinstance(value, list):
        return rng.choice([{}, "list", 0])
    if isinstance(value, dict):
        return rng.choice([[], "object", 1])
    return {}


def mutate(document, rng):
    """One seeded damage: returns (damaged document, its path, what was done)."""
    spots = list(places(document))
    kinds = ["drop", "type", "number", "string", "empty"]
    while True:
        kind = rng.choice(kinds)
        if kind == "drop":
            candidates = [p for p, _ in spots if isinstance(p[-1], str)]
        elif kind == "number":
            candidates = [p for p, v in spots if isinstance(v, (int, float)) and not isinstance(v, bool)]
        elif kind == "string":
            candidates = [p for p, v in spots if isinstance(v, str)]
        elif kind == "empty":
            candidates = [p for p, v in spots if isinstance(v, list) and v]
        else:
            candidates = [p for p, _ in spots]
        if candidates:
            break
    path = rng.choice(candidates)
    damaged = json.loads(json.dumps(document))
    parent = damaged
    for step in path[:-1]:
        parent = parent[step]
    last = path[-1]
    if kind == "drop":
        del parent[last]
    elif kind == "type":
        parent[last] = changed_type(parent[last], rng)
    elif kind == "number":
        parent[last] = rng.choice(EXTREME_NUMBERS)
    elif kind == "string":
        parent[last] = rng.choice(ODD_STRINGS)
    else:
        parent[last] = []
    return damaged, path, kind, place_words(document, path)


def path_text(path):
    return "".join("[%d]" % step if isinstance(step, int) else "." + step for step in path).lstrip(".")


def place_words(document, path):
    """What may name a place on the damaged path: its member names and indices, and the
    name or id of each record and node along it (templates name nodes by their names)."""
    words, value = set(), document
    for step in path:
        words.add(str(step))
        if isinstance(value, dict):
            words.update(str(value[key]) for key in ("name", "id", "Id") if isinstance(value.get(key), (str, int)))
        value = value[step]
    return words


def names_place(line, words):
    return bool(words & set(re.findall(r"[A-Za-z0-9_]+", line)))


class Runner:
    def __init__(self, binary, assets, resource, root, run):
        self.binary = binary
        self.run_args = RUNS[run]
        self.assets = assets
        self.resource = resource
        self.root = root
        self.stem = os.path.splitext(os.path.basename(resource))[0]

    def run(self, number, damaged, path, kind, words):
        work = os.path.join(self.root, "m%03d" % number)
        assets = os.path.join(work, "assets")
        shutil.copytree(self.assets, assets, symlinks=True)
        target = os.path.join(assets, "Resources", self.resource)
        with open(target, "w", encoding="utf-8") as out:
            json.dump(damaged, out)
        what = "%s at %s" % (kind, path_text(path))
        try:
            code, stderr, report = sf.run_game(self.binary, os.path.join(work, "data"), "--assets", assets, *self.run_args,
                                               timeout=120, report=os.path.join(work, "report.json"))
        except subprocess.TimeoutExpired:
            return what, "hung", None
        finally:
            shutil.rmtree(assets, ignore_errors=True)
        if code < 0:
            return what, "killed by signal %d" % -code, None
        marks = [m for m in SANITIZER_MARKS if m in stderr]
        if marks:
            return what, "sanitizer report: " + stderr[-3000:], None
        errors = [line for line in (sf.error_lines(report) if report else []) if "content" in line.lower()
                  or self.stem in line]
        if code != 0:
            fatal = [line for line in stderr.splitlines() if self.stem in line]
            if not fatal:
                return what, "exit %d without naming %s: %s" % (code, self.stem, stderr[-1500:]), None
            errors = errors or fatal
        if not errors:
            return what, None, "accepted"
        named = [line for line in errors if self.stem in line and names_place(line, words)]
        if not named:
            return what, "no error names %s and the place: %s" % (self.stem, errors[:5]), None
        return what, None, "refused (exit %d)" % code if code else "noticed, run went on"


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("binary")
    parser.add_argument("assets")
    parser.add_argument("resource", help="a file under Resources/, e.g. Data/StrategyGameData.json")
    parser.add_argument("--run", choices=sorted(RUNS), default="battle")
    parser.add_argument("--mutations", type=int, default=24)
    parser.add_argument("--seed", type=int, default=16)
    parser.add_argument("--jobs", type=int, default=min(4, os.cpu_count() or 1))
    args = parser.parse_args()

    with open(os.path.join(args.assets, "Resources", args.resource), encoding="utf-8") as f:
        document = json.load(f)
    rng = random.Random("%s/%d" % (args.resource, args.seed))
    mutations = [mutate(document, rng) for _ in range(args.mutations)]
    root = tempfile.mkdtemp(prefix="bowstand-mutations-")
    runner = Runner(args.binary, args.assets, args.resource, root, args.run)
    try:
        with concurrent.futures.ThreadPoolExecutor(args.jobs) as pool:
            results = list(pool.map(lambda item: runner.run(item[0], *item[1]), enumerate(mutations)))
    finally:
        shutil.rmtree(root, ignore_errors=True)

    failures = [(what, fault) for what, fault, _ in results if fault]
    outcomes = {}
    for _, _, outcome in results:
        if outcome:
            outcomes[outcome] = outcomes.get(outcome, 0) + 1
    print("mutate_content: %s: %d mutations (seed %d): %s; %d failures"
          % (args.resource, len(results), args.seed, outcomes, len(failures)))
    for what, fault in failures:
        print("FAIL %s: %s" % (what, fault))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
