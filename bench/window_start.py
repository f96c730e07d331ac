#!/usr/bin/env python3
"""Times how long the window takes to map, from the start of its process to the X server's
MapNotify of its top-level window, side by side with an empty window of the toolkit of the same
size (cgene-bench-minimal-window), and prints the medians and their ratio.

The programs take turns, each started afresh. The map is watched with xev on the root window;
without a display, or with --xvfb, the programs run on a private Xvfb server.

  bench/window_start.py [--build build] [--runs 11] [--cpu 2 | --cpu 2,3] [--xvfb]
"""

import argparse
import os
import queue
import re
import shutil
import statistics
import subprocess
import sys
import tempfile
import threading
import time

CREATED = re.compile(r"window (0x[0-9a-f]+), \(-?\d+,-?\d+\), width (\d+), height (\d+)")
MAPPED = re.compile(r"event 0x[0-9a-f]+, window (0x[0-9a-f]+), override NO")


def start_xvfb():
    """A private X server; returns it and its display name."""
    read_end, write_end = os.pipe()
    server = subprocess.Popen(["Xvfb", "-displayfd", str(write_end), "-screen", "0",
                               "1280x1024x24", "-nolisten", "tcp"],
                              pass_fds=(write_end,), stderr=subprocess.DEVNULL)
    os.close(write_end)
    with os.fdopen(read_end) as numbers:
        number = numbers.readline().strip()
    if not number:
        sys.exit("Xvfb did not start")
    return server, f":{number}"


class MapWatch:
    """The root window's substructure events, each line with the time it arrived."""

    def __init__(self, env):
        self.lines = queue.Queue()
        self.xev = subprocess.Popen(["stdbuf", "-oL", "xev", "-root", "-event", "substructure"],
                                    env=env, stdout=subprocess.PIPE, text=True)
        threading.Thread(target=self._read, daemon=True).start()
        time.sleep(0.3)  # xev selects its events before the first program starts
        self.drain()

    def _read(self):
        for line in self.xev.stdout:
            self.lines.put((time.perf_counter(), line))

    def drain(self):
        while not self.lines.empty():
            self.lines.get_nowait()

    def wait_for_map(self, timeout=20):
        """Seconds on the clock when a top-level window mapped, and that window's size."""
        sizes = {}
        deadline = time.perf_counter() + timeout
        while True:
            try:
                at, line = self.lines.get(timeout=max(0.0, deadline - time.perf_counter()))
            except queue.Empty:
                sys.exit("no window mapped")
            created = CREATED.search(line)
            if created:
                sizes[created.group(1)] = (int(created.group(2)), int(created.group(3)))
            mapped = MAPPED.search(line)
            if mapped and mapped.group(1) in sizes:
                return at, sizes[mapped.group(1)]

    def close(self):
        self.xev.terminate()
        self.xev.wait()


def time_to_map(command, watch, env, cwd):
    watch.drain()
    start = time.perf_counter()
    program = subprocess.Popen(command, env=env, cwd=cwd, stdout=subprocess.DEVNULL,
                               stderr=subprocess.DEVNULL)
    mapped, size = watch.wait_for_map()
    program.terminate()
    program.wait()
    time.sleep(0.1)  # the server has destroyed the window before the next one starts
    return mapped - start, size


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--build", default="build", help="the build folder (default: build)")
    parser.add_argument("--runs", type=int, default=11, help="timed repetitions (default: 11)")
    parser.add_argument("--cpu", default=None,
                        help="pin the programs to this core with taskset, or to these (2,3)")
    parser.add_argument("--xvfb", action="store_true", help="use a private Xvfb server even "
                        "when there is a display")
    args = parser.parse_args()
    if args.runs < 5:
        parser.error("at least 5 runs make a median")
    for tool in ("xev", "stdbuf") + (("Xvfb",) if args.xvfb or "DISPLAY" not in os.environ
                                      else ()):
        if shutil.which(tool) is None:
            sys.exit(f"{tool} is needed (Debian: x11-utils, coreutils, xvfb)")

    pin = ["taskset", "-c", str(args.cpu)] if args.cpu is not None else []
    env = dict(os.environ)
    server = None
    if args.xvfb or "DISPLAY" not in env:
        server, env["DISPLAY"] = start_xvfb()
    env.pop("QT_QPA_PLATFORM", None)
    watch = MapWatch(env)
    folder = tempfile.mkdtemp(prefix="cgene-window-start-")
    try:
        window = pin + [os.path.abspath(os.path.join(args.build, "cgene"))]
        # One untimed start of each warms the caches and gives the window's size.
        _, (width, height) = time_to_map(window, watch, env, folder)
        empty = pin + [os.path.abspath(os.path.join(args.build, "bench",
                                                    "cgene-bench-minimal-window")),
                       str(width), str(height)]
        time_to_map(empty, watch, env, folder)
        times = {"cgene": [], "empty": []}
        for repetition in range(args.runs):
            order = [("cgene", window), ("empty", empty)]
            for name, command in order[repetition % 2:] + order[:repetition % 2]:
                times[name].append(time_to_map(command, watch, env, folder)[0])
    finally:
        watch.close()
        shutil.rmtree(folder, ignore_errors=True)
        if server is not None:
            server.terminate()
            server.wait()

    cgene = statistics.median(times["cgene"])
    empty = statistics.median(times["empty"])
    print(f"Medians of {args.runs} starts, ms from the start of the process to the map of its "
          f"window ({width} x {height})" + (" on Xvfb" if server is not None else "") + ".\n")
    print("| cgene | empty window | cgene / empty |")
    print("|---|---|---|")
    print(f"| {cgene * 1e3:.1f} | {empty * 1e3:.1f} | {cgene / empty:.2f} |")


if __name__ == "__main__":
    main()
