"""A sweep: a figure run again and again with one row, or two, typed with a value of its own
in each run, each run a task of an executor."""

import collections
import collections.abc
import concurrent.futures
import contextlib
import itertools

import cgene._cgene as _cgene
from cgene import _arguments
from cgene._tables import read_table

# The most points that the runs of a sweep keep in all, held at once whatever the executor.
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
        results = _SweepRuns(executor, (name, edits, rows_swept), runs, seed, MAX_POINTS).gather()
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


class _SweepRuns:
    """The runs of one sweep as tasks of an executor, the points they hold together kept within
    the bound however many of them run at once.

    The first and the last run go first, each cut short past its share of the bound: their
    points foretell the sweep's, which may be too many to run the rest. Each run between them
    is given a share of the points still free, and cut short past it; one cut short is known to
    keep more than it had, and runs again with a larger share once others have finished, until
    the points the runs are known to keep pass the bound. So the points held at once, finished
    or in progress, stay within the bound, and the sweep is refused exactly when its runs keep
    more than the bound in all, as cgene-batch refuses it.
    """

    def __init__(self, executor, plan, runs, seed, max_points):
        self._executor = executor
        self._plan = plan  # the figure, the edits and the swept rows
        self._runs = runs  # the values each run types into the swept rows
        self._seed = seed
        self._max_points = max_points
        self._results = [None] * len(runs)

    def gather(self):
        """Every run's result in the order of the runs, or ValueError with the line that
        refuses the sweep."""
        count = len(self._runs)
        ends = list(dict.fromkeys((0, count - 1)))
        most_at_ends = self._run_ends(ends)
        self._run_between([k for k in range(count) if k not in ends], most_at_ends)
        return self._results

    def _run_ends(self, ends):
        count = len(self._runs)
        # Each end past half the bound (all of it for a sweep of one run) would have the sweep
        # keep too many whatever the others keep, as cgene-batch holds them.
        share = self._max_points // len(ends)
        most_kept = most_at_cut = 0
        with contextlib.closing(self._run_each({k: share for k in ends})) as ended:
            for k, result in ended:
                if result.finished:
                    self._results[k] = result
                    most_kept = max(most_kept, result.points)
                else:
                    most_at_cut = max(most_at_cut, result.points)
        if most_at_cut:
            raise ValueError(
                _cgene.sweep_end_cut_short(max(most_kept, most_at_cut), count, self._max_points)
            )
        too_large = _cgene.sweep_too_large(most_kept, count, self._max_points)
        if too_large:
            raise ValueError(too_large)
        return most_kept

    def _run_between(self, between, most_at_ends):
        kept = sum(result.points for result in self._results if result is not None)
        # The fewest points each run not yet finished is known to keep: more than it had kept
        # when it was last cut short.
        known = dict.fromkeys(between, 0)
        known_in_all = 0
        while known:
            caps = _shares(known, self._max_points - kept)
            with contextlib.closing(self._run_each(caps)) as ended:
                for k, result in ended:
                    known_in_all -= known[k]
                    if result.finished:
                        self._results[k] = result
                        kept += result.points
                        del known[k]
                    else:
                        known[k] = result.points
                        known_in_all += result.points
                    if kept + known_in_all > self._max_points:
                        raise ValueError(
                            _cgene.sweep_passed_the_bound(
                                most_at_ends, len(self._runs), self._max_points
                            )
                        )

    def _run_each(self, caps):
        """Runs each run k of {k: most points} as a task, each (k, result) as it ends. The
        tasks not yet started are cancelled when one raises or the caller stops early."""
        figure, edits, rows = self._plan
        tasks = {}
        try:
            for k, cap in caps.items():
                task = self._executor.submit(
                    _run_of_sweep, figure, edits, rows, self._runs[k], k, self._seed, cap
                )
                tasks[task] = k
            for task in concurrent.futures.as_completed(tasks):
                yield tasks[task], task.result()
        finally:
            for task in tasks:
                task.cancel()


def _shares(known, free):
    """Each run's most points: what it is known to keep and an even share of the rest of the
    `free` points, which they take up together."""
    slack = free - sum(known.values())
    share, left = divmod(slack, len(known))
    return {k: points + share + (i < left) for i, (k, points) in enumerate(known.items())}
