#!/usr/bin/env python3
"""Fights every shipped battle headless, the player's side played by --autoplay,
and prints one line per battle: who won, when, what it cost.

A battle passes when it ends in exactly one GAME_WIN or GAME_FAIL, 1.5 s of game
time after the first death of a base or the hero, with no error in its log. The
exit status is 1 when any battle fails. Each battle runs in a fresh save folder
with the starting line-up, so the figures show the stages' pressure on a new
player (who, until his bow arrives, fights with summons alone).

--autoplay begins the next battle 3 s after a result, so a run may hold several:
only the first counts. Its events are those up to that result, and the state (the
energy left) is taken from a second run stopped before the next battle begins.

    python3 tools/battle_survey.py [--bowstand PATH] [--stages 1001,9001] [--jobs N]
"""
import argparse
import json
import os
import subprocess
import sys
import tempfile
from concurrent.futures import ThreadPoolExecutor
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent
TABLES = ROOT / "assets" / "Resources" / "Data" / "StrategyGameData.json"
RESULT_DELAY = 1.5
# The next battle begins NEXT_BATTLE s after a result; the state is read RESULT_SETTLES s after it.
RESULT_SETTLES = 2.0
NEXT_BATTLE = 3.0
FRAME = 1.0 / 45.0
ENDLESS = "endless"


def shipped_battles():
    stages = json.loads(TABLES.read_text())["stageDataConfig"]["stageDataList"]
    # Endless stages are drawn by the loader, not chosen: endless mode is one battle.
    main = [s["id"] for s in stages if not s["id"].startswith("9")]
    return main + [ENDLESS]


def fight(bowstand, battle, seconds):
    """The run's report, or the reason it has none."""
    with tempfile.TemporaryDirectory(prefix="bowstand-survey-") as folder:
        report = Path(folder) / "report.json"
        args = [bowstand, "--headless", "--autoplay", "--data-dir", str(Path(folder) / "data"),
                "--scene", "FightScene", "--seconds", str(seconds), "--report", str(report),
                "--log-level", "warning"]
        args += ["--mode", "endless"] if battle == ENDLESS else ["--stage", battle]
        done = subprocess.run(args, capture_output=True, text=True)
        if done.returncode != 0 or not report.exists():
            return None, f"exit status {done.returncode}: {done.stderr.strip()[-300:]}"
        return json.loads(report.read_text()), None


def first_result(events):
    return next((e for e in events if e["event"] in ("GAME_WIN", "GAME_FAIL")), None)


def run(bowstand, battle, seconds):
    report, failure = fight(bowstand, battle, seconds)
    if failure:
        return {"battle": battle, "problems": [failure]}
    result = first_result(report["events"])
    # The run is deterministic: a second one, stopped between the result and the
    # next battle, shows the state the first battle ended in.
    settled = result["gameTime"] + RESULT_SETTLES if result else seconds
    if settled < seconds:
        ended, failure = fight(bowstand, battle, settled)
        if failure:
            return {"battle": battle, "problems": [failure]}
        report["state"] = ended["state"]
    return judge(battle, report)


def judge(battle, report):
    events = report["events"]
    result = first_result(events)
    problems = []
    if result:
        cut = events.index(result) + 1
        later = first_result(events[cut:])
        if later and later["gameTime"] - result["gameTime"] < NEXT_BATTLE:
            problems.append("a second result before the next battle began")
        events = events[:cut]
    deaths = [e for e in events if e["event"] == "CHARACTER_DEAD"]
    decisive = next((e for e in deaths if e["sender"].get("node") in ("PlayerBase", "EnemyBase")
                     or e["sender"].get("characterId") == "Player"), None)
    results = [e for e in events if e["event"] in ("GAME_WIN", "GAME_FAIL")]
    problems += [line["text"] for line in report["log"] if line["level"] in ("error", "critical")]
    if len(results) != 1:
        problems.append(f"{len(results)} results")
    elif decisive is None:
        problems.append("a result without a decisive death")
    elif abs(results[0]["gameTime"] - decisive["gameTime"] - RESULT_DELAY) > 1.5 * FRAME:
        problems.append("the result did not come 1.5 s after the decisive death")
    state = report["state"].get("battle") or {}
    return {
        "battle": battle,
        "result": results[0]["event"][5:].lower() if results else "-",
        "decidedAt": decisive["gameTime"] if decisive else None,
        "born": sum(e["event"] == "CHARACTER_BORN" for e in events),
        "hits": sum(e["event"] == "CHANGE_BLOOD" for e in events),
        "playerDeaths": sum(e["sender"].get("team") == "Player" for e in deaths),
        "opponentDeaths": sum(e["sender"].get("team") == "Opponent" for e in deaths),
        "summons": sum(e["event"] == "CHANGE_ENERGY" for e in events),
        "energy": state.get("currentMp"),
        "problems": problems,
    }


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--bowstand", default=str(ROOT / "build" / "release" / "app" / "bowstand"))
    parser.add_argument("--stages", help="comma-separated stage ids and/or 'endless' (default: all)")
    parser.add_argument("--seconds", type=float, default=600.0, help="game time allowed per battle")
    parser.add_argument("--jobs", type=int, default=os.cpu_count() or 2)
    options = parser.parse_args()
    battles = options.stages.split(",") if options.stages else shipped_battles()

    with ThreadPoolExecutor(max_workers=options.jobs) as pool:
        rows = list(pool.map(lambda b: run(options.bowstand, b, options.seconds), battles))

    print(f"{'battle':>8} {'result':>6} {'decided':>8} {'born':>5} {'hits':>5} "
          f"{'lost':>5} {'killed':>6} {'summons':>7} {'energy':>6}")
    failed = 0
    for row in rows:
        if "result" in row:
            decided = f"{row['decidedAt']:.1f}" if row["decidedAt"] is not None else "-"
            print(f"{row['battle']:>8} {row['result']:>6} {decided:>8} {row['born']:>5} {row['hits']:>5} "
                  f"{row['playerDeaths']:>5} {row['opponentDeaths']:>6} {row['summons']:>7} {row['energy']!s:>6}")
        for problem in row["problems"]:
            print(f"{'':>8} problem: {problem}")
        failed += bool(row["problems"])
    wins = sum(row.get("result") == "win" for row in rows)
    print(f"{len(rows)} battles, {wins} won, {failed} with problems")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
