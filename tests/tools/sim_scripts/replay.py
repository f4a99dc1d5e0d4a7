"""orvantis-sim --replay: the trace of a recorded game ends on the position
the file records; a damaged file and options beside --replay are refused."""
import pathlib
import subprocess
import sys


def run(sim, *args):
    return subprocess.run([sim, *args], capture_output=True, text=True)


def main():
    sim, replay, work = sys.argv[1], pathlib.Path(sys.argv[2]), pathlib.Path(sys.argv[3])
    text = replay.read_text(encoding="latin-1")
    final = next(line for line in text.splitlines() if line.startswith("final "))[len("final "):]
    played = run(sim, "--replay", str(replay), "--trace")
    assert played.returncode == 0, played.stderr
    lines = played.stdout.splitlines()
    assert lines[-1] == final, f"last line {lines[-1][:60]!r}, the file's final {final[:60]!r}"
    assert [int(line.split()[0]) for line in lines] == list(range(1, len(lines) + 1))
    summary = run(sim, "--replay", str(replay))
    assert summary.returncode == 0 and summary.stdout.startswith(f"END replayed steps={len(lines)} "), summary

    work.mkdir(parents=True, exist_ok=True)
    cut = work / "cut.replay"
    cut.write_text(text[: len(text) // 2], encoding="latin-1")
    other = work / "other-answer.replay"
    other.write_text(text.replace("\nstep 0\n", "\nstep 0\ncount 2\n", 1), encoding="latin-1")
    for bad, reason in ((cut, "it is damaged (the file ends early"), (other, "it no longer matches the game")):
        refused = run(sim, "--replay", str(bad), "--trace")
        assert refused.returncode == 2, refused
        assert "This replay cannot be played: " + reason in refused.stderr, refused.stderr
    mixed = run(sim, "--replay", str(replay), "--seed", "3")
    assert mixed.returncode == 2 and "--replay takes only" in mixed.stderr, mixed
    print("replay checks passed")


main()
