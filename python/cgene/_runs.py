"""One run of a figure, as cgene-batch runs FIGURE ROW=TEXT ..."""

import json

import cgene._cgene as _cgene
from cgene import _arguments
from cgene._tables import frame_of, read_table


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
            self._let_go_of_points()
        return self._csv

    def __getstate__(self):
        # The points stay in this process; a Run sent to another carries its table's bytes.
        return dict(self.__dict__, _csv=self.csv, _points=None)

    @property
    def table(self):
        """The tidy table of the run's points as a DataFrame (see cgene.read_table)."""
        if self._table is None:
            if self._points is None:
                self._table = read_table(self._csv)
            else:
                self._table = frame_of(self._points.columns())
                self._let_go_of_points()
        return self._table.copy()

    def _let_go_of_points(self):
        # Once the table and its bytes are both made, the points have nothing left to give.
        if self._csv is not None and self._table is not None:
            self._points = None

    def __repr__(self):
        return f"<cgene.Run {self.state['title']!r}: {len(self.table)} points>"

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
        axes = _cgene.axis_captions(
            [(label["text"], label["visible"]) for label in self.state["labels"]]
        )
        ax.set_title(self.state["title"])
        ax.set_xlabel(axes["x"])
        ax.set_ylabel("; ".join(axes["y"]))
        for limits, set_limits in ((axes["x_ends"], ax.set_xlim), (axes["y_ends"], ax.set_ylim)):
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
