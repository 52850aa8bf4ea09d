#!/usr/bin/env python3
"""Plays endless battles headless for an hour of game time (the autopilot starts
the next battle when one ends) and prints the process's memory at each battle.

Memory passes when, from five minutes of game time on, every battle's resident
size stays within 15 % of the first one sampled after those five minutes; the run
passes when it also exits 0 and its log has no error line. The exit status is 1
otherwise. Run it from a release build; it is not part of ./test.

    python3 tools/soak.py [--bowstand PATH] [--seconds 3600] [--fps 45]
"""
import argparse
import os
import re
import subprocess
import sys
import tempfile
import threading
import time
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent
BATTLE_LINE = re.compile(r"autoplay: battle (\d+) at ([0-9.]+) s")
SETTLE_SECONDS = 300.0
TOLERANCE = 0.15


def resident_kib(pid):
    try:
        for line in Path(f"/proc/{pid}/status").read_text().splitlines():
            if line.startswith("VmRSS:"):
                return int(line.split()[1])
    except OSError:
        pass
    return None


def peak_kib(pid):
    try:
        for line in Path(f"/proc/{pid}/status").read_text().splitlines():
            if line.startswith("VmHWM:"):
                return int(line.split()[1])
    except OSError:
        pass
    return None


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--bowstand", default=str(ROOT / "build" / "release" / "app" / "bowstand"))
    parser.add_argument("--seconds", type=float, default=3600.0)
    parser.add_argument("--fps", type=int, default=45)
    parser.add_argument("--seed", type=int, default=1)
    args = parser.parse_args()

    with tempfile.TemporaryDirectory(prefix="bowstand-soak-") as data:
        command = [args.bowstand, "--headless", "--autoplay", "--scene", "FightScene", "--mode", "endless",
                   "--seconds", str(args.seconds), "--fps", str(args.fps), "--seed", str(args.seed),
                   "--data-dir", data]
        print(" ".join(command), flush=True)
        started = time.monotonic()
        game = subprocess.Popen(command, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True,
                                errors="replace")
        samples = []  # (battle, game seconds, KiB)
        lines = errors = 0
        peak = [0]

        # The log names each battle as it starts; the memory is read at that moment.
        def watch_peak():
            while game.poll() is None:
                peak[0] = max(peak[0], peak_kib(game.pid) or 0)
                time.sleep(1.0)

        threading.Thread(target=watch_peak, daemon=True).start()
        for line in game.stderr:
            lines += 1
            errors += line.startswith("[error]")
            found = BATTLE_LINE.search(line)
            if not found:
                if line.startswith("[error]") or line.startswith("[warning]"):
                    print("  log: " + line.rstrip(), flush=True)
                continue
            kib = resident_kib(game.pid)
            if kib is None:
                continue
            samples.append((int(found.group(1)), float(found.group(2)), kib))
            print(f"battle {found.group(1):>4}  game time {float(found.group(2)):8.1f} s  "
                  f"resident {kib / 1024:8.1f} MiB  wall {time.monotonic() - started:7.1f} s", flush=True)
        status = game.wait()
        wall = time.monotonic() - started

    settled = [s for s in samples if s[1] >= SETTLE_SECONDS]
    flat = True
    if settled:
        base = settled[0][2]
        worst = max(abs(s[2] - base) / base for s in settled)
        flat = worst <= TOLERANCE
        print(f"memory: {samples[0][2] / 1024:.1f} MiB at the first battle, {base / 1024:.1f} MiB at "
              f"{settled[0][1]:.0f} s, {settled[-1][2] / 1024:.1f} MiB at the last ({settled[-1][1]:.0f} s); "
              f"largest drift after {SETTLE_SECONDS:.0f} s {worst * 100:.1f} %; peak {peak[0] / 1024:.1f} MiB")
    else:
        print("memory: no battle started after the first five minutes")
    print(f"{len(samples)} battles, {lines} log lines ({errors} errors), exit {status}, {wall:.0f} s of wall time")
    ok = status == 0 and errors == 0 and flat and len(samples) > 1
    print("soak: " + ("PASS" if ok else "FAIL"))
    return 0 if ok else 1


if __name__ == "__main__":
    sys.exit(main())
