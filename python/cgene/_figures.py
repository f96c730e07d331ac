"""The catalogue: every figure with the rows its button sets up."""

from __future__ import annotations

import functools
from dataclasses import dataclass
from typing import TYPE_CHECKING, Any

import cgene._cgene as _cgene
from cgene._errors import CgeneError

if TYPE_CHECKING:
    from cgene._runs import Run
    from cgene._sweeps import Sweep


@dataclass(frozen=True)
class Row:
    """A row of the sheet as a figure's button leaves it, with what it means."""

    row: int
    name: str
    default: str
    min: str
    max: str
    integer: bool
    locked: bool
    meaning: str


@dataclass(frozen=True, repr=False)
class Figure:
    """A figure of the catalogue: its code, its button's caption, its title and its rows.

    >>> figure = cgene.figure("i 2-1")
    >>> figure
    <cgene.Figure Fig. I 2-1: 11 rows>
    >>> figure.caption, figure.row(5).name, figure.row("s for curve 1").row
    ('Fig. I 2-1', 'S for curve 1', 5)
    >>> figure.run(rows={"S for curve 1": 0.05})
    <cgene.Run Fig. I 2-1: 255 points, 0 messages>
    >>> print(figure.describe(width=60).splitlines()[0])
    Fig. I 2-1 - Spreading within a species of a gene with
    """

    code: int
    caption: str
    title: str
    rows: tuple[Row, ...]

    def __repr__(self) -> str:
        # Short, as a run's and a sweep's: its rows are listed by .rows, described by describe().
        return f"<cgene.Figure {self.caption}: {len(self.rows)} rows>"

    def row(self, number: int | str) -> Row:
        """The row `number`: its number (1 to 30) or its name on the sheet, case and blanks
        aside, which the figure must use; CgeneError if not."""
        if isinstance(number, str):
            number = _cgene.row_of_name(str(self.code), number)
        for row in self.rows:
            if row.row == number:
                return row
        raise CgeneError(f"row {number} is not used by {self.caption}")

    def run(self, **arguments: Any) -> Run:
        """cgene.run of this figure; `arguments` are run()'s, rows, seed and strict."""
        from cgene._runs import run

        return run(self, **arguments)

    def sweep(self, swept: Any, **arguments: Any) -> Sweep:
        """cgene.sweep of this figure over `swept`; `arguments` are sweep()'s others."""
        from cgene._sweeps import sweep

        return sweep(self, swept, **arguments)

    def describe(self, width: int = 100) -> str:
        """What the figure asks, its equations, its curves, its rows, its exercises and how
        it is computed, as cgene-batch --describe prints it, lines at most `width` wide."""
        return _cgene.description(str(self.code), width)


@functools.cache
def _catalogue() -> tuple[Figure, ...]:
    return tuple(
        Figure(
            code=figure["code"],
            caption=figure["caption"],
            title=figure["title"],
            rows=tuple(Row(**row) for row in figure["rows"]),
        )
        for figure in _cgene.figures()
    )


def figures() -> list[Figure]:
    """The 31 figures of the catalogue, in the order of their codes, as cgene-batch --list
    lists them.

    >>> len(cgene.figures())
    31
    """
    return list(_catalogue())


def figure(name: int | str) -> Figure:
    """The figure of the catalogue that `name` names: its code or caption, case and blanks
    aside; CgeneError says which figures a name that matches none may mean.

    >>> cgene.figure("fig. ii  5-1 a").caption
    'Fig. II 5-1 A'
    >>> cgene.figure("II 5-1")
    Traceback (most recent call last):
    cgene.CgeneError: unknown figure "II 5-1": it may be Fig. II 5-1 A, Fig. II 5-1 B or Fig. II 5-1 C
    """
    from cgene._arguments import figure_name

    return _catalogue()[_cgene.figure_code(figure_name(name))]


def row_names(figure: str) -> dict[int, str]:
    """The names of the rows that `figure` (a code or caption, as the workbench reads it) uses,
    by number."""
    return {row.row: row.name for row in _catalogue()[_cgene.figure_code(figure)].rows}
