"""A sweep of the module, on any executor, is cgene-batch's sweep of the same plan: the same
table, byte for byte, and the same messages."""

import concurrent.futures
import subprocess
import sys

import pytest
from conftest import HeldPoints

import cgene

SWEEPS = [
    # A grid of the random figure, every run with the one seed.
    ("II 3-4", {1: [100, 200], 5: "0:0.01:3"}, {3: 0.3}, 7),
    ("I 2-1", {5: "0.01:0.3:4:log"}, {3: 2}, None),
    # Its second run is stopped by a fault: its points so far are kept, its message told.
    ("II 5-1 A", {1: ["30000", "40000"]}, {7: 0, 8: 0}, None),
]


def batch_sweep(batch, figure, swept, rows, seed):
    args = ["--csv", "sweep.csv"]
    if seed is not None:
        args += ["--seed", str(seed)]
    for row, values in swept.items():
        text = values if isinstance(values, str) else ",".join(map(str, values))
        args += ["--sweep", f"{row}={text}"]
    done = batch(*args, figure, *[f"{row}={value}" for row, value in rows.items()])
    assert done.returncode in (0, 1), done.stderr
    return batch.read("sweep.csv"), done.stderr.decode()


@pytest.fixture(scope="module", params=["threads", "processes"])
def executor(request):
    pool = (
        concurrent.futures.ThreadPoolExecutor(4)
        if request.param == "threads"
        else concurrent.futures.ProcessPoolExecutor(2)
    )
    with pool:
        yield pool


@pytest.mark.parametrize("figure,swept,rows,seed", SWEEPS, ids=[s[0] for s in SWEEPS])
def test_sweep_is_cgene_batch_sweep(figure, swept, rows, seed, executor, batch):
    table = cgene.sweep(figure, swept, rows=rows, executor=executor, seed=seed)
    csv, told = batch_sweep(batch, figure, swept, rows, seed)
    assert table.attrs["csv"] == csv
    assert table.equals(cgene.read_table(csv))
    for run, message in table.attrs["messages"]:
        assert message in told and f"run {run}" in told


ITERABLES = [
    ("generator", 5, lambda: (value for value in (0.01, 0.02, 0.03)), [0.01, 0.02, 0.03]),
    ("range", 3, lambda: range(1, 4), [1, 2, 3]),
]


@pytest.mark.parametrize("row,values,listed", [c[1:] for c in ITERABLES],
                         ids=[c[0] for c in ITERABLES])
def test_sweep_takes_its_values_from_any_iterable(row, values, listed, executor):
    table = cgene.sweep("I 2-1", {row: values()}, executor=executor)
    assert table.attrs["csv"] == cgene.sweep("I 2-1", {row: listed}, executor=executor).attrs["csv"]


def test_sweep_on_its_own_process_pool_and_its_run_numbers():
    table = cgene.sweep("I 2-1", {5: [0.01, 0.02, 0.03]})
    assert list(table["run"].unique()) == [1, 2, 3]
    assert list(table.groupby("run")[table.columns[2]].first()) == ["0.01", "0.02", "0.03"]


# Sheets of II 2-1 swept over its number of time units (row 1): runs of 2 time units keep a few
# points, runs of 99999 some 59,000. Heavy runs between light first and last runs, which
# foretell a light sweep, are cut short past their shares and run again; a heavy first run
# passes its share of the bound, half of it, and the sweep is refused at once.
BOUNDED_SWEEPS = [
    ("heavy between", [2] + [99999] * 9 + [2], True),
    ("one heavy between", [2, 2, 2, 99999, 2, 2, 2], True),
    ("heavy first", [99999, 2, 2], False),
]


def test_a_sweep_too_large_by_its_ends_is_refused_in_cgene_batchs_words(executor, batch):
    # 400 runs of II 2-1 over 99999 time units, some 59,000 points each: the first and the last
    # run foretell some 24 million points, past the bound, each well within half of it.
    swept, rows = {5: "0.001:0.002:400"}, {1: 99999}
    done = batch("--sweep", f"5={swept[5]}", "--csv", "sweep.csv", "II 2-1", "1=99999")
    assert done.returncode == 2
    with pytest.raises(ValueError) as refused:
        cgene.sweep("II 2-1", swept, rows=rows, executor=executor)
    assert done.stderr.decode() == f"cgene-batch: {refused.value}\n"


@pytest.mark.parametrize("values,runs_within_its_points", [c[1:] for c in BOUNDED_SWEEPS],
                         ids=[c[0] for c in BOUNDED_SWEEPS])
def test_points_bound_is_exact_on_any_executor(values, runs_within_its_points, executor, batch,
                                               monkeypatch):
    csv, _ = batch_sweep(batch, "II 2-1", {1: values}, {}, None)
    points = len(cgene.read_table(csv))
    if runs_within_its_points:
        monkeypatch.setattr(cgene._sweeps, "MAX_POINTS", points)
        table = cgene.sweep("II 2-1", {1: values}, executor=executor)
        assert table.attrs["csv"] == csv
    # One point fewer, and the sweep is refused in one line that names the bound.
    monkeypatch.setattr(cgene._sweeps, "MAX_POINTS", points - 1)
    with pytest.raises(ValueError) as refused:
        cgene.sweep("II 2-1", {1: values}, executor=executor)
    assert f"more than the {points - 1} " in str(refused.value)
    assert "\n" not in str(refused.value)


# Figure II 2-1 over 2 time units first and last, a few points each, and 99999 time units nine
# times between them, some 59,000 points each: the ends foretell a light sweep.
HEAVY_BETWEEN = [2] + [99999] * 9 + [2]


def heavy_between_refused(batch, bound):
    """The line that refuses HEAVY_BETWEEN under `bound`, naming what its ends foretell: the
    points of a run over 2 time units, as cgene-batch makes it, once for every run."""
    csv, _ = batch_sweep(batch, "II 2-1", {1: [2]}, {}, None)
    foretold = len(cgene.read_table(csv)) * len(HEAVY_BETWEEN)
    return (
        f"the sweep would keep more than the {bound} points a sweep may keep: its first and "
        f"last runs foretold about {foretold}, but the runs between them keep more"
    )


def test_heavy_runs_between_light_ends_are_refused_within_the_bound(executor, batch,
                                                                     monkeypatch):
    bound = 300_000
    monkeypatch.setattr(cgene._sweeps, "MAX_POINTS", bound)
    held = HeldPoints(executor)
    with pytest.raises(ValueError) as refused:
        cgene.sweep("II 2-1", {1: HEAVY_BETWEEN}, executor=held)
    assert str(refused.value) == heavy_between_refused(batch, bound)
    assert 0 < held.most <= bound


# Measures the memory that a refused sweep of heavy runs takes on 32 threads, each run some
# 300,000 points, in a process of its own; prints the growth of the peak in bytes.
PEAK_OF_REFUSED_SWEEP = """
import concurrent.futures, resource, sys
import cgene, cgene._sweeps
cgene._sweeps.MAX_POINTS = int(sys.argv[1])
before = resource.getrusage(resource.RUSAGE_SELF).ru_maxrss
with concurrent.futures.ThreadPoolExecutor(32) as pool:
    try:
        cgene.sweep("II 2-1", {1: [2] + [99999] * 30 + [2]}, rows={2: 2}, executor=pool)
    except ValueError:
        print((resource.getrusage(resource.RUSAGE_SELF).ru_maxrss - before) * 1024)
"""


def test_runs_in_progress_hold_no_more_points_than_the_bound():
    bound = 500_000
    done = subprocess.run([sys.executable, "-c", PEAK_OF_REFUSED_SWEEP, str(bound)],
                          capture_output=True, check=True, text=True)
    assert done.stdout, "the sweep of 9 million points was not refused"
    # A point held costs some 26 bytes; the 30 runs at once would hold 9 million of them.
    assert int(done.stdout) < 120 * bound
