#!/usr/bin/env python3
"""Times the module cgene side by side with cgene-batch on the same processors, and prints three
ratios: H1's run and table against cgene-batch --data, H1's peak memory against twice its
table's numeric columns, and a sweep of 1,000 runs against cgene-batch --sweep --jobs N.

1. H1 ("Fig. II 2-1", 99999 time units, step 2, five curves of ML 0.1, S 0.001):
   cgene.run(...).table in this warm interpreter against the whole process of cgene-batch
   --data on the same sheet, both on the first core given; and repr() of that run.
2. The peak memory of the same, in a fresh interpreter: what ru_maxrss grew by from the module
   imported to the table made, against twice the bytes of the table's numeric columns.
3. cgene.sweep of figure I 2-1's "S for curve 1" over 0.001:0.1:1000 on its default executor
   (a thread a processor) against cgene-batch --sweep ... --jobs N --csv, whole process, on the
   same N cores; the two tables are checked to be the same bytes before anything is timed.

Every repetition times each measure once, in a rotating order, so that a slow spell of the
machine falls on all of them alike; the figures are medians. Needs Debian's python3-pandas and
the build's cgene-batch and Python module.

  /usr/bin/python3 bench/compare_python.py [--build build] [--runs 9] [--cpus 2,3,4,5]
"""

import argparse
import os
import shutil
import statistics
import subprocess
import sys
import tempfile
import timeit

from side_by_side import process, timed

H1_FIGURE = "II 2-1"
H1 = {1: 99999, 2: 2, 5: 0.001, 6: 0.1, 7: 0.1, 8: 0.1, 9: 0.1, 10: 0.1}
SWEPT = {5: "0.001:0.1:1000"}

# Run in a fresh interpreter: the growth of the peak from the module imported to H1's table
# made, and the bytes of the table's numeric columns. The peak is the process's own (VmHWM):
# ru_maxrss would start from the peak of the process it was started by.
PEAK_OF_H1 = """
import sys
import cgene
def peak():
    with open("/proc/self/status") as status:
        return next(int(line.split()[1]) * 1024 for line in status if line.startswith("VmHWM:"))
before = peak()
table = cgene.run(sys.argv[1], {int(row): value for row, value in
                                (edit.split("=") for edit in sys.argv[2:])}).table
print(peak() - before, table.select_dtypes("number").memory_usage(index=False).sum())
"""


def pinned(cores, action):
    """The action with this thread, and so the threads and processes it starts, on `cores`."""
    def run():
        os.sched_setaffinity(0, cores)
        return action()
    return run


def peak_of_h1(package, core):
    """The peak's growth and the numeric columns' bytes of H1's table, in a fresh interpreter."""
    edits = [f"{row}={value}" for row, value in H1.items()]
    result = subprocess.run(
        ["taskset", "-c", str(core), sys.executable, "-c", PEAK_OF_H1, H1_FIGURE, *edits],
        check=True, capture_output=True, text=True,
        env=dict(os.environ, PYTHONPATH=package))
    grown, numeric = result.stdout.split()
    return int(grown), int(numeric)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--build", default="build", help="the build folder (default: build)")
    parser.add_argument("--runs", type=int, default=9, help="timed repetitions (default: 9)")
    parser.add_argument("--cpus", default="2,3,4,5", help="the cores of the sweeps, the first "
                        "alone for H1 (default: 2,3,4,5)")
    args = parser.parse_args()
    if args.runs < 5:
        parser.error("at least 5 runs make a median")
    cpus = [int(cpu) for cpu in args.cpus.split(",")]
    one, every = {cpus[0]}, set(cpus)

    build = os.path.abspath(args.build)
    batch = os.path.join(build, "cgene-batch")
    package = os.path.join(build, "python", "package")
    sys.path.insert(0, package)
    import cgene  # the module of this build

    workdir = tempfile.mkdtemp(prefix="cgene-python-")
    try:
        table = os.path.join(workdir, "sweep.csv")
        h1_edits = [f"{row}={value}" for row, value in H1.items()]
        sweep_edits = [f"{row}={values}" for row, values in SWEPT.items()]
        batch_sweep = ["taskset", "-c", args.cpus, batch, "--sweep", *sweep_edits,
                       "--jobs", str(len(cpus)), "--csv", table, "I 2-1"]
        process(batch_sweep)()
        os.sched_setaffinity(0, every)
        with open(table, "rb") as written:
            if cgene.sweep("I 2-1", SWEPT).csv != written.read():
                sys.exit("cgene.sweep and cgene-batch --sweep --csv give different tables")

        measures = {
            "cgene.run(H1).table": pinned(one, lambda: timed(
                lambda: cgene.run(H1_FIGURE, H1).table)),
            "cgene-batch --data H1": pinned(one, lambda: timed(process(
                ["taskset", "-c", str(cpus[0]), batch, "--data",
                 os.path.join(workdir, "h1.txt"), H1_FIGURE, *h1_edits]))),
            "cgene.sweep": pinned(every, lambda: timed(lambda: cgene.sweep("I 2-1", SWEPT))),
            "cgene-batch --sweep": pinned(every, lambda: timed(process(batch_sweep))),
        }
        times = {name: [] for name in measures}
        names = list(measures)
        for repetition in range(args.runs):
            shift = repetition % len(names)
            for name in names[shift:] + names[:shift]:
                times[name].append(measures[name]())
        os.sched_setaffinity(0, one)
        run = cgene.run(H1_FIGURE, H1)
        repr_seconds = min(timeit.repeat(lambda: repr(run), number=1000, repeat=5)) / 1000
        peaks = [peak_of_h1(package, cpus[0]) for _ in range(3)]
    finally:
        shutil.rmtree(workdir, ignore_errors=True)

    ms = {name: statistics.median(values) * 1e3 for name, values in times.items()}
    grown = statistics.median(grown for grown, _ in peaks)
    numeric = peaks[0][1]
    load = ", ".join(f"{load:.1f}" for load in os.getloadavg())
    print(f"Medians of {args.runs} repetitions, ms of wall clock; H1 on core {cpus[0]}, the "
          f"sweeps on cores {args.cpus} ({len(cpus)} jobs, {len(cpus)} threads); "
          f"load average {load}. Both sweeps gave the same table.\n")
    print("| measure | ms |\n|---|---|")
    for name in names:
        print(f"| {name} | {ms[name]:.1f} |")
    print(f"| repr(run) of H1 | {repr_seconds * 1e3:.4f} |")
    print("\n| ratio | value |\n|---|---|")
    print(f"| cgene.run(H1).table / cgene-batch --data | "
          f"{ms['cgene.run(H1).table'] / ms['cgene-batch --data H1']:.2f} |")
    print(f"| H1's peak growth {grown / 1e6:.0f} MB / twice its numeric columns "
          f"{2 * numeric / 1e6:.0f} MB | {grown / (2 * numeric):.2f} |")
    print(f"| cgene.sweep / cgene-batch --sweep --jobs {len(cpus)} | "
          f"{ms['cgene.sweep'] / ms['cgene-batch --sweep']:.2f} |")


if __name__ == "__main__":
    main()
