"""Measures pasting into the program in a 60 x 25 tmux pane, side by side with a floor.

For each program given, in one run and alternating round by round so that all see the same
load on the machine:
- paste to answer: a 10-character entry and its Enter, and a 1,000-character one (its first item
  a call, the rest echoed and kept), pasted in one burst, from the paste to the answer on the
  screen;
- idle CPU at the prompt, over a few seconds: the program's own, and under Wine also what Wine's
  server and console (wineserver, conhost.exe) spend for it.

A program whose name ends in .exe runs under Wine, in one fresh Wine prefix for the whole run.
bare_console_reader.exe (built by the Windows build beside the program) is the floor of a
Windows console program there: it only reads key records and answers at Enter. Given as
"bare_console_reader.exe --echo" (one argument), it also makes the console calls the program
makes for each key, and nothing else: the program's time above that is its own work between the
calls.

    python3 tests/e2e/paste_bench.py [--rounds 5] [--data data/Prefix.txt] \\
        build/mingw/bare_console_reader.exe "build/mingw/bare_console_reader.exe --echo" \\
        build/mingw/quorvane.exe build/default/quorvane
"""

import argparse
import os
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
from tmux_screen import Pane, shell_quote  # noqa: E402

PROMPT = "Enter prefix: "
# Two entries taken in turn, so that each answer differs from the one before it (the program's
# result screen shows only the last; the floor numbers its answers).
ENTRIES = [("JA1XYZ", "Japan"), ("DL1ABC", "Germany")]
SOURCE_DIR = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))


def pasted_entry(call, length):
    """length characters with the Enter: the call, then filler the look-up ignores."""
    head = call + ("/QRP" if length <= 12 else ",")
    return (head + "x" * length)[:length - 1] + "\r"


def program_name(program):
    """The program as given, its path relative to here, with its arguments."""
    path, *arguments = program.split()
    return " ".join([os.path.relpath(os.path.abspath(path), os.getcwd())] + arguments)


def is_floor(name):
    return os.path.basename(name.split()[0]).startswith("bare_console_reader")


class Subject:
    def __init__(self, program, workdir, wine_env):
        path, *arguments = program.split()
        self.path = os.path.abspath(path)
        self.name = program_name(program)
        self.wine = self.path.endswith(".exe")
        self.bare = is_floor(self.name)
        self.env = wine_env if self.wine else {}
        self.command = shell_quote((["wine"] if self.wine else []) + [self.path] + arguments)
        self.pastes = 0
        self.pane = Pane(workdir, env=self.env)
        self.pane.run(self.command)
        self.pane.wait_for(lambda p: p.text().rstrip().endswith(PROMPT.rstrip()),
                           timeout=120, what=f"{self.name}'s prompt")

    def paste_to_answer(self, length):
        """Seconds from the paste to its answer on the screen."""
        call, name = ENTRIES[self.pastes % len(ENTRIES)]
        self.pastes += 1
        answer = name
        if self.bare:
            answer = f"Answer {self.pastes}: {call} ({length - 1} characters)"
        pane = self.pane
        # From an idle prompt: a program that polls has gone back to sleeping by now.
        time.sleep(0.3)
        start = time.perf_counter()
        pane.paste(pasted_entry(call, length))
        deadline = start + 120
        while answer not in pane.text():
            if time.perf_counter() > deadline:
                raise AssertionError(f"{self.name}: no {answer!r}; screen:\n{pane.text()}")
            time.sleep(0.002)
        return time.perf_counter() - start

    def pids(self):
        """The program below the pane's shell, and under Wine its server and console too."""
        processes = {}
        for entry in os.listdir("/proc"):
            if entry.isdigit():
                try:
                    with open(f"/proc/{entry}/stat") as f:
                        stat = f.read()
                except OSError:
                    continue
                comm = stat[stat.index("(") + 1:stat.rindex(")")]
                processes[int(entry)] = (comm, int(stat[stat.rindex(")") + 2:].split()[1]))
        shell = int(self.pane.info("#{pane_pid}"))
        own = [pid for pid, (_, ppid) in processes.items() if ppid == shell]
        helpers = []
        if self.wine:
            prefix = self.env["WINEPREFIX"]
            for pid, (comm, _) in processes.items():
                if comm.startswith(("wineserver", "conhost")) and in_prefix(pid, prefix):
                    helpers.append(pid)
        return own, helpers

    def idle_cpu(self, seconds):
        """Share of one core: (the program's, with Wine's server and console)."""
        own, helpers = self.pids()
        before = [cpu_seconds(p) for p in own + helpers]
        wall = time.perf_counter()
        time.sleep(seconds)
        after = [cpu_seconds(p) for p in own + helpers]
        wall = time.perf_counter() - wall
        used = [b - a for a, b in zip(before, after)]
        return sum(used[:len(own)]) / wall, sum(used) / wall

    def close(self):
        self.pane.keys("Enter")
        time.sleep(0.5)
        self.pane.close()


def in_prefix(pid, prefix):
    try:
        with open(f"/proc/{pid}/environ", "rb") as f:
            return f"WINEPREFIX={prefix}".encode() in f.read().split(b"\0")
    except OSError:
        return False


def cpu_seconds(pid):
    try:
        with open(f"/proc/{pid}/schedstat") as f:
            return int(f.read().split()[0]) / 1e9
    except OSError:
        return 0.0


def start_wine():
    """One fresh prefix and one wineserver kept up for the whole run, as the Windows step does."""
    prefix = tempfile.mkdtemp(prefix="quorvane-bench-wine-")
    env = dict(os.environ, WINEPREFIX=prefix, WINEDEBUG="-all")
    # Wine's background processes inherit what they are given: no pipes, or a run would wait
    # for them to end.
    quiet = {"stdin": subprocess.DEVNULL, "stdout": subprocess.DEVNULL,
             "stderr": subprocess.DEVNULL}
    subprocess.run(["wineserver", "-p"], env=env, check=True, **quiet)
    subprocess.run(["wineboot", "-i"], env=dict(env, WINEDLLOVERRIDES="mscoree,mshtml="),
                   **quiet)
    subprocess.run(["wine", "reg", "add", r"HKCU\Software\Wine\Drivers", "/v", "Graphics",
                    "/d", "null", "/f"], env=env, **quiet)
    return env


def stop_wine(env):
    subprocess.run(["wineserver", "-k"], env=env, stdin=subprocess.DEVNULL,
                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    subprocess.run(["wineserver", "-w"], env=env, stdin=subprocess.DEVNULL)
    shutil.rmtree(env["WINEPREFIX"], ignore_errors=True)


def spread(values):
    ms = sorted(v * 1000 for v in values)
    return f"median {statistics.median(ms):8.1f} ms  (min {ms[0]:.1f}, max {ms[-1]:.1f})"


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("programs", nargs="+")
    parser.add_argument("--rounds", type=int, default=5)
    parser.add_argument("--data", default=os.path.join(SOURCE_DIR, "data", "Prefix.txt"))
    parser.add_argument("--idle-seconds", type=float, default=5)
    args = parser.parse_args()

    workdir = tempfile.mkdtemp(prefix="quorvane-paste-bench-")
    os.symlink(os.path.abspath(args.data), os.path.join(workdir, "Prefix.txt"))
    wine_env = start_wine() if any(p.endswith(".exe") for p in args.programs) else None
    subjects = []
    try:
        subjects = [Subject(p, workdir, wine_env) for p in args.programs]
        lengths = (10, 1000)
        times = {(s.name, n): [] for s in subjects for n in lengths}
        for _ in range(args.rounds):
            for length in lengths:
                for s in subjects:
                    times[(s.name, length)].append(s.paste_to_answer(length))
        # Idle, each program alone: under Wine they would share one server.
        for s in subjects:
            s.close()
        subjects = []
        idle = {}
        for path in args.programs:
            s = Subject(path, workdir, wine_env)
            subjects = [s]
            time.sleep(1)
            idle[s.name] = s.idle_cpu(args.idle_seconds)
            s.close()
            subjects = []
    finally:
        for s in subjects:
            s.close()
        if wine_env:
            stop_wine(wine_env)
        shutil.rmtree(workdir, ignore_errors=True)

    names = [program_name(p) for p in args.programs]
    floors = [n for n in names if is_floor(n)]
    print(f"{args.rounds} rounds, paste to answer on the screen (tmux, 60 x 25):")
    for length in lengths:
        for name in names:
            values = times[(name, length)]
            print(f"  {length:5} chars  {name:48} {spread(values)}")
            if is_floor(name) or not name.split()[0].endswith(".exe"):
                continue
            for floor in floors:
                ratios = sorted(a / b for a, b in zip(values, times[(floor, length)]))
                print(f"{'':16} x{statistics.median(ratios):.2f} {floor}"
                      f" (round by round {ratios[0]:.2f}..{ratios[-1]:.2f})")
    print(f"idle CPU at the prompt over {args.idle_seconds:.0f} s (share of one core):")
    for name, (own, total) in idle.items():
        extra = ""
        if name.endswith(".exe"):
            extra = f", with wineserver and conhost {total * 100:.2f} %"
        print(f"  {name:48} {own * 100:.2f} %{extra}")


if __name__ == "__main__":
    main()
