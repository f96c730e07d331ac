"""A sweep: a figure run again and again with one row, or two, typed with a value of its own
in each run, each run a task of an executor."""

import collections.abc
import concurrent.futures

import cgene._cgene as _cgene
from cgene import _arguments
from cgene._tables import read_table


def _swept_values(row, values):
    """The texts typed into the row, one a run, read as cgene-batch reads ROW=VALUES."""
    if isinstance(values, str):
        return _cgene.sweep_values(row, _arguments.text(values, "the sweep"))
    if not isinstance(values, collections.abc.Iterable):
        raise TypeError(
            'a row is swept over a list of values or a "FROM:TO:COUNT[:log]" text, '
            f"not {type(values).__name__}"
        )
    texts = [_arguments.value_text(value) for value in values]
    if not texts:
        return []
    # A list is read as cgene-batch's V1,V2,...: a value holding a comma or a colon would be
    # read as more than one, or as a range, and is no number.
    for text in texts:
        if "," in text or ":" in text:
            raise ValueError(f'the sweep value "{text}" is not a number')
    return _cgene.sweep_values(row, ",".join(texts))


def _run_of_sweep(figure, edits, rows, values, k, seed):
    """Run k of the sweep, which types `values` into the swept `rows`: a task that a process
    of a pool can take, of plain values."""
    return _cgene.sweep_run(figure, edits, rows, values, k, seed)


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
        results = _gather(executor, name, edits, rows_swept, runs, seed)
    finally:
        if own_executor:
            executor.shutdown(cancel_futures=True)
    csv = header + b"".join(rows for rows, _, _, _ in results)
    table = read_table(csv)
    table.attrs["csv"] = csv
    table.attrs["seed"] = seed if any(took_seed for _, _, _, took_seed in results) else None
    table.attrs["messages"] = [
        (k + 1, message) for k, (_, messages, _, _) in enumerate(results) for message in messages
    ]
    return table


def _gather(executor, figure, edits, rows, runs, seed):
    """Every run's result in the order of the runs. The first and the last run go first: their
    points foretell the points of the whole sweep, which may be too many to run the rest."""
    count = len(runs)

    def submit(k):
        return executor.submit(_run_of_sweep, figure, edits, rows, runs[k], k, seed)

    ends = {k: submit(k) for k in dict.fromkeys((0, count - 1))}
    too_large = _cgene.sweep_too_large(max(end.result()[2] for end in ends.values()), count)
    if too_large:
        raise ValueError(too_large)
    tasks = [ends[k] if k in ends else submit(k) for k in range(count)]
    return [task.result() for task in tasks]
