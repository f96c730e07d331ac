"""The arguments of the runs, checked for their types; the workbench checks their values."""

from __future__ import annotations

import numbers
import secrets
from collections.abc import Mapping
from typing import Any

import cgene._cgene as _cgene
from cgene._errors import CgeneError

# A row number beyond these is outside the sheet whatever it is; the workbench takes C ints.
_SMALLEST_INT, _LARGEST_INT = -(2**31), 2**31 - 1


def text(value: str, what: str) -> str:
    """A text that the workbench can take: Unicode that UTF-8 writes, which a lone surrogate
    (as os.fsdecode makes of bytes that are no UTF-8) is not."""
    try:
        value.encode("utf-8")
    except UnicodeEncodeError as error:
        raise CgeneError(
            f"{what} {value!r} holds {value[error.start]!r}, which is not a character"
        ) from None
    return value


def figure_name(figure: Any) -> str:
    """A figure's code (0 to 30), caption or Figure as the text that names it to the workbench."""
    code = getattr(figure, "code", None)
    if isinstance(code, int) and isinstance(getattr(figure, "caption", None), str):
        return str(code)
    if isinstance(figure, bool) or not isinstance(figure, (str, numbers.Integral)):
        raise TypeError(f"a figure is a code, a caption or a Figure, not {type(figure).__name__}")
    return text(str(figure), "the figure")


def value_text(value: Any) -> str:
    """What is typed into a value box: a text as it stands, a number as Python writes it."""
    if isinstance(value, str):
        return text(value, "the value")
    if isinstance(value, bool) or not isinstance(value, numbers.Real):
        raise TypeError(f"a row's value is a text or a number, not {type(value).__name__}")
    return str(value)


def row_number(row: Any, figure: str) -> int:
    """A row as the workbench takes it, a C int: its number, or its name on the sheet of
    `figure`."""
    if isinstance(row, str):
        return _cgene.row_of_name(figure, text(row, "the row"))
    if isinstance(row, bool) or not isinstance(row, numbers.Integral):
        raise TypeError(
            f"a row is a whole number from 1 to 30 or a row's name, not {type(row).__name__}"
        )
    if not _SMALLEST_INT <= row <= _LARGEST_INT:
        raise CgeneError(_cgene.row_outside_sheet(str(int(row))))
    return int(row)


def edits(rows: Mapping[int | str, Any] | None, figure: str) -> list[tuple[int, str]]:
    """The edits of {row: value} of `figure`, in the order given, as (row, text) pairs."""
    if rows is None:
        return []
    if not hasattr(rows, "items"):
        raise TypeError(f"rows is a mapping of rows to values, not {type(rows).__name__}")
    return [(row_number(row, figure), value_text(value)) for row, value in rows.items()]


def seed(value: Any) -> int:
    """A seed as given, or a fresh one from the operating system when None, so that runs that
    are not given a seed differ."""
    if value is None:
        return fresh_seed()
    if isinstance(value, bool) or not isinstance(value, numbers.Integral):
        raise TypeError(f"a seed is a whole number, not {type(value).__name__}")
    return int(value)


def fresh_seed() -> int:
    """A seed of 32 bits from the operating system's randomness."""
    return secrets.randbits(32)
