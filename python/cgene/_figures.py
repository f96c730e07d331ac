"""The catalogue: every figure with the rows its button sets up."""

from dataclasses import dataclass

import cgene._cgene as _cgene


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
    """A figure of the catalogue: its code, its button's caption, its title and its rows."""

    code: int
    caption: str
    title: str
    rows: tuple

    def row(self, number):
        """The row numbered `number`, which the figure must use."""
        for row in self.rows:
            if row.row == number:
                return row
        raise ValueError(f"row {number} is not used by {self.caption}")


def figures():
    """The 31 figures of the catalogue, in the order of their codes."""
    return [
        Figure(
            code=figure["code"],
            caption=figure["caption"],
            title=figure["title"],
            rows=tuple(Row(**row) for row in figure["rows"]),
        )
        for figure in _cgene.figures()
    ]
