"""Measures the program through a pseudo-terminal, as an operator meets it.

- start-up: from starting the process to the first prompt on the screen, side by side with a
  bare C program that only enters raw mode and writes the prompt (the floor any terminal
  program starts from), and their ratio;
- response: from the Enter key to the result screen fully written (the update that shows the
  cursor again at the next prompt);
- paste: a ten-character entry and its Enter written in one burst, as a terminal pastes it,
  to the result screen; and a long paste (10,000 characters by default) to its result screen;
- idle CPU: what the program uses while it waits at the prompt.

    python3 tests/e2e/dialogue_bench.py build/bench/quorvane data/Prefix.txt [rounds] [paste] \\
        [--startups 7] [--beside OTHER/quorvane ...]

--beside starts another build of the program (say, the one before a change) in the same turns as
the bare program and this one, and gives its start-up ratio too, so that both come from one run.
"""

import argparse
import fcntl
import os
import pty
import select
import shutil
import statistics
import struct
import subprocess
import tempfile
import termios
import time

CALLS = ["DL1ABC", "W1AW", "JA1XYZ", "VK2ABC", "3B8CF", "G4ABC", "EA8XX", "KH6ABC", "ZS6AB",
         "PY2XX", "UA9ABC", "BY1AA", "QQ9QQQQQQQ", "F", "ON4UN", "OH2BH"]
PROMPT = b"Enter prefix: "
SHOW_CURSOR = b"\x1b[?25h"
# Ten characters each, found as JA and DL; two, so that each result screen differs from the last.
PASTED = [(b"JA1XYZ/QRP", b"Japan"), (b"DL1ABC/QRP", b"Germany")]
# The floor of a terminal program's start: raw mode, one line written, a key to end.
BARE_PROGRAM = r"""
#include <termios.h>
#include <unistd.h>
int main(void) {
  struct termios saved, raw;
  char key;
  tcgetattr(0, &saved);
  raw = saved;
  cfmakeraw(&raw);
  tcsetattr(0, TCSADRAIN, &raw);
  write(1, "Enter prefix: ", 14);
  while (read(0, &key, 1) == 0) {
  }
  tcsetattr(0, TCSADRAIN, &saved);
  return 0;
}
"""


class Program:
    def __init__(self, exe, workdir):
        pid, fd = pty.fork()
        if pid == 0:
            os.chdir(workdir)
            os.execv(exe, [exe])
        self.pid, self.fd = pid, fd
        fcntl.ioctl(fd, termios.TIOCSWINSZ, struct.pack("HHHH", 25, 60, 0, 0))
        self.output = bytearray()

    def read_until(self, predicate, timeout=10.0):
        deadline = time.perf_counter() + timeout
        while not predicate(self.output):
            remaining = deadline - time.perf_counter()
            if remaining <= 0:
                raise TimeoutError(bytes(self.output[-400:]))
            ready, _, _ = select.select([self.fd], [], [], remaining)
            if ready:
                data = os.read(self.fd, 65536)
                self.output += data
                if b"\x1b[6n" in data:  # answer a cursor-position query as a terminal would
                    os.write(self.fd, b"\x1b[1;1R")
        return time.perf_counter()

    def paste(self, data, predicate, timeout=60.0):
        """Writes data as fast as the terminal takes it, reading the screen meanwhile (a long
        paste fills the terminal's input queue), until predicate holds for the output."""
        deadline = time.perf_counter() + timeout
        while not predicate(self.output):
            remaining = deadline - time.perf_counter()
            if remaining <= 0:
                raise TimeoutError(bytes(self.output[-400:]))
            writers = [self.fd] if data else []
            ready, writable, _ = select.select([self.fd], writers, [], remaining)
            if writable:
                fcntl.fcntl(self.fd, fcntl.F_SETFL, os.O_NONBLOCK)
                try:
                    data = data[os.write(self.fd, data):]
                except BlockingIOError:
                    pass
                fcntl.fcntl(self.fd, fcntl.F_SETFL, 0)
            if ready:
                self.output += os.read(self.fd, 65536)
        return time.perf_counter()

    def cpu_seconds(self):
        # schedstat counts in nanoseconds; stat only in clock ticks, too coarse for an idle
        # program over a few seconds.
        try:
            with open(f"/proc/{self.pid}/schedstat") as f:
                return int(f.read().split()[0]) / 1e9
        except OSError:
            pass
        with open(f"/proc/{self.pid}/stat") as f:
            fields = f.read().rsplit(")", 1)[1].split()
        return (int(fields[11]) + int(fields[12])) / os.sysconf("SC_CLK_TCK")

    def close(self):
        os.write(self.fd, b"\r")
        try:
            os.waitpid(self.pid, 0)
        except ChildProcessError:
            pass
        os.close(self.fd)


def build_bare_program(workdir):
    source = os.path.join(workdir, "bare.c")
    with open(source, "w") as f:
        f.write(BARE_PROGRAM)
    exe = os.path.join(workdir, "bare")
    compiler = shutil.which("cc") or shutil.which("gcc") or shutil.which("clang")
    subprocess.run([compiler, "-O2", "-o", exe, source], check=True)
    return exe


def startup_seconds(exe, workdir):
    start = time.perf_counter()
    program = Program(exe, workdir)
    seconds = program.read_until(lambda out: PROMPT in out) - start
    program.close()
    return seconds


def result_screen(name):
    return lambda out: name in out and out.endswith(SHOW_CURSOR)


def measure_startups(programs, bare, workdir, count):
    """Seconds to the first prompt of the bare program and of each program, in turns, so that
    all see the same load on the machine."""
    bare_startups, startups = [], {exe: [] for exe in programs}
    for _ in range(count):
        bare_startups.append(startup_seconds(bare, workdir))
        for exe in programs:
            startups[exe].append(startup_seconds(exe, workdir))
    return bare_startups, startups


def startup_line(name, startups, bare_startups):
    ratios = sorted(a / b for a, b in zip(startups, bare_startups))
    startup, bare_startup = statistics.median(startups), statistics.median(bare_startups)
    return (f"{name}start-up to first prompt: median {startup * 1000:.1f} ms, "
            f"worst {max(startups) * 1000:.1f} ms; bare raw-mode program: median "
            f"{bare_startup * 1000:.1f} ms, worst {max(bare_startups) * 1000:.1f} ms; "
            f"ratio {startup / bare_startup:.2f} (turn by turn "
            f"{ratios[len(ratios) // 4]:.2f}..{ratios[(3 * len(ratios)) // 4]:.2f})")


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("exe")
    parser.add_argument("data")
    parser.add_argument("rounds", type=int, nargs="?", default=20)
    parser.add_argument("paste_length", type=int, nargs="?", default=10_000)
    parser.add_argument("--startups", type=int, default=7)
    parser.add_argument("--beside", action="append", default=[])
    args = parser.parse_args()
    exe = os.path.abspath(args.exe)
    rounds, paste_length = args.rounds, args.paste_length
    workdir = tempfile.mkdtemp(prefix="quorvane-bench-")
    os.symlink(os.path.abspath(args.data), os.path.join(workdir, "Prefix.txt"))
    bare = build_bare_program(workdir)
    besides = [os.path.abspath(other) for other in args.beside]
    bare_startups, startups = measure_startups([exe] + besides, bare, workdir, args.startups)

    program = Program(exe, workdir)
    program.read_until(lambda out: PROMPT in out)
    times = []
    for _ in range(rounds):
        for call in CALLS:
            os.write(program.fd, call.encode())
            program.read_until(lambda out, c=call.encode(): out.endswith(c) or c in out[-200:])
            program.output.clear()
            start = time.perf_counter()
            os.write(program.fd, b"\r")
            # The terminal backend sends each screen update in one piece that ends by showing
            # the cursor again for the next entry; only changed cells are sent, so the prompt
            # itself need not be in it.
            end = program.read_until(lambda out: out.endswith(SHOW_CURSOR))
            times.append(end - start)

    pastes = []
    for _ in range(rounds):
        for entry, name in PASTED:
            program.output.clear()
            start = time.perf_counter()
            os.write(program.fd, entry + b"\r")
            pastes.append(program.read_until(result_screen(name)) - start)

    # A long paste: only its first item, JA1XYZ, is looked up; the rest is echoed and kept.
    program.output.clear()
    long_paste = (b"JA1XYZ," + b"x" * paste_length)[:paste_length] + b"\r"
    start = time.perf_counter()
    long_paste_seconds = program.paste(long_paste, result_screen(b"Japan"), timeout=600) - start

    time.sleep(0.5)
    cpu_before, wall_before = program.cpu_seconds(), time.perf_counter()
    time.sleep(5)
    idle = (program.cpu_seconds() - cpu_before) / (time.perf_counter() - wall_before)
    program.close()

    ms = sorted(t * 1000 for t in times)
    print(startup_line("", startups[exe], bare_startups))
    for other in besides:
        print(startup_line(f"{args.beside[besides.index(other)]}: ", startups[other],
                           bare_startups))
    print(f"Enter to result screen over {len(ms)} entries: median {statistics.median(ms):.2f} ms, "
          f"p95 {ms[int(len(ms) * 0.95) - 1]:.2f} ms, worst {ms[-1]:.2f} ms")
    pasted = sorted(t * 1000 for t in pastes)
    print(f"pasted {len(PASTED[0][0])}-character entry and Enter to result screen over {len(pasted)} "
          f"pastes: median {statistics.median(pasted):.2f} ms, worst {pasted[-1]:.2f} ms")
    print(f"{paste_length}-character paste and Enter to result screen: "
          f"{long_paste_seconds * 1000:.0f} ms")
    print(f"CPU while idle at the prompt: {idle * 100:.2f} % of one core")


if __name__ == "__main__":
    main()
