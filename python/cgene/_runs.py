"""One run of a figure, as cgene-batch runs FIGURE ROW=TEXT ..."""

from __future__ import annotations

import html
import json
from collections.abc import Mapping
from typing import TYPE_CHECKING, Any

import cgene._cgene as _cgene
from cgene import _arguments, _errors, _plots
from cgene._figures import Figure, row_names
from cgene._tables import frame_of, read_table

if TYPE_CHECKING:
    import matplotlib.axes
    import pandas


class Run:
    """What a run left.

    Attributes:
        figure: the caption of the figure run ("Fig. I 2-1").
        rows: the edited rows by number, each with the value its box kept.
        data: the data file's bytes, as cgene-batch --data writes it.
        table: the tidy table of the run's points, a pandas DataFrame (see read_table), made
            when first asked for and then kept.
        csv: that table as CSV bytes, as cgene-batch --csv writes it.
        messages: every message box the run showed, in order.
        seed: the seed the random figure II 3-4 took, else None.
        state: the window's state after the run, as cgene-batch --state prints it.

    >>> run = cgene.run("I 2-1", rows={3: 2, 5: 0.05})
    >>> run
    <cgene.Run Fig. I 2-1: 102 points, 0 messages>
    >>> run.rows
    {3: '2', 5: '0.05'}
    >>> run.table[["curve", "x", "y"]].tail(1)
         curve      x         y
    101      2  500.0  0.963273
    """

    figure: str | None
    rows: dict[int, str]
    data: bytes
    messages: list[str]
    seed: int | None
    state: dict[str, Any]

    def __init__(self, outcome: dict[str, Any], edited: list[int]) -> None:
        self.figure = outcome["figure"]
        self.data = outcome["data"]
        self.messages = list(outcome["messages"])
        self.state = json.loads(outcome["state"])
        self.seed = outcome["seed"]
        self.rows = {row: self.state["rows"][row - 1]["value"] for row in edited}
        # The table is made from the run's points when first asked for: many a run is wanted
        # for its data or its picture only, and a heavy run's table is of hundreds of MB.
        self._points = outcome["table"]
        self._point_count = self._points.point_count
        self._csv: bytes | None = None
        self._table: pandas.DataFrame | None = None

    @property
    def csv(self) -> bytes:
        """The tidy table of the run's points as CSV bytes, as cgene-batch --csv writes it."""
        if self._csv is None:
            self._csv = self._points.csv()
            self._let_go_of_points()
        return self._csv

    def __getstate__(self) -> dict[str, Any]:
        # The points stay in this process; a Run sent to another carries its table's bytes.
        return dict(self.__dict__, _csv=self.csv, _points=None)

    @property
    def table(self) -> pandas.DataFrame:
        """The tidy table of the run's points as a DataFrame (see cgene.read_table), made once
        and handed out as it is, not copied."""
        if self._table is None:
            if self._points is None:
                self._table = read_table(self._csv)
            else:
                self._table = frame_of(self._points.columns())
                self._let_go_of_points()
        return self._table

    def _let_go_of_points(self) -> None:
        # Once the table and its bytes are both made, the points have nothing left to give.
        if self._csv is not None and self._table is not None:
            self._points = None

    def _summary(self) -> list[tuple[str, str]]:
        return [
            ("points", str(self._point_count)),
            ("messages", str(len(self.messages))),
            *([("seed", str(self.seed))] if self.seed is not None else []),
        ]

    def __repr__(self) -> str:
        counts = ", ".join(f"{value} {name}" for name, value in self._summary() if name != "seed")
        seed = "" if self.seed is None else f", seed {self.seed}"
        return f"<cgene.Run {self.figure}: {counts}{seed}>"

    def _repr_html_(self) -> str:
        lines = [("figure", self.figure or ""), ("title", self.state["title"]), *self._summary()]
        lines += [(f"row {row}", value) for row, value in self.rows.items()]
        lines += [("message", message) for message in self.messages]
        cells = "".join(
            f"<tr><th>{html.escape(name)}</th><td>{html.escape(value)}</td></tr>"
            for name, value in lines
        )
        return f"<table><caption>cgene.Run</caption>{cells}</table>"

    def plot(self, ax: matplotlib.axes.Axes | None = None) -> matplotlib.axes.Axes:
        """Draws the run's series on the matplotlib axes `ax` (new ones when None): one for
        each marker and curve, with the figure's own marker, named in the legend by its
        caption; where a repeat has left no caption, the legend names each series by its curve
        under the edited rows. The figure's title, wrapped, stands over the plot, its captions
        along both axes, which end where its labels do. Returns the axes."""
        if ax is None:
            ax = _plots.new_axes()
        table = self.table
        captioned = bool(table["caption"].ne("").any())
        for series in _plots.series_of(table):
            if captioned:
                label = series["caption"].iloc[0] or None
            else:
                label = f"curve {series['curve'].iloc[0]}" if self.rows else None
            _plots.draw_series(ax, series, label=label)
        axes = _cgene.axis_captions(
            [(label["text"], label["visible"]) for label in self.state["labels"]]
        )
        _plots.name_axes(ax, self.state["title"], axes)
        for limits, set_limits in ((axes["x_ends"], ax.set_xlim), (axes["y_ends"], ax.set_ylim)):
            if limits and limits[0] != limits[1]:
                set_limits(*limits)
        edited = None
        if not captioned and self.rows and self.figure is not None:
            edited = _plots.edited_rows(self.rows, row_names(self.figure))
        _plots.legend(ax, title=edited)
        return ax


def run(
    figure: int | str | Figure,
    rows: Mapping[int | str, float | str] | None = None,
    seed: int | None = None,
    strict: bool = False,
) -> Run:
    """Runs a figure as its button does, then again with the edits of `rows`.

    Args:
        figure: a code 0 to 30, a caption ("I 2-1", "Fig. II 5-1 A", case and blanks aside)
            or a Figure.
        rows: {row: value}, each row its number or its name on the sheet ("S for curve 1"),
            each value a number or a text written out in full; each is
            typed into its box and the box left, then "Repeat simulation" is pressed once. A
            row the figure does not use, or a value that is no number, raises CgeneError; a
            value that leaving the box tidies to another number (beyond the row's limits, a
            fraction in a row of whole numbers) issues a TidiedValueWarning.
        seed: the seed of the random figure II 3-4 (0 to 4294967295), which reproduces its
            run; when None a fresh seed comes from the operating system, and run.seed says
            which.
        strict: a message box of the run raises CgeneError instead of issuing a
            RunMessageWarning.

    >>> cgene.run("II 3-4", seed=12345).seed
    12345
    >>> cgene.run("I 2-1", rows={"S for curve 1": 0.05, 3: 1}).rows
    {5: '0.05', 3: '1'}
    >>> cgene.run("I 2-1", rows={12: 1})
    Traceback (most recent call last):
    cgene.CgeneError: row 12 is not used by Fig. I 2-1
    """
    name = _arguments.figure_name(figure)
    edits = _arguments.edits(rows, name)
    outcome = _cgene.run(name, edits, _arguments.seed(seed))
    _errors.warn_tidied(outcome["tidied"], row_names(name))
    for message in outcome["messages"]:
        _errors.tell_message(message, strict)
    return Run(outcome, list(dict.fromkeys(row for row, _ in edits)))
