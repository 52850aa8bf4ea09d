"""What the fault tests know of the game's data folder: its save files, the
preference store, and how to run the shipped binary on it headless."""

import argparse
import json
import os
import shutil
import signal
import sqlite3
import subprocess
import tempfile
import time

PROFILE = "StrategyGameProfile0"
UNIT_PREFIX = "CharacterData"
PREFERENCES = "preferences.sqlite"
LAUNCH_COUNTER = "allow_rate_us"
# A start that loads the tables and writes the save files, and nothing more.
START = ["--frames", "8"]
# Nothing listens there: the time service fails at once instead of timing out.
OFFLINE = ["--time-url", "http://127.0.0.1:9/times", "--clock", "1000000"]

PROFILE_FIELDS = {1: "id", 2: "gold", 3: "diamond", 4: "mainMissionProgress", 5: "adsCount",
                  6: "weaponId", 7: "hatId", 8: "equipId"}
UNIT_FIELDS = {1: "id", 2: "level", 3: "unlock"}


class Corrupt(Exception):
    pass


def _varint(data, pos):
    value, shift = 0, 0
    while True:
        if pos >= len(data) or shift > 63:
            raise Corrupt("truncated varint")
        byte = data[pos]
        pos += 1
        value |= (byte & 0x7F) << shift
        if not byte & 0x80:
            return value, pos
        shift += 7


def _int32(value):
    value &= 0xFFFFFFFFFFFFFFFF
    return value - (1 << 64) if value >= 1 << 63 else value


def decode(data, fields):
    """A protobuf message of varint and string fields, strictly: any stray byte is corruption."""
    out, pos = {}, 0
    while pos < len(data):
        key, pos = _varint(data, pos)
        number, wire = key >> 3, key & 7
        if number not in fields:
            raise Corrupt("unknown field %d" % number)
        if wire == 0:
            value, pos = _varint(data, pos)
            out[fields[number]] = _int32(value)
        elif wire == 2:
            length, pos = _varint(data, pos)
            if pos + length > len(data):
                raise Corrupt("truncated string")
            out[fields[number]] = data[pos:pos + length].decode("utf-8")
            pos += length
        else:
            raise Corrupt("wire type %d" % wire)
    return out


def _key(number, wire):
    return bytes([number << 3 | wire])


def _encode_varint(value):
    value &= 0xFFFFFFFFFFFFFFFF
    out = bytearray()
    while True:
        byte, value = value & 0x7F, value >> 7
        out.append(byte | 0x80 if value else byte)
        if not value:
            return bytes(out)


def encode(message, fields):
    numbers = {name: number for number, name in fields.items()}
    out = bytearray()
    for name, value in message.items():
        number = numbers[name]
        if isinstance(value, str):
            raw = value.encode()
            out += _key(number, 2) + _encode_varint(len(raw)) + raw
        else:
            out += _key(number, 0) + _encode_varint(int(value))
    return bytes(out)


def write_atomically(path, data):
    folder = os.path.dirname(path)
    fd, temp = tempfile.mkstemp(dir=folder, prefix=".harness-")
    with os.fdopen(fd, "wb") as out:
        out.write(data)
    os.replace(temp, path)


def save_files(folder):
    """The save records in `folder`, each decoded; raises Corrupt naming a file that is not whole."""
    records = {}
    for name in sorted(os.listdir(folder)):
        if name == PROFILE or name.startswith(UNIT_PREFIX) and "." not in name:
            fields = PROFILE_FIELDS if name == PROFILE else UNIT_FIELDS
            data = open(os.path.join(folder, name), "rb").read()
            if not data:
                raise Corrupt(name + ": empty")
            try:
                records[name] = decode(data, fields)
            except (Corrupt, UnicodeDecodeError) as e:
                raise Corrupt("%s: %s" % (name, e))
    return records


def preferences(folder):
    """The preference store's rows; raises Corrupt when SQLite finds the file damaged.

    A kill in mid-transaction leaves a hot journal that the next open rolls back, so
    the check opens a copy of the store and its journal: it sees what the game's next
    start will see, and changes nothing in the folder."""
    path = os.path.join(folder, PREFERENCES)
    if not os.path.exists(path):
        return {}
    with tempfile.TemporaryDirectory() as copy:
        for suffix in ("", "-journal", "-wal", "-shm"):
            if os.path.exists(path + suffix):
                shutil.copy(path + suffix, os.path.join(copy, PREFERENCES + suffix))
        db = sqlite3.connect(os.path.join(copy, PREFERENCES))
        try:
            check = db.execute("PRAGMA integrity_check").fetchone()[0]
            if check != "ok":
                raise Corrupt(PREFERENCES + ": " + check)
            return dict(db.execute("SELECT key, value FROM preferences"))
        except sqlite3.DatabaseError as e:
            raise Corrupt(PREFERENCES + ": " + str(e))
        finally:
            db.close()


def game_command(binary, data_dir, *args):
    return [binary, "--headless", "--data-dir", data_dir, *OFFLINE, *args]


def run_game(binary, data_dir, *args, timeout=240, report=None, **popen):
    """Runs the game to its end; returns (exit code, stderr text, report or None)."""
    command = game_command(binary, data_dir, *args)
    if report:
        command += ["--report", report]
    done = subprocess.run(command, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, timeout=timeout, **popen)
    parsed = None
    if report and os.path.exists(report):
        with open(report, encoding="utf-8") as f:
            parsed = json.load(f)
    return done.returncode, done.stderr.decode("utf-8", "replace"), parsed


def error_lines(report):
    return [entry["text"] for entry in report["log"] if entry["level"] == "error"]


class KillClock:
    """When to kill a run whose clean twin took `window` seconds, `boot` of them to start
    up: past the start-up, where the run buys, and inside the part of it that a run on a
    busier machine still reaches. A run that ends before its kill means the machine has
    got quicker than it was for the twin: the next kills come sooner."""

    def __init__(self, rng, boot, window):
        self.rng, self.boot, self.window, self.pace = rng, boot, window, 1.0

    def moment(self):
        return self.pace * self.rng.uniform(self.boot, self.boot + 0.8 * max(self.window - self.boot, 0.2))

    def landed(self, delivered):
        if not delivered:
            self.pace *= 0.8
        return delivered


def run_killed(binary, data_dir, args, delay):
    """Starts the game and kills it with SIGKILL after `delay` seconds unless it ended
    first; True when the kill landed."""
    process = subprocess.Popen(game_command(binary, data_dir, *args), stdout=subprocess.DEVNULL,
                               stderr=subprocess.DEVNULL)
    try:
        process.wait(timeout=delay)
        return False
    except subprocess.TimeoutExpired:
        process.send_signal(signal.SIGKILL)
        process.wait()
        return True


def kill_arguments():
    """A purchase kill test's command line: BINARY [--kills N] [--seed N]."""
    parser = argparse.ArgumentParser()
    parser.add_argument("binary")
    parser.add_argument("--kills", type=int, default=24)
    parser.add_argument("--seed", type=int, default=1)
    return parser.parse_args()


def first_launch(binary, data_dir):
    """Makes a new data folder; the seconds the start took, or None (said) when it failed."""
    code, stderr, seconds = timed_run(binary, data_dir, *START)
    if code != 0:
        print("first launch failed (%d):\n%s" % (code, stderr[-2000:]))
        return None
    return seconds


def timed_run(binary, data_dir, *args):
    """run_game without a report, with the seconds it took: (exit code, stderr text, seconds)."""
    began = time.monotonic()
    code, stderr, _ = run_game(binary, data_dir, *args)
    return code, stderr, time.monotonic() - began


def kill_chain(binary, data_dir, run, clock, kills, plant, check):
    """Plants the state before the purchases, runs `run` and kills it at the clock's
    moment, until `kills` kills have landed (runs that end first are tried again, up to
    twice as many rounds). After each round `check(round, delay)` reads the saves and
    says what is wrong, or None. The game must still start after the last kill.
    Returns (kills delivered, failures)."""
    delivered, failures = 0, []
    for number in range(2 * kills):
        if delivered == kills:
            break
        plant()
        delay = clock.moment()
        delivered += clock.landed(run_killed(binary, data_dir, run, delay))
        problem = check(number, delay)
        if problem:
            failures.append(problem)
    code, stderr, _ = run_game(binary, data_dir, *START)
    if code != 0:
        failures.append("the start after the last kill failed (%d): %s" % (code, stderr[-500:]))
    return delivered, failures


def kill_verdict(summary, failures, delivered, wanted):
    """Prints what a chain of kills found; the exit code: 1 on a failure or when fewer
    than half the kills landed while the game ran."""
    print(summary)
    for failure in failures:
        print(failure)
    if delivered < wanted // 2:
        print("too few kills landed while the game ran")
        return 1
    return 1 if failures else 0
