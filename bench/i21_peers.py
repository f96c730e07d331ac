#!/usr/bin/env python3
"""Figure I 2-1's model written as a user would without cgene, for a sweep of "S for curve 1":
once in NumPy, every run's five curves computed at once, and once as a plain Python loop.

Each curve starts at Y(0) = 0.05 and follows Y <- (Y A + V) / (Y S + 1), A = 1 + S - U - V,
with U = V = 0, plotting Y every 10 generations from generation 0 to 500 (51 points). Curve 1
takes the swept S, curves 2 to 5 the figure's own 0.0125, 0.01, 0.008333 and 0.003333.

As a script it is the whole program a user would run to get the sweep's tidy table:

  bench/i21_peers.py numpy|loop TABLE.csv [FROM:TO:COUNT]   (default 0.001:0.1:1000)
"""

import sys

import numpy as np

Y0 = 0.05
OTHER_S = (0.0125, 0.01, 0.008333, 0.003333)
GENERATIONS = 500
STEP = 10
POINTS = GENERATIONS // STEP + 1
HEADER = "figure,run,S for curve 1,series,curve,caption,marker,x,y\r\n"


def swept_values(sweep):
    """The values of "FROM:TO:COUNT", evenly spaced."""
    start, stop, count = sweep.split(":")
    return np.linspace(float(start), float(stop), int(count))


def numpy_curves(s_values):
    """Y of every point: an array [run, curve, point]."""
    s = np.empty((len(s_values), 1 + len(OTHER_S)))
    s[:, 0] = s_values
    s[:, 1:] = OTHER_S
    a = 1 + s
    y = np.full_like(s, Y0)
    points = np.empty(s.shape + (POINTS,))
    for point in range(POINTS):
        points[:, :, point] = y
        for _ in range(STEP):
            y = y * a / (y * s + 1)
    return points


def loop_curves(s_values):
    """The same as nested lists, one curve after another."""
    runs = []
    for first in s_values:
        curves = []
        for s in (float(first),) + OTHER_S:
            a = 1 + s
            y = Y0
            curve = []
            for _ in range(POINTS):
                curve.append(y)
                for _ in range(STEP):
                    y = y * a / (y * s + 1)
            curves.append(curve)
        runs.append(curves)
    return runs


def table_lines(s_values, curves):
    """The sweep's tidy table, a line a point, the numbers to 15 significant digits."""
    yield HEADER
    for run, (s, run_curves) in enumerate(zip(s_values, curves), start=1):
        start = f"Fig. I 2-1,{run},{s:.15g},"
        for curve, ys in enumerate(run_curves, start=1):
            for point, y in enumerate(ys):
                yield f"{start}{curve},{curve},,+,{point * STEP},{y:.15g}\r\n"


def main():
    if len(sys.argv) not in (3, 4) or sys.argv[1] not in ("numpy", "loop"):
        sys.exit("usage: " + __doc__.strip().splitlines()[-1].strip())
    s_values = swept_values(sys.argv[3] if len(sys.argv) == 4 else "0.001:0.1:1000")
    curves = numpy_curves(s_values) if sys.argv[1] == "numpy" else loop_curves(s_values)
    with open(sys.argv[2], "w", newline="") as table:
        table.writelines(table_lines(s_values.tolist(), np.asarray(curves).tolist()))


if __name__ == "__main__":
    main()
