"""Measures the program through a pseudo-terminal, as an operator meets it.

- start-up: from starting the process to the first prompt on the screen;
- response: from the Enter key to the result screen fully written (the update that shows the
  cursor again at the next prompt);
- idle CPU: what the program uses while it waits at the prompt.

    python3 tests/e2e/dialogue_bench.py build/bench/quorvane data/Prefix.txt
"""

import fcntl
import os
import pty
import select
import statistics
import struct
import sys
import tempfile
import termios
import time

CALLS = ["DL1ABC", "W1AW", "JA1XYZ", "VK2ABC", "3B8CF", "G4ABC", "EA8XX", "KH6ABC", "ZS6AB",
         "PY2XX", "UA9ABC", "BY1AA", "QQ9QQQQQQQ", "F", "ON4UN", "OH2BH"]
PROMPT = b"Enter prefix: "
SHOW_CURSOR = b"\x1b[?25h"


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

    def cpu_seconds(self):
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


def main():
    exe = os.path.abspath(sys.argv[1])
    data = os.path.abspath(sys.argv[2])
    rounds = int(sys.argv[3]) if len(sys.argv) > 3 else 20
    workdir = tempfile.mkdtemp(prefix="quorvane-bench-")
    os.symlink(data, os.path.join(workdir, "Prefix.txt"))

    startups = []
    for _ in range(5):
        start = time.perf_counter()
        program = Program(exe, workdir)
        startups.append(program.read_until(lambda out: PROMPT in out) - start)
        program.close()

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

    time.sleep(0.5)
    cpu_before, wall_before = program.cpu_seconds(), time.perf_counter()
    time.sleep(5)
    idle = (program.cpu_seconds() - cpu_before) / (time.perf_counter() - wall_before)
    program.close()

    ms = sorted(t * 1000 for t in times)
    print(f"start-up to first prompt: median {statistics.median(startups) * 1000:.1f} ms, "
          f"worst {max(startups) * 1000:.1f} ms")
    print(f"Enter to result screen over {len(ms)} entries: median {statistics.median(ms):.2f} ms, "
          f"p95 {ms[int(len(ms) * 0.95) - 1]:.2f} ms, worst {ms[-1]:.2f} ms")
    print(f"CPU while idle at the prompt: {idle * 100:.2f} % of one core")


if __name__ == "__main__":
    main()
