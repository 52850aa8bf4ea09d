#!/usr/bin/env python3
"""Configures the tree with CMake's default generator (Unix Makefiles) in a fresh
folder and builds the save schemas there: the step that needs protoc's output
folder made by the build itself. The whole Makefile build takes far longer than a
test may (tens of minutes on two cores), so this part stands for it.

    makefile_build_test.py SOURCE_DIR
"""

import pathlib
import subprocess
import sys
import tempfile


def run(args):
    done = subprocess.run(args, capture_output=True, text=True, timeout=900)
    if done.returncode != 0:
        sys.exit(" ".join(args) + " failed:\n" + done.stdout[-4000:] + done.stderr[-4000:])
    return done


def main():
    source = pathlib.Path(sys.argv[1])
    with tempfile.TemporaryDirectory(prefix="bowstand-make-") as tmp:
        build = pathlib.Path(tmp)
        run(["cmake", "-S", str(source), "-B", str(build), "-G", "Unix Makefiles",
             "-DBOWSTAND_TESTS=OFF", "-DBOWSTAND_BENCH=OFF"])
        run(["cmake", "--build", str(build), "--target", "game_protos", "--parallel", "2"])
        headers = sorted(p.name for p in (build / "game/proto").glob("*.pb.h"))
        schemas = sorted(p.stem + ".pb.h" for p in (source / "game").rglob("*.proto"))
        if headers != schemas:
            sys.exit(f"protoc made {headers}, the schemas are {schemas}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
