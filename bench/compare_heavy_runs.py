#!/usr/bin/env python3
"""Times cgene-batch on the four heaviest runs side by side with the bound of writing their data
file (cgene-bench-limit) and the plain fprintf way (cgene-bench-peer), checks that the three
write the same bytes, and prints a table of medians and ratios; then what saving the window's
picture (--png) adds to some of the runs.

Every repetition runs the three programs once for each heavy run, in a rotating order, so
that a slow spell of the machine falls on all of them alike. Times are whole processes, wall
clock, start-up included: that is what a user waits for.

  bench/compare_heavy_runs.py [--build build] [--runs 11] [--cpu 2 | --cpu 2,3] [--dir /tmp]
                              [--png H2,...]
"""

import argparse
import filecmp
import os
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

# name, cgene-batch's figure and edits, what the run is
HEAVY_RUNS = [
    ("H1", ["II 2-1", "1=99999", "2=2", "5=0.001"] + [f"{row}=0.1" for row in range(6, 11)],
     '"Fig. II 2-1", 99999 time units, step 2, five curves of ML 0.1, S 0.001'),
    ("H2", ["IV 2-3", "1=99999", "2=2", "5=0"],
     '"Fig. IV 2-3", 99999 generations, step 2, row 5 = 0 (every series)'),
    ("H3", ["II 6-2", "1=99999", "3=0.001", "4=0"],
     '"Fig. II 6-2", 99999 time unities, K 0.001, n 0'),
    ("H4", ["III 1-2", "1=99999", "2=2"],
     '"Fig. III 1-2", 99999 generations, step 2'),
]
PROGRAMS = ("cgene", "limit", "peer")


def commands(build, name, figure_args, path):
    batch = os.path.join(build, "cgene-batch")
    return {
        "cgene": [batch, "--data", path] + figure_args,
        "cgene --png": [batch, "--data", path, "--png", path + ".png"] + figure_args,
        "limit": [os.path.join(build, "bench", "cgene-bench-limit"), name, path],
        "peer": [os.path.join(build, "bench", "cgene-bench-peer"), name, path],
    }


def pinned(command, cpu):
    if cpu is None or shutil.which("taskset") is None:
        return command
    return ["taskset", "-c", str(cpu)] + command


def run_once(command):
    """Seconds of wall clock from the start of the process to its end."""
    start = time.perf_counter()
    result = subprocess.run(command, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
    elapsed = time.perf_counter() - start
    if result.returncode != 0:
        sys.exit(f"{' '.join(command)} failed ({result.returncode}): "
                 f"{result.stderr.decode(errors='replace').strip()}")
    return elapsed


def check_same_bytes(workdir, name, programs):
    reference = os.path.join(workdir, f"{name}-cgene.txt")
    for program in programs[1:]:
        other = os.path.join(workdir, f"{name}-{program.replace(' ', '')}.txt")
        if not filecmp.cmp(reference, other, shallow=False):
            sys.exit(f"{name}: cgene-batch and {program} write different data files "
                     f"({reference}, {other})")
    return os.path.getsize(reference)


def megabytes(size):
    return f"{size / 1e6:.3g} MB"


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--build", default="build", help="the build folder (default: build)")
    parser.add_argument("--runs", type=int, default=11, help="timed repetitions (default: 11)")
    parser.add_argument("--cpu", default=None,
                        help="pin every process to this core with taskset, or to these cores "
                        "(2,3): a run saving a picture paints beside the run where it has two")
    parser.add_argument("--dir", default=None, help="where the data files go (a temporary "
                        "folder by default, removed at the end)")
    parser.add_argument("--png", default="H2", help="the runs also timed with --png, by name, "
                        "separated by commas (default: H2; empty for none)")
    args = parser.parse_args()
    with_png = {name for name in args.png.split(",") if name}
    if args.runs < 5:
        parser.error("at least 5 runs make a median")

    workdir = tempfile.mkdtemp(prefix="cgene-heavy-", dir=args.dir)
    try:
        plans = []
        for name, figure_args, _ in HEAVY_RUNS:
            programs = PROGRAMS + (("cgene --png",) if name in with_png else ())
            paths = {p: os.path.join(workdir, f"{name}-{p.replace(' ', '')}.txt")
                     for p in programs}
            plan = {p: pinned(commands(args.build, name, figure_args, paths[p])[p], args.cpu)
                    for p in programs}
            plans.append((name, plan))

        # One untimed pass warms the caches and writes the files whose bytes are compared.
        sizes = {}
        for name, plan in plans:
            for program in plan:
                run_once(plan[program])
            sizes[name] = check_same_bytes(workdir, name, tuple(plan))

        times = {(name, p): [] for name, plan in plans for p in plan}
        for repetition in range(args.runs):
            for name, plan in plans:
                programs = tuple(plan)
                shift = repetition % len(programs)
                for program in programs[shift:] + programs[:shift]:
                    times[(name, program)].append(run_once(plan[program]))
        for name, plan in plans:
            check_same_bytes(workdir, name, tuple(plan))
    finally:
        shutil.rmtree(workdir, ignore_errors=True)

    print(f"Medians of {args.runs} runs, ms of wall clock per whole process"
          + (f", pinned to {'cores' if ',' in args.cpu else 'core'} {args.cpu}"
             if args.cpu is not None else "") + ".")
    print("Every data file was the same, byte for byte, in all three programs.\n")
    print("| run | sheet | data file | cgene | limit | peer | cgene / limit | peer / cgene |")
    print("|---|---|---|---|---|---|---|---|")
    for name, _, sheet in HEAVY_RUNS:
        median = {p: statistics.median(times[(name, p)]) for p in PROGRAMS}
        print(f"| {name} | {sheet} | {megabytes(sizes[name])} "
              f"| {median['cgene'] * 1e3:.1f} | {median['limit'] * 1e3:.1f} "
              f"| {median['peer'] * 1e3:.1f} "
              f"| {median['cgene'] / median['limit']:.2f} "
              f"| {median['peer'] / median['cgene']:.2f} |")
    if with_png:
        print("\nThe window's picture saved too (--png), the data file the same:\n")
        print("| run | cgene | cgene --png | added | added / cgene |")
        print("|---|---|---|---|---|")
    for name, _, _ in HEAVY_RUNS:
        if name not in with_png:
            continue
        plain = statistics.median(times[(name, "cgene")])
        png = statistics.median(times[(name, "cgene --png")])
        print(f"| {name} | {plain * 1e3:.1f} | {png * 1e3:.1f} | {(png - plain) * 1e3:.1f} "
              f"| {(png - plain) / plain:.2f} |")


if __name__ == "__main__":
    main()
