"""The catalogue: every figure with the rows its button sets up."""

from __future__ import annotations

import functools
from dataclasses import dataclass

import cgene._cgene as _cgene
from cgene._errors import CgeneError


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


@dataclass(frozen=True)
class Figure:
    """A figure of the catalogue: its code, its button's caption, its title and its rows.

    >>> figure = cgene.figures()[0]
    >>> figure.caption, figure.row(5).name
    ('Fig. I 2-1', 'S for curve 1')
    """

    code: int
    caption: str
    title: str
    rows: tuple[Row, ...]

    def row(self, number: int) -> Row:
        """The row numbered `number` (1 to 30), which the figure must use; CgeneError if not."""
        for row in self.rows:
            if row.row == number:
                return row
        raise CgeneError(f"row {number} is not used by {self.caption}")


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


def row_names(figure: str) -> dict[int, str]:
    """The names of the rows that `figure` (a code or caption, as the workbench reads it) uses,
    by number."""
    return {row.row: row.name for row in _catalogue()[_cgene.figure_code(figure)].rows}
