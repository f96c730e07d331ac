#!/usr/bin/env python3
"""Times the sweep of a thousand runs of figure I 2-1 (bench_sweep's BM_SweepOfAThousandRuns)
on 1, 2, 4 and 8 threads, and beside it what the machine itself gives: N copies of the sweep on
one thread, each a process of its own, run at once. Their time against the one copy alone is
the speed-up that N processors of this machine allow at best (a shared or boosting machine
runs each processor slower when more of them are busy); the sweep's speed-up is given against
it too.

Every repetition times each measurement once, in a rotating order, so that a slow spell of the
machine falls on all of them alike; the table shows medians.

  bench/sweep_scaling.py [--build build] [--runs 7] [--jobs 1,2,4,8]
"""

import argparse
import json
import os
import statistics
import subprocess
import sys


def sweep_command(build, jobs):
    program = os.path.join(build, "bench", "bench_sweep")
    return [program, f"--benchmark_filter=BM_SweepOfAThousandRuns/{jobs}/",
            "--benchmark_min_time=0.5", "--benchmark_format=json"]


def milliseconds(output):
    (benchmark,) = json.loads(output)["benchmarks"]
    assert benchmark["time_unit"] == "ms"
    return benchmark["real_time"]


def sweep_time(build, jobs):
    """The sweep's time on `jobs` threads, in ms."""
    return milliseconds(subprocess.run(sweep_command(build, jobs), check=True,
                                       capture_output=True, text=True).stdout)


def copies_time(build, copies):
    """The median time, in ms, of `copies` one-thread sweeps run at once as processes."""
    running = [subprocess.Popen(sweep_command(build, 1), stdout=subprocess.PIPE, text=True)
               for _ in range(copies)]
    times = []
    for process in running:
        output, _ = process.communicate()
        if process.returncode != 0:
            sys.exit(f"bench_sweep failed with status {process.returncode}")
        times.append(milliseconds(output))
    return statistics.median(times)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--build", default="build")
    parser.add_argument("--runs", type=int, default=7)
    parser.add_argument("--jobs", default="1,2,4,8")
    args = parser.parse_args()
    jobs = [int(j) for j in args.jobs.split(",")]
    if 1 not in jobs:
        jobs.insert(0, 1)

    measurements = [("sweep", j) for j in jobs] + [("copies", j) for j in jobs if j > 1]
    times = {m: [] for m in measurements}
    for run in range(args.runs):
        turn = measurements[run % len(measurements):] + measurements[:run % len(measurements)]
        for kind, count in turn:
            measure = sweep_time if kind == "sweep" else copies_time
            times[(kind, count)].append(measure(args.build, count))
    median = {m: statistics.median(t) for m, t in times.items()}

    alone = median[("sweep", 1)]
    print(f"medians of {args.runs}, ms; one thread: {alone:.1f}")
    print("| jobs | sweep | speed-up | speed-up / jobs | copies at once, each | machine's speed-up"
          " | sweep / machine |")
    print("|---|---|---|---|---|---|---|")
    for count in jobs:
        if count == 1:
            continue
        sweep = median[("sweep", count)]
        machine = count * alone / median[("copies", count)]
        print(f"| {count} | {sweep:.2f} | {alone / sweep:.2f} | {alone / sweep / count:.2f} | "
              f"{median[('copies', count)]:.1f} | {machine:.2f} | {alone / sweep / machine:.2f} |")


if __name__ == "__main__":
    main()
