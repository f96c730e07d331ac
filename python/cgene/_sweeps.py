"""A sweep: a figure run again and again with one row, or two, typed with a value of its own
in each run, each run a task of an executor."""

import collections
import collections.abc
import concurrent.futures
import itertools

import cgene._cgene as _cgene
from cgene import _arguments
from cgene._tables import read_table

# The most points that the runs of a sweep keep in all, held at once whatever the executor:
# the bound of the core's schedule of the sweep, which hands out the runs and refuses a sweep.
MAX_POINTS = _cgene.MAX_SWEEP_POINTS

# What a run of a sweep left: its rows of the table (none when cut short), its messages, the
# points it kept or had kept when cut short, whether it took the seed and whether it finished.
_RunResult = collections.namedtuple(
    "_RunResult", ["table_rows", "messages", "points", "took_seed", "finished"]
)


def _swept_values(row, values):
    """The texts typed into the row, one a run, read as cgene-batch reads ROW=VALUES."""
    if isinstance(values, str):
        return _cgene.sweep_values(row, _arguments.text(values, "the sweep"))
    # Bytes iterate as whole numbers (b"0.1" as 48, 46, 49), never as the text they spell.
    if isinstance(values, (bytes, bytearray, memoryview)) or not isinstance(
        values, collections.abc.Iterable
    ):
        raise TypeError(
            'a row is swept over a list of values or a "FROM:TO:COUNT[:log]" text, '
            f"not {type(values).__name__}"
        )
    # Taken one by one, and no more than one past the most runs: a range of a billion or an
    # endless iterator is refused at once, not listed first.
    texts = [
        _arguments.value_text(value)
        for value in itertools.islice(values, _cgene.MAX_SWEEP_RUNS + 1)
    ]
    if len(texts) > _cgene.MAX_SWEEP_RUNS:
        raise ValueError(
            f"row {row} is swept over more values than the {_cgene.MAX_SWEEP_RUNS} runs "
            "a sweep may have"
        )
    if not texts:
        return []
    # A list is read as cgene-batch's V1,V2,...: a value holding a comma or a colon would be
    # read as more than one, or as a range, and is no number.
    for text in texts:
        if "," in text or ":" in text:
            raise ValueError(f'the sweep value "{text}" is not a number')
    return _cgene.sweep_values(row, ",".join(texts))


def _run_of_sweep(figure, edits, rows, values, k, seed, max_points):
    """Run k of the sweep, which types `values` into the swept `rows`, cut short past
    `max_points` points: a task that a process of a pool can take, of plain values."""
    return _RunResult(*_cgene.sweep_run(figure, edits, rows, values, k, seed, max_points))


def sweep(figure, swept, rows=None, executor=None, seed=None):
    """Runs `figure` once for every value of a row, or of every pair of values of two rows (a
    grid, the second row varying fastest), each run the figure's button, the edits of `rows`,
    the run's values typed, then "Repeat simulation", as cgene-batch --sweep does.

    `swept` is {row: values}, values a list of texts or numbers or a "FROM:TO:COUNT[:log]"
    text. Each run is a task of `executor`, any concurrent.futures.Executor (a process pool
    by default); the results are gathered in the order of the runs. Returns the sweep's tidy
    table as a DataFrame (see cgene.read_table), its bytes in .attrs["csv"], the seed that
    every run of a random figure took in .attrs["seed"] (None for another figure) and each
    run's messages in .attrs["messages"] as (run, message) pairs.
    """
    name = _arguments.figure_name(figure)
    edits = _arguments.edits(rows)
    if not hasattr(swept, "items"):
        raise TypeError(f"swept is a mapping of row numbers to values, not {type(swept).__name__}")
    rows_swept = [_arguments.row_number(row) for row in swept]
    plan = [(row, _swept_values(row, values)) for row, values in zip(rows_swept, swept.values())]
    seed = _cgene.clock_seed() if seed is None else _arguments.seed(seed)
    header, runs = _cgene.sweep_header(name, edits, plan, seed)
    if executor is not None and not callable(getattr(executor, "submit", None)):
        raise TypeError(
            f"executor is a concurrent.futures.Executor, not {type(executor).__name__}"
        )
    own_executor = executor is None
    if own_executor:
        executor = concurrent.futures.ProcessPoolExecutor()
    try:
        results = _run_tasks(executor, (name, edits, rows_swept), runs, seed, MAX_POINTS)
    finally:
        if own_executor:
            executor.shutdown(cancel_futures=True)
    csv = header + b"".join(result.table_rows for result in results)
    table = read_table(csv)
    table.attrs["csv"] = csv
    table.attrs["seed"] = seed if any(result.took_seed for result in results) else None
    table.attrs["messages"] = [
        (k + 1, message) for k, result in enumerate(results) for message in result.messages
    ]
    return table


def _run_tasks(executor, plan, runs, seed, max_points):
    """Makes each task that the core's schedule of the sweep hands out a task of `executor`,
    and tells the schedule how each ended; every run's result in the order of the runs, or
    ValueError with the line of the schedule that refuses the sweep. The tasks not yet started
    are cancelled when the sweep is refused or the caller stops it."""
    figure, edits, rows = plan
    schedule = _cgene.SweepSchedule(len(runs), max_points)
    results = [None] * len(runs)
    tasks = {}
    try:
        while not schedule.done:
            while (task := schedule.next_task()) is not None:
                submitted = executor.submit(
                    _run_of_sweep, figure, edits, rows, runs[task.run], task.run, seed,
                    task.most_points,
                )
                tasks[submitted] = task.run
            ended, _ = concurrent.futures.wait(
                tasks, return_when=concurrent.futures.FIRST_COMPLETED
            )
            for submitted in ended:
                k = tasks.pop(submitted)
                result = submitted.result()
                if result.finished:
                    schedule.finished(k, result.points)
                    results[k] = result
                else:
                    schedule.cut_short(k, result.points)
                if schedule.refusal is not None:
                    raise ValueError(schedule.refusal)
    finally:
        for submitted in tasks:
            submitted.cancel()
    return results
