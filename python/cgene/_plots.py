"""What Run.plot() and Sweep.plot() share: a run's series drawn with the figure's own markers,
and the axes named by the figure's title and captions."""

from __future__ import annotations

import textwrap
from collections.abc import Iterator, Mapping
from typing import TYPE_CHECKING, Any

if TYPE_CHECKING:
    import matplotlib.axes
    import matplotlib.lines
    import pandas

# The widest line of a title or of the y-axis's caption, in characters: a figure's title runs
# to some 130 characters, which a plot of the usual width shows on two or three lines.
TITLE_WIDTH = 60
Y_CAPTION_WIDTH = 50


def new_axes() -> matplotlib.axes.Axes:
    """Axes on a figure of their own, laid out so that a title of three lines fits above."""
    import matplotlib.pyplot as pyplot

    _, ax = pyplot.subplots(layout="constrained")
    return ax


def series_of(table: pandas.DataFrame) -> Iterator[pandas.DataFrame]:
    """The rows of each series of the table, one run's or a sweep's, in the order drawn: one
    for each run and (marker, curve) pair, as the series column names them."""
    for _, series in table.groupby(["run", "series"], sort=False):
        yield series


def draw_series(
    ax: matplotlib.axes.Axes, series: pandas.DataFrame, label: str | None = None, **style: Any
) -> matplotlib.lines.Line2D:
    """Draws one series with its marker, as the figure draws it ("o" hollow), unjoined; a
    series without a marker as a line."""
    marker = series["marker"].iloc[0]
    if marker:
        style.update(linestyle="none", marker=marker)
        if marker == "o":
            style.update(markerfacecolor="none")
    (line,) = ax.plot(series["x"], series["y"], label=label, **style)
    return line


def edited_rows(rows: Mapping[int, str], names: Mapping[int, str]) -> str:
    """The edited rows as a legend's title names them, one a line: "S for curve 1 = 0.05"."""
    return "\n".join(f"{names[row]} = {value}" for row, value in rows.items())


def wrapped(text: str, width: int) -> str:
    return "\n".join(textwrap.wrap(text, width)) if text else text


def name_axes(ax: matplotlib.axes.Axes, title: str, axes: Mapping[str, Any]) -> None:
    """The figure's title, wrapped, over the plot, and its captions along both axes, the
    vertical captions of its curves one after another."""
    ax.set_title(wrapped(title, TITLE_WIDTH))
    ax.set_xlabel(axes["x"])
    ax.set_ylabel(wrapped("; ".join(axes["y"]), Y_CAPTION_WIDTH))


def legend(ax: matplotlib.axes.Axes, title: str | None = None) -> None:
    """A legend of the lines labelled, under `title`, when there is anything to name."""
    _, labels = ax.get_legend_handles_labels()
    if labels or title:
        ax.legend(title=title)
