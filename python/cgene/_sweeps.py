"""A sweep: a figure run again and again with one row, or two, typed with a value of its own
in each run, each run a task of an executor."""

from __future__ import annotations

import collections.abc
import concurrent.futures
import html
import itertools
import numbers
import os
import queue
import threading
import warnings
from collections.abc import Iterable, Mapping, Sequence
from typing import TYPE_CHECKING, Any, NamedTuple

import cgene._cgene as _cgene
from cgene import _arguments, _errors, _plots
from cgene._figures import Figure, row_names
from cgene._figures import figure as figure_of
from cgene._tables import read_summary, read_table

if TYPE_CHECKING:
    import matplotlib.axes
    import pandas

# The most points that the runs of a sweep keep in all, held at once whatever the executor:
# the bound of the core's schedule of the sweep, which hands out the runs and refuses a sweep.
MAX_POINTS = _cgene.MAX_SWEEP_POINTS


class _RunResult(NamedTuple):
    """What a run of a sweep left: its rows of the table (none when cut short), its messages,
    the points it kept or had kept when cut short, whether it took the seed, whether it
    finished and the values that leaving a box tidied, as (row, typed, kept)."""

    table_rows: bytes
    messages: list[str]
    points: int
    took_seed: bool
    finished: bool
    tidied: list[tuple[int, str, str]]


class Sweep:
    """What a sweep left.

    Attributes:
        figure: the caption of the figure swept.
        csv: the sweep's tidy table as CSV bytes, as cgene-batch --sweep ... --csv writes it.
        table: that table as a DataFrame (see read_table), made when first asked for: each
            swept row a float64 column named by the row, as in runs (their texts as the table
            writes them are cgene.read_table(sweep.csv, keep_swept_text=True)'s).
        runs: a DataFrame of one row per run: its number (run, from 1, as in the table), the
            number each swept row kept (a float64 column named by the row, as the table holds
            it, which a TidiedValueWarning tells when it is not the value typed), the seed it took
            (None for a figure that takes none), its messages (a tuple) and the points it
            kept. A run that showed a message keeps its row, whatever points it plotted.
        seed: what seed= takes, with the same seeds=, to make the sweep again: the seed of
            every run, or the seed that a count of seeds was drawn from; None for a figure that
            takes no seed, and for a list of seeds.

    >>> sweep = cgene.sweep("I 2-1", {5: [0.01, 0.02, 0.05]}, rows={3: 1})
    >>> sweep
    <cgene.Sweep Fig. I 2-1: 3 runs, 153 points, 0 messages>
    >>> sweep.runs[["run", "S for curve 1", "points"]]
       run  S for curve 1  points
    0    1           0.01      51
    1    2           0.02      51
    2    3           0.05      51
    """

    figure: str
    csv: bytes
    runs: pandas.DataFrame
    seed: int | None

    def __init__(self, figure: str, csv: bytes, runs: pandas.DataFrame, seed: int | None) -> None:
        self.figure = figure
        self.csv = csv
        self.runs = runs
        self.seed = seed
        self._table: pandas.DataFrame | None = None

    @property
    def table(self) -> pandas.DataFrame:
        """The sweep's tidy table as a DataFrame, read once from its CSV and then kept, its
        swept rows float64 columns named by the row."""
        if self._table is None:
            self._table = read_table(self.csv)
        return self._table

    def summary(self, statistic: str = "end", level: float | str | None = None) -> pandas.DataFrame:
        """One row for every series (a marker and its curve) of every run: the point that
        `statistic` picks of it, against the run's swept values, as cgene-batch --summary
        writes it with --statistic STATISTIC, or STATISTIC=LEVEL with a level.

        Args:
            statistic: "end" (the last point), "max" or "min" (the first point with the
                largest or the smallest y), "first-above" or "first-below" (the first point
                whose y is above, or below, `level`, strictly).
            level: the level of "first-above" and "first-below", which only they take.

        The columns: figure, each swept row's value (a float64 column named by the row),
        series (from 1, in the order the run first draws it), marker, curve, caption and
        statistic as texts, x and y as float64 numbers, NaN where no point is picked.

        >>> sweep = cgene.sweep("I 2-1", {5: [0.01, 0.1]}, rows={1: 100, 3: 1})
        >>> sweep.summary("first-above", 0.5)[["S for curve 1", "statistic", "x"]]
           S for curve 1        statistic     x
        0           0.01  first-above=0.5   NaN
        1           0.10  first-above=0.5  40.0
        """
        if not isinstance(statistic, str):
            raise TypeError(f"a statistic is a text, not {type(statistic).__name__}")
        text = _arguments.text(statistic, "the statistic")
        if level is not None:
            text += "=" + _arguments.value_text(level)
        return read_summary(_cgene.sweep_summary(self.csv, text))

    def _counts(self) -> str:
        messages = sum(len(messages) for messages in self.runs["messages"])
        return f"{len(self.runs)} runs, {self.runs['points'].sum()} points, {messages} messages"

    def __repr__(self) -> str:
        return f"<cgene.Sweep {self.figure}: {self._counts()}>"

    def _repr_html_(self) -> str:
        caption = html.escape(f"cgene.Sweep {self.figure}: {self._counts()}")
        return self.runs.to_html(index=False, caption=caption, max_rows=20)

    def plot(self, ax: matplotlib.axes.Axes | None = None) -> matplotlib.axes.Axes:
        """Draws every run's series on the matplotlib axes `ax` (new ones when None): one for
        each run and each marker and curve of it, with the figure's own marker, each run in its
        colour of viridis, from the first run to the last, named in the legend by its swept
        values. The figure's title, wrapped, stands over the plot and its captions along both
        axes. Returns the axes."""
        import matplotlib

        if ax is None:
            ax = _plots.new_axes()
        colours = matplotlib.colormaps["viridis"]
        swept = [name for name in self.runs.columns if name not in _RUN_COLUMNS]
        last = max(len(self.runs) - 1, 1)
        colour = {run: colours(k / last) for k, run in enumerate(self.runs["run"])}
        labels = {
            run: ", ".join(f"{name} = {value}" for name, value in zip(swept, values))
            for run, values in zip(self.runs["run"], self.runs[swept].values)
        }
        for series in _plots.series_of(self.table):
            run = series["run"].iloc[0]
            # The first series of a run names it in the legend.
            _plots.draw_series(ax, series, label=labels.pop(run, None), color=colour[run])
        code = _cgene.figure_code(self.figure)
        _plots.name_axes(
            ax, _cgene.figures()[code]["title"], _cgene.figure_axis_captions(self.figure)
        )
        _plots.legend(ax)
        return ax


_RUN_COLUMNS = ("run", "seed", "messages", "points")


def _swept_values(row: int, values: Any) -> list[str]:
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
        raise _errors.CgeneError(
            f"row {row} is swept over more values than the {_cgene.MAX_SWEEP_RUNS} runs "
            "a sweep may have"
        )
    if not texts:
        return []
    # A list is read as cgene-batch's V1,V2,...: a value holding a comma or a colon would be
    # read as more than one, or as a range, and is no number.
    for text in texts:
        if "," in text or ":" in text:
            raise _errors.CgeneError(f'the sweep value "{text}" is not a number')
    return _cgene.sweep_values(row, ",".join(texts))


def _seeds_of_runs(seed: Any, seeds: Any) -> tuple[list[int], int | None]:
    """The seeds each value of the sweep is run with, in turn, and the seed that makes them
    again (None for a list of seeds): `seed` alone, or a fresh one, for one run a value;
    a list of seeds; or a count of seeds drawn from `seed` as cgene-batch --replicates draws
    them: seed, seed + 1, ..."""
    if seeds is None:
        one = _arguments.seed(seed)
        return [one], one
    if isinstance(seeds, bool):
        raise TypeError("seeds is a count or a list of whole numbers, not bool")
    if isinstance(seeds, numbers.Integral):
        if not 1 <= seeds <= _cgene.MAX_SWEEP_RUNS:
            raise _errors.CgeneError(
                f"seeds takes a count from 1 to {_cgene.MAX_SWEEP_RUNS}, not {int(seeds)}"
            )
        first = _arguments.seed(seed)
        return _cgene.replicate_seeds(int(seeds), first), first
    if not isinstance(seeds, Iterable) or isinstance(seeds, (str, bytes)):
        raise TypeError(f"seeds is a count or a list of whole numbers, not {type(seeds).__name__}")
    if seed is not None:
        raise TypeError("a sweep takes seed or a list of seeds, not both")
    listed = [
        _arguments.seed(given) for given in itertools.islice(seeds, _cgene.MAX_SWEEP_RUNS + 1)
    ]
    if not listed or len(listed) > _cgene.MAX_SWEEP_RUNS:
        raise _errors.CgeneError(f"seeds lists from 1 to {_cgene.MAX_SWEEP_RUNS} seeds")
    return listed, None


# The runs a thread of any process makes for sweeps, on a workbench it keeps from run to run.
_workers = threading.local()


def _runs_of_sweep(
    figure: str,
    edits: list[tuple[int, str]],
    rows: list[int],
    tasks: list[tuple[list[str], int, int, int]],
    replicates: bool = False,
) -> list[_RunResult]:
    """The runs of the sweep that `tasks` name, one after another, each (values typed into the
    swept `rows`, k, seed, most points) and cut short past its most points, each replicate's
    seed in its table rows when the sweep has `replicates`: a task of plain values that a
    process of a pool can take."""
    made = getattr(_workers, "tasks", None)
    if made is None:
        made = _workers.tasks = _cgene.SweepTasks()
    return [_RunResult(*result) for result in made.run(figure, edits, rows, tasks, replicates)]


def _run_of_sweep(
    figure: str,
    edits: list[tuple[int, str]],
    rows: list[int],
    values: list[str],
    k: int,
    seed: int,
    replicate: bool,
    max_points: int,
) -> _RunResult:
    """Run k of the sweep, which types `values` into the swept `rows`, cut short past
    `max_points` points (the last argument, which an executor may read), a replicate's seed in
    its table: a task of plain values that a process of a pool can take."""
    return _runs_of_sweep(figure, edits, rows, [(values, k, seed, max_points)], replicate)[0]


def sweep(
    figure: int | str | Figure,
    swept: Mapping[int | str, str | Iterable[float | str]] | None = None,
    rows: Mapping[int | str, float | str] | None = None,
    executor: concurrent.futures.Executor | None = None,
    seed: int | None = None,
    seeds: int | Sequence[int] | None = None,
    strict: bool = False,
) -> Sweep:
    """Runs a figure once for every value of a row, or every pair of values of two rows, as
    cgene-batch --sweep does: each run the figure's button, the edits of `rows`, the run's
    values typed, then "Repeat simulation".

    Args:
        figure: a code 0 to 30, a caption ("I 2-1") or a Figure, as run() takes it.
        swept: {row: values}, each row its number or its name, one row or two (a grid, the
            second varying fastest), the values a list of numbers or texts or a
            "FROM:TO:COUNT[:log]" text; none, with `seeds`, for replicates alone. The values
            are run as the sheet keeps them, each number once: values that it tidies to one
            number are one run, told by a TidiedSweepWarning.
        rows: {row: value}, the edits of the other rows, refused and tidied as run() does.
        executor: any concurrent.futures.Executor, each run one of its tasks, or each batch of
            runs for a thread or process pool of the standard library; a thread pool of one
            thread a processor that the process may run on by default (a run lets go of the
            interpreter's lock).
        seed: the seed of every run of the random figure, a fresh one from the operating
            system when None; with a count of `seeds`, the seed they are drawn from.
        seeds: replicates: a list of seeds, or a count of seeds drawn from `seed` (seed,
            seed + 1, ..., as cgene-batch --replicates N --seed draws them); every value is
            then run once with each seed, the seeds varying fastest, and each run's seed is in
            sweep.runs and in the table's column "seed".
        strict: a run that shows a message raises CgeneError instead of a RunMessageWarning.

    Returns a Sweep, whose table is cgene-batch's of the same sweep and seed, gathered in the
    order of the runs whatever the executor.

    >>> replicates = cgene.sweep("II 3-4", {5: [0.001]}, seeds=3, seed=7)
    >>> len(replicates.runs), replicates.runs["seed"].nunique()
    (3, 3)
    """
    name = _arguments.figure_name(figure)
    edits = _arguments.edits(rows, name)
    if swept is None:
        swept = {}
    if not hasattr(swept, "items"):
        raise TypeError(f"swept is a mapping of rows to values, not {type(swept).__name__}")
    rows_swept = [_arguments.row_number(row, name) for row in swept]
    plan = [(row, _swept_values(row, values)) for row, values in zip(rows_swept, swept.values())]
    run_seeds, given_seed = _seeds_of_runs(seed, seeds)
    replicates = seeds is not None
    # The core refuses more runs, values times seeds, than a sweep may have.
    header, values, told, tidied_values = _cgene.sweep_header(
        name, edits, plan, run_seeds, replicates
    )
    runs = [(typed, run_seed) for typed in values for run_seed in run_seeds]
    if executor is not None and not callable(getattr(executor, "submit", None)):
        raise TypeError(
            f"executor is a concurrent.futures.Executor, not {type(executor).__name__}"
        )
    own_executor = executor is None
    if own_executor:
        executor = concurrent.futures.ThreadPoolExecutor(len(os.sched_getaffinity(0)))
    try:
        results = _run_tasks(executor, (name, edits, rows_swept, replicates), runs, MAX_POINTS)
    finally:
        if own_executor:
            executor.shutdown(cancel_futures=True)
    names = row_names(name)
    _errors.warn_tidied(
        dict.fromkeys(
            [edit for result in results for edit in result.tidied]
            + [tuple(value) for value in tidied_values]
        ),
        names,
    )
    if told:
        warnings.warn(_errors.TidiedSweepWarning(told), stacklevel=2)
    if (told := _messages_told(results)) is not None:
        _errors.tell_message(told, strict)
    csv = b"".join([header, *(result.table_rows for result in results)])
    took_seed = any(result.took_seed for result in results)
    return Sweep(
        figure_of(name).caption,
        csv,
        _runs_frame(runs, results, {row: names[row] for row in rows_swept}),
        given_seed if took_seed else None,
    )


def _kept(row: int, typed: str, result: _RunResult) -> str:
    """The value that the run's box of `row` kept of the one typed."""
    return next((kept for tidied, _, kept in result.tidied if tidied == row), typed)


def _messages_told(results: list[_RunResult]) -> str | None:
    """What is told of the runs that showed a message: how many, and the first of them."""
    showed = [(k + 1, result.messages[0]) for k, result in enumerate(results) if result.messages]
    if not showed:
        return None
    first, message = showed[0]
    return f"{len(showed)} of {len(results)} runs showed a message, run {first}: {message}"


def _runs_frame(
    runs: list[tuple[list[str], int]], results: list[_RunResult], swept: dict[int, str]
) -> pandas.DataFrame:
    """One row per run: its number, the number each swept row kept (a column named by the
    row), its seed, messages and points."""
    import pandas

    columns: dict[str, Any] = {"run": list(range(1, len(runs) + 1))}
    for i, (row, row_name) in enumerate(swept.items()):
        columns[row_name] = [
            float(_kept(row, typed[i], result)) for (typed, _), result in zip(runs, results)
        ]
    columns["seed"] = pandas.array(
        [run_seed if result.took_seed else None for (_, run_seed), result in zip(runs, results)],
        dtype="Int64",
    )
    columns["messages"] = [tuple(result.messages) for result in results]
    columns["points"] = [result.points for result in results]
    return pandas.DataFrame(columns)


# A pool of the standard library is given the runs of a sweep in batches, a task each, about
# this many a worker in each round of the schedule: fewer hand-overs between the threads or
# processes, and still a batch left for a worker that ends early.
_BATCHES_A_WORKER = 4


def _workers_of(executor: concurrent.futures.Executor) -> int | None:
    """The workers of a thread or process pool of the standard library, which takes the runs
    in batches; None for any other executor, which is given one run a task."""
    if isinstance(
        executor, (concurrent.futures.ThreadPoolExecutor, concurrent.futures.ProcessPoolExecutor)
    ):
        return executor._max_workers  # the pools' own count, set at their start
    return None


def _batches(handed: list[Any], workers: int | None) -> list[list[Any]]:
    """The tasks handed out, cut into batches of runs next to each other."""
    if workers is None:
        return [[task] for task in handed]
    size = max(1, -(-len(handed) // (_BATCHES_A_WORKER * workers)))
    return [handed[start : start + size] for start in range(0, len(handed), size)]


def _submit(
    executor: concurrent.futures.Executor,
    plan: tuple[str, list[tuple[int, str]], list[int], bool],
    runs: list[tuple[list[str], int]],
    batch: list[Any],
    batched: bool,
) -> concurrent.futures.Future:
    """Hands the schedule's tasks of `batch` to `executor`: as one task of their runs, or, for an
    executor that is given one run a task, the batch's one run."""
    figure, edits, rows, replicates = plan
    named = [(*runs[task.run], task) for task in batch]
    if not batched:
        ((typed, run_seed, task),) = named
        return executor.submit(
            _run_of_sweep, figure, edits, rows, typed, task.run, run_seed, replicates,
            task.most_points,
        )
    return executor.submit(
        _runs_of_sweep, figure, edits, rows,
        [(typed, task.run, run_seed, task.most_points) for typed, run_seed, task in named],
        replicates,
    )


def _run_tasks(
    executor: concurrent.futures.Executor,
    plan: tuple[str, list[tuple[int, str]], list[int], bool],
    runs: list[tuple[list[str], int]],
    max_points: int,
) -> list[_RunResult]:
    """Makes the tasks that the core's schedule of the sweep hands out tasks of `executor`, in
    batches where it is a pool of the standard library, and tells the schedule how each ended;
    every run's result in the order of the runs, or CgeneError with the line of the schedule
    that refuses the sweep. The tasks not yet started are cancelled when the sweep is refused
    or the caller stops it."""
    workers = _workers_of(executor)
    schedule = _cgene.SweepSchedule(len(runs), max_points)
    results: list[Any] = [None] * len(runs)
    tasks: dict[concurrent.futures.Future, list[Any]] = {}
    # Each task puts itself here as it ends, so that a sweep of many runs is not a look at every
    # task in progress whenever one of them ends.
    ended: queue.SimpleQueue[concurrent.futures.Future] = queue.SimpleQueue()
    try:
        while not schedule.done:
            handed = []
            while (task := schedule.next_task()) is not None:
                handed.append(task)
            for batch in _batches(handed, workers):
                submitted = _submit(executor, plan, runs, batch, batched=workers is not None)
                tasks[submitted] = batch
                submitted.add_done_callback(ended.put)
            submitted = ended.get()
            batch = tasks.pop(submitted)
            made = submitted.result() if workers is not None else [submitted.result()]
            for task, result in zip(batch, made):
                if result.finished:
                    schedule.finished(task.run, result.points)
                    results[task.run] = result
                else:
                    schedule.cut_short(task.run, result.points)
                if schedule.refusal is not None:
                    raise _errors.CgeneError(schedule.refusal)
    finally:
        for submitted in tasks:
            submitted.cancel()
    return results
