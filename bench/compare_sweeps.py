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

Beside them, the other figures that a sweep and a table are held to: the speed-up of 4 jobs
against 1 on a sweep of 5,000 runs, set against the machine's own (four one-job processes of a
quarter of the sweep each, at once, on the same four cores); the heaviest run of figure II 2-1
(H1) written as its table (--csv) against its data file (--data); the heaviest run of figure
IV 2-3 (H2) with the window's picture (--png) against the run alone, on one core; and, once,
the peak memory of a sweep of 10,000 runs written to --csv and of H1's --csv and --data.

This script and everything it starts are pinned to the cores given (taskset's affinity,
inherited); every repetition times each measure once, in a rotating order, so that a slow spell
of the machine falls on all of them alike. The load average is printed with the figures.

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

import i21_peers
from side_by_side import process, timed

SWEEP = "0.001:0.1:1000"
TOLERANCE = 1e-12
H1 = ["II 2-1", "1=99999", "2=2", "5=0.001"] + [f"{row}=0.1" for row in range(6, 11)]
H2 = ["IV 2-3", "1=99999", "2=2", "5=0"]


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


def processes_at_once(commands):
    """The wall clock of processes started together, until the last has ended."""
    def run():
        started = [subprocess.Popen(command, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
                   for command in commands]
        for child, command in zip(started, commands):
            _, err = child.communicate()
            if child.returncode != 0:
                sys.exit(f"{' '.join(command)} failed ({child.returncode}): "
                         f"{err.decode(errors='replace').strip()}")
    return run


def peak_megabytes(command, workdir):
    """The peak resident size of a whole process, in MB (of 10^6 bytes), as /usr/bin/time tells
    it: a child of this script would count the pages it shared with the script before its exec."""
    told = os.path.join(workdir, "peak")
    process(["/usr/bin/time", "-f", "%M", "-o", told] + command)()
    with open(told) as kilobytes:
        return int(kilobytes.read().split()[-1]) * 1024 / 1e6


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
        quarters = [["taskset", "-c", str(cpu), batch, "--sweep", "5=0.001:0.1:1250", "--jobs",
                     "1", "--csv", os.path.join(workdir, f"q{cpu}.csv"), "I 2-1"]
                    for cpu in cpus]
        h1_data = [batch, "--data", os.path.join(workdir, "h1.txt")] + H1
        h1_csv = [batch, "--csv", os.path.join(workdir, "h1.csv")] + H1
        h2_run = [batch, "--data", os.path.join(workdir, "h2.txt")] + H2
        h2_png = [batch, "--data", os.path.join(workdir, "h2.txt"), "--png",
                  os.path.join(workdir, "h2.png")] + H2
        pinned_to_one = ["taskset", "-c", one]
        peaks = {
            "a sweep of 10,000 runs, --csv alone": peak_megabytes(
                pinned_to_one + [batch, "--sweep", "5=0.001:0.1:10000", "--jobs", "1", "--csv",
                                 os.path.join(workdir, "t.csv"), "I 2-1"], workdir),
            "H1 --csv": peak_megabytes(pinned_to_one + h1_csv, workdir),
            "H1 --data": peak_megabytes(pinned_to_one + h1_data, workdir),
        }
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
            "4 processes of 1250 runs, 1 job each": lambda: timed(processes_at_once(quarters)),
            "H1 --data": lambda: timed(process(pinned_to_one + h1_data)),
            "H1 --csv": lambda: timed(process(pinned_to_one + h1_csv)),
            "H2 alone": lambda: timed(process(pinned_to_one + h2_run)),
            "H2 --png": lambda: timed(process(pinned_to_one + h2_png)),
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
    load = ", ".join(f"{value:.1f}" for value in os.getloadavg())
    print(f"Medians of {args.runs} repetitions, ms of wall clock, pinned to core {one} "
          f"(the sweeps on 4 jobs and the 4 processes at once to cores {four}); load average "
          f"at the end {load}. Every point of both peers equals cgene's to {TOLERANCE:g} "
          f"relative.\n")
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
    speed_up = ms["5000 runs, 1 job"] / ms["5000 runs, 4 jobs"]
    machine = ms["5000 runs, 1 job"] / ms["4 processes of 1250 runs, 1 job each"]
    print(f"| 4 jobs against 1: speed-up {speed_up:.2f} / the machine's {machine:.2f} | "
          f"{speed_up / machine:.2f} |")
    print(f"| H1 --csv / H1 --data | {ms['H1 --csv'] / ms['H1 --data']:.2f} |")
    print(f"| H2 --png / H2 alone, one core | {ms['H2 --png'] / ms['H2 alone']:.2f} |")
    print("\n| peak memory, once | MB |\n|---|---|")
    for name, megabytes in peaks.items():
        print(f"| {name} | {megabytes:.1f} |")


if __name__ == "__main__":
    main()
