"""The release build the measuring tools run: build/release, configured as ./play
configures it (benchmarks on, tests off). The target is brought up to date on every
call (a no-op when nothing changed), so a measurement never runs a stale program."""

import os
import subprocess
import sys
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent
BUILD = ROOT / "build" / "release"


def ensure(target, relative_path, jobs=None):
    """The path of `target`'s program under build/release, configured and built as needed."""
    program = BUILD / relative_path
    print(f"building {target} in {BUILD.relative_to(ROOT)} ...", file=sys.stderr, flush=True)
    if not (BUILD / "CMakeCache.txt").exists():
        subprocess.run(["cmake", "-S", str(ROOT), "-B", str(BUILD), "-G", "Ninja", "-DCMAKE_BUILD_TYPE=Release",
                        "-DBOWSTAND_SANITIZE=OFF", "-DBOWSTAND_TESTS=OFF", "-DBOWSTAND_BENCH=ON"],
                       check=True, stdout=subprocess.DEVNULL)
    subprocess.run(["cmake", "--build", str(BUILD), "--target", target, "--parallel", str(jobs or os.cpu_count())],
                   check=True, stdout=subprocess.DEVNULL if program.exists() else None)
    return program
