#!/usr/bin/env python3
"""Plays the whole campaign from a new profile with the player bot, once per seed, and
writes the difficulty curve: docs/campaign.md (a table per stage and the campaign's
targets) and docs/campaign.png (the curve as a chart).

Each seed is one headless `bowstand --bot` process in a throwaway data folder of its
own, --jobs at a time; a run ends when the last stage is won or after --max-battles
battles. The bot logs one line a battle, which is all this tool reads:

    bot: battle N stage ID won|lost S s gold G diamonds D hero_deaths H try T

    python3 tools/campaign.py [--seeds 10] [--jobs N] [--bin PATH] [--max-battles 200]

The program is the release build's (build/release, brought up to date first) unless
--bin names another. The exit status is 1 when a target is missed.
"""
import argparse
import json
import os
import re
import shutil
import sqlite3
import subprocess
import sys
import tempfile
import time
from concurrent.futures import ThreadPoolExecutor
from pathlib import Path

import release_build

sys.path.insert(0, str(Path(__file__).resolve().parent.parent / "tests" / "faults"))
import savefolder  # noqa: E402  the save files' encoding, shared with the save tests

ROOT = Path(__file__).resolve().parent.parent
TABLES = ROOT / "assets" / "Resources" / "Data" / "StrategyGameData.json"
DOCS = ROOT / "docs"
LINE = re.compile(r"bot: battle (\d+) stage (\d+) (won|lost) ([\d.]+) s gold (-?\d+) diamonds (-?\d+) "
                  r"hero_deaths (\d+) try (\d+)")
ENDLESS_LINE = re.compile(r"bot: battle 1 stage endless lost .* kills (\d+)")
# Game seconds a battle may take at most, for the run's --seconds: the run is stopped
# as soon as the campaign is over, so this only bounds a bot that stalls.
SECONDS_PER_BATTLE = 400

# Endless mode is measured apart from the campaign: the first chapter's kinds in the
# line-up, every unit and the keep at one level, the bot fighting with them, and the
# kills counted at its first defeat.
ENDLESS_ARMY = ["100", "106", "102", "103", "104", "112", "110", "117"]
ENDLESS_LEVELS = [1, 4, 7, 10]
ENDLESS_SECONDS = 900
# Endless mode draws each round's stage at random, the first one included, so the
# measurement plays on a copy of the content whose only endless stage is this one (the
# easiest, starting at level-1 variants): the kills then follow the army, not the draw.
ENDLESS_STAGE = "9001"

# The curve the campaign is tuned to.
FIRST_STAGE_FIRST_TRY = 0.95
MOST_TRIES = 4.0
CAMPAIGN_BATTLES = (60, 120)


def campaign_stages():
    stages = json.loads(TABLES.read_text())["stageDataConfig"]["stageDataList"]
    return [(s["id"], s["chapter"], s["stageNum"]) for s in stages if s["chapter"] > 0]


def parse(line):
    m = LINE.search(line)
    if not m:
        return None
    n, stage, result, seconds, gold, diamonds, deaths, tries = m.groups()
    return {"battle": int(n), "stage": stage, "won": result == "won", "seconds": float(seconds),
            "gold": int(gold), "diamonds": int(diamonds), "hero_deaths": int(deaths), "try": int(tries)}


def play(program, seed, last_stage, max_battles):
    """The battles of one seed's campaign, in order; `program` is the command line's start."""
    battles = []
    with tempfile.TemporaryDirectory(prefix="bowstand-campaign-") as folder:
        command = [*program, "--headless", "--bot", "--seed", str(seed), "--data-dir", str(Path(folder) / "data"),
                   "--seconds", str(SECONDS_PER_BATTLE * max_battles), "--log-level", "info"]
        with subprocess.Popen(command, stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True) as run:
            for line in run.stdout:
                battle = parse(line)
                if not battle:
                    continue
                battles.append(battle)
                if (battle["won"] and battle["stage"] == last_stage) or len(battles) >= max_battles:
                    break
            if run.poll() is None:
                run.terminate()
            run.wait()
    last = battles[-1] if battles else None
    print(f"seed {seed}: {len(battles)} battles, " +
          (f"last {'won' if last['won'] else 'lost'} at stage {last['stage']}" if last else "none"),
          file=sys.stderr, flush=True)
    return battles


def save_unit(folder, unit_id, level):
    """A unit's save file at `level` (0-based), unlocked, written as the game writes it."""
    record = {"id": unit_id, "level": level, "unlock": 1} if level > 0 else {"id": unit_id, "unlock": 1}
    savefolder.write_atomically(str(folder / (savefolder.UNIT_PREFIX + unit_id)),
                                savefolder.encode(record, savefolder.UNIT_FIELDS))


def endless_kills(program, level, seed):
    """Opponents the bot kills in its first endless battle, with ENDLESS_ARMY at `level`."""
    with tempfile.TemporaryDirectory(prefix="bowstand-endless-") as folder:
        data = Path(folder) / "data"
        base = [*program, "--headless", "--data-dir", str(data), "--seed", str(seed)]
        # A first launch lays out the save files; the army is then written over them.
        subprocess.run(base + savefolder.START + ["--log-level", "error"], check=True, capture_output=True)
        for unit in ENDLESS_ARMY + ["998"]:
            save_unit(data, unit, level - 1)
        with sqlite3.connect(data / savefolder.PREFERENCES) as prefs:
            # The line-up is stored as its ids joined by the letter n.
            prefs.execute("INSERT OR REPLACE INTO preferences (key, value) VALUES ('FightCandidateConfigKey', ?)",
                          ("n".join(ENDLESS_ARMY),))
        with subprocess.Popen(base + ["--bot", "--mode", "endless", "--scene", "FightScene", "--seconds",
                                      str(ENDLESS_SECONDS), "--log-level", "info"],
                              stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True) as run:
            kills = None
            for line in run.stdout:
                m = ENDLESS_LINE.search(line)
                if m:
                    kills = int(m.group(1))
                    break
            if run.poll() is None:
                run.terminate()
            run.wait()
    return kills


def mean(values):
    values = list(values)
    return sum(values) / len(values) if values else None


def stage_rows(stages, runs):
    """Per stage: what the seeds that played it needed to win it."""
    rows = []
    for sid, chapter, num in stages:
        played = [[b for b in run if b["stage"] == sid] for run in runs]
        played = [p for p in played if p]
        wins = [next(b for b in p if b["won"]) for p in played if any(b["won"] for b in p)]
        rows.append({
            "stage": sid, "chapter": chapter, "num": num, "seeds": len(played), "won": len(wins),
            "tries": mean(w["try"] for w in wins),
            "first_try": mean(1.0 if p[0]["won"] else 0.0 for p in played),
            "seconds": mean(w["seconds"] for w in wins),
            "gold": mean(w["gold"] for w in wins),
            "hero_deaths": mean(sum(b["hero_deaths"] for b in p) for p in played),
        })
    return rows


def hardness(row):
    """Orders stages by difficulty: more tries, then fewer first-try wins, then longer wins."""
    if not row["seeds"]:
        return (-float("inf"), 0, 0)
    if row["won"] < row["seeds"]:
        return (float("inf"), 0, 0)
    return (row["tries"] or 0, -(row["first_try"] or 0), row["seconds"] or 0)


def targets(rows, runs, last_stage):
    first = rows[0]
    finished = [len(r) for r in runs if any(b["won"] and b["stage"] == last_stage for b in r)]
    campaign = mean(finished)
    out = [("Stage %s won at the first try by at least %d %% of seeds" % (first["stage"], FIRST_STAGE_FIRST_TRY * 100),
            "%.0f %%" % (100 * (first["first_try"] or 0)), (first["first_try"] or 0) >= FIRST_STAGE_FIRST_TRY)]
    worst = max(rows, key=lambda r: r["tries"] if r["tries"] is not None else float("inf"))
    unwon = [r["stage"] for r in rows if r["seeds"] and r["won"] < r["seeds"]]
    out.append(("No stage needs more than %g tries on average" % MOST_TRIES,
                "most: %s, %s" % (worst["stage"], "never won by some seeds" if worst["stage"] in unwon
                                  else "%.2f" % worst["tries"]),
                not unwon and all(r["tries"] is not None and r["tries"] <= MOST_TRIES for r in rows)))
    for chapter in sorted({r["chapter"] for r in rows}):
        own = [r for r in rows if r["chapter"] == chapter]
        last, hardest = own[-1], max(own, key=hardness)
        out.append(("Chapter %d: its last stage is the hardest" % chapter,
                    "hardest: %s" % hardest["stage"] if last["seeds"] else "not reached",
                    last["seeds"] > 0 and hardness(last) >= hardness(hardest)))
    out.append(("The campaign takes %d-%d battles" % CAMPAIGN_BATTLES,
                "%s (%d of %d seeds finished)" % ("%.1f" % campaign if campaign else "—", len(finished), len(runs)),
                len(finished) == len(runs) and CAMPAIGN_BATTLES[0] <= campaign <= CAMPAIGN_BATTLES[1]))
    return out, finished


def one_endless_stage(assets, folder):
    """A copy of the content in `folder` whose only endless stage is ENDLESS_STAGE."""
    copy = Path(folder) / "assets"
    shutil.copytree(assets, copy)
    tables = copy / TABLES.relative_to(ROOT / "assets")
    data = json.loads(tables.read_text())
    config = data["stageDataConfig"]
    config["stageDataList"] = [s for s in config["stageDataList"]
                               if not s["id"].startswith("9") or s["id"] == ENDLESS_STAGE]
    tables.write_text(json.dumps(data))
    return copy


def endless_curve(program, assets, seeds, jobs):
    """Per army level: the mean kills at the first defeat over `seeds` seeds."""
    cases = [(level, seed) for level in ENDLESS_LEVELS for seed in range(1, seeds + 1)]
    with tempfile.TemporaryDirectory(prefix="bowstand-endless-assets-") as folder:
        fixed = [*program, "--assets", str(one_endless_stage(assets, folder))]
        with ThreadPoolExecutor(max_workers=jobs) as pool:
            kills = list(pool.map(lambda case: endless_kills(fixed, *case), cases))
    curve = {}
    for (level, _), k in zip(cases, kills):
        curve.setdefault(level, []).append(k)
    return curve


def endless_check(curve):
    means = [mean(k for k in curve[level] if k is not None) or 0 for level in ENDLESS_LEVELS]
    grows = all(a < b for a, b in zip(means, means[1:]))
    measured = ", ".join("level %d: %.1f" % (level, m) for level, m in zip(ENDLESS_LEVELS, means))
    return ("Endless mode: kills at defeat grow with the army's level", measured, grows)


class Stopwatch:
    """Wall time of the run, split into its steps."""

    def __init__(self):
        self.start = self.mark = time.monotonic()
        self.laps = []

    def lap(self, name):
        now = time.monotonic()
        self.laps.append((name, now - self.mark))
        self.mark = now

    def total(self):
        return time.monotonic() - self.start

    def summary(self):
        return f"{self.total():.0f} s of wall time (" + ", ".join(f"{name} {s:.0f} s" for name, s in self.laps) + ")"


def fmt(value, pattern):
    return "—" if value is None else pattern % value


def render(rows, runs, checks, finished, curve, args, clock, jobs):
    lines = [
        "# The campaign's difficulty curve",
        "",
        "Written by `tools/campaign.py`; do not edit by hand. The player bot (`bowstand --bot`) plays",
        f"the campaign from a new profile with {len(runs)} seeds, each to the last stage's win or "
        f"{args.max_battles} battles.",
        (f"The battles were read back from a saved run (`--from-raw`); this render took {clock.summary()}."
         if args.from_raw else
         f"The run took {clock.summary()} with {jobs} processes at a time on a machine of "
         f"{os.cpu_count()} cores."),
        "",
        "![the curve](campaign.png)",
        "",
        "## Targets",
        "",
        "| Target | Measured | |",
        "|---|---|---|",
    ]
    lines += [f"| {name} | {measured} | {'met' if ok else '**missed**'} |" for name, measured, ok in checks]
    lines += ["", "A chapter's hardest stage is the one that takes the most battles to win (the mean over the seeds);",
              "a tie goes to the one won less often at the first try, then to the one whose win took longer",
              "(game seconds). A stage that some seed never won is harder than any."]
    if finished:
        lines += ["", f"Battles for the whole campaign: mean {mean(finished):.1f}, fewest {min(finished)}, "
                      f"most {max(finished)}."]
    lines += ["", "## Endless mode", "",
              f"The bot's first endless battle, on stage {ENDLESS_STAGE} alone, with the line-up {', '.join(ENDLESS_ARMY)}, every unit and "
              "the keep at one level:",
              "the opponents it killed before its defeat (— : still standing after "
              f"{ENDLESS_SECONDS} s).", "",
              "| Army level | Kills at defeat (per seed) | Mean |", "|---|---|---|"]
    for level in ENDLESS_LEVELS:
        kills = curve[level]
        shown = ", ".join("—" if k is None else str(k) for k in kills)
        lines.append(f"| {level} | {shown} | {fmt(mean(k for k in kills if k is not None), '%.1f')} |")
    for chapter in sorted({r["chapter"] for r in rows}):
        lines += ["", f"## Chapter {chapter}", "",
                  "| Stage | Seeds won / played | Battles to win | Won at first try | Time to win (s) "
                  "| Gold on hand | Hero deaths |",
                  "|---|---|---|---|---|---|---|"]
        for r in (r for r in rows if r["chapter"] == chapter):
            lines.append(f"| {r['stage']} | {r['won']} / {r['seeds']} | {fmt(r['tries'], '%.2f')} "
                         f"| {fmt(None if r['first_try'] is None else 100 * r['first_try'], '%.0f %%')} "
                         f"| {fmt(r['seconds'], '%.0f')} | {fmt(r['gold'], '%.0f')} "
                         f"| {fmt(r['hero_deaths'], '%.1f')} |")
    lines.append("")
    return "\n".join(lines)


def import_matplotlib():
    """Debian's matplotlib (python3-matplotlib), also when another python3 comes first on the PATH."""
    try:
        import matplotlib
    except ImportError:
        sys.path.append("/usr/lib/python3/dist-packages")
        try:
            import matplotlib
        except ImportError:
            sys.exit("campaign: the chart needs matplotlib: apt-get install python3-matplotlib")
    return matplotlib


def chart(rows, path):
    matplotlib = import_matplotlib()
    matplotlib.use("Agg")
    import matplotlib.pyplot as plt

    xs = list(range(len(rows)))
    fig, (top, bottom) = plt.subplots(2, 1, figsize=(11, 6.5), sharex=True, gridspec_kw={"height_ratios": [3, 2]})
    # A stage no seed reached (or won) leaves a gap in the lines, not a fall to zero.
    gap = lambda value, scale=1: float("nan") if value is None else scale * value  # noqa: E731
    tries = [r["tries"] or 0 for r in rows]
    colours = ["#c0392b" if r["num"] == 7 else "#2e86c1" for r in rows]
    top.bar(xs, tries, color=colours)
    top.axhline(MOST_TRIES, color="#7f8c8d", linestyle="--", linewidth=1)
    top.set_ylabel("battles to win (mean)")
    top.set_title("The campaign for the player bot (red: a chapter's last stage)")
    rate = top.twinx()
    rate.plot(xs, [gap(r["first_try"], 100) for r in rows], color="#27ae60", marker="o", markersize=3)
    rate.set_ylim(0, 105)
    rate.set_ylabel("won at first try (%)", color="#27ae60")
    bottom.plot(xs, [gap(r["gold"]) for r in rows], color="#d4ac0d", marker="o", markersize=3)
    bottom.set_ylabel("gold on hand after the win")
    seconds = bottom.twinx()
    seconds.plot(xs, [gap(r["seconds"]) for r in rows], color="#8e44ad", marker=".", linewidth=1)
    seconds.set_ylabel("time to win (s)", color="#8e44ad")
    for chapter_start in [i for i, r in enumerate(rows) if r["num"] == 1 and i]:
        for axis in (top, bottom):
            axis.axvline(chapter_start - 0.5, color="#bdc3c7", linewidth=1)
    bottom.set_xticks(xs)
    bottom.set_xticklabels([r["stage"][-2:] for r in rows], fontsize=7)
    bottom.set_xlabel("stage (10xx)")
    fig.tight_layout()
    fig.savefig(path, dpi=100, metadata={"Software": None})
    plt.close(fig)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--seeds", type=int, default=10)
    parser.add_argument("--jobs", type=int, default=os.cpu_count())
    parser.add_argument("--bin", type=Path, help="the bowstand program (default: build it in build/release)")
    parser.add_argument("--max-battles", type=int, default=200, help="battles after which a seed's run stops")
    parser.add_argument("--out", type=Path, default=DOCS, help="folder for campaign.md and campaign.png")
    parser.add_argument("--assets", type=Path, help="play on another copy of the content (the game's --assets)")
    parser.add_argument("--raw", type=Path, help="also write every seed's battles to this JSON file")
    parser.add_argument("--from-raw", type=Path,
                        help="take the battles from a file --raw wrote instead of playing them again")
    args = parser.parse_args()

    clock = Stopwatch()
    binary = [str(args.bin or release_build.ensure("bowstand", "app/bowstand", args.jobs))]
    clock.lap("build")
    program = binary + (["--assets", str(args.assets)] if args.assets else [])
    stages = campaign_stages()
    last_stage = stages[-1][0]
    jobs = min(args.jobs, args.seeds)
    if args.from_raw:
        saved = json.loads(args.from_raw.read_text())
        runs = [saved[seed] for seed in sorted(saved, key=int)]
    else:
        with ThreadPoolExecutor(max_workers=jobs) as pool:
            runs = list(pool.map(lambda seed: play(program, seed, last_stage, args.max_battles),
                                 range(1, args.seeds + 1)))
    clock.lap("campaign")
    curve = endless_curve(binary, args.assets or ROOT / "assets", min(args.seeds, 3), args.jobs)
    clock.lap("endless")
    if args.raw:
        args.raw.write_text(json.dumps({str(seed): run for seed, run in enumerate(runs, 1)}, indent=1) + "\n")
    rows = stage_rows(stages, runs)
    checks, finished = targets(rows, runs, last_stage)
    checks.append(endless_check(curve))
    args.out.mkdir(parents=True, exist_ok=True)
    chart(rows, args.out / "campaign.png")
    text = render(rows, runs, checks, finished, curve, args, clock, jobs)
    (args.out / "campaign.md").write_text(text)
    print(text)
    print(f"campaign: {clock.summary()}", file=sys.stderr)
    return 0 if all(ok for _, _, ok in checks) else 1


if __name__ == "__main__":
    sys.exit(main())
