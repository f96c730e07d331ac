#!/usr/bin/env python3
"""Times a sweep of figure I 2-1's "S for curve 1" over 0.001:0.1:1000 (1,000 runs of five
curves of 51 points) in cgene side by side with the same model written as a user would, in
NumPy over every run at once and as a plain Python loop (bench/i21_peers.py), after checking
that each peer's every point equals cgene's table to 1e-12 relative; prints a table of medians
and ratios.

In one process, the arithmetic alone: the NumPy peer, the loop, cgene's sweep in process
(bench_sweep's BM_SweepOfARange, one thread) and cgene.sweep on a pool of one thread. Whole
processes, start-up and the table written included: cgene-batch --sweep --csv against the
NumPy and loop scripts. Then the cost of one more run of cgene-batch's sweep, on 1 and on 4
jobs: the difference between sweeps of 5,000 and 100 runs, against the NumPy peer's arithmetic
for one run's five curves.

This script and everything it starts are pinned to the cores given (taskset's affinity,
inherited); every repetition times each measure once, in a rotating order, so that a slow spell
of the machine falls on all of them alike.

  bench/compare_sweeps.py [--build build] [--runs 9] [--cpus 2,3,4,5] [--dir /tmp]
"""

import argparse
import concurrent.futures
import csv
import json
import math
import os
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

import i21_peers

SWEEP = "0.001:0.1:1000"
TOLERANCE = 1e-12


def read_ys(path):
    """cgene's table as {(run, curve): [y, ...]}, the x of every point checked as its generation."""
    ys = {}
    with open(path, newline="") as table:
        rows = csv.reader(table)
        next(rows)
        for _, run, _, _, curve, _, _, x, y in rows:
            points = ys.setdefault((int(run), int(curve)), [])
            if float(x) != len(points) * i21_peers.STEP:
                sys.exit(f"run {run}, curve {curve}: x {x} where the peers plot generation "
                         f"{len(points) * i21_peers.STEP}")
            points.append(float(y))
    return ys


def as_runs(ys):
    """A table's {(run, curve): [y, ...]} as [run][curve][point], in the order of the runs."""
    runs = []
    for (run, _), points in sorted(ys.items()):
        if run > len(runs):
            runs.append([])
        runs[-1].append(points)
    return runs


def check_equal(name, curves, reference):
    """Every point of a peer's curves ([run][curve][point]) against cgene's."""
    seen = 0
    for run, run_curves in enumerate(curves, start=1):
        for curve, ys in enumerate(run_curves, start=1):
            expected = reference.get((run, curve), [])
            if len(ys) != len(expected):
                sys.exit(f"{name}: run {run}, curve {curve} has {len(ys)} points, cgene's "
                         f"{len(expected)}")
            for point, (y, want) in enumerate(zip(ys, expected)):
                if not math.isclose(y, want, rel_tol=TOLERANCE, abs_tol=0):
                    sys.exit(f"{name}: run {run}, curve {curve}, point {point}: {y!r}, cgene's "
                             f"{want!r}")
            seen += 1
    if seen != len(reference):
        sys.exit(f"{name}: {seen} curves, cgene's table {len(reference)}")


def timed(action):
    start = time.perf_counter()
    action()
    return time.perf_counter() - start


def process(command):
    """A whole process; fails the script with its error when it fails."""
    def run():
        result = subprocess.run(command, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
        if result.returncode != 0:
            sys.exit(f"{' '.join(command)} failed ({result.returncode}): "
                     f"{result.stderr.decode(errors='replace').strip()}")
    return run


def in_process_sweep_seconds(bench_sweep):
    """One sweep's wall clock as bench_sweep's BM_SweepOfARange measures it."""
    result = subprocess.run([bench_sweep, "--benchmark_filter=BM_SweepOfARange",
                             "--benchmark_format=json"], check=True, capture_output=True)
    benchmark = json.loads(result.stdout)["benchmarks"][0]
    assert benchmark["time_unit"] == "ms"
    return benchmark["real_time"] / 1e3


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--build", default="build", help="the build folder (default: build)")
    parser.add_argument("--runs", type=int, default=9, help="timed repetitions (default: 9)")
    parser.add_argument("--cpus", default="2,3,4,5", help="the four cores to pin to; the "
                        "first alone runs everything but the sweep on 4 jobs (default: 2,3,4,5)")
    parser.add_argument("--dir", default=None, help="where the tables go (a temporary folder "
                        "by default, removed at the end)")
    args = parser.parse_args()
    if args.runs < 5:
        parser.error("at least 5 runs make a median")
    cpus = [int(cpu) for cpu in args.cpus.split(",")]
    if len(cpus) != 4:
        parser.error("--cpus names four cores")

    build = os.path.abspath(args.build)
    batch = os.path.join(build, "cgene-batch")
    bench_sweep = os.path.join(build, "bench", "bench_sweep")
    sys.path.insert(0, os.path.join(build, "python", "package"))
    import cgene  # the module of this build

    peers = os.path.join(os.path.dirname(os.path.abspath(__file__)), "i21_peers.py")
    s_values = i21_peers.swept_values(SWEEP)
    workdir = tempfile.mkdtemp(prefix="cgene-sweeps-", dir=args.dir)
    try:
        table = os.path.join(workdir, "cgene.csv")
        process([batch, "--sweep", f"5={SWEEP}", "--jobs", "1", "--csv", table, "I 2-1"])()
        reference = read_ys(table)
        check_equal("NumPy", i21_peers.numpy_curves(s_values).tolist(), reference)
        check_equal("the loop", i21_peers.loop_curves(s_values), reference)
        for peer in ("numpy", "loop"):
            path = os.path.join(workdir, f"{peer}.csv")
            process([sys.executable, peers, peer, path, SWEEP])()
            check_equal(f"the {peer} script's table", as_runs(read_ys(path)), reference)
        threads = concurrent.futures.ThreadPoolExecutor(max_workers=1)
        swept = cgene.sweep("I 2-1", {5: SWEEP}, executor=threads)
        with open(table, "rb") as written:
            if swept.csv != written.read():
                sys.exit("cgene.sweep and cgene-batch --sweep --csv give different tables")

        def sweep_process(count, jobs, cores):
            return process(["taskset", "-c", cores, batch, "--sweep", f"5=0.001:0.1:{count}",
                            "--jobs", str(jobs), "--csv", os.path.join(workdir, "t.csv"),
                            "I 2-1"])

        one, four = str(cpus[0]), ",".join(map(str, cpus))
        measures = {
            "NumPy arithmetic": lambda: timed(lambda: i21_peers.numpy_curves(s_values)),
            "loop arithmetic": lambda: timed(lambda: i21_peers.loop_curves(s_values)),
            "cgene in process": lambda: in_process_sweep_seconds(bench_sweep),
            "cgene.sweep": lambda: timed(
                lambda: cgene.sweep("I 2-1", {5: SWEEP}, executor=threads)),
            "cgene-batch": lambda: timed(sweep_process(1000, 1, one)),
            "NumPy script": lambda: timed(process([sys.executable, peers, "numpy",
                                                   os.path.join(workdir, "n.csv"), SWEEP])),
            "loop script": lambda: timed(process([sys.executable, peers, "loop",
                                                  os.path.join(workdir, "l.csv"), SWEEP])),
            "100 runs, 1 job": lambda: timed(sweep_process(100, 1, one)),
            "5000 runs, 1 job": lambda: timed(sweep_process(5000, 1, one)),
            "100 runs, 4 jobs": lambda: timed(sweep_process(100, 4, four)),
            "5000 runs, 4 jobs": lambda: timed(sweep_process(5000, 4, four)),
        }
        os.sched_setaffinity(0, {cpus[0]})
        times = {name: [] for name in measures}
        names = list(measures)
        for repetition in range(args.runs):
            shift = repetition % len(names)
            for name in names[shift:] + names[:shift]:
                times[name].append(measures[name]())
        threads.shutdown()
    finally:
        shutil.rmtree(workdir, ignore_errors=True)

    ms = {name: statistics.median(values) * 1e3 for name, values in times.items()}
    print(f"Medians of {args.runs} repetitions, ms of wall clock, pinned to core {one} "
          f"(the sweeps on 4 jobs to cores {four}). Every point of both peers equals cgene's "
          f"to {TOLERANCE:g} relative.\n")
    print("| measure | ms |\n|---|---|")
    for name in names:
        print(f"| {name} | {ms[name]:.1f} |")
    per_run_numpy = ms["NumPy arithmetic"] / len(s_values) * 1e3
    one_more = {jobs: (ms[f"5000 runs, {jobs} job{'s' if jobs > 1 else ''}"]
                       - ms[f"100 runs, {jobs} job{'s' if jobs > 1 else ''}"]) / 4900 * 1e3
                for jobs in (1, 4)}
    print("\n| ratio | value |\n|---|---|")
    print(f"| cgene in process / NumPy arithmetic | "
          f"{ms['cgene in process'] / ms['NumPy arithmetic']:.2f} |")
    print(f"| cgene.sweep / loop arithmetic | {ms['cgene.sweep'] / ms['loop arithmetic']:.2f} |")
    print(f"| NumPy script / cgene-batch --sweep --csv | "
          f"{ms['NumPy script'] / ms['cgene-batch']:.2f} |")
    print(f"| loop script / cgene-batch --sweep --csv | "
          f"{ms['loop script'] / ms['cgene-batch']:.2f} |")
    for jobs in (1, 4):
        print(f"| one more run on {jobs} job{'s' if jobs > 1 else ''}: {one_more[jobs]:.1f} µs, "
              f"/ NumPy's {per_run_numpy:.2f} µs a run | {one_more[jobs] / per_run_numpy:.1f} |")


if __name__ == "__main__":
    main()
