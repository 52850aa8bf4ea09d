#!/usr/bin/env python3
"""Installs the build into a temporary prefix (and once more through DESTDIR), starts
the installed game headless from another folder, and holds its desktop files to the
desktop's own validators.

    install_test.py BUILD_DIR SOURCE_DIR VERSION
"""

import os
import pathlib
import re
import shutil
import subprocess
import sys
import tempfile

APP_ID = "org.bowstand.Bowstand"
ICON_SIZES = (16, 22, 24, 32, 48, 64, 128, 256)
failures = []


def check(ok, what, detail=""):
    if not ok:
        failures.append(what + ("\n    " + detail.strip().replace("\n", "\n    ") if detail else ""))


def run(args, **kwargs):
    return subprocess.run(args, capture_output=True, text=True, timeout=600, **kwargs)


def install(build, prefix, destdir=None):
    env = dict(os.environ)
    env.pop("DESTDIR", None)
    if destdir:
        env["DESTDIR"] = str(destdir)
    done = run(["cmake", "--install", str(build), "--prefix", str(prefix)], env=env)
    if done.returncode != 0:
        sys.exit("cmake --install failed:\n" + done.stdout + done.stderr)


def png_size(path):
    head = path.read_bytes()[:24]
    if head[:8] != b"\x89PNG\r\n\x1a\n":
        return None
    return int.from_bytes(head[16:20], "big"), int.from_bytes(head[20:24], "big")


def check_layout(prefix):
    share = prefix / "share"
    for path in (prefix / "bin/bowstand", share / "bowstand/ProjectSettings.json", share / "bowstand/Scenes/StartScene.json",
                 share / f"applications/{APP_ID}.desktop", share / f"metainfo/{APP_ID}.metainfo.xml",
                 share / "man/man6/bowstand.6", share / f"icons/hicolor/scalable/apps/{APP_ID}.svg"):
        check(path.is_file(), f"installed file missing: {path.relative_to(prefix)}")
    for size in ICON_SIZES:
        icon = share / f"icons/hicolor/{size}x{size}/apps/{APP_ID}.png"
        check(icon.is_file() and png_size(icon) == (size, size), f"no {size}x{size} PNG icon at {icon.relative_to(prefix)}")


def game(program, *args, cwd):
    return run([str(program), *args], cwd=cwd)


def check_runs_from_prefix(prefix, source, version, scratch):
    elsewhere = scratch / "elsewhere"
    elsewhere.mkdir()
    # A link on the PATH, as ~/bin/bowstand would be: the content is found from the
    # program's real folder, not the link's.
    link = elsewhere / "bowstand"
    link.symlink_to(prefix / "bin/bowstand")
    # A scene only the installed content has: a run that reads any other content
    # (the source tree's) cannot find it.
    scenes = prefix / "share/bowstand/Scenes"
    shutil.copy(scenes / "ErrorScene.json", scenes / "InstalledOnly.json")
    # 30 frames: the framework has loaded and the scene asked for has been loaded (or
    # failed to) by then.
    data = ["--data-dir", str(scratch / "data"), "--time-url", "http://127.0.0.1:1/times.php"]
    for program in (prefix / "bin/bowstand", link):
        done = game(program, "--headless", "--frames", "30", "--scene", "InstalledOnly", *data, cwd=elsewhere)
        check(done.returncode == 0 and "[error]" not in done.stderr, f"{program.name} from {program.parent}: the installed game did not run on its own "
              f"content (exit {done.returncode})", done.stderr)
    done = game(link, "--headless", "--frames", "30", "--scene", "InstalledOnly", "--assets", str(source / "assets"),
                *data, cwd=elsewhere)
    check(done.returncode == 1 and "InstalledOnly" in done.stderr,
          f"--assets did not override the installed content (exit {done.returncode})", done.stderr)
    done = game(link, "--version", cwd=elsewhere)
    check(done.returncode == 0 and done.stdout == f"bowstand {version}\n", "--version", repr(done.stdout))
    metainfo = (prefix / f"share/metainfo/{APP_ID}.metainfo.xml").read_text()
    check(f'<release version="{version}"' in metainfo, "the metainfo's release is not the program's version")


def check_validators(prefix):
    share = prefix / "share"
    done = run(["desktop-file-validate", str(share / f"applications/{APP_ID}.desktop")])
    check(done.returncode == 0 and not done.stdout.strip(), "desktop-file-validate", done.stdout + done.stderr)
    done = run(["appstreamcli", "validate", "--no-net", "--explain", str(share / f"metainfo/{APP_ID}.metainfo.xml")])
    check(done.returncode == 0, "appstreamcli validate --no-net", done.stdout + done.stderr)
    page = share / "man/man6/bowstand.6"
    done = run(["groff", "-man", "-Tutf8", "-ww", "-z", str(page)])
    check(done.returncode == 0 and not done.stderr.strip(), "groff -ww: the man page has warnings", done.stderr)
    done = run(["man", "--warnings", "-l", str(page)], env=dict(os.environ, MANWIDTH="80", MAN_KEEP_FORMATTING="0"))
    check(done.returncode == 0 and "BOWSTAND" in done.stdout and not done.stderr.strip(),
          "man -l does not render the page cleanly", done.stderr)


def check_options_documented(prefix, source, scratch):
    """Every option of --help is in the man page and in the README."""
    usage = game(prefix / "bin/bowstand", "--help", cwd=scratch).stdout
    options = sorted(set(re.findall(r"^\s+(--[a-z][a-z-]*)", usage, re.M)))
    check(len(options) > 10, "could not read the options from --help", usage)
    page = run(["groff", "-man", "-Tascii", "-P-cbou", str(prefix / "share/man/man6/bowstand.6")]).stdout
    readme = (source / "README.md").read_text()
    for option in options:
        check(re.search(re.escape(option) + r"\b", page) is not None, f"the man page does not document {option}")
        check(f"`{option}" in readme, f"README does not document {option}")


def main():
    build, source, version = pathlib.Path(sys.argv[1]), pathlib.Path(sys.argv[2]), sys.argv[3]
    with tempfile.TemporaryDirectory(prefix="bowstand-install-") as tmp:
        scratch = pathlib.Path(tmp)
        prefix = scratch / "prefix"
        install(build, prefix)
        check_layout(prefix)
        check_runs_from_prefix(prefix, source, version, scratch)
        check_validators(prefix)
        check_options_documented(prefix, source, scratch)
        staged = scratch / "staged"
        install(build, "/usr", destdir=staged)
        check_layout(staged / "usr")
    for failure in failures:
        print("FAIL:", failure)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
