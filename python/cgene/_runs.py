"""One run of a figure, as cgene-batch runs FIGURE ROW=TEXT ..."""

import json
import re

import cgene._cgene as _cgene
from cgene import _arguments
from cgene._tables import read_table

# The labels that name the axes: 5 under the x-axis, 2, 7 and 8 beside the curves.
_X_CAPTION = 5
_Y_CAPTIONS = (2, 7, 8)
# The labels at the axes' ends: the y-axis's top and bottom, the x-axis's left and right.
_Y_TOP, _Y_BOTTOM, _X_LEFT, _X_RIGHT = 1, 3, 4, 6
_LETTER_SPACED = re.compile(r"\S( \S)+")


class Run:
    """What a run left: its data file, tidy table, messages, window state and seed."""

    def __init__(self, outcome):
        self.data = outcome["data"]
        self.messages = list(outcome["messages"])
        self.state = json.loads(outcome["state"])
        self.seed = outcome["seed"]
        # The table is made from the run's points when first asked for: many a run is wanted
        # for its data or its picture only, and a heavy run's table is of hundreds of MB.
        self._points = outcome["table"]
        self._csv = None
        self._table = None

    @property
    def csv(self):
        """The tidy table of the run's points as CSV bytes, as cgene-batch --csv writes it."""
        if self._csv is None:
            self._csv = self._points.csv()
            self._points = None
        return self._csv

    def __getstate__(self):
        # The points stay in this process; a Run sent to another carries its table's bytes.
        return dict(self.__dict__, _csv=self.csv, _points=None)

    @property
    def table(self):
        """The tidy table of the run's points as a DataFrame (see cgene.read_table)."""
        if self._table is None:
            self._table = read_table(self.csv)
        return self._table.copy()

    def __repr__(self):
        return f"<cgene.Run {self.state['title']!r}: {len(self.table)} points>"

    def _label(self, n):
        label = self.state["labels"][n - 1]
        if not label["visible"]:
            return ""
        # A vertical caption holds a carriage return between its characters, and a caption
        # under the x-axis is spread out with a space between its letters ("T i m e").
        text = label["text"].replace("\r", "").strip()
        return text.replace(" ", "") if _LETTER_SPACED.fullmatch(text) else text

    def _limits(self, low, high):
        try:
            return float(self._label(low)), float(self._label(high))
        except ValueError:
            return None

    def plot(self, ax=None):
        """Draws the run's curves on the matplotlib axes `ax` (new ones when None), each
        curve with its marker, named by its caption, under the figure's title and axis
        captions; returns the axes."""
        if ax is None:
            import matplotlib.pyplot as pyplot

            _, ax = pyplot.subplots()
        table = self.table
        for _, curve in table.groupby("curve", sort=False):
            marker = curve["marker"].iloc[0]
            caption = curve["caption"].iloc[0] or None
            if marker:
                ax.plot(curve["x"], curve["y"], linestyle="none", marker=marker, label=caption)
            else:
                ax.plot(curve["x"], curve["y"], label=caption)
        ax.set_title(self.state["title"])
        ax.set_xlabel(self._label(_X_CAPTION))
        ax.set_ylabel("; ".join(filter(None, (self._label(n) for n in _Y_CAPTIONS))))
        for limits, set_limits in (
            (self._limits(_X_LEFT, _X_RIGHT), ax.set_xlim),
            (self._limits(_Y_BOTTOM, _Y_TOP), ax.set_ylim),
        ):
            if limits and limits[0] != limits[1]:
                set_limits(*limits)
        if table["caption"].ne("").any():
            ax.legend()
        return ax


def run(figure, rows=None, seed=None):
    """Presses the button of `figure` (a code 0 to 30 or a caption: "I 2-1", "Fig. II 5-1 A"),
    types each value of `rows` ({row number: text or number}) into its box and leaves it, and
    presses "Repeat simulation" once after the edits. `seed` fixes the seed of the random
    figure II 3-4 (0 to 4294967295); the clock's seconds seed it when None."""
    outcome = _cgene.run(
        _arguments.figure_name(figure), _arguments.edits(rows), _arguments.seed(seed)
    )
    return Run(outcome)
