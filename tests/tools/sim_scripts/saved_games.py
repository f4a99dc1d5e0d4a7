#!/usr/bin/env python3
"""orvantis-sim with saved games.

  saved_games.py plays-on SIM WORK MAP SEED STEP...
      For each STEP: a run that saves after STEP prints the same trace as a
      plain run, the file is a whole saved game written while busy, and a run
      loaded from it with the generator's state at the save prints the plain
      run's trace from STEP + 1 on.
  saved_games.py bad-files SIM WORK
      Unusable saved games are refused with exit 2 and one line on stderr.
"""

import re
import struct
import subprocess
import sys
from pathlib import Path

FLAGS_BUSY = 4          # offsets inside their blocks
STATE_PLAYER = 0
STATE_MAP_SOURCE = 68
STATE_SAVED_PATH = 80
STATE_MAP_PATH = 80 + 256


def state_offset(count):
    return 65080 + 8 * count


def territory_count(data):
    return struct.unpack_from("<i", data, 12 + 8 * 8128)[0]


def run(sim, *args):
    return subprocess.run([sim, *args], capture_output=True, text=True)


def fail(message):
    sys.exit(message)


def steps_of(trace):
    """Step lines without their step number, and the end line without its step count."""
    lines = trace.splitlines()
    if not lines or not lines[-1].startswith("END "):
        fail("the trace has no END line")
    body = [line.split(" ", 1)[1] for line in lines[:-1]]
    return body, re.sub(r" steps=\d+", "", lines[-1])


def plays_on(sim, work, map_name, seed, steps):
    plain = run(sim, "--map", map_name, "--seed", seed, "--trace")
    if plain.returncode != 0:
        fail(f"the plain run exited with {plain.returncode}: {plain.stderr}")
    plain_steps, plain_end = steps_of(plain.stdout)
    for step in steps:
        path = Path(work) / f"sim-{map_name}-{seed}-{step}.sav"
        path.unlink(missing_ok=True)
        saving = run(sim, "--map", map_name, "--seed", seed, "--trace", "--save-after", str(step), str(path))
        if saving.returncode != 0:
            fail(f"step {step}: the saving run exited with {saving.returncode}: {saving.stderr}")
        if saving.stdout != plain.stdout:
            fail(f"step {step}: saving changed the game")
        found = re.search(r"generator state (\d+)$", saving.stderr.strip())
        if not found:
            fail(f"step {step}: no generator state reported: {saving.stderr}")

        data = path.read_bytes()
        count = territory_count(data)
        state = state_offset(count)
        if len(data) != 73872 + 8 * count:
            fail(f"step {step}: {len(data)} bytes for {count} territories")
        if struct.unpack_from("<i", data, state - 40 + FLAGS_BUSY)[0] != 1:
            fail(f"step {step}: the game was not saved busy")
        stored_path = data[state + STATE_SAVED_PATH:state + STATE_SAVED_PATH + 256].split(b"\0")[0]
        if stored_path.decode() != str(path):
            fail(f"step {step}: saved game path {stored_path!r}")

        loaded = run(sim, "--load", str(path), "--seed", found.group(1), "--trace")
        if loaded.returncode != 0:
            fail(f"step {step}: the loaded run exited with {loaded.returncode}: {loaded.stderr}")
        loaded_steps, loaded_end = steps_of(loaded.stdout)
        expected = plain_steps[step:]
        for i, (want, got) in enumerate(zip(expected, loaded_steps)):
            if want != got:
                fail(f"step {step}: the loaded game differs at step {step + i + 1}:\n{want}\n{got}")
        if len(expected) != len(loaded_steps) or plain_end != loaded_end:
            fail(f"step {step}: the loaded game ends '{loaded_end}' after {len(loaded_steps)} steps, "
                 f"not '{plain_end}' after {len(expected)}")


def patched(data, offset, value):
    out = bytearray(data)
    struct.pack_into("<i", out, offset, value)
    return bytes(out)


def bad_files(sim, work):
    work = Path(work)
    good = work / "sim-good.sav"
    made = run(sim, "--map", "orvantis", "--seed", "5", "--save-after", "300", str(good))
    if made.returncode != 0:
        fail(f"could not make a saved game: {made.stderr}")
    data = good.read_bytes()
    state = state_offset(territory_count(data))
    other_map = bytearray(patched(data, state + STATE_MAP_SOURCE, -1))
    other_map[state + STATE_MAP_PATH:state + STATE_MAP_PATH + 256] = \
        str(work / "no-such-map.map").encode().ljust(256, b"\0")
    cases = {
        "empty": b"",
        "text": b"not a saved game",
        "cut": data[: len(data) // 2],
        "end-magic": data[:-1] + b"X",
        "player-9": patched(data, state + STATE_PLAYER, 9),
        "missing-map": bytes(other_map),
    }
    for name, content in cases.items():
        path = work / f"sim-bad-{name}.sav"
        path.write_bytes(content)
        cases[name] = path
    cases["absent"] = work / "sim-no-such-game.sav"
    cases["absent"].unlink(missing_ok=True)

    runs = {name: ["--load", str(path), "--seed", "1"] for name, path in cases.items()}
    runs["load-and-map"] = ["--load", str(good), "--map", "orvantis", "--seed", "1"]
    runs["load-and-config"] = ["--load", str(good), "--config", str(good), "--seed", "1"]
    runs["save-with-games"] = ["--map", "orvantis", "--games", "2", "--save-after", "3", str(work / "x.sav")]
    runs["save-no-file"] = ["--map", "orvantis", "--seed", "1", "--save-after", "3"]
    runs["save-step-0"] = ["--map", "orvantis", "--seed", "1", "--save-after", "0", str(work / "x.sav")]
    runs["save-long-path"] = ["--map", "orvantis", "--seed", "1", "--save-after", "3", "/tmp/" + "x" * 260]
    runs["save-after-the-end"] = ["--map", "orvantis", "--seed", "1", "--save-after", "100000000",
                                  str(work / "x.sav")]
    runs["save-unwritable"] = ["--map", "orvantis", "--seed", "1", "--save-after", "3",
                               str(work / "no-such-folder" / "x.sav")]
    for name, args in runs.items():
        result = run(sim, *args)
        if result.returncode != 2:
            fail(f"{name}: exit {result.returncode}, not 2")
        if result.stderr.count("\n") != 1:
            fail(f"{name}: not one line on stderr: {result.stderr!r}")


def main():
    mode, sim, work = sys.argv[1:4]
    if mode == "plays-on":
        plays_on(sim, work, sys.argv[4], sys.argv[5], [int(s) for s in sys.argv[6:]])
    elif mode == "bad-files":
        bad_files(sim, work)
    else:
        fail(f"unknown mode {mode}")


if __name__ == "__main__":
    main()
