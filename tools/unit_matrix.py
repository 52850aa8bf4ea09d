#!/usr/bin/env python3
"""Fights one-kind armies of equal energy cost against each other, every pair of the
player's unit kinds, and writes the win rates to docs/unit-matrix.md.

The fights run in the release build's bench program `unit_matrix` (built when needed,
or --bin), one process per pair, --jobs at a time. Each seed fights a pair twice, once
from each side of the field. A draw (both armies standing at the cap) counts half.

The target: every kind wins at least one match-up and loses at least one (a match-up
is won when its win rate is above one half, lost when below). The exit status is 1
when the target is missed.

    python3 tools/unit_matrix.py [--seeds 3] [--budget 300] [--level 1] [--jobs N] [--bin PATH]
"""
import argparse
import itertools
import json
import os
import subprocess
import sys
import time
from concurrent.futures import ThreadPoolExecutor
from pathlib import Path

import release_build

ROOT = Path(__file__).resolve().parent.parent
TABLES = ROOT / "assets" / "Resources" / "Data" / "StrategyGameData.json"
OUT = ROOT / "docs" / "unit-matrix.md"


def player_kinds():
    """(id, name, energy) of every kind the player can field, in the roster's order."""
    units = json.loads(TABLES.read_text())["characterDataConfig"]["characterDataList"]
    shown = sorted((u for u in units if u["isMianViewDisplay"]), key=lambda u: u["MainViewSortId"])
    return [(u["Id"], u["name"], u["mpConsume"]) for u in shown]


def fight_pair(program, a, b, args):
    command = [str(program), a, b, "--seeds", str(args.seeds), "--budget", str(args.budget),
               "--level", str(args.level), "--cap", str(args.cap)]
    done = subprocess.run(command, capture_output=True, text=True)
    if done.returncode != 0:
        raise RuntimeError(f"{' '.join(command)}: exit status {done.returncode}: {done.stderr.strip()[-300:]}")
    return [json.loads(line) for line in done.stdout.splitlines() if line.startswith("{")]


def tabulate(kinds, fights):
    """score[x][y]: x's share of the points against y (a win 1, a draw 1/2)."""
    points, played = {}, {}
    for f in fights:
        a, b = f["a"], f["b"]
        share = {"a": 1.0, "b": 0.0, "d": 0.5}[f["winner"]]
        for x, y, p in ((a, b, share), (b, a, 1.0 - share)):
            points[x, y] = points.get((x, y), 0.0) + p
            played[x, y] = played.get((x, y), 0) + 1
    return {(x, y): points[x, y] / played[x, y] for x, y in played}


def verdicts(kinds, score):
    """Per kind: match-ups won, lost, even, and the mean win rate."""
    out = {}
    for k, _, _ in kinds:
        rates = [score[k, o] for o, _, _ in kinds if o != k]
        out[k] = (sum(r > 0.5 for r in rates), sum(r < 0.5 for r in rates), sum(r == 0.5 for r in rates),
                  sum(rates) / len(rates))
    return out


def standoffs(fights):
    """The pairs whose every fight ended in a draw: armies that can hardly hurt each other."""
    drawn = {}
    for f in fights:
        pair = (f["a"], f["b"])
        drawn[pair] = drawn.get(pair, True) and f["winner"] == "d"
    return sorted(pair for pair, always in drawn.items() if always)


def render(kinds, score, fights, args, seconds):
    names = {k: n for k, n, _ in kinds}
    v = verdicts(kinds, score)
    extremes = [k for k in names if v[k][0] == 0 or v[k][1] == 0]
    draws = sum(f["winner"] == "d" for f in fights)
    stalemates = standoffs(fights)
    lines = [
        "# The unit matrix",
        "",
        "Written by `tools/unit_matrix.py`; do not edit by hand. Each cell is how often the row's",
        f"kind beats the column's, in per cent, when both field one-kind armies worth {args.budget} energy",
        f"(as many summons as that buys at the kind's price) at level {args.level}; {args.seeds} seeds, each",
        "fought from both sides of the field. A fight still on after "
        f"{args.cap:g} s goes on points to the army that kept",
        "clearly more of its blood (a tenth more of its start), else it is a draw; a draw counts half.",
        "",
        f"Target: every kind wins at least one match-up and loses at least one. **{'Met' if not extremes else 'Missed: ' + ', '.join(names[k] for k in extremes)}.**",
        f"{len(fights)} fights, {draws} draws; the run took {seconds:.0f} s.",
        "Match-ups drawn in every fight: " +
        (", ".join(f"{names[a]} and {names[b]}" for a, b in stalemates) if stalemates else "none") + ".",
        "",
        "| | " + " | ".join(k for k, _, _ in kinds) + " | won | lost | mean |",
        "|---|" + "---|" * (len(kinds) + 3),
    ]
    for k, name, energy in kinds:
        cells = ["—" if o == k else "%.0f" % (100 * score[k, o]) for o, _, _ in kinds]
        won, lost, _, mean = v[k]
        lines.append(f"| {k} {name} ({energy:g}) | " + " | ".join(cells) + f" | {won} | {lost} | {100 * mean:.0f} |")
    lines.append("")
    return "\n".join(lines), extremes


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--seeds", type=int, default=3)
    parser.add_argument("--budget", type=int, default=300, help="energy each army is worth")
    parser.add_argument("--level", type=int, default=1, help="level number of both armies")
    parser.add_argument("--cap", type=float, default=120, help="seconds of game time before a draw")
    parser.add_argument("--jobs", type=int, default=os.cpu_count())
    parser.add_argument("--bin", type=Path, help="the unit_matrix program (default: build it in build/release)")
    parser.add_argument("--kinds", help="comma-separated kinds to fight (default: all the player's kinds)")
    parser.add_argument("--out", type=Path, default=OUT)
    args = parser.parse_args()

    start = time.monotonic()
    program = args.bin or release_build.ensure("unit_matrix", "bench/unit_matrix", args.jobs)
    kinds = player_kinds()
    if args.kinds:
        wanted = args.kinds.split(",")
        kinds = [k for k in kinds if k[0] in wanted]
    pairs = list(itertools.combinations([k for k, _, _ in kinds], 2))
    with ThreadPoolExecutor(max_workers=args.jobs) as pool:
        fights = [f for batch in pool.map(lambda p: fight_pair(program, *p, args), pairs) for f in batch]
    text, extremes = render(kinds, tabulate(kinds, fights), fights, args, time.monotonic() - start)
    args.out.write_text(text)
    print(text)
    return 1 if extremes else 0


if __name__ == "__main__":
    sys.exit(main())
