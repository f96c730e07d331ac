#!/usr/bin/env python3
"""Times the module cgene against cgene-batch, and its sweeps on process pools.

1. One run of H1 ("Fig. II 2-1", 99999 time units, step 2, five curves of ML 0.1, S 0.001):
   cgene.run in a warm interpreter (its data file in memory, its table made only when asked
   for) against the whole process of cgene-batch --data on the same sheet, its data file
   written to a temporary folder. The two are timed in turn, and the ratio is the median of the
   ratios of each turn, so that a slow spell of the machine falls on both alike.
2. A sweep of 200 runs of figure II 2-1 (ML of curve 1 from 0.1 to 10) on a process pool and
   on a thread pool of 1, 2, 4 and 8 workers, the pool started and warmed before it is timed;
   for the sheet's defaults and for long runs (99999 time units, S 0.001) plotted every 1000th
   and every 100th time unit. The
   speed-up is the time on one worker against the time on N; the goal is 0.7 times N. The
   table, read in the calling process after the runs, is timed on its own too.

  PYTHONPATH=build/python/package /usr/bin/python3 bench/python_speed.py [--build build]
      [--runs 7] [--workers 1,2,4,8]
"""

import argparse
import concurrent.futures
import os
import statistics
import subprocess
import tempfile
import time

import cgene

H1 = {1: 99999, 2: 2, 5: 0.001, 6: 0.1, 7: 0.1, 8: 0.1, 9: 0.1, 10: 0.1}
SWEPT = {6: "0.1:10:200"}
SHEETS = [
    ("defaults", {}),
    ("long runs, every 1000th time unit", {1: 99999, 2: 1000, 5: 0.001}),
    ("long runs, every 100th time unit", {1: 99999, 2: 100, 5: 0.001}),
]


def seconds(action):
    start = time.perf_counter()
    action()
    return time.perf_counter() - start


def h1_turns(build, runs):
    """The times, in s, of cgene.run and of cgene-batch's whole process, turn by turn, each
    turn in the other order than the last."""
    edits = [f"{row}={value}" for row, value in H1.items()]
    module, process = [], []
    with tempfile.TemporaryDirectory() as folder:
        command = [os.path.abspath(os.path.join(build, "cgene-batch")), "--data", "h1.txt", "II 2-1", *edits]

        def run_module():
            return seconds(lambda: cgene.run("II 2-1", H1))

        def run_batch():
            return seconds(lambda: subprocess.run(command, check=True, cwd=folder))

        for turn in range(runs + 1):
            if turn % 2:
                batch_time, module_time = run_batch(), run_module()
            else:
                module_time, batch_time = run_module(), run_batch()
            if turn:  # the first turn only warms the caches
                module.append(module_time)
                process.append(batch_time)
    return module, process


def sweep_times(rows, workers, runs, pool_kind):
    """The times, in s, of the sweep on a warm pool of `workers` processes or threads."""
    with pool_kind(workers) as pool:
        list(pool.map(abs, range(4 * workers)))  # every worker started
        cgene.sweep("II 2-1", SWEPT, rows=rows, executor=pool)
        return [
            seconds(lambda: cgene.sweep("II 2-1", SWEPT, rows=rows, executor=pool))
            for _ in range(runs)
        ]


def table_time(rows, runs):
    """The time, in s, of reading the sweep's table into its DataFrame, which the calling
    process does after the runs whatever the number of workers."""
    csv = cgene.sweep("II 2-1", SWEPT, rows=rows, executor=SERIAL).csv
    return statistics.median(seconds(lambda: cgene.read_table(csv)) for _ in range(runs))


class SerialExecutor(concurrent.futures.Executor):
    """Runs each task at once in the calling thread."""

    def submit(self, fn, /, *args, **kwargs):
        future = concurrent.futures.Future()
        future.set_result(fn(*args, **kwargs))
        return future


SERIAL = SerialExecutor()


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--build", default="build")
    parser.add_argument("--runs", type=int, default=7)
    parser.add_argument("--workers", default="1,2,4,8")
    args = parser.parse_args()
    workers = [int(w) for w in args.workers.split(",")]
    if 1 not in workers:
        workers.insert(0, 1)

    module, process = h1_turns(args.build, args.runs)
    ratio = statistics.median(m / p for m, p in zip(module, process))
    print(f"H1, medians of {args.runs}: cgene.run {statistics.median(module):.3f} s, "
          f"cgene-batch --data {statistics.median(process):.3f} s, ratio {ratio:.2f}")

    pools = {"processes": concurrent.futures.ProcessPoolExecutor,
             "threads": concurrent.futures.ThreadPoolExecutor}
    for name, rows in SHEETS:
        medians = {(kind, w): statistics.median(sweep_times(rows, w, args.runs, pool))
                   for kind, pool in pools.items() for w in workers}
        print(f"\n200 runs of II 2-1, {name}, medians of {args.runs}; reading the table: "
              f"{1000 * table_time(rows, args.runs):.0f} ms")
        print("| pool | workers | sweep | speed-up | speed-up / workers |")
        print("|---|---|---|---|---|")
        for kind in pools:
            alone = medians[(kind, 1)]
            for count in workers:
                speed_up = alone / medians[(kind, count)]
                print(f"| {kind} | {count} | {1000 * medians[(kind, count)]:.0f} ms | "
                      f"{speed_up:.2f} | {speed_up / count:.2f} |")


if __name__ == "__main__":
    main()
