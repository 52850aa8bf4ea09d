#!/usr/bin/env python3
"""The game on a data folder it cannot write: a full disk, a read-only folder, and
a data folder that is a file. In each the game runs its frames and exits 0, says
which file could not be written and why, and deletes or damages nothing.

A full disk is a small tmpfs when the test may mount one (CI runs as root), and
otherwise a file-size limit of zero on the game's process, which fails every
write the same way at the data folder's seam. A read-only folder is a read-only
mount, or the folder's permissions when the test does not run as root.

usage: disk_faults.py BINARY full-disk|read-only|file-folder"""

import contextlib
import errno
import os
import resource
import shutil
import signal
import subprocess
import sys
import tempfile

import savefolder as sf

SKIP = 77
FRAMES = 30


@contextlib.contextmanager
def mounted_tmpfs(path, size):
    os.makedirs(path)
    mount = subprocess.run(["mount", "-t", "tmpfs", "-o", "size=%s,mode=0755" % size, "tmpfs", path],
                           stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    try:
        yield mount.returncode == 0
    finally:
        if mount.returncode == 0:
            subprocess.run(["umount", "-l", path], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)


def snapshot(folder):
    return {name: open(os.path.join(folder, name), "rb").read()
            for name in os.listdir(folder) if os.path.isfile(os.path.join(folder, name))}


def first_launch(binary, folder, work):
    code, stderr, _ = sf.run_game(binary, folder, "--frames", "8", report=os.path.join(work, "first.json"))
    if code != 0:
        raise SystemExit("first launch failed (%d): %s" % (code, stderr[-2000:]))


def plant_repair(folder):
    """A profile naming a bow the tables lack: start-up will want to save the repair."""
    profile = dict(sf.save_files(folder)[sf.PROFILE], weaponId="9999", gold=777)
    sf.write_atomically(os.path.join(folder, sf.PROFILE), sf.encode(profile, sf.PROFILE_FIELDS))


def fill(folder):
    with open(os.path.join(folder, "filler"), "wb") as out:
        try:
            while True:
                out.write(b"\0" * 65536)
                out.flush()
        except OSError as e:
            if e.errno != errno.ENOSPC:
                raise
    with contextlib.suppress(OSError):
        with open(os.path.join(folder, "filler2"), "wb") as out:
            while True:
                out.write(b"\0")
                out.flush()


def no_file_size():
    signal.signal(signal.SIGXFSZ, signal.SIG_IGN)
    resource.setrlimit(resource.RLIMIT_FSIZE, (0, 0))


def expect(condition, what, failures):
    if not condition:
        failures.append(what)


def check_unsaved_run(binary, folder, work, failures, why, **popen):
    before = snapshot(folder)
    # A file-size limit would fail the report's write too: the log on stderr has to do then.
    report_path = None if popen else os.path.join(work, "run.json")
    code, stderr, report = sf.run_game(binary, folder, "--frames", str(FRAMES), report=report_path, **popen)
    expect(code == 0, "exit %d, not 0:\n%s" % (code, stderr[-2000:]), failures)
    if report is None:
        errors = [line for line in stderr.splitlines() if "[error]" in line]
    else:
        expect(report.get("frames") == FRAMES, "the run stopped at frame %r" % report.get("frames"), failures)
        errors = sf.error_lines(report)
    after = snapshot(folder)
    for name, data in before.items():
        expect(name in after, "%s was deleted" % name, failures)
        expect(after.get(name, data) == data, "%s was changed" % name, failures)
    expect(any(why in line for line in errors), "no error says %r; errors: %s" % (why, errors), failures)
    return errors, after


@contextlib.contextmanager
def saved_folder(binary, root, size):
    """A data folder on its own small disk where one can be mounted, after a first
    launch, holding a profile whose repair start-up will want to save."""
    disk = os.path.join(root, "disk")
    with mounted_tmpfs(disk, size) as mounted:
        folder = os.path.join(disk if mounted else root, "data")
        first_launch(binary, folder, root)
        plant_repair(folder)
        yield disk if mounted else None, folder


def full_disk(binary, root, failures):
    with saved_folder(binary, root, "2m") as (disk, folder):
        mounted = disk is not None
        saved = open(os.path.join(folder, sf.PROFILE), "rb").read()
        if mounted:
            fill(disk)
            why, popen = "No space left on device", {}
        else:
            why, popen = "File too large", {"preexec_fn": no_file_size}
        errors, after = check_unsaved_run(binary, folder, root, failures, why, **popen)
        expect(after.get(sf.PROFILE) == saved, "the previous profile is not whole", failures)
        expect(any(sf.PROFILE in line and why in line for line in errors),
               "no error names %s and why: %s" % (sf.PROFILE, errors), failures)
        leftovers = [name for name in os.listdir(folder) if name.startswith(".")]
        expect(not leftovers, "failed writes left temporary files: %s" % leftovers, failures)
        print("full disk (%s): %d error line(s): %s" % ("tmpfs" if mounted else "file-size limit", len(errors),
                                                       errors))


def read_only(binary, root, failures):
    with saved_folder(binary, root, "4m") as (disk, folder):
        mounted = disk is not None
        if mounted:
            if subprocess.run(["mount", "-o", "remount,ro", disk]).returncode != 0:
                return SKIP
        elif os.geteuid() == 0:
            print("read-only: no mount and running as root; permissions would not stop the game: skipped")
            return SKIP
        else:
            os.chmod(folder, 0o555)
        try:
            errors, _ = check_unsaved_run(binary, folder, root, failures, "Read-only file system" if mounted
                                          else "Permission denied")
        finally:
            if not mounted:
                os.chmod(folder, 0o755)
        print("read-only folder: %d error line(s): %s" % (len(errors), errors))
    return 0


def file_folder(binary, root, failures):
    folder = os.path.join(root, "data")
    with open(folder, "wb") as out:
        out.write(b"not a folder\n")
    code, stderr, report = sf.run_game(binary, folder, "--frames", str(FRAMES), report=os.path.join(root, "run.json"))
    expect(code == 0, "exit %d, not 0:\n%s" % (code, stderr[-2000:]), failures)
    expect(open(folder, "rb").read() == b"not a folder\n", "the file in the folder's place was changed", failures)
    if report is not None:
        errors = sf.error_lines(report)
        about = [line for line in errors if folder in line]
        expect(len(about) == 1, "the folder's fault should be told once: %s" % about, failures)
        print("data folder is a file: %d error line(s): %s" % (len(errors), errors))
    else:
        failures.append("no report")


def main():
    binary, case = sys.argv[1], sys.argv[2]
    cases = {"full-disk": full_disk, "read-only": read_only, "file-folder": file_folder}
    root = tempfile.mkdtemp(prefix="bowstand-disk-")
    failures = []
    try:
        status = cases[case](binary, root, failures) or 0
    finally:
        shutil.rmtree(root, ignore_errors=True)
    for failure in failures:
        print("FAIL " + failure)
    return 1 if failures else status


if __name__ == "__main__":
    sys.exit(main())
