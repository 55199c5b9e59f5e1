#!/usr/bin/python3
"""Kills QUIB's writers at random moments and checks what they leave.

Runs `quib --analyze --points 200000 --out r.csv` and a headless Ctrl+S of a design, each
KILLS times (default 200), ended by SIGKILL at a random moment of its run. After every kill
the target must be whole: the older file or the complete new one, byte for byte. The
temporaries a SIGKILL leaves are counted; one more write of the target must remove them
all. Then SIGINT, SIGTERM and SIGHUP at random moments of the analysis: the program must end
by that signal (or have finished), leave the target whole and leave no temporary at all.

Usage: bench/writer_kills.py QUIB [KILLS] [SEED]
"""

import hashlib
import os
import random
import shutil
import signal
import subprocess
import sys
import tempfile
import time

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
DESIGN = os.path.join(ROOT, "bench", "analyze_reference.qib")
EXAMPLE = os.path.join(ROOT, "quib", "data", "example.qib")


def digest(path):
    if not os.path.exists(path):
        return None
    with open(path, "rb") as f:
        return hashlib.sha256(f.read()).hexdigest()


def temporaries(folder, target):
    prefix = target + ".quib-tmp-"
    names = [n for n in os.listdir(folder) if n.startswith(prefix)]
    return names, sum(os.path.getsize(os.path.join(folder, n)) for n in names)


class Writer:
    """One writer: the command that writes the target, run in the work folder."""

    def __init__(self, name, folder, target, command):
        self.name, self.folder, self.target, self.command = name, folder, target, command

    def path(self):
        return os.path.join(self.folder, self.target)

    def start(self):
        return subprocess.Popen(self.command, cwd=self.folder, stdin=subprocess.DEVNULL,
                                stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)

    def run_whole(self):
        started = time.monotonic()
        code = self.start().wait()
        if code != 0:
            sys.exit(f"{self.name}: a whole run ended with {code}")
        return time.monotonic() - started


def killed_runs(writer, kills, whole, rng, sig):
    """Ends KILLS runs by the signal at random moments; returns the figures."""
    duration = writer.run_whole()
    figures = {"runs": kills, "ended_by_signal": 0, "finished": 0, "not_whole": 0, "leaving_one": 0,
               "most_temporaries": 0, "most_bytes": 0}
    for _ in range(kills):
        process = writer.start()
        time.sleep(rng.uniform(0.0, 1.1 * duration))
        process.send_signal(sig)
        code = process.wait()
        figures["ended_by_signal" if code == -sig else "finished"] += 1
        if code not in (-sig, 0):
            sys.exit(f"{writer.name}: ended with {code} after signal {sig}")
        if digest(writer.path()) not in whole:
            figures["not_whole"] += 1
        names, size = temporaries(writer.folder, writer.target)
        figures["leaving_one"] += 1 if names else 0
        figures["most_temporaries"] = max(figures["most_temporaries"], len(names))
        figures["most_bytes"] = max(figures["most_bytes"], size)
    figures["left"], figures["left_bytes"] = temporaries(writer.folder, writer.target)
    figures["left"] = len(figures["left"])
    writer.run_whole()
    figures["after_one_more_write"] = len(temporaries(writer.folder, writer.target)[0])
    figures["whole_after_write"] = digest(writer.path()) in whole
    return figures


def main():
    if len(sys.argv) < 2:
        sys.exit(__doc__)
    quib = os.path.abspath(sys.argv[1])
    kills = int(sys.argv[2]) if len(sys.argv) > 2 else 200
    rng = random.Random(int(sys.argv[3]) if len(sys.argv) > 3 else 28)
    work = tempfile.mkdtemp(prefix="quib-writer-kills-")
    failed = False
    try:
        # The analysis: an older, shorter result in place, and the whole new one to compare.
        analysis = Writer("--analyze --out", work, "r.csv",
                          [quib, "--analyze", DESIGN, "--points", "200000", "--out", "r.csv"])
        subprocess.run([quib, "--analyze", DESIGN, "--points", "1000", "--out", "r.csv"], cwd=work, check=True)
        older = digest(analysis.path())
        analysis.run_whole()
        analysis_whole = {older, digest(analysis.path())}
        subprocess.run([quib, "--analyze", DESIGN, "--points", "1000", "--out", "r.csv"], cwd=work, check=True)

        # Ctrl+S of the example design under its own name: a save writes it as it was read.
        shutil.copyfile(EXAMPLE, os.path.join(work, "d.qib"))
        with open(os.path.join(work, "save.keys"), "w") as keys:
            keys.write("F2 Ctrl+S Enter Esc Esc\n")
        save = Writer("Ctrl+S", work, "d.qib", [quib, "--headless", "--keys", "save.keys", "d.qib"])
        save.run_whole()
        save_whole = {digest(save.path())}

        for writer, whole in ((analysis, analysis_whole), (save, save_whole)):
            figures = killed_runs(writer, kills, whole, rng, signal.SIGKILL)
            print(f"{writer.name}: {figures['runs']} SIGKILLs, {figures['ended_by_signal']} while running "
                  f"({figures['finished']} had finished); targets not whole: {figures['not_whole']}; "
                  f"{figures['leaving_one']} kills left a temporary, each removed by the next run (at most "
                  f"{figures['most_temporaries']} at once, {figures['most_bytes']} bytes; {figures['left']} at the end); "
                  f"after one more write: "
                  f"{figures['after_one_more_write']}")
            failed |= figures["not_whole"] > 0 or figures["after_one_more_write"] > 0 or not figures[
                "whole_after_write"]

        for sig in (signal.SIGINT, signal.SIGTERM, signal.SIGHUP):
            figures = killed_runs(analysis, max(1, kills // 10), analysis_whole, rng, sig)
            print(f"--analyze --out, {signal.Signals(sig).name}: {figures['runs']} runs, "
                  f"{figures['ended_by_signal']} ended by it (exit status {128 + sig} in a shell), "
                  f"{figures['finished']} had finished; targets not whole: {figures['not_whole']}; "
                  f"temporaries ever left: {figures['most_temporaries']}")
            failed |= figures["not_whole"] > 0 or figures["most_temporaries"] > 0
    finally:
        shutil.rmtree(work, ignore_errors=True)
    print("writer kills:", "FAILED" if failed else "every target whole, no temporary left")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
