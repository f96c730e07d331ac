"""A sweep of the module, on any executor, is cgene-batch's sweep of the same plan: the same
table, byte for byte, and the same messages."""

import concurrent.futures
import subprocess
import sys
import warnings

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
    done = batch.sweep(figure, swept, rows, seed, "--csv", "sweep.csv")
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
    with warnings.catch_warnings():
        warnings.simplefilter("ignore", cgene.RunMessageWarning)
        result = cgene.sweep(figure, swept, rows=rows, executor=executor, seed=seed)
    csv, told = batch_sweep(batch, figure, swept, rows, seed)
    assert result.csv == csv
    assert result.table.equals(cgene.read_table(csv))
    assert result.seed == (seed if figure == "II 3-4" else None)
    for run, messages in zip(result.runs["run"], result.runs["messages"]):
        for message in messages:
            assert message in told and f"run {run}" in told


# One worker makes each run after the one before it on the workbench it keeps: a run after a
# fault, a sweep of another figure after a sweep, and a random figure's sweep after one of
# another seed are each still cgene-batch's.
ONE_AFTER_ANOTHER = [
    ("I 2-1", {5: [0.01, 0.02]}, {3: 2}, None),
    ("II 5-1 A", {1: ["40000", "30000"]}, {7: 0, 8: 0}, None),
    ("II 3-4", {5: [0.002, 0.003]}, {}, 5),
    ("II 3-4", {5: [0.002, 0.003]}, {}, 6),
]


def test_a_worker_that_keeps_its_workbench_makes_every_run_as_a_fresh_one(batch):
    with concurrent.futures.ThreadPoolExecutor(1) as one, warnings.catch_warnings():
        warnings.simplefilter("ignore", cgene.RunMessageWarning)
        for figure, swept, rows, seed in ONE_AFTER_ANOTHER:
            made = cgene.sweep(figure, swept, rows=rows, executor=one, seed=seed)
            assert made.csv == batch_sweep(batch, figure, swept, rows, seed)[0], figure


ITERABLES = [
    ("generator", 5, lambda: (value for value in (0.01, 0.02, 0.03)), [0.01, 0.02, 0.03]),
    ("range", 3, lambda: range(1, 4), [1, 2, 3]),
]


@pytest.mark.parametrize("row,values,listed", [c[1:] for c in ITERABLES],
                         ids=[c[0] for c in ITERABLES])
def test_sweep_takes_its_values_from_any_iterable(row, values, listed, executor):
    result = cgene.sweep("I 2-1", {row: values()}, executor=executor)
    assert result.csv == cgene.sweep("I 2-1", {row: listed}, executor=executor).csv


def test_sweep_on_its_own_thread_pool_and_its_runs():
    result = cgene.sweep("I 2-1", {5: [0.01, 0.02, 0.03]})
    table = result.table
    assert list(table["run"].unique()) == [1, 2, 3]
    assert list(table.groupby("run")[table.columns[2]].first()) == [0.01, 0.02, 0.03]
    runs = result.runs
    assert list(runs.columns) == ["run", "S for curve 1", "seed", "messages", "points"]
    assert list(runs["points"]) == list(table.groupby("run").size())
    assert runs["seed"].isna().all(), "figure I 2-1 takes no seed"
    assert result.table is result.table, "made once"


def test_replicates_each_take_a_seed_of_their_own_and_reproduce(batch):
    result = cgene.sweep("II 3-4", {5: [0.001, 0.002]}, seeds=3, seed=11)
    runs = result.runs
    assert list(runs["run"]) == [1, 2, 3, 4, 5, 6]
    assert list(runs["Disadv. of C over C' (S')"]) == [0.001] * 3 + [0.002] * 3
    seeds = [int(seed) for seed in runs["seed"]]
    assert seeds[:3] == seeds[3:] and len(set(seeds)) == 3, "the seeds vary fastest"
    assert result.csv == cgene.sweep("II 3-4", {5: [0.001, 0.002]}, seeds=3, seed=11).csv
    assert result.csv == cgene.sweep("II 3-4", {5: [0.001, 0.002]}, seeds=seeds[:3]).csv
    assert result.seed == 11, "the seed that the seeds were drawn from"
    assert cgene.sweep("II 3-4", {5: [0.001]}, seeds=seeds[:3]).seed is None
    assert seeds[1:3] == [seeds[0] + 1, seeds[0] + 2], "cgene-batch's seeds of --replicates"
    assert list(result.table.groupby("run")["seed"].first()) == seeds
    assert result.table["seed"].dtype == "int64", "a seed is a whole number"
    # Each run is cgene-batch's run of its value with its seed.
    csv, _ = batch_sweep(batch, "II 3-4", {5: ["0.002"]}, {}, seeds[1])
    replicate = result.table[result.table["run"] == 5]
    assert list(replicate["y_text"]) == list(cgene.read_table(csv)["y_text"])


def test_replicates_alone_are_cgene_batchs_replicates(batch, executor):
    # No swept row: the figure's sheet with its edits, once with each seed.
    result = cgene.sweep("II 3-4", rows={1: 100}, seeds=20, seed=4294967290, executor=executor)
    done = batch("--replicates", "20", "--seed", "4294967290", "--csv", "r.csv", "II 3-4",
                 "1=100")
    assert done.returncode == 0, done.stderr
    assert result.csv == batch.read("r.csv")
    assert list(result.runs["seed"]) == [*range(4294967290, 4294967296), *range(14)]
    with pytest.raises(cgene.CgeneError, match="^a sweep of 10100 runs is more than the 10000"):
        cgene.sweep("II 3-4", {1: "10:1000:101"}, seeds=100)


def test_a_sweep_without_a_seed_takes_a_fresh_one():
    first, second = (cgene.sweep("II 3-4", {5: [0.001]}) for _ in range(2))
    assert first.seed != second.seed and first.csv != second.csv
    assert list(first.runs["seed"]) == [first.seed]


SEEDS_REFUSED = [
    ("a count of none", {"seeds": 0}, cgene.CgeneError),
    ("an empty list", {"seeds": []}, cgene.CgeneError),
    ("a seed past 32 bits", {"seeds": [1, 2**32]}, cgene.CgeneError),
    ("a list and a seed", {"seeds": [1, 2], "seed": 3}, TypeError),
    ("a text", {"seeds": "12"}, TypeError),
]


@pytest.mark.parametrize("given,error", [c[1:] for c in SEEDS_REFUSED],
                         ids=[c[0] for c in SEEDS_REFUSED])
def test_seeds_refused(given, error):
    with pytest.raises(error):
        cgene.sweep("II 3-4", {5: [0.001]}, **given)


def test_a_run_that_shows_a_message_keeps_its_row_and_the_sweep_warns():
    swept, rows = {1: ["30000", "40000"]}, {7: 0, 8: 0}
    with pytest.warns(cgene.RunMessageWarning, match="^1 of 2 runs showed a message, run 2: "):
        result = cgene.sweep("II 5-1 A", swept, rows=rows)
    assert [len(messages) for messages in result.runs["messages"]] == [0, 1]
    assert repr(result) == (
        f"<cgene.Sweep Fig. II 5-1 A: 2 runs, {len(result.table)} points, 1 messages>"
    )
    with pytest.raises(cgene.CgeneError, match="^1 of 2 runs showed a message"):
        cgene.sweep("II 5-1 A", swept, rows=rows, strict=True)


def test_a_sweep_warns_once_of_each_value_tidied_and_runs_each_number_once(batch):
    with warnings.catch_warnings(record=True) as caught:
        warnings.simplefilter("always")
        result = cgene.sweep("I 2-1", {5: range(3)}, rows={3: 1, 1: 10**6})
    tidied = [w.message for w in caught if isinstance(w.message, cgene.TidiedValueWarning)]
    assert [(w.row, w.typed, w.kept) for w in tidied] == [
        (1, "1000000", "99999"), (5, "1", "0.999"), (5, "2", "0.999")
    ]
    # 1 and 2 are both kept as 0.999: one run, told once in cgene-batch's words.
    told = [w.message for w in caught if isinstance(w.message, cgene.TidiedSweepWarning)]
    assert [w.told for w in told] == ["values 1 and 2 were tidied to 0.999; 2 distinct runs"]
    assert list(result.runs["S for curve 1"]) == [0, 0.999], "the values kept"
    assert list(result.table.groupby("run")["S for curve 1"].first()) == [0, 0.999]
    done = batch("--sweep", "5=0,1,2", "--csv", "sweep.csv", "I 2-1", "3=1", "1=1000000")
    assert done.stderr.decode().startswith(f"cgene-batch: {told[0].told}\n")


def test_a_sweep_plots_each_run_in_its_colour_with_a_legend():
    result = cgene.sweep("I 2-1", {5: [0.01, 0.02, 0.05]}, rows={3: 2})
    ax = result.plot()
    assert len(ax.lines) == 6, "two curves a run"
    colours = [tuple(line.get_color()) for line in ax.lines]
    assert colours[0] == colours[1] != colours[2]
    assert [text.get_text() for text in ax.get_legend().get_texts()] == [
        "S for curve 1 = 0.01", "S for curve 1 = 0.02", "S for curve 1 = 0.05"
    ]
    assert (ax.get_xlabel(), ax.get_ylabel()) == ("Generations", "Frequency of C")
    assert ax.get_title().replace("\n", " ") == cgene.figure("I 2-1").title


def test_a_sweep_plots_each_series_of_each_run_with_the_figures_markers():
    result = cgene.sweep("II 3-4", {5: [0.001, 0.002]}, seed=3)
    ax = result.plot()
    series = list(result.table.groupby(["run", "series"], sort=False))
    assert [line.get_marker() for line in ax.lines] == ["+", "o", "+", "o"]
    for line, (_, points) in zip(ax.lines, series):
        assert list(line.get_ydata()) == list(points["y"])
    assert ax.get_ylabel() == "+=Frequency of C; 0=ML value"


# Sheets of II 2-1 swept over its number of time units (row 1): runs of 2 or 3 time units keep
# 5 points, of 4 to 7 six, runs of some 99999 some 59,000. Heavy runs between light first and
# last runs, which foretell a light sweep, are cut short past their shares and run again; a
# heavy first run passes its share of the bound, half of it, and the sweep is refused at once.
# Every value is another number: a sweep runs each number once.
BOUNDED_SWEEPS = [
    ("heavy between", [2] + [99999 - k for k in range(9)] + [3], True),
    ("one heavy between", [2, 4, 5, 99999, 6, 7, 3], True),
    ("heavy first", [99999, 2, 3], False),
]


def test_a_sweep_too_large_by_its_ends_is_refused_in_cgene_batchs_words(executor, batch):
    # 400 runs of II 2-1 over 99999 time units, some 59,000 points each: the first and the last
    # run foretell some 24 million points, past the bound, each well within half of it.
    swept, rows = {5: "0:0.001:400"}, {1: 99999}
    done = batch("--sweep", f"5={swept[5]}", "--csv", "sweep.csv", "II 2-1", "1=99999")
    assert done.returncode == 2
    with pytest.raises(cgene.CgeneError) as refused:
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
        assert cgene.sweep("II 2-1", {1: values}, executor=executor).csv == csv
    # One point fewer, and the sweep is refused in one line that names the bound.
    monkeypatch.setattr(cgene._sweeps, "MAX_POINTS", points - 1)
    with pytest.raises(cgene.CgeneError) as refused:
        cgene.sweep("II 2-1", {1: values}, executor=executor)
    assert f"more than the {points - 1} " in str(refused.value)
    assert "\n" not in str(refused.value)


# Figure II 2-1 over 2 and 3 time units first and last, 5 points each, and some 99999 time
# units nine times between them, some 59,000 points each: the ends foretell a light sweep.
HEAVY_BETWEEN = BOUNDED_SWEEPS[0][1]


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
    with pytest.raises(cgene.CgeneError) as refused:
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
